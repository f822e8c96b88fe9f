/*
 * Fills the screen that compares the player's team with the rival before a match, and takes the
 * player on to the match once it is paid for. Init binds the layout, takes the competition type
 * from the championship, then fills the competition's panel, the local team and the rival, in that
 * order because the later steps read what the earlier ones set. Whether the rival's tactic is
 * shown hangs on one flag that the labels, graphs and stars share. Pressing play runs the checks,
 * which may ask a question and start again on the answer, and then a chain of commands ending in
 * the pre-match screen.
 */
#include "classes/client/view/gui/match/CMatchStatistics.h"

#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/client/system/AdsMgr.h"
#include "classes/client/system/CSoundMgr.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CBarGraph.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/kit/CDuelRewards.h"
#include "classes/client/view/gui/kit/MatchScreens.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/match/CHistoricChart.h"
#include "classes/client/view/gui/match/CMatchOpeners.h"
#include "classes/client/view/gui/match/CStreakIndicator.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/control/commands/GameCmdModifyPlayer.h"
#include "classes/common/control/commands/GameCmdSetStrategySeen.h"
#include "classes/common/control/commands/GameCmdStartDuelMatch.h"
#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CChampionshipDef.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CDuelData.h"
#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/data/CEventChallengeDef.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CChallenge.h"
#include "classes/common/game/CChampionship.h"
#include "classes/common/game/CChampionshipMgr.h"
#include "classes/common/game/CDuel.h"
#include "classes/common/game/CEventChallenge.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameRandomizer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CLeague.h"
#include "classes/common/game/CTeam.h"
#include "classes/common/game/CTutorialMgr.h"
#include "sg2d/actions/SGFadeIn.h"
#include "sg2d/actions/SGFadeOut.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <algorithm>
#include <cmath>

class CListPopUp;
class COpportunityPopup;
class CPremiumShopPopUp;
class CTeamLayer;

using MatchScreens::Localize;
using MatchScreens::Number;

namespace
{
// Colours of the rival's formation and strategy labels: white for the real names, grey while the
// placeholders stand in for them.
const sg2d::sgColor3B kShownTactic = {255, 255, 255};
const sg2d::sgColor3B kHiddenTactic = {166, 166, 166};

// Null until there is both a player and its data, so callers test the result before reading from
// it.
CGamePlayerData* PlayerData()
{
    CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    return pPlayer != nullptr ? pPlayer->GetPlayerData() : nullptr;
}

const CPlayerDef* PlayerDef()
{
    CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    return pContent != nullptr ? pContent->GetPlayerDef() : nullptr;
}

// A missing player counts as holding no tickets, so the start checks treat that case as being too
// poor rather than failing.
int Tickets()
{
    CGamePlayerData* pData = PlayerData();
    return pData != nullptr ? pData->GetTickets() : 0;
}

// A team without a formation gives an empty text, which blanks the label instead of leaving an
// earlier name on it.
std::string NameOf(const CFormationDef* pFormation)
{
    return pFormation != nullptr ? Localize(pFormation->GetName().c_str()) : std::string();
}

std::string NameOf(const CStrategyDef* pStrategy)
{
    return pStrategy != nullptr ? Localize(pStrategy->GetName().c_str()) : std::string();
}

// Reads the answer of a closed popup. It gives true when the result has the expected type, is done
// and carries a value; otherwise the caller's variable keeps what it held. A null result is
// covered too, since the cast of null is null.
template <class T> bool DoneWith(CKeloLatentResult* pResult, T& value)
{
    auto* pTyped = dynamic_cast<TKeloLatentResult<T>*>(pResult);
    if (pTyped == nullptr || pTyped->GetState() != CKeloLatentObject::STATE_DONE || pTyped->GetResult() == nullptr)
        return false;
    value = *pTyped->GetResult();
    return true;
}
} // namespace

CMatchStatistics* CMatchStatistics::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CMatchStatistics>(pDirector, pParent);
}

CMatchStatistics* CMatchStatistics::Show(CChampionship* pChampionship)
{
    return Screens::Open<CMatchStatistics>(pChampionship);
}

std::string CMatchStatistics::OpenFromScript(const std::vector<std::string>& args)
{
    return CMatchOpeners::OpenStatistics(args);
}

// Release returns at once on a screen that is not initialised, so destroying one whose Init failed
// early does no teardown here.
CMatchStatistics::~CMatchStatistics()
{
    CMatchStatistics::Release();
}

// Sets the screen up for one championship. The base Init comes first because the widgets used
// below are bound by name through onAssignSGBMemberVariable; a name absent from the layout leaves
// its pointer null, hence the tests before direct use.
bool CMatchStatistics::Init(const TMSInitInfo& screen)
{
    if (!CBaseSGBLayer::Init(screen))
        return false;
    // These three flags let a warning or the ticket offer appear once per Init: continuing past a
    // warning, or making the offer, clears its flag, and nothing but a new Init sets it again.
    m_bWarnTeamState = true;
    m_bWarnLowPrestige = true;
    m_bTicketOfferAllowed = true;
    if (m_pVersus != nullptr)
        m_pVersus->setString(Localize("##IDS_GEN_VS##").c_str());
    WidgetBinding::SetText(m_pWinCaption, Localize("##IDS_DUELS_CLASH_WIN##"));
    WidgetBinding::SetText(m_pDrawCaption, Localize("##IDS_DUELS_CLASH_DRAW##"));
    WidgetBinding::SetText(m_pLoseCaption, Localize("##IDS_DUELS_CLASH_LOSE##"));
    WidgetBinding::SetText(m_pStatsCaption, Localize("##IDS_PREVIOPARTIDO_EQUIPO##"));
    WidgetBinding::SetText(m_pRivalStatsCaption, Localize("##IDS_PREVIOPARTIDO_EQUIPO##"));
    WidgetBinding::SetText(m_pRevealCaption, Localize("##IDS_PREVIOPARTIDO_VERTACTICA##"));
    using Handler = sg2d::extension::SEL_SGControlHandler;
    // Pairs each button with its text id and its handler, so that one loop sets up all three and
    // passes over those the layout lacks.
    const std::pair<CCustomButton*, std::pair<const char*, Handler>> buttons[] = {
        {m_pEditButton, {"##IDS_BT_CAMBIAR_EQUIPO##", sgcontrol_selector(CMatchStatistics::OnEditTeam)}},
        {m_pRevealButton, {"", sgcontrol_selector(CMatchStatistics::OnRevealTactic)}},
        {m_pPlayButton, {"", sgcontrol_selector(CMatchStatistics::OnPlay)}}};
    for (const auto& [pButton, setup] : buttons)
        if (pButton != nullptr)
            (void)pButton->Init(CCustomButton::TCustomButtonInitInfo(setup.first, true, setup.second, this, nullptr));
    if (m_pHeader != nullptr)
        (void)m_pHeader->Init(CHeaderCompBack::THCBInitInfo());
    // Clear the flag before scheduling, so that the first update does not refresh the graph for a
    // change noted under an earlier setup.
    m_bGraphsDirty = false;
    scheduleUpdate();
    m_bPlayRequested = false;
    // Has to precede FillChampionshipInfo, because FillLeague clears it when the league has no
    // match for the player.
    m_bPlayable = true;
    // Borrowed: Release drops this pointer without deleting the championship.
    m_pChampionship = screen.pChampionship;
    const CChampionshipDef* pDef = m_pChampionship != nullptr ? m_pChampionship->GetChampionshipDef() : nullptr;
    // The type picks the panel, the ticket cost, the reveal price and the start checks, so it must
    // be known before any of the fill steps. It is -1 when there is no championship or no
    // definition.
    m_nType = pDef != nullptr ? pDef->GetChampionshipType() : -1;
    // Decides m_bRevealed, which FillRivalTeam reads to choose between the real tactic and the
    // placeholders; swapping the calls would use a stale flag.
    FillChampionshipInfo();
    FillLocalTeam();
    FillRivalTeam();
    if (m_bRevealed && m_pLocalTeam != nullptr && m_pRivalTeam != nullptr)
    {
        // Both graphs get the larger of the two maxima, so that bars of equal length mean equal
        // values: with 70 and 85, both are scaled to 85. With a hidden tactic this waits for
        // ShowRivalTactic.
        const int nMax = std::max(CBarGraph::MaxOfStats(*m_pLocalTeam), CBarGraph::MaxOfStats(*m_pRivalTeam));
        for (CBarGraph* pGraph : {m_pLocalGraph, m_pRivalGraph})
            if (pGraph != nullptr)
                pGraph->SetMaxValue(nMax, false);
        UpdateStrategyStars();
    }
    return IsInitialised();
}

