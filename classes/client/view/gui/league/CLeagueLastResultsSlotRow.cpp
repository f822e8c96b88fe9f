/*
 * Fills one row of up to seven matchday columns, either with matchday titles or with the player's
 * home or away scores. Init limits the sizes, writes the texts, chooses a highlight sprite for the
 * current day and leaves its placing to the timeline's callback. Later steps arrive through
 * ShowDay, which chooses and places the highlight again without touching the texts; Refresh does
 * the reverse and rewrites the scores alone.
 */
#include "classes/client/view/gui/league/CLeagueLastResultsSlotRow.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "classes/common/IGameLocalization.h"
#include "extensions/GUI/SGScale9Sprite.h"

#include <algorithm>
#include <string>

using WidgetBinding::Slot;

namespace
{
// Layout names by column; entry k belongs to matchday k + 1.
const char* const kColumnNames[CLeagueLastResultsSlotRow::kColumns] = {"j1", "j2", "j3", "j4", "j5", "j6", "j7"};
// The plain highlights by width, then their "B" forms.
const char* const kHighlightNames[6] = {"blueSelect3",  "blueSelect5",  "blueSelect7",
                                        "blueSelect3B", "blueSelect5B", "blueSelect7B"};
// Indexed by m_nWidth, in the same order as the highlight names above.
const char* const kTimelines[3] = {"3jornadas", "5jornadas", "7jornadas"};
constexpr sg2d::sgColor3B kHeaderColour = {255, 255, 255};
} // namespace

bool CLeagueLastResultsSlotRow::Init(const TLSInitInfo& row)
{
    if (!CBaseSGBSlot::Init(row) || !IsInitialised())
        return false;
    m_bHeader = row.kind == kHeader;
    m_bHome = row.kind == kHome;
    // The width indexes the timelines and highlights and the matchday count bounds the columns, so
    // both are limited before use.
    m_nWidth = std::clamp(row.width, 0, 2);
    m_nMatchdays = std::clamp(row.matchdays, 0, kColumns);
    m_pHighlight = nullptr;
    const CLeagueData* pLeague = LeagueScreens::League();
    // Keeps the day on an existing column: with 5 matchdays, a current day of 7 becomes 4. The
    // inner max holds the upper bound at 0 when there are no matchdays, because std::clamp needs
    // its upper bound not to be below the lower one.
    m_nDay = pLeague != nullptr ? std::clamp(pLeague->GetCurrentDay(), 0, std::max(m_nMatchdays - 1, 0)) : 0;
    if (m_bHeader)
        FillHeader();
    else
        FillResults();
    ChooseHighlight();
    // The highlight has to be chosen before this call, since PlaceHighlight does nothing while
    // m_pHighlight is null.
    PlayAnimation(kTimelines[m_nWidth], this, SG_CALLFUNC_SELECTOR(CLeagueLastResultsSlotRow::PlaceHighlight));
    return true;
}

void CLeagueLastResultsSlotRow::FillHeader()
{
    if (m_pTitle != nullptr)
    {
        m_pTitle->SetText(LeagueScreens::Localize("##IDS_LEAGUE_RESULTS##"));
        m_pTitle->setColor(kHeaderColour);
    }
    for (int k = 1; k <= m_nMatchdays; ++k)
        WidgetBinding::SetText(m_columns[k - 1],
                               IGameLocalization::Get().LocalizeParam("##IDS_LEAGUE_MATCHDAYS##", std::to_string(k)));
}

