/*
 * Builds and keeps up to date the scrolling list of a league page, in one of two modes chosen at
 * Init and held in m_bTablePage. Init reads the league record, fills the fixed widgets and calls
 * BuildTablePage or BuildDayPage. The arrows either step the table page's slots in place or
 * rebuild the day page for another day. Showing the page again refreshes its slots or rebuilds the
 * list, and a finished match rebuilds the table page. The slot pointers refer to rows of the list,
 * so they are dropped whenever the list is emptied.
 */
#include "classes/client/view/gui/league/CLeagueMainContainer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/league/CLeagueBoardSlot.h"
#include "classes/client/view/gui/league/CLeagueDayPlaySlot.h"
#include "classes/client/view/gui/league/CLeagueDayResultSeparatorSlot.h"
#include "classes/client/view/gui/league/CLeagueDayResultSlot.h"
#include "classes/client/view/gui/league/CLeagueDayTitleSlot.h"
#include "classes/client/view/gui/league/CLeagueLastResultsSlot.h"
#include "classes/client/view/gui/league/CLeaguePointsSlot.h"
#include "classes/client/view/gui/league/CLeaguePrizesSlot.h"
#include "classes/client/view/gui/league/CLeagueTitleSlot.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/game/CChampionship.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <string>

using WidgetBinding::Slot;

CLeagueMainContainer* CLeagueMainContainer::GetOrCreate()
{
    return GetOrCreateLayer<CLeagueMainContainer>(CGameViewDirector::Get(), nullptr);
}

CLeagueMainContainer::CLeagueMainContainer() = default;

CLeagueMainContainer::~CLeagueMainContainer()
{
    CLeagueMainContainer::Release();
    // Release returns early on a page that is not initialised, so the listener is cut here for
    // that path too.
    m_matchFinished.Disconnect();
}

bool CLeagueMainContainer::Init(const TInitInfo& page)
{
    if (!CBaseSGBLayer::Init(page) || !IsInitialised())
        return false;
    const CLeagueData* pLeague = LeagueScreens::League();
    const CLeagueDef* pDef = LeagueScreens::LeagueDef();
    // Both days start equal, which makes the page open on today. A negative current day, or no
    // league, gives day 0.
    m_nCurrentDay = m_nShownDay = pLeague != nullptr ? std::max(pLeague->GetCurrentDay(), 0) : 0;
    m_bTablePage = page.tablePage;
    if (pLeague == nullptr)
        g_pLogFunc("WARN", "CLeagueMainContainer::Init(): the player has no league: the page stays empty");
    if (m_pDayTitle != nullptr)
    {
        CLeagueDayTitleSlot::TLSInitInfo title;
        title.container = this;
        title.day = m_nCurrentDay;
        // The table page carries its arrows on a title row inside the list, added by
        // BuildTablePage, so the fixed title has them only on the matchday page.
        title.arrows = !m_bTablePage && pLeague != nullptr;
        title.tableMode = m_bTablePage;
        // One more than the highest day ShowNextDay reaches: with 8 players this is 7, while the
        // arrows stop at day 6.
        title.lastDay = pLeague != nullptr ? pLeague->GetNumPlayers() - 1 : 1;
        (void)m_pDayTitle->Init(title);
    }
    if (m_pList != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.touchMode = 1;
        (void)m_pList->Init(list);
    }
    if (m_pName != nullptr)
        m_pName->SetText(pDef != nullptr ? LeagueScreens::Localize(pDef->GetName().c_str()) : std::string());
    if (m_pDescription != nullptr)
        m_pDescription->setString(pDef != nullptr ? LeagueScreens::Localize(pDef->GetDesc().c_str()).c_str() : "");
    // A page can come from the pool, so slots remembered from an earlier use are forgotten before
    // the new list is built.
    m_pDayPlaySlot.reset();
    m_pPointsSlot = nullptr;
    m_pBoardSlot = nullptr;
    m_pLastResultsSlot = nullptr;
    // With no definition the type is -1, which equals no badge index, so all five badges are
    // hidden.
    const int nType = pDef != nullptr ? pDef->GetLeagueType() : -1;
    for (int i = 0; i < 5; ++i)
        if (m_badges[i] != nullptr)
            m_badges[i]->setVisible(i == nType);
    if (pLeague != nullptr)
    {
        if (m_bTablePage)
            BuildTablePage();
        else
            BuildDayPage(m_nCurrentDay);
    }
    // Connected in both modes, though the handler acts only on the table page. Coming last, it
    // cannot call back into a page that is still being built.
    m_matchFinished.Connect(CChampionship::ms_OnMatchFinished, this, &CLeagueMainContainer::OnMatchFinished);
    return true;
}

