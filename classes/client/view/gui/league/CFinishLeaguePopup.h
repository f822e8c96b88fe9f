#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "sg2d/sgTypes.h"

class CCustomBMFontLabel;
class CShadowLabel;

namespace sg2d
{
class SGSprite;
namespace extension
{
class SGControlButton;
}
} // namespace sg2d

// The end of a league season: the player's final place, the league points it earns or costs and, for the first
// three places, the prize; its button leads on to the league points and promotion popup.
class CFinishLeaguePopup : public TTypedInit<CFinishLeaguePopup, CBaseSGBLayer, EOtherInfo::kDefaultsForOthers>,
                           public ICityHeaderConfigurator
{
public:
    static constexpr sg2d::sgColor3B kTopColour = {87, 146, 229};
    static constexpr sg2d::sgColor3B kMiddleColour = {200, 200, 200};
    static constexpr sg2d::sgColor3B kPenaltyColour = {247, 34, 34};
    static constexpr sg2d::sgColor3B kPenaltyTextColour = {247, 30, 27};

    struct TLPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int position = -1; // the final place from 0; -1 without a row in the league
    };
    using TInfo = TLPInitInfo;

    // The popup pushed on the current city scene; null when it cannot be.
    static CFinishLeaguePopup* Show(int nPosition);

    ~CFinishLeaguePopup() override;

    [[nodiscard]] bool Init(const TLPInitInfo& info);
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    void OnPlay(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    int GetPosition() const { return m_nPosition; }
    const char* GetOutcomeTimeline() const { return m_szTimeline; }
    CShadowLabel* GetLabel(const char* szName) const;
    sg2d::SGNode* GetNode(const char* szName) const;

private:
    void FillTexts(int32_t nReward);
    void ShowOutcome(int32_t nReward);

    int m_nPosition = -1;
    const char* m_szTimeline = "";
    CCustomBMFontLabel* m_pTitle = nullptr;
    CShadowLabel* m_pCongratulation = nullptr;
    CShadowLabel* m_pPlace = nullptr;
    CShadowLabel* m_pPlaceSuffix = nullptr;
    CShadowLabel* m_pRewardCaption = nullptr;
    CShadowLabel* m_pPoints = nullptr;
    CShadowLabel* m_pPrize = nullptr;
    sg2d::SGNode* m_pPrizeIcon = nullptr;
    sg2d::SGNode* m_pTopNode = nullptr;
    sg2d::SGNode* m_pMiddleNode = nullptr;
    sg2d::SGNode* m_pLastNode = nullptr;
    sg2d::SGNode* m_pLeagueIcon = nullptr;
    sg2d::SGSprite* m_pShine = nullptr;
    sg2d::SGSprite* m_pKineticLine = nullptr;
    sg2d::SGSprite* m_pRewardShine = nullptr;
    sg2d::extension::SGControlButton* m_pAccept = nullptr;
};
