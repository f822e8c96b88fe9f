#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/components/CActionController.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/kit/CCardFlowSlot.h"

#include <memory>
#include <vector>

class CCard;
class CCardFlowCard;

namespace sg2d
{
class SGLayer;
}

// The carousel slot of a face-down stack of cards (a pack being opened): its top card is peeled off sideways,
// following the finger, and once it arrives the carousel gives it a slot of its own.
class CCardFlowSlotGroup : public TTypedInit<CCardFlowSlotGroup, CCardFlowSlot>
{
public:
    static constexpr float kExtraWidth = 150.0f;
    static constexpr float kFollowShare = 0.65f;

    struct TSlotInitInfo : public CCardFlowSlot::TSlotInitInfoBase
    {
        std::vector<CCard*> cards;
        float fExtraWidth = kExtraWidth;
    };

    ~CCardFlowSlotGroup() override;

    [[nodiscard]] bool Init(const TSlotInitInfo& info);
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    int GetKind() const override { return kKindGroup; }
    void Refresh() override;
    void Select(float fSpeed) override;
    void PlaceRight(float fSpeed) override;
    void PlaceLeft(float fSpeed) override;
    bool StartPeel() override;
    void DragPeel(float fDx) override;
    void EndPeel(float fSpeed) override;
    void MoveTo(const sg2d::SGPoint& point, float fDuration, float fScale, bool bEaseInOut) override;

    // The top of the stack, or null once every card left.
    CCardFlowCard* GetTopCard() const { return m_components.empty() ? nullptr : m_components.back(); }
    size_t GetCardCount() const { return m_components.size(); }
    sg2d::SGNode* GetCardsLayer() const;
    CActionController* GetPeelTimeline() const { return m_pPeel.get(); }

private:
    void OnPeelFinished(CActionController* pTimeline);
    void ReleaseComponents();

    std::vector<CCard*> m_cards;
    std::vector<CCardFlowCard*> m_components;
    sg2d::SGLayer* m_pCardsLayer = nullptr;
    sg2d::SGNode* m_pProxy = nullptr;
    int m_nSpacing = 0;
    float m_fExtraWidth = kExtraWidth;
    sg2d::SGPoint m_topStart;
    sg2d::SGPoint m_peelTarget;
    std::unique_ptr<CActionController> m_pPeel;
    TEventListener<CActionController*> m_peelFinished;
};