// Undoes Init. Callbacks are cut off first, then the teams go, then the base class; the callbacks
// read the teams and the widgets, so none may arrive once those are being taken down.
void CMatchStatistics::Release()
{
    if (!IsInitialised())
        return;
    // The team listener hangs on the events of m_pLocalTeam, so it is disconnected while that team
    // still exists.
    m_localTeamListener.Disconnect();
    m_cardListener.Disconnect();
    m_duelListener.Disconnect();
    // The running chain and the popup followers hold this screen's pointer in their lambdas;
    // cancelling keeps them from calling back into a released screen.
    m_command.Cancel();
    m_popup.Cancel();
    // The local team is deleted when FillLocalTeam built it for an event challenge. In other
    // competitions it is the player's own active team, and deleting it here would destroy the team
    // the game goes on using.
    if (m_bOwnsLocalTeam && m_pLocalTeam != nullptr)
        delete m_pLocalTeam;
    // The rival team is made for this screen by MakeTeam in every competition, so it needs no
    // ownership flag.
    if (m_pRivalTeam != nullptr)
        delete m_pRivalTeam;
    m_pLocalTeam = nullptr;
    m_bOwnsLocalTeam = false;
    m_pRivalTeam = nullptr;
    m_pChampionship = nullptr;
    // The stakes panel points at the duel: it lets go with the screen.
    if (m_pRewards != nullptr)
        m_pRewards->Release();
    unscheduleUpdate();
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CMatchStatistics::GetLayerInfo()
{
    TLayerInfo info;
    info.hidesPrevious = true;
    info.kind = kKindScreen;
    info.transition = 1;
    info.slideBoth = true;
    return info;
}

THeaderConfig CMatchStatistics::GetHeaderConfig()
{
    THeaderConfig config;
    config.bringToFront = true;
    config.visible = true;
    config.mode = THeaderConfig::kModeTitle;
    config.title = m_pChampionship != nullptr ? Localize(m_pChampionship->GetTitleTextId().c_str()) : std::string();
    config.cityName = Localize("##IDS_GEN_LAB_STATISTICS##");
    config.boostFooterShown = false;
    config.boostFooterAnimated = true;
    // The badge belongs to event challenges; m_nType must therefore be set by Init before the
    // header asks for this configuration.
    config.eventBadgeVisible = m_nType == kEventChallenge;
    return config;
}

// Maps the names used in the layout to the members that hold the nodes. Binding while the layout
// loads and the lookup by name both go through it, so a new widget needs one entry here. The
// strings must match the layout's names exactly.
const CMemberTable<CMatchStatistics>& CMatchStatistics::Members()
{
    // Built on the first call and shared by all instances: it holds pointers to members, not to
    // the nodes of one screen.
    static const CMemberTable<CMatchStatistics> table{
        {"vs_lbl", &CMatchStatistics::m_pVersus},
        {"teamName", &CMatchStatistics::m_pTeamName},
        {"rivalName", &CMatchStatistics::m_pRivalName},
        {"escudo1", &CMatchStatistics::m_pLocalCrest},
        {"escudo2", &CMatchStatistics::m_pRivalCrest},
        {"lbl_win", &CMatchStatistics::m_pWinCaption},
        {"lbl_draw", &CMatchStatistics::m_pDrawCaption},
        {"lbl_lose", &CMatchStatistics::m_pLoseCaption},
        {"winValue_lbl", &CMatchStatistics::m_pWinValue},
        {"drawValue_lbl", &CMatchStatistics::m_pDrawValue},
        {"loseValue_lbl", &CMatchStatistics::m_pLoseValue},
        {"statsDescriptor", &CMatchStatistics::m_pStatsCaption},
        {"rivalStatsDescriptor", &CMatchStatistics::m_pRivalStatsCaption},
        {"formationName", &CMatchStatistics::m_pFormation},
        {"rivalFormationName", &CMatchStatistics::m_pRivalFormation},
        {"strategy", &CMatchStatistics::m_pStrategy},
        {"rivalStrategy", &CMatchStatistics::m_pRivalStrategy},
        {"localStar", &CMatchStatistics::m_pLocalStar},
        {"rivalStar", &CMatchStatistics::m_pRivalStar},
        {"barGraph", &CMatchStatistics::m_pLocalGraph},
        {"rivalBarGraph", &CMatchStatistics::m_pRivalGraph},
        {"premiumNode", &CMatchStatistics::m_pPremiumNode},
        {"lbl_premiumBtn", &CMatchStatistics::m_pRevealCaption},
        {"lbl_precio", &CMatchStatistics::m_pRevealPrice},
        {"btn_mejoraInmediata", &CMatchStatistics::m_pRevealButton},
        {"rachas", &CMatchStatistics::m_pStreak},
        {"historico", &CMatchStatistics::m_pHistoric},
        {"SGNodeCondiciones", &CMatchStatistics::m_pConditions},
        {"SGLabelCondicionTitulo", &CMatchStatistics::m_pConditionTitle},
        {"SGLabelCondicion", &CMatchStatistics::m_pCondition},
        {"SGLabelCondicion1", &CMatchStatistics::m_pStarCondition1},
        {"SGLabelCondicion2", &CMatchStatistics::m_pStarCondition2},
        {"SGLabelCondicion3", &CMatchStatistics::m_pStarCondition3},
        {"SGNodeEnfrentamientos", &CMatchStatistics::m_pClashes},
        {"duelosPremiosLista", &CMatchStatistics::m_pRewards},
        {"editBtn", &CMatchStatistics::m_pEditButton},
        {"playButton", &CMatchStatistics::m_pPlayButton},
        {"nodebtnjugartickets", &CMatchStatistics::m_pPlayTickets},
        {"SGLabelTTFJugar", &CMatchStatistics::m_pPlayCaption},
        {"SGLabelTTFTickets", &CMatchStatistics::m_pTicketCost},
        {"cantidad_v2", &CMatchStatistics::m_pTicketsHeld},
        {"headerBack", &CMatchStatistics::m_pHeader},
    };
    return table;
}

sg2d::SGNode* CMatchStatistics::Member(const char* szName) const
{
    return Members().Find(*this, szName);
}

// Null when the name is unknown to the table or its node is something other than a shadow label.
CShadowLabel* CMatchStatistics::Label(const char* szName) const
{
    return dynamic_cast<CShadowLabel*>(Member(szName));
}

bool CMatchStatistics::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return Members().Bind(*this, pName, pNode);
}

