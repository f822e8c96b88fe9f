/*
 * Fills two result rows from two sources: the first from the match still held by the match
 * manager, the second from the results stored in the league. One info object serves both rows in
 * turn. The order in Init matters, since the match is read first and cancelled at the end. A
 * source that is not there costs only its own row's figures, which stay as dashes, and a warning.
 */
#include "classes/client/view/gui/league/CFinishLeagueResults.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/league/CFinishLeagueResultRow.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "classes/common/data/TMatchResult.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchMgr.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <string>

using WidgetBinding::Slot;

CFinishLeagueResults::~CFinishLeagueResults()
{
    CFinishLeagueResults::Release();
}

bool CFinishLeagueResults::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return false;
    const CLeagueData* pLeague = LeagueScreens::League();
    if (m_pCaption != nullptr)
        m_pCaption->setString(LeagueScreens::Localize("##IDS_GEN_LAB_MATCH_RESULT##").c_str());

    CMatchMgr* pMatches = CGameWorld::GetMatchMgr();
    // Borrowed from the manager: the pointer must not be used once CancelMatch has been called
    // below.
    const CMatch* pMatch = pMatches != nullptr ? pMatches->GetMatch() : nullptr;
    CFinishLeagueResultRow::TInitInfo row;
    row.home = true;
    if (pMatch != nullptr)
    {
        TMatchResult result;
        pMatch->FillFinishInfo(result);
        row.firstScore = std::to_string(result.homeGoals);
        row.secondScore = std::to_string(result.awayGoals);
    }
    else
        g_pLogFunc("WARN", "CFinishLeagueResults::Init(): no finished match: the played row shows \"-\"");
    if (m_pHomeRow != nullptr)
        (void)m_pHomeRow->Init(row);

    // The return leg: the rival at home, read only when both rows exist.
    row.home = false;
    // The info still holds the first match's goals here. Without this reset an unplayed return leg
    // would show them again.
    row.firstScore = row.secondScore = "-";
    const int nOwn = LeagueScreens::OwnRow(pLeague);
    const int nRival = LeagueScreens::TodayRival(pLeague, nOwn);
    // The first index is the home club, so the rival goes first and the player second. A rival
    // winning 2-1 at home therefore shows "2" and then "1", with the player's goals on the right.
    if (const CLeagueData::TLeagueResult* pReturn = LeagueScreens::Result(pLeague, nRival, nOwn))
    {
        if (pReturn->played)
        {
            row.firstScore = std::to_string(pReturn->homeGoals);
            row.secondScore = std::to_string(pReturn->awayGoals);
        }
    }
    else
        g_pLogFunc("WARN", "CFinishLeagueResults::Init(): no rival for row %d today: the return leg shows \"-\"", nOwn);
    if (m_pAwayRow != nullptr)
        (void)m_pAwayRow->Init(row);

    // Comes after FillFinishInfo has copied the goals into the row's strings. It also runs when no
    // match was found, as long as there is a manager.
    if (pMatches != nullptr)
        (void)pMatches->CancelMatch();
    return true;
}

void CFinishLeagueResults::Release()
{
    if (!IsInitialised())
        return;
    // The rows are released before the base class, while the pointers to them are still good to
    // use.
    for (CFinishLeagueResultRow* pRow : {m_pHomeRow, m_pAwayRow})
        if (pRow != nullptr)
            pRow->Release();
    CBaseSGBLayer::Release();
}

bool CFinishLeagueResults::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(
        pName, pNode,
        {{"ganaste_lbl", Slot(m_pCaption)}, {"resultRow1", Slot(m_pHomeRow)}, {"resultRow2", Slot(m_pAwayRow)}});
}
