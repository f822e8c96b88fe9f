/*
 * Shows one duel as an expandable row and, when it is opened, asks for the attacker's blackboard
 * to learn how long the attacker is shielded. Init fills the closed row. Expand starts the query,
 * and OnRivalBlackBoard takes its outcome, adds the detail row if there is none and calls Open,
 * which does the real expanding. A refused or failed query takes the same path with an assumed
 * shield, so the row opens either way. m_pReport and m_pDetail carry the state between these
 * steps, and Release cancels the query before clearing them.
 */
#include "classes/client/view/gui/duel/CDuelReportSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CProfileNode.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/duel/CDuelReportSlotInfo.h"
#include "classes/client/view/gui/duel/DuelRows.h"
#include "classes/client/view/gui/framework/CSlideButton.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/MatchScreens.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/control/commands/GameCmdGetMPBlackBoard.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/GameUtils.h"
#include "sg2d/actions/SGRotateTo.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

using MatchScreens::Localize;
using WidgetBinding::Slot;

namespace
{
constexpr float kTurnSeconds = 0.2f;

// Stops a turn still running before starting the next, so opening and closing in quick succession
// does not leave two rotations pulling at the sprite. The angle is a target in degrees, not a step
// added to the current one.
void Turn(sg2d::SGSprite* pPlus, float fAngle)
{
    if (pPlus == nullptr)
        return;
    pPlus->stopAllActions();
    pPlus->runAction(sg2d::SGRotateTo::create(kTurnSeconds, fAngle));
}

} // namespace

CDuelReportSlot::~CDuelReportSlot()
{
    CDuelReportSlot::Release();
}

// Shifts the timestamp by the hour offset and keeps the time of day. 90000 with offset 1 gives
// 93600, then 7200 and "02:00"; 3600 with offset -2 gives -3600, which becomes 82800 and "23:00".
std::string CDuelReportSlot::FormatTime(int32_t nDuelTS, int32_t nHourOffset)
{
    if (nDuelTS <= 0)
        return "--:--";
    // Computed in 64 bits, since a timestamp near the 32-bit limit plus the offset would overflow
    // an int32_t.
    const int64_t nLocal = static_cast<int64_t>(nDuelTS) + 3600 * static_cast<int64_t>(nHourOffset);
    // The remainder taken non-negative, so an offset past midnight still gives a time of day.
    const int64_t nSecond = ((nLocal % 86400) + 86400) % 86400;
    // Holds the five characters and the terminator.
    char szText[8];
    (void)std::snprintf(szText, sizeof(szText), "%02d:%02d", static_cast<int>(nSecond / 3600),
                        static_cast<int>((nSecond % 3600) / 60));
    return szText;
}

