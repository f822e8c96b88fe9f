#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"
#include "classes/client/view/gui/widgets/CMemberTable.h"
#include "sg2d/cocoa/SGRef.h"

#include <string>
#include <vector>

class CBarGraph;
class CCardData;
class CChampionship;
class CCustomButton;
class CDuelData;
class CDuelRewards;
class CGameViewDirector;
class CHeaderCompBack;
class CHistoricChart;
class CShadowLabel;
class CStreakIndicator;
class CTeam;
#include "classes/common/data/CChampionshipDef.h"

namespace sg2d
{
class SGLabelTTF;
}

// The comparison screen before a competition match: both teams, the competition's conditions, streaks or
// rewards, the hidden rival tactic to reveal for gems, and the play button with its start checks and payment.
class CMatchStatistics : public TTypedInit<CMatchStatistics, CBaseSGBLayer>, public ICityHeaderConfigurator
{
public:
    // Competition types of the championship definition.
    static constexpr int kChallenge = CChampionshipDef::kChallenge;
    static constexpr int kLeague = CChampionshipDef::kLeague;
    static constexpr int kDuel = CChampionshipDef::kDuel;
    static constexpr int kEventChallenge = CChampionshipDef::kEventChallenge;
    // Tutorial actions the screen starts.
    static constexpr int kDuelTutorial = 56184;
    static constexpr int kDisadvantageTutorial = 56167;
    static constexpr int kWarningBackTutorial = 56145;

