/*
 * Shows one line of the league table, either the column titles or the club at a given position on
 * a given day. Init stores the position and the current day, and FillPosition reads the league
 * anew from those two, so a change of m_nDay followed by Refresh redraws the line. Nine labels in
 * an array share one column order with the layout names, the title keys and the figures. The arrow
 * or dash compares the club's position with the day before.
 */
#include "classes/client/view/gui/league/CLeagueBoardSlotRow.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "classes/common/IGameServerInfo.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <string>

using WidgetBinding::Slot;

namespace
{
// The label members in column order: position, club, played, won, drawn, lost, goals for and against, points.
const char* const kLabelNames[9] = {"SGLabelPOS", "SGLabelEQUIPO", "SGLabelPJ", "SGLabelV",  "SGLabelE",
                                    "SGLabelD",   "SGLabelGF",     "SGLabelGC", "SGLabelPTS"};
// Kept in the same order as kLabelNames: entry i is the title of the label bound to m_labels[i].
const char* const kHeaderKeys[9] = {"##IDS_LIGA_CLAS_POS##", "##IDS_LIGA_CLAS_EQUIPO##", "##IDS_LIGA_CLAS_PJ##",
                                    "##IDS_LIGA_CLAS_V##",   "##IDS_LIGA_CLAS_E##",      "##IDS_LIGA_CLAS_D##",
                                    "##IDS_LIGA_CLAS_GF##",  "##IDS_LIGA_CLAS_GC##",     "##IDS_LIGA_CLAS_PTS##"};
// The table steps no further than the last matchday of the largest league.
constexpr int kLastStepDay = 6;

} // namespace

bool CLeagueBoardSlotRow::Init(const TLSInitInfo& row)
{
    if (!CBaseSGBSlot::Init(row) || !IsInitialised())
        return false;
    m_nPosition = row.position;
    const CLeagueData* pLeague = LeagueScreens::League();
    m_nDay = pLeague != nullptr ? std::max(pLeague->GetCurrentDay(), 0) : 0;
    // All stripes start hidden because the header never switches one on, nor does a club line
    // without a league. The casts give the list a single element type.
    for (sg2d::SGNode* pNode :
         {static_cast<sg2d::SGNode*>(m_pOwnLine), m_pOwnLineEnd, static_cast<sg2d::SGNode*>(m_pBack),
          static_cast<sg2d::SGNode*>(m_pBackEnd), static_cast<sg2d::SGNode*>(m_pPointsBack),
          static_cast<sg2d::SGNode*>(m_pPointsBackEnd)})
        GameUtils::SetVisible(pNode, false);
    if (m_nPosition == 0)
        FillHeader();
    else
        FillPosition();
    return true;
}

void CLeagueBoardSlotRow::FillHeader()
{
    for (int i = 0; i < 9; ++i)
        WidgetBinding::SetText(m_labels[i], LeagueScreens::Localize(kHeaderKeys[i]));
    // Position and club are the two columns that FillPosition colours as well.
    for (int i = 0; i < 2; ++i)
        if (m_labels[i] != nullptr)
            m_labels[i]->setColor(kOwnColour);
    GameUtils::SetVisible(m_pHeader, true);
    GameUtils::SetVisible(m_pUp, false);
    GameUtils::SetVisible(m_pDown, false);
    GameUtils::SetVisible(m_pSame, false);
}