// Keeps the report pointer for Expand and OnRivalBlackBoard, so the report has to stay alive until
// Release.
bool CDuelReportSlot::Init(const TDRSInitInfo& info)
{
    if (info.report == nullptr)
    {
        g_pLogFunc("WARN", "CDuelReportSlot::Init(): a row without its report");
        return false;
    }
    if (!CExpandableSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    m_pReport = info.report;
    // Null means no detail row yet; OnRivalBlackBoard adds one only in that state.
    m_pDetail = nullptr;
    const CDuelReportData& report = *m_pReport;
    WidgetBinding::SetText(m_pVs, Localize("##IDS_DUELS_VS##"));
    IGameServerInfo& server = IGameServerInfo::Get();
    WidgetBinding::SetText(m_pTime, FormatTime(report.duelTS, server.GetLocalHourOffset()));
    // A timestamp of 0 or below leaves the date empty, in step with the "--:--" of the time.
    WidgetBinding::SetText(m_pDate, report.duelTS > 0 ? GameUtils::FormatDate(report.duelTS) : std::string());

    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    const CGameWorldData* pWorld = pData != nullptr ? pData->GetWorldData() : nullptr;
    const CGamePlayerData* pPlayer = pWorld != nullptr ? pWorld->GetPlayerData() : nullptr;
    const CMainData* pMain = pData != nullptr ? pData->GetMainData() : nullptr;
    const std::string strOwnUser = server.GetLoggedUserId();
    const std::string strOwnMain = server.GetLoggedUserProperty("mainDataID");
    DuelRows::ShowCrest(m_pOwnCrest, strOwnUser, strOwnMain,
                        pPlayer != nullptr ? pPlayer->GetProfile().shieldLayers : std::vector<TProfileItem>());
    WidgetBinding::SetText(m_pOwnTeam, pPlayer != nullptr ? pPlayer->GetProfile().teamName : std::string());
    DuelRows::ShowNick(m_pOwnNick, pMain != nullptr ? pMain->GetNick() : std::string(), strOwnUser, strOwnMain);
    // The visitor's result is the player's: in the report the attacker is the local side.
    WidgetBinding::SetText(m_pOwnGoals, MatchScreens::Number(report.visitorResult));

    // The attacker's names come from another player: shown as plain text.
    DuelRows::ShowCrest(m_pRivalCrest, report.localID, report.localDataID, report.localProfile.shieldLayers);
    WidgetBinding::SetText(m_pRivalTeam, report.localProfile.teamName);
    DuelRows::ShowNick(m_pRivalNick, report.localNick, report.localID, report.localDataID);
    WidgetBinding::SetText(m_pRivalGoals, MatchScreens::Number(report.localResult));

    // The closed look is set directly, without the turn, so a row initialised again does not keep
    // the look of its last use.
    GameUtils::SetVisible(m_pBackOpen, false);
    GameUtils::SetVisible(m_pBackClosed, true);
    if (m_pPlus != nullptr)
        m_pPlus->setRotation(0.0f);
    return true;
}

void CDuelReportSlot::Release()
{
    if (!IsInitialised())
        return;
    // The callback captures this row, so the query is cancelled before the pointers it reads are
    // cleared.
    m_query.Cancel();
    for (CProfileNode* pCrest : {m_pOwnCrest, m_pRivalCrest})
        if (pCrest != nullptr)
            pCrest->removeAllChildrenWithCleanup(true);
    m_pReport = nullptr;
    m_pDetail = nullptr;
    // Null entries let OnAddedToList set the proxies up afresh.
    m_nickProxies = {};
    CExpandableSlot::Release();
}

// May run more than once: a proxy that exists is kept. The attacker's nick must stay first and the
// player's second, as GetNickProxy hands them out by index.
void CDuelReportSlot::OnAddedToList()
{
    CExpandableSlot::OnAddedToList();
    // Both nicks open their player's profile from inside the scrolling list; a drag from them scrolls it.
    const std::array<CShadowLabel*, 2> nicks = {m_pRivalNick, m_pOwnNick};
    for (size_t i = 0; i < nicks.size(); ++i)
        if (m_nickProxies[i] == nullptr)
            m_nickProxies[i] = SetupTouchProxy(nicks[i], GetList());
}

// Does not open the row itself but starts the query whose answer opens it. A call while the query
// runs, or on a row that is not collapsed, is ignored, so one opening sends one query.
void CDuelReportSlot::Expand()
{
    if (m_pReport == nullptr || m_query.IsRunning() || GetState() != kCollapsed)
        return;
    CGameCmdGetMPBlackBoard::TInitInfo query;
    query.owner = m_pReport->localID;
    query.id = m_pReport->localDataID;
    // Refused or failed alike: the attacker counts as shielded, and the wait popup goes on every path.
    CScreenCommand::TOptions options;
    options.waitText = Localize("##IDS_DUELS_LOADING_RIVAL##");
    options.showError = false;
    const bool bWaiting = m_query.Run<CGameCmdGetMPBlackBoard>(
        query,
        [this](bool bDone, CKeloLatentResult* pResult)
        {
            // A query that succeeds without delivering a blackboard is treated as a failed one.
            const auto* pBoard = bDone ? ScreenCommands::ResultOf<SGetMPBlackBoardResult>(pResult) : nullptr;
            if (pBoard != nullptr && pBoard->blackboard != nullptr)
                OnRivalBlackBoard(true, pBoard->blackboard->GetActiveShield());
            else
                OnRivalBlackBoard(false, 0);
        },
        std::move(options));
    // A query that did not start is answered here, so the row opens all the same.
    if (!bWaiting)
    {
        g_pLogFunc("INFO", "CDuelReportSlot: the attacker's blackboard cannot be read now");
        OnRivalBlackBoard(false, 0);
    }
}

// On failure the passed shield end is ignored and one from server time is used: at 1000 it becomes
// 4600, and the detail row, finding 1000 below 4600, disables its revenge button.
void CDuelReportSlot::OnRivalBlackBoard(bool bDone, int32_t nShieldEnd)
{
    if (!bDone)
        nShieldEnd = IGameServerInfo::Get().GetServerTime() + kUnknownShieldSeconds;
    // A detail kept by a Collapse that did not clear the children is used again instead of a
    // second one being added; a released row has no report to show.
    if (m_pDetail == nullptr && m_pReport != nullptr)
    {
        CDuelReportSlotInfo::TDRSIInitInfo detail;
        detail.shieldEnd = nShieldEnd;
        detail.report = m_pReport;
        m_pDetail = AddChildSlot(detail);
    }
    Open();
}

// Names the base Expand explicitly: the override in this class would start the query instead of
// opening the row.
void CDuelReportSlot::Open()
{
    CExpandableSlot::Expand();
    GameUtils::SetVisible(m_pBackOpen, true);
    GameUtils::SetVisible(m_pBackClosed, false);
    Turn(m_pPlus, 45.0f);
}

// The detail pointer is dropped only when the children are cleared. Otherwise the detail row still
// exists, and forgetting it would let the next opening add another.
void CDuelReportSlot::Collapse(bool bClearChildren)
{
    CExpandableSlot::Collapse(bClearChildren);
    if (bClearChildren)
        m_pDetail = nullptr;
    GameUtils::SetVisible(m_pBackOpen, false);
    GameUtils::SetVisible(m_pBackClosed, true);
    Turn(m_pPlus, 0.0f);
}

// Pairs have to match the bindings below, including fechaLbl for the time and horaLbl for the
// date. An unknown name gives null; szName itself must not be null.
CShadowLabel* CDuelReportSlot::GetLabel(const char* szName) const
{
    const std::pair<const char*, CShadowLabel*> labels[] = {{"equipoRivalLbl", m_pRivalTeam},
                                                            {"nickRival", m_pRivalNick},
                                                            {"resultadoRivalLbl", m_pRivalGoals},
                                                            {"equipoLocalLbl", m_pOwnTeam},
                                                            {"nickLocal", m_pOwnNick},
                                                            {"resultadoLocalLbl", m_pOwnGoals},
                                                            {"vsLbl", m_pVs},
                                                            {"fechaLbl", m_pTime},
                                                            {"horaLbl", m_pDate}};
    for (const auto& [szKey, pLabel] : labels)
        if (std::strcmp(szKey, szName) == 0)
            return pLabel;
    return nullptr;
}

// The layout's "Local" names are bound to the player's side, while the report's local side is the
// attacker. Mixing the two up would swap the teams.
bool CDuelReportSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"iconShieldLocal", Slot(m_pOwnCrest)},
                                {"iconShieldRival", Slot(m_pRivalCrest)},
                                {"equipoRivalLbl", Slot(m_pRivalTeam)},
                                {"nickRival", Slot(m_pRivalNick)},
                                {"resultadoRivalLbl", Slot(m_pRivalGoals)},
                                {"equipoLocalLbl", Slot(m_pOwnTeam)},
                                {"nickLocal", Slot(m_pOwnNick)},
                                {"resultadoLocalLbl", Slot(m_pOwnGoals)},
                                {"vsLbl", Slot(m_pVs)},
                                {"fechaLbl", Slot(m_pTime)},
                                {"horaLbl", Slot(m_pDate)},
                                {"SGSpritePlus", Slot(m_pPlus)},
                                {"backSelect", Slot(m_pBackOpen)},
                                {"backNoSelect", Slot(m_pBackClosed)}});
}
