/*
 * Fills one row that sets the attacker's team against the player's: team names, nicks, crests and
 * a score coloured by the result. In the report the attacker is the local side and the player the
 * visitor, so local fields go to the attacker's widgets. The player's own names and crest come
 * from the current game data and the login, not from the report. Init does the filling in one pass
 * once the base is initialised, and Release empties the crests again.
 */
#include "classes/client/view/gui/duel/CDuelReportPopupSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CProfileNode.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/duel/DuelRows.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/MatchScreens.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMainData.h"

#include <cstring>

using WidgetBinding::Slot;

namespace
{
// Seen from the player: green for a win, red for a defeat, white for a draw.
const sg2d::sgColor3B kWon = {103, 193, 37};
const sg2d::sgColor3B kLost = {196, 48, 1};
const sg2d::sgColor3B kDrawn = {255, 255, 255};
} // namespace

CDuelReportPopupSlot::~CDuelReportPopupSlot()
{
    CDuelReportPopupSlot::Release();
}

// Refuses a missing report before the base is touched, so this call leaves such a row
// uninitialised.
bool CDuelReportPopupSlot::Init(const TSlotInitInfo& info)
{
    if (info.report == nullptr)
    {
        g_pLogFunc("WARN", "CDuelReportPopupSlot::Init(): a row without its report");
        return false;
    }
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    const CDuelReportData& report = *info.report;
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    // Any link of this chain may be missing. The row is still shown then, with an empty team name,
    // nick or list of crest layers on the player's side.
    const CGameWorldData* pWorld = pData != nullptr ? pData->GetWorldData() : nullptr;
    const CGamePlayerData* pPlayer = pWorld != nullptr ? pWorld->GetPlayerData() : nullptr;
    const CMainData* pMain = pData != nullptr ? pData->GetMainData() : nullptr;
    IGameServerInfo& server = IGameServerInfo::Get();
    // The logged-in account's ids play the same part for the player's nick and crest as localID
    // and localDataID do for the attacker's.
    const std::string strOwnUser = server.GetLoggedUserId();
    const std::string strOwnMain = server.GetLoggedUserProperty("mainDataID");

    // The attacker's names come from another player: shown as plain text.
    WidgetBinding::SetText(m_pAttackerTeam, report.localProfile.teamName);
    // The team name as it is now, which may differ from the one at the time of the duel.
    WidgetBinding::SetText(m_pOwnTeam, pPlayer != nullptr ? pPlayer->GetProfile().teamName : std::string());
    DuelRows::ShowNick(m_pAttackerNick, report.localNick, report.localID, report.localDataID);
    DuelRows::ShowNick(m_pOwnNick, pMain != nullptr ? pMain->GetNick() : std::string(), strOwnUser, strOwnMain);
    DuelRows::ShowCrest(m_pAttackerCrest, report.localID, report.localDataID, report.localProfile.shieldLayers);
    DuelRows::ShowCrest(m_pOwnCrest, strOwnUser, strOwnMain,
                        pPlayer != nullptr ? pPlayer->GetProfile().shieldLayers : std::vector<TProfileItem>());

    WidgetBinding::SetText(m_pDash, "-");
    WidgetBinding::SetText(m_pAttackerGoals, MatchScreens::Number(report.localResult));
    WidgetBinding::SetText(m_pOwnGoals, MatchScreens::Number(report.visitorResult));
    // The player is the visitor, so a lower local result is a win: 1 to 3 is green, 3 to 1 red and
    // 2 to 2 white.
    const sg2d::sgColor3B colour = report.localResult < report.visitorResult   ? kWon
                                   : report.localResult > report.visitorResult ? kLost
                                                                               : kDrawn;
    for (CShadowLabel* pLabel : {m_pDash, m_pAttackerGoals, m_pOwnGoals})
        if (pLabel != nullptr)
            pLabel->setColor(colour);
    return true;
}

void CDuelReportPopupSlot::Release()
{
    if (!IsInitialised())
        return;
    // The crest nodes are emptied before the base releases the row.
    for (CProfileNode* pCrest : {m_pAttackerCrest, m_pOwnCrest})
        if (pCrest != nullptr)
            pCrest->removeAllChildrenWithCleanup(true);
    CBaseSGBSlot::Release();
}

// Linear search with strcmp, so szName must not be null. An unknown name gives null, and so does a
// known one whose label the layout did not bind.
CShadowLabel* CDuelReportPopupSlot::GetLabel(const char* szName) const
{
    const std::pair<const char*, CShadowLabel*> labels[] = {
        {"SGLabelEquipoA", m_pAttackerTeam}, {"SGLabelEquipoB", m_pOwnTeam}, {"SGLabelResultadoA", m_pAttackerGoals},
        {"SGLabelResultadoB", m_pOwnGoals},  {"labelGuion", m_pDash},        {"nickEquipoA", m_pAttackerNick},
        {"nickEquipoB", m_pOwnNick}};
    for (const auto& [szKey, pLabel] : labels)
        if (std::strcmp(szKey, szName) == 0)
            return pLabel;
    return nullptr;
}

// The same label names as in GetLabel plus the two crests; a widget renamed in the layout has to
// be changed in both tables.
bool CDuelReportPopupSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGLabelEquipoA", Slot(m_pAttackerTeam)},
                                {"SGLabelEquipoB", Slot(m_pOwnTeam)},
                                {"SGLabelResultadoA", Slot(m_pAttackerGoals)},
                                {"SGLabelResultadoB", Slot(m_pOwnGoals)},
                                {"labelGuion", Slot(m_pDash)},
                                {"nickEquipoA", Slot(m_pAttackerNick)},
                                {"nickEquipoB", Slot(m_pOwnNick)},
                                {"SGNodeEscudoEquipoAmitad", Slot(m_pAttackerCrest)},
                                {"SGNodeEscudoEquipoBmitad", Slot(m_pOwnCrest)}});
}