// Writes the club standing at m_nPosition after m_nDay. Without a league the line is left as it
// was.
void CLeagueBoardSlotRow::FillPosition()
{
    const CLeagueData* pLeague = LeagueScreens::League();
    if (pLeague == nullptr)
        return;
    GameUtils::SetVisible(m_pHeader, false);
    const CLeagueData::TLeaguePlayer r = pLeague->GetRowAtPositionAtDay(m_nPosition - 1, m_nDay);
    const int n = pLeague->GetNumPlayers();
    WidgetBinding::SetText(m_labels[0], std::to_string(m_nPosition) + ".");
    WidgetBinding::SetText(m_labels[1], LeagueScreens::RowTeamName(r));
    // In column order from the third label on: figure 0, the matches played, goes to m_labels[2]
    // and figure 6, the points, to m_labels[8].
    const int32_t figures[7] = {r.played, r.won, r.drawn, r.lost, r.goalsFor, r.goalsAgainst, r.points};
    for (int i = 0; i < 7; ++i)
        WidgetBinding::SetText(m_labels[i + 2], std::to_string(figures[i]));
    // The bottom line uses the End pieces in place of the ordinary ones, for the backing as well
    // as for the player's own stripe.
    const bool bLast = m_nPosition == n;
    GameUtils::SetVisible(m_pBack, !bLast);
    GameUtils::SetVisible(m_pPointsBack, !bLast);
    GameUtils::SetVisible(m_pBackEnd, bLast);
    GameUtils::SetVisible(m_pPointsBackEnd, bLast);
    const std::string strUser = IGameServerInfo::Get().GetLoggedUserId();
    // The test for an empty id keeps a row without a user from matching when the logged user's id
    // is empty too.
    const bool bOwn = !r.pId.empty() && r.pId == strUser;
    GameUtils::SetVisible(m_pOwnLine, bOwn && !bLast);
    GameUtils::SetVisible(m_pOwnLineEnd, bOwn && bLast);
    // Must follow the general name above, which it replaces on the player's own line.
    if (bOwn)
        WidgetBinding::SetText(m_labels[1], LeagueScreens::OwnTeamName());
    const int nClub = r.pId.empty() ? -1 : pLeague->FindPlayerByUserId(r.pId);
    // On day 0 there is no day before, so the club's index in the league stands in as its earlier
    // position. A row without a club gets -1, which rules out both arrows below.
    const int nPrevious = nClub < 0 ? -1 : (m_nDay > 0 ? pLeague->GetPositionAtDay(nClub, m_nDay - 1) : nClub);
    const sg2d::sgColor3B colour = nClub < 0 ? kEmptyColour : (bOwn ? kOwnColour : kOtherColour);
    for (int i = 0; i < 2; ++i)
        if (m_labels[i] != nullptr)
            m_labels[i]->setColor(colour);
    const bool bFell = nClub >= 0 && nPrevious >= 0 && m_nPosition - 1 > nPrevious;
    const bool bClimbed = nClub >= 0 && nPrevious >= 0 && m_nPosition - 1 < nPrevious;
    GameUtils::SetVisible(m_pDown, bFell);
    GameUtils::SetVisible(m_pUp, !bFell && bClimbed);
    GameUtils::SetVisible(m_pSame, !bFell && !bClimbed);
    WidgetBinding::SetText(m_pSame, "-");
}

// Redraws a club line for the day now in m_nDay. The header has nothing that depends on the day,
// and a released row is left alone.
void CLeagueBoardSlotRow::Refresh()
{
    if (IsInitialised() && m_nPosition > 0)
        FillPosition();
}

int CLeagueBoardSlotRow::LastDay() const
{
    // The header line shows no day.
    const CLeagueData* pLeague = LeagueScreens::League();
    if (m_nPosition == 0 || pLeague == nullptr)
        return -1;
    // Days count from 0, so n - 2 is the last of n - 1 matchdays: 8 clubs give 6 and 6 clubs give
    // 4. With more than 8 the cap holds it at 6, and with fewer than two the result is negative.
    return std::min(kLastStepDay, pLeague->GetNumPlayers() - 2);
}

CShadowLabel* CLeagueBoardSlotRow::GetLabel(const char* szName) const
{
    for (int i = 0; i < 9; ++i)
        if (std::string(kLabelNames[i]) == szName)
            return m_labels[i];
    // The dash is a label outside the nine columns, so it is looked up by itself. szName must not
    // be null.
    return std::string("posIgual") == szName ? m_pSame : nullptr;
}

sg2d::SGNode* CLeagueBoardSlotRow::GetNode(const char* szName) const
{
    const std::pair<const char*, sg2d::SGNode*> nodes[] = {{"blueline", m_pOwnLine},
                                                           {"SGNodeBluelineEnd", m_pOwnLineEnd},
                                                           {"cabecera", m_pHeader},
                                                           {"fondo", m_pBack},
                                                           {"fondoEnd", m_pBackEnd},
                                                           {"fondoPts", m_pPointsBack},
                                                           {"fondoPtsEnd", m_pPointsBackEnd},
                                                           {"posUp", m_pUp},
                                                           {"posDown", m_pDown}};
    for (const auto& [szNode, pNode] : nodes)
        if (std::string(szNode) == szName)
            return pNode;
    // The columns and the dash are reached through GetLabel, which gives null for an unknown name.
    return GetLabel(szName);
}

bool CLeagueBoardSlotRow::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The nine column labels are bound by their index in kLabelNames, which fixes the order that
    // the fill methods rely on. Other names fall through to the table below.
    for (int i = 0; i < 9; ++i)
        if (WidgetBinding::Is(pName, kLabelNames[i]))
            return WidgetBinding::Bind(pName, pNode, {{kLabelNames[i], Slot(m_labels[i])}});
    return WidgetBinding::Bind(pName, pNode,
                               {{"blueline", Slot(m_pOwnLine)},
                                {"SGNodeBluelineEnd", Slot(m_pOwnLineEnd)},
                                {"cabecera", Slot(m_pHeader)},
                                {"fondo", Slot(m_pBack)},
                                {"fondoEnd", Slot(m_pBackEnd)},
                                {"fondoPts", Slot(m_pPointsBack)},
                                {"fondoPtsEnd", Slot(m_pPointsBackEnd)},
                                {"posUp", Slot(m_pUp)},
                                {"posDown", Slot(m_pDown)},
                                {"posIgual", Slot(m_pSame)}});
}