// Does the graph refresh put off by OnCardRecordChanged. However many cards change between two
// frames, the stats are worked out once: eleven changes set the same flag eleven times and cost
// one refresh.
void CMatchStatistics::update(float)
{
    if (!m_bGraphsDirty)
        return;
    // Cleared before the refresh, so that a card change raised during it would still be picked up
    // on the next frame.
    m_bGraphsDirty = false;
    RefreshLocalGraph();
}

// Shows the panel that suits the competition and sets m_bRevealed, the flag the rest of the screen
// goes by. The shared part at the end, cost and tickets held, runs for each type, even when the
// league has no match to offer.
void CMatchStatistics::FillChampionshipInfo()
{
    GameUtils::SetVisible(m_pStreak, m_nType == kLeague);
    GameUtils::SetVisible(m_pHistoric, m_nType == kLeague);
    GameUtils::SetVisible(m_pConditions, m_nType == kChallenge || m_nType == kEventChallenge);
    GameUtils::SetVisible(m_pRewards, m_nType == kDuel);
    GameUtils::SetVisible(m_pClashes, false);
    GameUtils::SetVisible(m_pPlayTickets, true);
    if (m_pPlayButton != nullptr)
        m_pPlayButton->SetEnabled(true);
    // Known by default, which holds for challenges and event challenges. The league branch turns
    // it off, and the duel branch replaces it with what the duel's record says.
    m_bRevealed = true;
    CShadowLabel* const stars[] = {m_pStarCondition1, m_pStarCondition2, m_pStarCondition3};
    if (m_nType == kEventChallenge)
    {
        auto* pEvent = dynamic_cast<CEventChallenge*>(m_pChampionship);
        WidgetBinding::SetText(m_pConditionTitle, Localize("##IDS_CHAMP_COND_LBL##"));
        WidgetBinding::SetText(m_pCondition, pEvent != nullptr ? pEvent->GetStageConditionText() : "");
        // The star texts are numbered from 1 while the label array starts at 0, so label 0 shows
        // condition 1 and label 2 shows condition 3.
        for (int i = 0; i < 3; ++i)
            WidgetBinding::SetText(stars[i], pEvent != nullptr ? pEvent->GetStarConditionText(i + 1) : "");
    }
    else if (m_nType == kChallenge)
    {
        auto* pChallenge = dynamic_cast<CChallenge*>(m_pChampionship);
        const CChallengeDef* pDef = pChallenge != nullptr ? pChallenge->GetChallengeDef() : nullptr;
        WidgetBinding::SetText(m_pConditionTitle, Localize("##IDS_CHAMP_COND_LBL##"));
        std::string strCondition;
        // The text comes back through the first argument; without a definition it stays empty and
        // the label is blanked.
        if (pDef != nullptr)
            CEventChallengeDef::GetConditionText(strCondition, pDef->GetCond(), pDef->GetCondVal());
        WidgetBinding::SetText(m_pCondition, strCondition);
        for (int i = 0; i < 3; ++i)
            WidgetBinding::SetText(stars[i], pDef != nullptr ? pDef->GetStarObjectiveText(i + 1) : "");
    }
    else if (m_nType == kLeague)
        FillLeague();
    else if (m_nType == kDuel)
    {
        CDuelData* pDuel = DuelData();
        // A tactic paid for earlier is noted in the duel's record, so reopening the screen shows
        // it without a second payment. A duel without a record counts as unseen.
        m_bRevealed = pDuel != nullptr && pDuel->IsStrategySeen();
        // Hidden here because the stars would give away how the strategies compare;
        // UpdateStrategyStars places them once the tactic is known.
        GameUtils::SetVisible(m_pLocalStar, false);
        GameUtils::SetVisible(m_pRivalStar, false);
        if (m_pRewards != nullptr)
        {
            CDuelRewards::CRewardsInitInfo rewards;
            rewards.duel = dynamic_cast<CDuel*>(m_pChampionship);
            (void)m_pRewards->Init(rewards);
        }
        // The stakes and the ticket cost can change while the screen is open, so it follows the
        // duel records until Release.
        m_duelListener.Connect(CDuelMgrData::OnDuelChanged, this, &CMatchStatistics::OnDuelRecordUpdated);
    }
    WidgetBinding::SetText(m_pTicketCost, Number(GetTicketCost()));
    UpdateTicketsLabel();
    WidgetBinding::SetText(m_pPlayCaption, Localize("##IDS_BT_PLAY##"));
}

