#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/common/control/commands/GameCmdGiveChallengeReward.h"
#include "classes/common/data/CChampionshipDef.h"

#include <array>
#include <string>
#include <vector>

class CChallenge;
class CChallengeCompletedEffect;
class CChampionship;
class CEventChallenge;
class CLeagueDef;
class CRewardSlot;
class CRewardStarsSlot;
class CShadowLabel;

namespace sg2d
{
class SGLabelTTF;
class SGSprite;
namespace extension
{
class SGControlButton;
}
} // namespace sg2d

// The screen after a challenge or an event stage: both clubs and the score, the win or lose banner, the reward
// rows one by one and each star earned above the best before, with its bonus. What it shows is paid once, when
// the screen opens, whatever point the reveal reaches.
class CChallengeFinsihInfo : public TTypedInit<CChallengeFinsihInfo, CBaseSGBLayer>, public ICityHeaderConfigurator
{
public:
    static constexpr int kRows = 3;
    static constexpr int kCoinsItem = 100;
    static constexpr int kExperienceItem = 105;
    static constexpr int kPrestigeItem = 106;

    enum EKind : int
    {
        kChallenge = CChampionshipDef::kChallenge,
        kEventChallenge = CChampionshipDef::kEventChallenge,
    };

    struct TCFInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // A challenge or an event challenge; not owned.
        CChampionship* championship = nullptr;
    };

    // Fired with the screen each time it is left, whether or not a tutorial runs.
    static TEvent<CSceneLayer*>& OnClosed;

    // The gate money of a match: the attendance times the league's price, rounded up; without a league (null) the
    // price and the coins are 0, logged. The line tells both, as " (N attendances x P)".
    struct SGateMoney
    {
        float price = 0.0f;
        int coins = 0;
        std::string line;
    };
    static SGateMoney GateMoney(int nAttendance, const CLeagueDef* pLeague, int32_t nLeagueDefID);

    ~CChallengeFinsihInfo() override;

    [[nodiscard]] bool Init(const TCFInitInfo& info);
    void Release() override;
    // It pays the experience it shows when it opens: the level-up that brings waits until it is left.
    bool HoldsAnnouncements() const override { return true; }
    void onExit() override;
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    void OnFinish(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    // The end of the banner, then of each reward row's timeline: the next row, or the stars once all are shown.
    void RevealNextReward();
    // The end of each star's timeline: the next new star, or the best stars read again.
    void RevealNextStar();

    int GetKind() const { return m_nKind; }
    bool IsSuccess() const { return m_bSuccess; }
    int GetCoins() const { return m_nCoins; }
    int GetMembersLost() const { return m_nMembersLost; }
    int GetNewStars() const { return m_nNewStars; }
    const std::vector<int>& GetNewStarNumbers() const { return m_newStarNumbers; }
    int GetNextReward() const { return m_nNextReward; }
    int GetNextStar() const { return m_nNextStar; }
    bool IsClosing() const { return m_bClosing; }
    const CGameCmdGiveChallengeReward::SGCGCRInitInfo& GetReward() const { return m_reward; }
    CRewardSlot* GetRewardRow(int nIndex) const { return nIndex >= 0 && nIndex < kRows ? m_rows[nIndex] : nullptr; }
    bool IsRewardRowFilled(int nIndex) const { return nIndex >= 0 && nIndex < kRows && m_rowFilled[nIndex]; }
    CRewardStarsSlot* GetBonusRow(int nIndex) const
    {
        return nIndex >= 0 && nIndex < kRows ? m_bonusRows[nIndex] : nullptr;
    }
    bool IsBonusRowFilled(int nIndex) const { return nIndex >= 0 && nIndex < kRows && m_bonusFilled[nIndex]; }
    sg2d::SGSprite* GetStar(int nIndex) const { return nIndex >= 0 && nIndex < kRows ? m_stars[nIndex] : nullptr; }
    CChallengeCompletedEffect* GetEffect() const { return m_pEffect; }
    sg2d::extension::SGControlButton* GetFinishButton() const { return m_pFinish; }
    sg2d::SGNode* GetCrest(int nSide) const { return nSide == 0 ? m_pCrest1 : m_pCrest2; }
    CShadowLabel* GetLabel(const char* szName) const;
    sg2d::SGLabelTTF* GetVersus() const { return m_pVersus; }

private:
    void FillTexts();
    void FillTeams();
    void FillRewards();
    int FillStarBonuses(int nBefore, int nNow);
    void FillRewardRow(int nIndex, int nItem, int nAmount, const std::string& strName);
    void ShowStars(int nBefore);
    bool PlayRow(sg2d::SGNode* pRow, const char* szTimeline, sg2d::SEL_CallFunc callback);
    void StopReveal();
    void RefreshBestStars();
    void Leave();

    CChampionship* m_pChampionship = nullptr;
    CChallenge* m_pChallenge = nullptr;
    CEventChallenge* m_pEventChallenge = nullptr;
    int m_nKind = -1;
    bool m_bSuccess = false;
    int m_nHomeGoals = 0;
    int m_nAwayGoals = 0;
    int m_nNextReward = 0;
    int m_nNextStar = 0;
    int m_nCoins = 0;
    int m_nMembersLost = 0;
    bool m_bMembersPopupShown = false;
    int m_nNewStars = 0;
    std::vector<int> m_newStarNumbers;
    std::string m_strTitleTextId;
    // Once finish pops the screen, no later step of the reveal runs.
    bool m_bClosing = false;
    // Set at Init, which pays the reward shown, cleared once the screen has let the match go at its exit.
    bool m_bLeavePending = false;
    CGameCmdGiveChallengeReward::SGCGCRInitInfo m_reward;

    std::array<CRewardSlot*, kRows> m_rows = {};
    std::array<bool, kRows> m_rowFilled = {};
    std::array<CRewardStarsSlot*, kRows> m_bonusRows = {};
    std::array<bool, kRows> m_bonusFilled = {};
    std::array<sg2d::SGSprite*, kRows> m_stars = {};
    sg2d::SGLabelTTF* m_pVersus = nullptr;
    CShadowLabel* m_pRewardCaption = nullptr;
    CShadowLabel* m_pResultCaption = nullptr;
    CShadowLabel* m_pColon = nullptr;
    CShadowLabel* m_pTeamName = nullptr;
    CShadowLabel* m_pRivalName = nullptr;
    CShadowLabel* m_pHomeGoals = nullptr;
    CShadowLabel* m_pAwayGoals = nullptr;
    CShadowLabel* m_pStarsCaption = nullptr;
    CShadowLabel* m_pBonusCaption = nullptr;
    sg2d::SGNode* m_pCrest1 = nullptr;
    sg2d::SGNode* m_pCrest2 = nullptr;
    sg2d::extension::SGControlButton* m_pFinish = nullptr;
    CChallengeCompletedEffect* m_pEffect = nullptr;
};