void CLeagueLastResultsSlotRow::FillResults()
{
    WidgetBinding::SetText(m_pTitle,
                           LeagueScreens::Localize(m_bHome ? "##IDS_LEAGUE_RES_HOME##" : "##IDS_LEAGUE_RES_AWAY##"));
    const CLeagueData* pLeague = LeagueScreens::League();
    const int nMe = LeagueScreens::OwnRow(pLeague);
    for (int d = 0; d < m_nMatchdays; ++d)
    {
        CShadowLabel* pColumn = m_columns[d];
        if (pColumn == nullptr)
            continue;
        // The schedule gives the player's rival of day d, whose row is then paired with the
        // player's in the order home, away.
        const int nRival = pLeague != nullptr ? pLeague->GetScheduleEntry(nMe, d) : -1;
        const CLeagueData::TLeagueResult* pResult =
            m_bHome ? LeagueScreens::Result(pLeague, nMe, nRival) : LeagueScreens::Result(pLeague, nRival, nMe);
        // A match of the other kind, home on the away line or the reverse, has no played result
        // under this pair for now and shows a dash.
        if (pResult == nullptr || !pResult->played)
        {
            pColumn->SetText("-");
            continue;
        }
        pColumn->SetText(std::to_string(pResult->homeGoals) + "-" + std::to_string(pResult->awayGoals));
        // The score text keeps the home side first, but the colour is judged from the player's
        // side: a 1-2 on the away line is a win, on the home line a defeat.
        const int nOwn = m_bHome ? pResult->homeGoals : pResult->awayGoals;
        const int nTheirs = m_bHome ? pResult->awayGoals : pResult->homeGoals;
        if (nOwn > nTheirs)
            pColumn->setColor(kWonColour);
        else if (nOwn < nTheirs)
            pColumn->setColor(kLostColour);
    }
}

void CLeagueLastResultsSlotRow::Refresh()
{
    // The header's titles do not depend on results, so it has nothing to refresh.
    if (IsInitialised() && !m_bHeader)
        FillResults();
}

void CLeagueLastResultsSlotRow::ChooseHighlight()
{
    for (sg2d::extension::SGScale9Sprite* pHighlight : m_highlights)
        if (pHighlight != nullptr)
            pHighlight->setVisible(false);
    // The away line (and the header, which never shows one) takes the "B" form on the last column.
    const bool bLastForm = !m_bHome && m_nDay == m_nMatchdays - 1;
    // The "B" forms lie three entries after the plain ones. With width 1 and 5 matchdays, the away
    // line on day 4 takes entry 4, "blueSelect5B", and the home line entry 1, "blueSelect5".
    m_pHighlight = m_highlights[m_nWidth + (bLastForm ? 3 : 0)];
}

// Shows the chosen highlight at the day's column. If a check fails, the highlights stay hidden as
// ChooseHighlight left them.
void CLeagueLastResultsSlotRow::PlaceHighlight()
{
    if (m_bHeader || m_pHighlight == nullptr || m_nDay < 0 || m_nDay >= kColumns || m_columns[m_nDay] == nullptr)
        return;
    m_pHighlight->setVisible(true);
    // Half the width is taken off the column's x: a highlight 60 wide for a column at 200 is put
    // at 170.
    m_pHighlight->setPositionX(m_columns[m_nDay]->getPositionX() - m_pHighlight->getContentSize().width / 2);
}

void CLeagueLastResultsSlotRow::ShowDay()
{
    ChooseHighlight();
    PlaceHighlight();
}

// Takes the matchday number from 1 to 7, not the 0-based index used inside; other numbers give
// null.
CShadowLabel* CLeagueLastResultsSlotRow::GetColumn(int nColumn) const
{
    return nColumn >= 1 && nColumn <= kColumns ? m_columns[nColumn - 1] : nullptr;
}

sg2d::extension::SGScale9Sprite* CLeagueLastResultsSlotRow::GetHighlight(const char* szName) const
{
    for (int i = 0; i < 6; ++i)
        if (std::string(kHighlightNames[i]) == szName)
            return m_highlights[i];
    return nullptr;
}

bool CLeagueLastResultsSlotRow::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // Columns and highlights are arrays, so the name is first matched to its index and that one
    // entry is bound; other names go on to the title binding at the end.
    for (int i = 0; i < kColumns; ++i)
        if (WidgetBinding::Is(pName, kColumnNames[i]))
            return WidgetBinding::Bind(pName, pNode, {{kColumnNames[i], Slot(m_columns[i])}});
    for (int i = 0; i < 6; ++i)
        if (WidgetBinding::Is(pName, kHighlightNames[i]))
            return WidgetBinding::Bind(pName, pNode, {{kHighlightNames[i], Slot(m_highlights[i])}});
    return WidgetBinding::Bind(pName, pNode, {{"tituloLbl", Slot(m_pTitle)}});
}