// Fills the streaks and the history from the league table. It finds the player's row, takes the
// rival's row from the schedule for the current day, and reads both records; when either is
// lacking, it hides the panels and makes the match unplayable.
void CMatchStatistics::FillLeague()
{
    // In a league the tactic is hidden at every opening: unlike a duel, nothing is read here that
    // says it was seen before.
    m_bRevealed = false;
    GameUtils::SetVisible(m_pLocalStar, false);
    GameUtils::SetVisible(m_pRivalStar, false);
    auto* pLeague = dynamic_cast<CLeague*>(m_pChampionship);
    CLeagueData* pData = pLeague != nullptr ? pLeague->GetLeagueData() : nullptr;
    // The logged-in user as the records read it, as the screen's openers do.
    const std::string strUser = IGameServerInfo::Get().GetLoggedUserId();
    // The player's row in the league, or -1 without data, a logged-in user or a matching row. The
    // next line looks up a rival for a row of 0 or more, so a -1 here carries over to the rival as
    // well.
    const int nOwn = pData != nullptr && !strUser.empty() ? pData->FindPlayerByUserId(strUser) : -1;
    const int nRival = pData != nullptr && nOwn >= 0 ? pData->GetScheduleEntry(nOwn, pData->GetCurrentDay()) : -1;
    const int nRows = pData != nullptr ? static_cast<int>(pData->GetStrikes().size()) : 0;
    // Both numbers index the strike list, so they must lie from 0 to nRows - 1. With 10 rows, 3
    // against 7 goes on, while a rival of -1 or 10 ends here.
    if (nOwn < 0 || nRival < 0 || nOwn >= nRows || nRival >= nRows)
    {
        // Without the player's row or a rival on the day there are no records to show, nor a match to play.
        g_pLogFunc("WARN", "CMatchStatistics: no league row for the player (%d) or no rival on the day (%d)", nOwn,
                   nRival);
        GameUtils::SetVisible(m_pStreak, false);
        GameUtils::SetVisible(m_pHistoric, false);
        // OnPlay tests this flag itself, so the match stays closed even if the handler is called
        // without a press on the disabled button.
        m_bPlayable = false;
        if (m_pPlayButton != nullptr)
            m_pPlayButton->SetEnabled(false);
        return;
    }
    const CLeagueDef::TStrikeInfo own = pData->GetStrikes()[static_cast<size_t>(nOwn)];
    const CLeagueDef::TStrikeInfo rival = pData->GetStrikes()[static_cast<size_t>(nRival)];
    if (m_pStreak != nullptr)
    {
        CStreakIndicator::TSIInitInfo streak;
        streak.firstTeam.assign(own.lastStrike.begin(), own.lastStrike.end());
        streak.secondTeam.assign(rival.lastStrike.begin(), rival.lastStrike.end());
        (void)m_pStreak->Init(streak);
    }
    if (m_pHistoric != nullptr)
    {
        // Won, drawn, lost, in the same order for both sides, so that the chart compares like with
        // like.
        const std::vector<int> ownCounts = {own.nMatchsWon, own.nMatchsDraw, own.nMatchsLost};
        const std::vector<int> rivalCounts = {rival.nMatchsWon, rival.nMatchsDraw, rival.nMatchsLost};
        CHistoricChart::THCInitInfo chart;
        // The chart gets pointers to vectors that end with this block, so whatever it needs from
        // them has to be read during its Init.
        chart.pPlayer = &ownCounts;
        chart.pRival = &rivalCounts;
        (void)m_pHistoric->Init(chart);
    }
}

// Chooses the team to compare and fills the left side. An event challenge is played with the
// event's own line-up, from which a team is built and owned here; the other types borrow the
// player's active team.
void CMatchStatistics::FillLocalTeam()
{
    CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    m_bOwnsLocalTeam = false;
    m_pLocalTeam = nullptr;
    if (m_nType == kEventChallenge && m_pChampionship != nullptr)
    {
        m_pLocalTeam = MatchScreens::MakeTeam(m_pChampionship->GetHomeTeam());
        // Ownership follows success: when MakeTeam gives nothing there is nothing for Release to
        // delete.
        m_bOwnsLocalTeam = m_pLocalTeam != nullptr;
    }
    else if (pPlayer != nullptr)
        m_pLocalTeam = pPlayer->GetActiveTeam();
    CGamePlayerData* pData = PlayerData();
    // The name and the crest come from the player's profile even in an event challenge, where the
    // line-up does not.
    WidgetBinding::SetText(m_pTeamName, pData != nullptr ? pData->GetProfile().teamName : std::string());
    if (pData != nullptr)
        MatchScreens::ShowCrest(m_pLocalCrest, pData->GetProfile());
    for (CShadowLabel* pValue : {m_pWinValue, m_pDrawValue, m_pLoseValue})
        WidgetBinding::SetText(pValue, "0");
    CTeamData* pRecord = m_pLocalTeam != nullptr ? m_pLocalTeam->GetTeamData() : nullptr;
    WidgetBinding::SetText(m_pFormation, NameOf(pRecord != nullptr ? pRecord->GetFormation() : nullptr));
    WidgetBinding::SetText(m_pStrategy, NameOf(pRecord != nullptr ? pRecord->GetStrategy() : nullptr));
    if (MatchScreens::InitGraph(m_pLocalGraph, 0) && m_pLocalTeam != nullptr)
        (void)m_pLocalGraph->SetStats(*m_pLocalTeam, false);
    // Edits made on the team screen reach the labels, graph and stars through this event while the
    // statistics stay open beneath.
    if (m_pLocalTeam != nullptr && m_pLocalTeam->GetEvents() != nullptr)
        m_localTeamListener.Connect(m_pLocalTeam->GetEvents()->OnChanged, this, &CMatchStatistics::OnLocalTeamChanged);
    // A card can change without the team itself changing, so cards are watched separately; their
    // events merely mark the graph as out of date.
    m_cardListener.Connect(CPlayerDataEvents::Get().OnCardChanged, this, &CMatchStatistics::OnCardRecordChanged);
}

// Builds the rival's team and fills the right side. With an undisclosed tactic it shows
// placeholders, the reveal price and no graph.
void CMatchStatistics::FillRivalTeam()
{
    m_pRivalTeam = m_pChampionship != nullptr ? MatchScreens::MakeTeam(m_pChampionship->GetAwayTeam()) : nullptr;
    WidgetBinding::SetText(m_pRivalName,
                           m_pChampionship != nullptr ? m_pChampionship->GetAwayProfile().teamName : std::string());
    if (m_pChampionship != nullptr)
        MatchScreens::ShowCrest(m_pRivalCrest, m_pChampionship->GetAwayProfile());
    ShowTacticLabels(m_bRevealed);
    GameUtils::SetVisible(m_pPremiumNode, !m_bRevealed);
    if (!m_bRevealed)
        WidgetBinding::SetText(m_pRevealPrice, Number(GetRevealCost()));
    // The stats are loaded even while the graph is to stay hidden, so that revealing has only to
    // rescale and show it.
    if (MatchScreens::InitGraph(m_pRivalGraph, 1) && m_pRivalTeam != nullptr)
        (void)m_pRivalGraph->SetStats(*m_pRivalTeam, false);
    if (m_pRivalGraph != nullptr)
        m_pRivalGraph->setVisible(m_bRevealed);
}