    struct TMSInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CChampionship* pChampionship = nullptr;
    };

    static CMatchStatistics* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);
    // Initialised and pushed on the current city scene; null (logged) when it cannot open.
    static CMatchStatistics* Show(CChampionship* pChampionship);
    // A script's "open CMatchStatistics challenge|league|duel": empty when it opened, else why not.
    static std::string OpenFromScript(const std::vector<std::string>& args);

    ~CMatchStatistics() override;

    [[nodiscard]] bool Init(const TMSInitInfo& info);
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    THeaderConfig GetHeaderConfig() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void update(float fDt) override;
    void onEnter() override;
    void onExit() override;

    void OnEditTeam(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnRevealTactic(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnPlay(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    int GetType() const { return m_nType; }
    int GetTicketCost() const;
    int GetRevealCost() const;
    void UpdateTicketsLabel();
    // True when the match may start now; false after it has shown what stops it.
    bool CanPlay();
    void OfferTickets(int nCost);

    CChampionship* GetChampionship() const { return m_pChampionship; }
    CTeam* GetLocalTeam() const { return m_pLocalTeam; }
    CTeam* GetRivalTeam() const { return m_pRivalTeam; }
    bool IsTacticRevealed() const { return m_bRevealed; }
    bool IsPlayRequested() const { return m_bPlayRequested; }
    // No match followed the request (the pre-match screen went back): leaving plays the screen's music again.
    void ClearPlayRequest() { m_bPlayRequested = false; }
    bool IsPlayable() const { return m_bPlayable; }
    CStreakIndicator* GetStreak() const { return m_pStreak; }
    CHistoricChart* GetHistoric() const { return m_pHistoric; }
    sg2d::SGNode* Member(const char* szName) const;
    CShadowLabel* Label(const char* szName) const;

private:
    void FillChampionshipInfo();
    void FillLeague();
    void FillLocalTeam();
    void FillRivalTeam();
    void ShowTacticLabels(bool bShow);
    void UpdateStrategyStars();
    void RefreshLocalGraph();
    // The note that the rival's tactic was seen, or null (the tactic shown already) when there is none to make.
    CKeloLatentResult* NoteTacticSeen();
    void ShowRivalTactic();
    void OnLocalTeamChanged(CTeam* pTeam);
    void OnCardRecordChanged(CCardData* pCard);
    void OnDuelRecordUpdated(CDuelData* pDuel);
    void OnPrestigeWarningClosed(CKeloLatentResult* pResult);
    void OnWarningClosed(CKeloLatentResult* pResult);
    // The tickets' payment under way, or null (the screen stays) when it is refused.
    CKeloLatentResult* PayTickets();
    void OnTicketsPaid(bool bDone);
    void OnTicketsOfferClosed(CKeloLatentResult* pResult);
    // The match did not start: the screen stays as it was and the player hears why.
    void StayAfterFailedStart();
    static CScreenCommand::TOptions WaitOptions(bool bShowError);
    bool ShowBasicPopup(const char* szTitle, const char* szText);
    CKeloLatentResult* ShowQuestion(const char* szTitle, const std::string& strText);
    std::string TeamWarning() const;
    bool IsTeamConditionMet() const;
    static bool IsTutorialActionDone(int nAction);
    static bool IsTutorialRunning();
    static void StartTutorialAction(int nAction);
    CDuelData* DuelData() const;
    static const CMemberTable<CMatchStatistics>& Members();

    sg2d::SGLabelTTF* m_pVersus = nullptr;
    CShadowLabel* m_pTeamName = nullptr;
    CShadowLabel* m_pRivalName = nullptr;
    sg2d::SGNode* m_pLocalCrest = nullptr;
    sg2d::SGNode* m_pRivalCrest = nullptr;
    CShadowLabel* m_pWinCaption = nullptr;
    CShadowLabel* m_pDrawCaption = nullptr;
    CShadowLabel* m_pLoseCaption = nullptr;
    CShadowLabel* m_pWinValue = nullptr;
    CShadowLabel* m_pDrawValue = nullptr;
    CShadowLabel* m_pLoseValue = nullptr;
    CShadowLabel* m_pStatsCaption = nullptr;
    CShadowLabel* m_pRivalStatsCaption = nullptr;
    CShadowLabel* m_pFormation = nullptr;
    CShadowLabel* m_pRivalFormation = nullptr;
    CShadowLabel* m_pStrategy = nullptr;
    CShadowLabel* m_pRivalStrategy = nullptr;
    sg2d::SGNode* m_pLocalStar = nullptr;
    sg2d::SGNode* m_pRivalStar = nullptr;
    sg2d::SGNode* m_pPremiumNode = nullptr;
    CShadowLabel* m_pRevealCaption = nullptr;
    CShadowLabel* m_pRevealPrice = nullptr;
    sg2d::SGNode* m_pConditions = nullptr;
    CShadowLabel* m_pConditionTitle = nullptr;
    CShadowLabel* m_pCondition = nullptr;
    CShadowLabel* m_pStarCondition1 = nullptr;
    CShadowLabel* m_pStarCondition2 = nullptr;
    CShadowLabel* m_pStarCondition3 = nullptr;
    sg2d::SGNode* m_pClashes = nullptr;
    CDuelRewards* m_pRewards = nullptr;
    sg2d::SGNode* m_pPlayTickets = nullptr;
    CShadowLabel* m_pPlayCaption = nullptr;
    CShadowLabel* m_pTicketCost = nullptr;
    CShadowLabel* m_pTicketsHeld = nullptr;
    CBarGraph* m_pLocalGraph = nullptr;
    CBarGraph* m_pRivalGraph = nullptr;
    CStreakIndicator* m_pStreak = nullptr;
    CHistoricChart* m_pHistoric = nullptr;
    CCustomButton* m_pPlayButton = nullptr;
    CCustomButton* m_pRevealButton = nullptr;
    CCustomButton* m_pEditButton = nullptr;
    CHeaderCompBack* m_pHeader = nullptr;

    CChampionship* m_pChampionship = nullptr;
    int m_nType = -1;
    CTeam* m_pLocalTeam = nullptr;
    bool m_bOwnsLocalTeam = false;
    CTeam* m_pRivalTeam = nullptr;
    bool m_bRevealed = false;
    bool m_bWarnTeamState = true;
    bool m_bWarnLowPrestige = true;
    bool m_bTicketOfferAllowed = true;
    bool m_bGraphsDirty = false;
    bool m_bPlayRequested = false;
    bool m_bPlayable = true;
    TEventListener<CTeam*> m_localTeamListener;
    TEventListener<CCardData*> m_cardListener;
    TEventListener<CDuelData*> m_duelListener;
    // The start, payment and reveal steps; and the popups the screen waits on.
    CScreenCommand m_command;
    CScreenCommand m_popup;
};
