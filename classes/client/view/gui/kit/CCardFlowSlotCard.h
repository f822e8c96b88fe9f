#pragma once

#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/kit/CCardFlowSlot.h"

class CCard;
class CCardFlowCard;

// The carousel slot of one card: draws it with a pooled card component only while visible, and lets the selected
// card be pulled up and thrown out of the row.
class CCardFlowSlotCard : public TTypedInit<CCardFlowSlotCard, CCardFlowSlot>
{
public:
    static constexpr int kMoveTag = 1;

    struct TSlotInitInfo : public CCardFlowSlot::TSlotInitInfoBase
    {
        CCard* pCard = nullptr;
        // A component already showing the card (a card peeled off a group), attached at once.
        CCardFlowCard* pReadyComponent = nullptr;
    };

    ~CCardFlowSlotCard() override;

    [[nodiscard]] bool Init(const TSlotInitInfo& info);
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void setVisible(bool bVisible) override;
    // A card wholly beyond the left or right edge of the carousel's clipped view is not visited at all.
    void visit() override;

    int GetKind() const override { return kKindCard; }
    void SetGreyed(bool bGreyed) override;
    void Refresh() override;
    void Select(float fSpeed) override;
    void PlaceRight(float fSpeed) override;
    void PlaceLeft(float fSpeed) override;
    void Throw(float fSpeed) override;
    void MovePull(float fDy) override;
    bool EndPull(float fDy) override;
    void MoveTo(const sg2d::SGPoint& point, float fDuration, float fScale, bool bEaseInOut) override;
    void OnMoveDone();

    CCard* GetCard() const { return m_pCard; }
    CCardFlowCard* GetComponent() const { return m_pComponent; }
    sg2d::SGNode* GetRootNode() const { return m_pRoot; }

private:
    void Attach(CCardFlowCard* pComponent);
    void Detach();
    bool IsBesideTheView();

    CCard* m_pCard = nullptr;
    CCardFlowCard* m_pComponent = nullptr;
    sg2d::SGNode* m_pRoot = nullptr;
    sg2d::SGNode* m_pContainer = nullptr;
};