// Writes either the real names or the placeholders. Reading the team on each call lets the reveal
// reuse it without keeping the names anywhere.
void CMatchStatistics::ShowTacticLabels(bool bShow)
{
    CTeamData* pRecord = m_pRivalTeam != nullptr ? m_pRivalTeam->GetTeamData() : nullptr;
    WidgetBinding::SetText(m_pRivalFormation,
                           bShow ? NameOf(pRecord != nullptr ? pRecord->GetFormation() : nullptr) : "?-?-?");
    WidgetBinding::SetText(m_pRivalStrategy,
                           bShow ? NameOf(pRecord != nullptr ? pRecord->GetStrategy() : nullptr) : "???");
    for (CShadowLabel* pLabel : {m_pRivalFormation, m_pRivalStrategy})
        if (pLabel != nullptr)
            pLabel->setColor(bShow ? kShownTactic : kHiddenTactic);
}

void CMatchStatistics::UpdateStrategyStars()
{
    // With the tactic hidden, placing the stars would betray which strategy has the upper hand, so
    // callers may call this freely and it waits for the reveal.
    if (!m_bRevealed)
        return;
    MatchScreens::PlaceStrategyStars(m_pLocalStar, m_pStrategy, m_pRivalStar, m_pRivalStrategy,
                                     MatchScreens::Matchup(m_pLocalTeam, m_pRivalTeam));
}

// Reloads the local stats and brings both graphs back to one scale. SetStats gives the local
// maximum, and the graph with the smaller one is raised to the other's.
void CMatchStatistics::RefreshLocalGraph()
{
    if (m_pLocalGraph == nullptr || m_pLocalTeam == nullptr)
        return;
    const int nLocal = m_pLocalGraph->SetStats(*m_pLocalTeam, true);
    // While the rival is hidden the local graph keeps its own scale; matching them now would hint
    // at the rival's strength.
    if (!m_bRevealed || m_pRivalGraph == nullptr)
        return;
    const int nRival = m_pRivalGraph->GetMaxValue();
    // For example, a local maximum of 60 against 80 raises the local scale to 80, while 90 against
    // 80 raises the rival's to 90. Equal values need no change.
    if (nLocal < nRival)
        m_pLocalGraph->SetMaxValue(nRival, true);
    else if (nLocal > nRival)
        m_pRivalGraph->SetMaxValue(nLocal, true);
}

// Tickets one match costs. Challenges, leagues and duels take it from their definitions or records
// and cost 0 when those are lacking; an event challenge costs a fixed 1. It is worked out on each
// call, so the label, the check and the payment follow the current data.
int CMatchStatistics::GetTicketCost() const
{
    switch (m_nType)
    {
    case kChallenge:
    {
        auto* pChallenge = dynamic_cast<CChallenge*>(m_pChampionship);
        const CChallengeDef* pDef = pChallenge != nullptr ? pChallenge->GetChallengeDef() : nullptr;
        return pDef != nullptr ? pDef->GetTickets() : 0;
    }
    case kLeague:
    {
        auto* pLeague = dynamic_cast<CLeague*>(m_pChampionship);
        const CLeagueData* pData = pLeague != nullptr ? pLeague->GetLeagueData() : nullptr;
        const CLeagueDef* pDef = pData != nullptr ? dynamic_cast<const CLeagueDef*>(pData->GetDef()) : nullptr;
        return pDef != nullptr ? pDef->GetTicketsCost() : 0;
    }
    case kDuel:
    {
        auto* pDuel = dynamic_cast<CDuel*>(m_pChampionship);
        return pDuel != nullptr && pDuel->GetDuelDef() != nullptr ? pDuel->GetTicketCost() : 0;
    }
    case kEventChallenge:
        return 1;
    default:
        return 0;
    }
}

// The price depends on the definition of the league the player is in, for duels too; that
// definition holds one price for league matches and another for the rest. Without a definition the
// price is 0.
int CMatchStatistics::GetRevealCost() const
{
    CGamePlayerData* pData = PlayerData();
    const CLeagueDef* pDef = pData != nullptr ? CGameContentMgr::FindDef<CLeagueDef>(pData->GetLeagueDefID()) : nullptr;
    if (pDef == nullptr)
        return 0;
    return m_nType == kLeague ? pDef->GetRevealStratLeagueCost() : pDef->GetRevealStratDuelCost();
}

void CMatchStatistics::UpdateTicketsLabel()
{
    WidgetBinding::SetText(m_pTicketsHeld, Localize("##IDS_REQ_HAVE##") + ": " + Number(Tickets()));
}

// Buys a look at the rival's tactic: pays, then notes a duel as seen, then shows it. The first
// test keeps a tactic that is already shown from being paid for again.
void CMatchStatistics::OnRevealTactic(sg2d::SGObject*, unsigned int)
{
    if (m_bRevealed)
        return;
    CGameCmdModifyPlayer::TInitInfo pay;
    // Costs are sent as negative changes: a price of 5 goes out as -5.
    pay.premium = -GetRevealCost();
    // Issued before the chain is built, because a null result must be known at once: it sends the
    // player to the premium shop and nothing is left to wait for.
    CKeloLatentResult* pResult = ScreenCommands::Issue<CGameCmdModifyPlayer>(pay);
    if (pResult == nullptr)
    {
        (void)Screens::Open<CPremiumShopPopUp>({});
        return;
    }
    // The premium is spent once the payment is done: the tactic shows then, even when the note that it was seen
    // is refused or fails.
    CScreenCommand::TChain chain;
    // The first link just hands over the payment already under way, so that the chain waits for it
    // without issuing a second one.
    chain.ThenFollow([pResult](CKeloLatentResult*) { return pResult; })
        .ThenFollow([this](CKeloLatentResult*) { return NoteTacticSeen(); },
                    [this](bool, CKeloLatentResult*) { ShowRivalTactic(); });
    (void)m_command.Run(std::move(chain), WaitOptions(false));
}

