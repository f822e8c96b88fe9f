#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"

#include <cstdint>

class CFinishInfoReward;
class CFinishInfoShields;
class CFinishLeagueResults;
class CShadowLabel;

namespace sg2d::extension
{
class SGControlButton;
}

// The screen after a league match: the matchday, both clubs with their strengths and the score, both results of
// the day's pairing and the match's rewards (gate money, prestige, league points). Its finish button grants
// exactly the rewards shown and closes it.
class CFinishLeagueLayer : public CBaseSGBLayer, public ICityHeaderConfigurator
{
public:
    static constexpr int kCoinsItem = 100;
    static constexpr int kPrestigeItem = 106;
    static constexpr int kLeaguePointsItem = 131;

    ~CFinishLeagueLayer() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void onEnter() override;
    void Release() override;
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    void OnFinish(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    int32_t GetCoins() const { return m_nCoins; }
    int32_t GetLeaguePoints() const { return m_nLeaguePoints; }
    // The prestige as shown: the match's change with the win-streak factor this outcome leaves.
    int32_t GetPrestige() const { return m_nPrestige; }
    // The match's own prestige change, which the rewards command multiplies by the same factor.
    int32_t GetPrestigeChange() const { return m_nPrestigeChange; }
    int32_t GetResult() const { return m_nResult; }
    int32_t GetWeakerStrength() const { return m_nWeakerStrength; }
    // Whether the player has a row and a rival today: without them nothing is granted.
    bool HasPairing() const { return m_bPairing; }
    CShadowLabel* GetDayLabel() const { return m_pDay; }
    CFinishInfoShields* GetHeader() const { return m_pHeader; }
    CFinishLeagueResults* GetResults() const { return m_pResults; }
    CFinishInfoReward* GetRewards() const { return m_pRewards; }
    sg2d::extension::SGControlButton* GetFinishButton() const { return m_pFinish; }

private:
    void FillRivalHeader(int nOwn, int nRival, int32_t nOwnGoals, int32_t nRivalGoals);

    CShadowLabel* m_pDay = nullptr;
    CFinishInfoShields* m_pHeader = nullptr;
    CFinishLeagueResults* m_pResults = nullptr;
    CFinishInfoReward* m_pRewards = nullptr;
    sg2d::extension::SGControlButton* m_pFinish = nullptr;
    int32_t m_nCoins = 0;
    int32_t m_nLeaguePoints = 0;
    int32_t m_nResult = 0;
    int32_t m_nPrestige = 0;
    int32_t m_nPrestigeChange = 0;
    int32_t m_nWeakerStrength = 0;
    int32_t m_nOwnStrength = 0;
    int32_t m_nRivalStrength = 0;
    bool m_bPairing = false;
    bool m_bMembersShown = false;
    bool m_bFinished = false;
};