bool CLeagueMainContainer::IsLeagueOver() const
{
    // No league counts as over, so callers never offer a play row without a record behind it.
    const CLeagueData* pLeague = LeagueScreens::League();
    return pLeague == nullptr || pLeague->IsOver();
}

void CLeagueMainContainer::BuildTablePage()
{
    const CLeagueData* pLeague = LeagueScreens::League();
    const CLeagueDef* pDef = LeagueScreens::LeagueDef();
    if (m_pList == nullptr || pLeague == nullptr)
        return;
    // The cast gives null if the list returns no slot or one of another type, which is why each
    // later use of this pointer tests it first.
    m_pLastResultsSlot =
        dynamic_cast<CLeagueLastResultsSlot*>(m_pList->AddSlot(CLeagueLastResultsSlot::TLSInitInfo(), false));
    CLeagueDayTitleSlot::TLSInitInfo title;
    title.container = this;
    title.day = m_nShownDay;
    title.arrows = true;
    title.tableMode = true;
    // The limit follows the current day here, not the length of the season: on day 3 the title
    // gets 4.
    title.lastDay = pLeague->GetCurrentDay() + 1;
    (void)m_pList->AddSlot(title, false);
    m_pBoardSlot = dynamic_cast<CLeagueBoardSlot*>(m_pList->AddSlot(CLeagueBoardSlot::TLSInitInfo(), false));
    const std::string strName = pDef != nullptr ? LeagueScreens::Localize(pDef->GetName().c_str()) : std::string();
    (void)m_pList->AddSlot(
        CLeagueTitleSlot::TLSInitInfo(IGameLocalization::Get().LocalizeParam("##IDS_LIGA_SLOT_PROGRESO##", strName)),
        false);
    m_pPointsSlot = dynamic_cast<CLeaguePointsSlot*>(m_pList->AddSlot(CLeaguePointsSlot::TSlotInitInfo(), false));
    (void)m_pList->AddSlot(CLeagueTitleSlot::TLSInitInfo(LeagueScreens::Localize("##IDS_LIGA_PREMIOS##")), false);
    (void)m_pList->AddSlot(CLeaguePrizesSlot::TLSInitInfo(), false);
}

CBaseSGBSlot* CLeagueMainContainer::AddDaySlot(const CSceneLayer::TInitInfo& info)
{
    // The info must really be a slot info: a cast to a reference throws std::bad_cast on any other
    // type instead of giving null. Without a list the cast is not reached.
    CBaseSGBSlot* pSlot = m_pList != nullptr
                              ? m_pList->AddSlot(dynamic_cast<const CBaseSGBSlot::TSlotInitInfoBase&>(info), false)
                              : nullptr;
    if (pSlot != nullptr)
        m_daySlots.emplace_back(pSlot);
    return pSlot;
}