// Second step of the reveal. Duels alone keep a note of it; for a league match, or when the
// command gives no result, the tactic is shown from here.
CKeloLatentResult* CMatchStatistics::NoteTacticSeen()
{
    CDuelData* pDuel = m_nType == kDuel ? DuelData() : nullptr;
    CKeloLatentResult* pResult = nullptr;
    if (pDuel != nullptr)
    {
        CGameCmdSetStrategySeen::TInitInfo seen;
        seen.duelDataID = pDuel->GetDataID();
        pResult = ScreenCommands::Issue<CGameCmdSetStrategySeen>(seen);
    }
    // No note to wait for: the tactic shows at once, and the wait ends with it.
    if (pResult == nullptr)
        ShowRivalTactic();
    return pResult;
}

// Turns the hidden state into the shown one: one scale for both graphs, the premium node gone, the
// rival's graph, names and stars visible.
void CMatchStatistics::ShowRivalTactic()
{
    if (m_pLocalGraph != nullptr && m_pRivalGraph != nullptr)
    {
        // The graphs were scaled apart until now. With 75 for the local team and 90 for the rival,
        // both end at 90.
        const int nMax = std::max(m_pLocalGraph->GetMaxValue(), m_pRivalGraph->GetMaxValue());
        m_pRivalGraph->SetMaxValue(nMax, true);
        m_pLocalGraph->SetMaxValue(nMax, true);
    }
    // Must be set before UpdateStrategyStars below, which returns early while the tactic counts as
    // hidden.
    m_bRevealed = true;
    if (m_pPremiumNode != nullptr)
    {
        m_pPremiumNode->setVisible(false);
        m_pPremiumNode->runAction(sg2d::SGFadeOut::create(0.5f));
    }
    if (m_pRivalGraph != nullptr)
    {
        m_pRivalGraph->setVisible(true);
        m_pRivalGraph->runAction(sg2d::SGFadeIn::create(0.5f));
    }
    ShowTacticLabels(true);
    UpdateStrategyStars();
}

void CMatchStatistics::OnLocalTeamChanged(CTeam*)
{
    // The labels follow the team this screen compares, which for an event challenge is the event's own.
    CTeamData* pRecord = m_pLocalTeam != nullptr ? m_pLocalTeam->GetTeamData() : nullptr;
    WidgetBinding::SetText(m_pFormation, NameOf(pRecord != nullptr ? pRecord->GetFormation() : nullptr));
    WidgetBinding::SetText(m_pStrategy, NameOf(pRecord != nullptr ? pRecord->GetStrategy() : nullptr));
    // A changed team is redrawn at once, unlike a changed card, which waits for the next update.
    RefreshLocalGraph();
    UpdateStrategyStars();
}

void CMatchStatistics::OnCardRecordChanged(CCardData*)
{
    m_bGraphsDirty = true;
}

// The event reports any duel's change, so records other than this screen's are passed over. Null
// is tested on its own because DuelData may be null too, and the two would then compare equal.
void CMatchStatistics::OnDuelRecordUpdated(CDuelData* pDuel)
{
    if (pDuel == nullptr || pDuel != DuelData())
        return;
    if (m_pRewards != nullptr)
        m_pRewards->Refresh();
    WidgetBinding::SetText(m_pTicketCost, Number(GetTicketCost()));
}

void CMatchStatistics::OnEditTeam(sg2d::SGObject*, unsigned int)
{
    // An event challenge opens the team screen on the event's data; the other competitions pass
    // null.
    auto* pEvent = m_nType == kEventChallenge ? dynamic_cast<CEventChallenge*>(m_pChampionship) : nullptr;
    (void)Screens::Open<CTeamLayer>(pEvent != nullptr ? pEvent->GetEventData() : nullptr);
}

// Runs each time the screen comes on stage, not just after Init, so it holds what must be renewed
// on return: stars, music, tutorial and ticket offer.
void CMatchStatistics::onEnter()
{
    CBaseSGBLayer::onEnter();
    UpdateStrategyStars();
    if (CSoundMgr* pSound = CSoundMgr::GetInstance())
        pSound->PlayMusic("MUS_003", true, false);
    // Comes before the offer below, so that a tutorial sequence started here holds the offer back
    // instead of being covered by it.
    if (m_nType == kDuel && !IsTutorialActionDone(kDuelTutorial))
        StartTutorialAction(kDuelTutorial);
    if (!IsTutorialRunning() && Tickets() < GetTicketCost())
        OfferTickets(GetTicketCost());
}

void CMatchStatistics::onExit()
{
    CBaseSGBLayer::onExit();
    // On the way to a match the music is left alone; the menu tracks below are for leaving to
    // another screen. The flag is set by PayTickets and cleared when a start fails.
    if (m_bPlayRequested)
        return;
    if (CSoundMgr* pSound = CSoundMgr::GetInstance())
        pSound->PlayMusic(m_nType == kLeague ? "MUS_002" : "MUS_001", true, false);
}

// Null outside duels, because the cast fails for other championships; callers use that as their
// test.
CDuelData* CMatchStatistics::DuelData() const
{
    auto* pDuel = dynamic_cast<CDuel*>(m_pChampionship);
    return pDuel != nullptr ? pDuel->GetDuelData() : nullptr;
}

// False as well when there is no tutorial data, so callers then treat the action as still to be
// done.
bool CMatchStatistics::IsTutorialActionDone(int nAction)
{
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    const CTutorialMgrData* pData = pTutorial != nullptr ? pTutorial->GetTutorialMgrData() : nullptr;
    return pData != nullptr && pData->IsActionDone(nAction);
}

bool CMatchStatistics::IsTutorialRunning()
{
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    return pTutorial != nullptr && pTutorial->IsSequenceRunning();
}

void CMatchStatistics::StartTutorialAction(int nAction)
{
    if (CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr())
        (void)pTutorial->StartAction(nAction, true);
}

CScreenCommand::TOptions CMatchStatistics::WaitOptions(bool bShowError)
{
    // The wait popup leaves the screen touchable; its own checks keep a second start out.
    CScreenCommand::TOptions options;
    options.waitText = Localize("##IDS_DUELS_LOADING_RIVAL##");
    options.waitBlocksInput = false;
    options.showError = bShowError;
    return options;
}

// The start checks, the payment and the pre-match screen.

