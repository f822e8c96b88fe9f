#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/widgets/TResultPopup.h"

#include <map>

class CAnimableNode;
class CCard;
class CCardFlow;
class CCardFlowCard;
class CHeaderCompBack;
class CShadowLabel;

namespace sg2d
{
class SGLabelTTF;
}

// The bench picker of the live match: the cards that may come on for a place of the line-up, in the carousel.
// The card pulled up is the shared answer; back, or the screen leaving without a pick, fails it (-1). With no
// card to offer the screen says so and back is the way out.
class CMatchCardsLayer : public TTypedInit<CMatchCardsLayer, TResultPopup<CMatchCardsLayer, CCard*>>,
                         public ICityHeaderConfigurator
{
public:
    // The lesson during which back is held while there is a card to pick.
    static constexpr int kBenchLesson = 56106;

    struct SMCInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::map<int, CCard*> cards;
        // 0 fills the carousel at Init; any other value leaves it empty.
        int deferFill = 0;
    };

    static TResult* Show(const SMCInitInfo& info) { return ShowPopup(info); }

    ~CMatchCardsLayer() override;

    [[nodiscard]] bool Init(const SMCInitInfo& info);
    void Release() override;
    void onExit() override;
    TLayerInfo GetLayerInfo() override { return SlidingScreenInfo(); }
    void OnPushEnd() override {}
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void OnCardTapped(CCardFlowCard* pComponent);
    void OnBack(CHeaderCompBack* pHeader);

    CCardFlow* GetCardFlow() const { return m_pCardFlow; }
    CAnimableNode* GetPickupHint() const { return m_pPickupHint; }
    sg2d::SGLabelTTF* GetBottomLabel() const { return m_pBottomLabel; }
    CShadowLabel* GetTipLabel() const { return m_pTip; }
    CHeaderCompBack* GetHeader() const { return m_pHeader; }
    const std::map<int, CCard*>& GetCards() const { return m_cards; }

private:
    void FillCarousel();
    bool HasCards() const;

    std::map<int, CCard*> m_cards;

    CCardFlow* m_pCardFlow = nullptr;
    CAnimableNode* m_pPickupHint = nullptr;
    sg2d::SGLabelTTF* m_pBottomLabel = nullptr;
    CShadowLabel* m_pTip = nullptr;
    CHeaderCompBack* m_pHeader = nullptr;

    TEventListener<CCardFlowCard*> m_pickedListener;
    TEventListener<CHeaderCompBack*> m_backListener;
};