void CLeagueMainContainer::BuildDayPage(int nDay)
{
    // Init comes here without ClearDaySlots, so the references are dropped here as well, before
    // the list removes its rows.
    m_daySlots.clear();
    m_pDayPlaySlot.reset();
    if (m_pList == nullptr)
        return;
    m_pList->RemoveAllSlots();
    const CLeagueData* pLeague = LeagueScreens::League();
    if (pLeague == nullptr)
        return;
    const int n = pLeague->GetNumPlayers();
    // One flag per league row, set once its tie is dealt with, so that a pairing is not listed a
    // second time from the rival's side. A negative player count is taken as an empty league.
    std::vector<bool> done(static_cast<size_t>(std::max(n, 0)), false);
    const int nMe = LeagueScreens::OwnRow(pLeague);
    const int nRival = pLeague->GetScheduleEntry(nMe, nDay);
    // Only whole ties of rows the league holds are listed.
    if (LeagueScreens::Result(pLeague, nMe, nRival) != nullptr)
    {
        // Both numbers are used as indexes only after Result has found an entry for the pair,
        // which is what vouches for a rival read from the schedule.
        done[static_cast<size_t>(nMe)] = done[static_cast<size_t>(nRival)] = true;
        // Only today's tie in a running league gets the play row, which carries both results of
        // the pair at once. Another day, or a finished league, shows a separator and two result
        // rows, one for each order of the pair.
        if (nDay == m_nCurrentDay && !IsLeagueOver())
        {
            CLeagueDayPlaySlot::TLSInitInfo play(nMe, nRival, pLeague->GetResult(nMe, nRival),
                                                 pLeague->GetResult(nRival, nMe));
            // Held apart from m_daySlots because setVisible reads its presence to tell whether the
            // list still suits the day.
            m_pDayPlaySlot.reset(dynamic_cast<CLeagueDayPlaySlot*>(m_pList->AddSlot(play, false)));
        }
        else
        {
            (void)m_pList->AddSlot(CLeagueDayResultSeparatorSlot::TLSInitInfo(), false);
            (void)AddDaySlot(CLeagueDayResultSlot::TLSInitInfo(nMe, nRival));
            (void)AddDaySlot(CLeagueDayResultSlot::TLSInitInfo(nRival, nMe));
        }
    }
    else
        g_pLogFunc("WARN", "CLeagueMainContainer::BuildDayPage(): no tie of the player on day %d", nDay);
    // Walks the remaining rows in order. With 4 players, the player on row 1 and pairs 1-3 and
    // 0-2, rows 1 and 3 are already marked; row 0 lists 0-2 and 2-0 and marks row 2, so nothing
    // else is added.
    for (int i = 0; i < n; ++i)
    {
        if (done[static_cast<size_t>(i)])
            continue;
        // Marked before the rival is looked up, so a row scheduled against itself finds its own
        // flag set below and is skipped.
        done[static_cast<size_t>(i)] = true;
        const int r = pLeague->GetScheduleEntry(i, nDay);
        if (LeagueScreens::Result(pLeague, i, r) == nullptr || done[static_cast<size_t>(r)])
            continue;
        done[static_cast<size_t>(r)] = true;
        (void)AddDaySlot(CLeagueDayResultSlot::TLSInitInfo(i, r));
        (void)AddDaySlot(CLeagueDayResultSlot::TLSInitInfo(r, i));
    }
}

void CLeagueMainContainer::ClearDaySlots()
{
    m_pDayPlaySlot.reset();
    m_daySlots.clear();
    if (m_pList != nullptr)
        m_pList->RemoveAllSlots();
}

void CLeagueMainContainer::ShowPreviousDay()
{
    if (!IsInitialised())
        return;
    // The two slots keep their own day on the table page; m_nShownDay does not move.
    if (m_bTablePage)
    {
        if (m_pLastResultsSlot != nullptr)
            m_pLastResultsSlot->PreviousDay();
        if (m_pBoardSlot != nullptr)
            m_pBoardSlot->PreviousDay();
        return;
    }
    if (m_nShownDay <= 0)
        return;
    ClearDaySlots();
    // The day is lowered before the call, so the list is built for the new day and m_nShownDay
    // agrees with it.
    BuildDayPage(--m_nShownDay);
}

void CLeagueMainContainer::ShowNextDay()
{
    if (!IsInitialised())
        return;
    if (m_bTablePage)
    {
        if (m_pLastResultsSlot != nullptr)
            m_pLastResultsSlot->NextDay();
        if (m_pBoardSlot != nullptr)
            m_pBoardSlot->NextDay();
        return;
    }
    const CLeagueData* pLeague = LeagueScreens::League();
    // Days run from 0 to players minus 2, one for each opponent: with 8 players the last is 6, and
    // a step from there does nothing.
    if (pLeague == nullptr || m_nShownDay >= pLeague->GetNumPlayers() - 2)
        return;
    ClearDaySlots();
    BuildDayPage(++m_nShownDay);
}