void CMatchStatistics::OnPlay(sg2d::SGObject*, unsigned int)
{
    // The order matters: CanPlay may open popups, so it comes last, after the tests that have no
    // effect. The running test is needed because the wait popup does not block touches, and a
    // second press would otherwise start a second payment.
    if (!m_bPlayable || m_command.IsRunning() || !CanPlay())
        return;
    const int nCost = GetTicketCost();
    // Tested after CanPlay, so the player is not sent to buy tickets for a match that would be
    // refused anyway. When the shop closes, the count is refreshed and play has to be pressed
    // again.
    if (Tickets() < nCost)
    {
        (void)m_popup.Follow(
            ScreenOpeners::Ask<CListPopUp, TShopListArgs>({Localize("##IDS_RES_TICKET##"), 1, 1, 2}),
            [this](bool, CKeloLatentResult*) { UpdateTicketsLabel(); }, CScreenCommand::Quiet());
        return;
    }
    // A duel's match is started first, under the wait popup; the tickets are paid then, or at once for the other
    // competitions (without a wait popup). Any step refused or failed stays on the screen with the error popup.
    CScreenCommand::TChain chain;
    CScreenCommand::TOptions options = WaitOptions(true);
    if (m_nType == kDuel)
    {
        CDuelData* pDuel = DuelData();
        CGameCmdStartDuelMatch::TInitInfo start;
        start.mode = CGameCommand::kModeSaveNow;
        start.blockInput = true;
        // With no duel record the id is -1, and the command is left to turn it down.
        start.duelDataID = pDuel != nullptr ? pDuel->GetDataID() : -1;
        // The arguments are captured by value because the link runs after this method's locals may
        // be gone.
        chain.ThenFollow([start](CKeloLatentResult*) { return ScreenCommands::Issue<CGameCmdStartDuelMatch>(start); },
                         [this](bool bDone, CKeloLatentResult*)
                         {
                             if (!bDone)
                                 StayAfterFailedStart();
                         });
    }
    else
        options.waitPopup = false;
    chain.ThenFollow([this](CKeloLatentResult*) { return PayTickets(); },
                     [this](bool bDone, CKeloLatentResult*) { OnTicketsPaid(bDone); });
    // Covers a chain that the runner does not take on; its own callbacks cannot be relied on then
    // to reset the state.
    if (!m_command.Run(std::move(chain), std::move(options)))
        StayAfterFailedStart();
}

// Last link of the start chain. The cost is read again here because a duel's start comes before it
// and the record may have changed since the check.
CKeloLatentResult* CMatchStatistics::PayTickets()
{
    CGameCmdModifyPlayer::TInitInfo pay;
    pay.tickets = -GetTicketCost();
    pay.blockInput = true;
    CKeloLatentResult* pResult = ScreenCommands::Issue<CGameCmdModifyPlayer>(pay);
    // Play is requested once the payment is under way; every path that stays clears it again.
    m_bPlayRequested = pResult != nullptr;
    if (pResult == nullptr)
        StayAfterFailedStart();
    return pResult;
}

// End of the chain. A failed payment leaves the player on this screen; a done one opens the
// pre-match screen, which also gets this screen passed along.
void CMatchStatistics::OnTicketsPaid(bool bDone)
{
    if (!bDone)
    {
        StayAfterFailedStart();
        return;
    }
    UpdateTicketsLabel();
    CMatchOpeners::OpenPreMatch(m_pChampionship, this);
}

void CMatchStatistics::StayAfterFailedStart()
{
    // The runner has shown the error popup.
    m_bPlayRequested = false;
    UpdateTicketsLabel();
}

// The result is false by design, so that CanPlay can show the reason and refuse in a single
// return.
bool CMatchStatistics::ShowBasicPopup(const char* szTitle, const char* szText)
{
    CBasicPopup::TBPInitInfo popup;
    popup.title = Localize(szTitle);
    popup.text = Localize(szText);
    (void)CBasicPopup::Show(popup);
    return false;
}

// Accept stands for going back and cancel for continuing, so a true answer means the player stays.
// The handlers below read it that way round; swapping the texts would swap the meaning.
CKeloLatentResult* CMatchStatistics::ShowQuestion(const char* szTitle, const std::string& strText)
{
    CConfirmationPopup::TBPInitInfo question;
    question.title = Localize(szTitle);
    question.text = strText;
    question.acceptText = "##IDS_BT_BACK##";
    question.cancelText = "##IDS_BT_CONTINUE##";
    return CConfirmationPopup::Show(question);
}

// Decides whether a match may start, stopping at the first obstacle. Firm refusals show a popup.
// The warnings ask a question and also return false; if the player continues, the handler clears
// that warning's flag and calls OnPlay, which runs all the checks again and gets past it.
bool CMatchStatistics::CanPlay()
{
    CGamePlayerData* pPlayer = PlayerData();
    if (m_nType == kDuel)
    {
        CDuelData* pDuel = DuelData();
        const CPlayerDef* pDef = PlayerDef();
        CChampionshipMgr* pChampionships = CGameWorld::GetChampionshipMgr();
        CChampionshipMgrData* pRecords = pChampionships != nullptr ? pChampionships->GetChampionshipMgrData() : nullptr;
        const int nPlayed = pRecords != nullptr ? pRecords->GetDuelMgrData().GetDuelsPlayed() : 0;
        // The size of the stake regardless of its sign: a loss recorded as -30 gives 30, so a
        // prestige of 20 brings up the low-prestige warning and one of 30 does not.
        const int nBet = pDuel != nullptr ? std::abs(pDuel->GetPrestigeBetLose()) : 0;
        if (pDuel != nullptr && pDuel->GetConfigIndex() == 0)
            return ShowBasicPopup("##IDS_DUEL_WARNING_BULLY_TITLE##", "##IDS_DUEL_WARNING_BULLY_BODY##");
        // The limit itself is already too many: with a limit of 5, four duels played let the next
        // one start and five do not.
        if (pDef != nullptr && nPlayed >= pDef->GetDuelParams().nMaxLocalDuelsPerDay)
            return ShowBasicPopup("##IDS_DUEL_WARNING_BULLY_TITLE##", "##IDS_DUEL_NO_MORE_DUELS_TODAY##");
        if (pDuel != nullptr && !pDuel->CanAffordLoss())
            return ShowBasicPopup("##IDS_DUEL_WARNING_NOPRESTIGE_TITLE##", "##IDS_DUEL_WARNING_NOPRESTIGE_BODY##");
        // Reached when the loss is affordable by the duel's own test, so this is a question and
        // not a refusal.
        if (m_bWarnLowPrestige && pPlayer != nullptr && pPlayer->GetPrestige() < nBet)
        {
            (void)m_popup.Follow(
                ShowQuestion("##IDS_DUEL_WARNING_ALMOST_NOPRESTIGE_TITLE##",
                             Localize("##IDS_DUEL_WARNING_ALMOST_NOPRESTIGE_BODY##")),
                [this](bool, CKeloLatentResult* pResult) { OnPrestigeWarningClosed(pResult); },
                CScreenCommand::Quiet());
            return false;
        }
    }
    // Until the tutorial action counts as done, a challenge whose match-up comes out as 1 starts
    // the tutorial instead of the match.
    if (m_nType == kChallenge && !IsTutorialActionDone(kDisadvantageTutorial))
    {
        if (MatchScreens::Matchup(m_pLocalTeam, m_pRivalTeam) == 1)
        {
            StartTutorialAction(kDisadvantageTutorial);
            return false;
        }
    }
    const CTeamData* pLineup = m_pChampionship != nullptr ? m_pChampionship->GetHomeTeam() : nullptr;
    // A missing championship or line-up counts as an incomplete team. This stands before the
    // warning flag is read, so continuing past a warning cannot get round it.
    if (pLineup == nullptr || !pLineup->HasFullLineup())
        return ShowBasicPopup("##IDS_WTT_INFO##", "##IDS_POPUP_TEAM_NO##");
    if (!m_bWarnTeamState)
        return true;
    const std::string strWarning = TeamWarning();
    if (strWarning.empty())
        return true;
    (void)m_popup.Follow(
        ShowQuestion("##IDS_WARNING_HEADER##", Localize(strWarning.c_str())),
        [this](bool, CKeloLatentResult* pResult) { OnWarningClosed(pResult); }, CScreenCommand::Quiet());
    return false;
}