void CLeagueMainContainer::setVisible(bool bVisible)
{
    const CLeagueData* pLeague = LeagueScreens::League();
    // Hiding the page, or having no league, leaves the content as it is and only passes the flag
    // to the base.
    if (IsInitialised() && bVisible && pLeague != nullptr)
    {
        if (m_bTablePage)
        {
            if (m_pBoardSlot != nullptr)
                m_pBoardSlot->Refresh();
            if (m_pLastResultsSlot != nullptr)
                m_pLastResultsSlot->Refresh();
            if (m_pPointsSlot != nullptr)
                m_pPointsSlot->Refresh();
        }
        else
        {
            m_nCurrentDay = pLeague->GetCurrentDay();
            // A later day's page that has become today gets its play row while the league runs.
            const bool bPlayRowDue = m_nShownDay == m_nCurrentDay && !IsLeagueOver() && m_pDayPlaySlot == nullptr;
            const bool bPlayRowGone = m_pDayPlaySlot != nullptr && (m_nShownDay != m_nCurrentDay || IsLeagueOver());
            // Refreshing in place is kept for one case: today's page of a running league with its
            // play row present. If today is 3, a page on day 5 is rebuilt, and so is a page on day
            // 3 that has no play row yet.
            if (m_nCurrentDay != m_nShownDay || IsLeagueOver() || bPlayRowDue || bPlayRowGone)
            {
                ClearDaySlots();
                BuildDayPage(m_nShownDay);
            }
            else
            {
                if (m_pDayPlaySlot != nullptr)
                    m_pDayPlaySlot->Refresh();
                for (const sg2d::SGRef<CBaseSGBSlot>& pSlot : m_daySlots)
                    pSlot->Refresh();
            }
        }
    }
    // Called after the content is brought up to date, so old rows are not shown first.
    CBaseSGBLayer::setVisible(bVisible);
}

void CLeagueMainContainer::OnMatchFinished(CChampionship*)
{
    // The matchday page ignores the notice and catches up in setVisible.
    if (!IsInitialised() || !m_bTablePage || m_pList == nullptr)
        return;
    // These are plain pointers into the list, so they are cleared before its slots go.
    // BuildTablePage sets them again, or leaves them null if the league has vanished.
    m_pLastResultsSlot = nullptr;
    m_pBoardSlot = nullptr;
    m_pPointsSlot = nullptr;
    m_pList->RemoveAllSlots();
    BuildTablePage();
}

void CLeagueMainContainer::Release()
{
    if (!IsInitialised())
        return;
    m_matchFinished.Disconnect();
    // The page's own references to day slots go before the list is released; the table page holds
    // none.
    if (!m_bTablePage)
        ClearDaySlots();
    m_pLastResultsSlot = nullptr;
    m_pBoardSlot = nullptr;
    m_pPointsSlot = nullptr;
    if (m_pDayTitle != nullptr)
        m_pDayTitle->Release();
    if (m_pList != nullptr)
        m_pList->Release();
    // The base comes last, since the steps above still use the widgets of this layer.
    CBaseSGBLayer::Release();
}

sg2d::SGSprite* CLeagueMainContainer::GetBadge(int nLeagueType) const
{
    return nLeagueType >= 0 && nLeagueType < 5 ? m_badges[nLeagueType] : nullptr;
}

bool CLeagueMainContainer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // Ties names in the layout to the fields. The badge order matters: Init shows the badge whose
    // index equals the league type, so swapping two entries would show the wrong one.
    return WidgetBinding::Bind(pName, pNode,
                               {{"containerList", Slot(m_pList)},
                                {"SGBligaOficialTituloJornada", Slot(m_pDayTitle)},
                                {"NombreLiga", Slot(m_pName)},
                                {"DefinicionLiga", Slot(m_pDescription)},
                                {"IconStandard", Slot(m_badges[0])},
                                {"IconBronce", Slot(m_badges[1])},
                                {"IconPlata", Slot(m_badges[2])},
                                {"IconOro", Slot(m_badges[3])},
                                {"IconDiamante", Slot(m_badges[4])}});
}