// Challenges and event challenges may set a requirement for the team. Other types have none, and a
// championship that is not of the expected class counts as meeting it.
bool CMatchStatistics::IsTeamConditionMet() const
{
    if (m_nType == kChallenge)
    {
        auto* pChallenge = dynamic_cast<CChallenge*>(m_pChampionship);
        return pChallenge == nullptr || pChallenge->IsTeamRequirementMet();
    }
    if (m_nType == kEventChallenge)
    {
        auto* pEvent = dynamic_cast<CEventChallenge*>(m_pChampionship);
        return pEvent == nullptr || pEvent->IsTeamRequirementMet();
    }
    return true;
}

// Text id of the first warning that applies, or an empty string. The order is the priority:
// requirement, injury, fatigue, boosted duel team. One is shown at a time, and continuing past it
// switches off the whole group.
std::string CMatchStatistics::TeamWarning() const
{
    if (!IsTeamConditionMet())
        return "##IDS_WARNING_CHALLENGE##";
    CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    CTeam* pActive = pPlayer != nullptr ? pPlayer->GetActiveTeam() : nullptr;
    if (pActive != nullptr && pActive->HasInjuredPlayer())
        return "##IDS_WARNING_INJURY##";
    if (pActive != nullptr && pActive->HasTiredPlayer())
        return "##IDS_WARNING_FATIGUE##";
    auto* pDuel = m_nType == kDuel ? dynamic_cast<CDuel*>(m_pChampionship) : nullptr;
    if (pDuel != nullptr && pDuel->IsTeamBoosted())
        return "##IDS_DUEL_WARNING_BENCH_CHEATING##";
    return std::string();
}

void CMatchStatistics::OnPrestigeWarningClosed(CKeloLatentResult* pResult)
{
    // Starting from "back" is the cautious default. The match goes on for a finished answer of
    // false; a popup closed in any other way leaves the player here.
    bool bBack = true;
    if (!DoneWith(pResult, bBack) || bBack)
        return;
    // Cleared before OnPlay, otherwise the same question would come up again without end.
    m_bWarnLowPrestige = false;
    OnPlay();
}

void CMatchStatistics::OnWarningClosed(CKeloLatentResult* pResult)
{
    bool bBack = true;
    // Kept apart from the "back" answer: a popup that ended without an answer does not start the
    // tutorial.
    if (!DoneWith(pResult, bBack))
        return;
    if (bBack)
    {
        StartTutorialAction(kWarningBackTutorial);
        return;
    }
    m_bWarnTeamState = false;
    OnPlay();
}

// May offer the missing tickets when the player arrives with too few. The conditions run from the
// plain limits to a random roll and the ad check; the first pack that fits is then offered and the
// search ends.
void CMatchStatistics::OfferTickets(int nCost)
{
    const CPlayerDef* pDef = PlayerDef();
    // A match costing more than the definition's maximum gets no offer: with a maximum of 3, a
    // cost of 4 ends here.
    if (!m_bTicketOfferAllowed || pDef == nullptr || pDef->GetOppMaxTickets() < nCost)
        return;
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    // The roll must not exceed the configured probability, so a higher setting makes the offer
    // more frequent.
    if (pRandom == nullptr || pRandom->GetRandomInt(0, 100) > pDef->GetProbOppTickets())
        return;
    AdsMgr* pAds = AdsMgr::GetInstance();
    if (pAds == nullptr)
        return;
    // Counted once the roll has succeeded, and also when no ad can be shown afterwards.
    pAds->CountHit(2);
    if (!pAds->CanShowAd(2))
        return;
    CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pContent == nullptr)
        return;
    for (const CShopPackDef* pPack : pContent->GetShopPacksByCategory(1))
    {
        if (pPack == nullptr || !pPack->IsAdAllowed())
            continue;
        const CItemDef* pItem = CGameContentMgr::FindDef<CItemDef>(pPack->GetObjectId());
        if (pItem == nullptr || pItem->GetSubcat() != 1)
            continue;
        const int nMissing = nCost - Tickets();
        TOpportunityArgs offer;
        offer.pack = pPack;
        // Priced for the shortfall, not the full cost. With 1 ticket held of 3 needed, 2 are
        // missing; at 1.25 each that makes 2.5, which the cast cuts to 2.
        offer.price = static_cast<int>(static_cast<float>(nMissing) * pPack->GetPrice());
        offer.quantity = nMissing;
        offer.zone = 2;
        // Cleared when a pack is really offered, so returning to the screen does not repeat the
        // offer, while a search without a fitting pack leaves it open.
        m_bTicketOfferAllowed = false;
        (void)m_popup.Follow(
            ScreenOpeners::Ask<COpportunityPopup, TOpportunityArgs>(offer),
            [this](bool, CKeloLatentResult* pResult) { OnTicketsOfferClosed(pResult); }, CScreenCommand::Quiet());
        return;
    }
}

void CMatchStatistics::OnTicketsOfferClosed(CKeloLatentResult* pResult)
{
    int nItem = 0;
    // A result that is unfinished or 0 leaves the count as it is; any other value refreshes the
    // label.
    if (DoneWith(pResult, nItem) && nItem != 0)
        UpdateTicketsLabel();
}
