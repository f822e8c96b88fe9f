/*
 * Shows one match, given as two league row indexes, in widgets bound by name from the layout. Init
 * stores the two rows and runs Refresh, which fills the home side, the away side, the own-match
 * mark and then either the score or the start time. The league data is fetched again in each of
 * these steps instead of being kept, so a later Refresh picks up whatever has changed. Widgets may
 * be missing from a layout, so direct uses test for null.
 */
#include "classes/client/view/gui/league/CLeagueDayResultSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CProfileNode.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "classes/common/IGameServerInfo.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerGradient.h"

#include <string>
#include <utility>

using WidgetBinding::Slot;

namespace
{
// Colour of the club name on the side that is the player's own row.
constexpr sg2d::sgColor3B kOwnName = {255, 255, 255};
} // namespace

// A virtual call made from the base destructor would no longer reach this class, so its own
// clean-up has to run here.
CLeagueDayResultSlot::~CLeagueDayResultSlot()
{
    CLeagueDayResultSlot::Release();
}

bool CLeagueDayResultSlot::Init(const TLSInitInfo& match)
{
    if (!CBaseSGBSlot::Init(match) || !IsInitialised())
        return false;
    // The rows must be stored before Refresh, which reads them from the members.
    m_nHomeRow = match.homeRow;
    m_nAwayRow = match.awayRow;
    Refresh();
    return true;
}

void CLeagueDayResultSlot::Refresh()
{
    // Refresh is public, so it may be called before Init or after Release; it then does nothing.
    if (!IsInitialised())
        return;
    FillSide(m_nHomeRow, m_pHomeName, m_pHomeNick, m_pHomeCrest);
    FillSide(m_nAwayRow, m_pAwayName, m_pAwayNick, m_pAwayCrest);
    WidgetBinding::SetText(m_pDash, "-");
    const CLeagueData* pLeague = LeagueScreens::League();
    const int nOwn = LeagueScreens::OwnRow(pLeague);
    // A negative own row means the player is not in this league. Without the nOwn >= 0 test, a
    // slot whose rows are still at the default -1 would equal an own row of -1 and be marked as
    // the player's match.
    if (m_pOwnShape != nullptr)
        m_pOwnShape->setVisible(nOwn >= 0 && (m_nHomeRow == nOwn || m_nAwayRow == nOwn));
    FillResult();
}

// Fills one side in one of three ways: placeholders for a row outside the league, the player's
// current data for the own row, and the league's stored data for the others.
void CLeagueDayResultSlot::FillSide(int nRow, CShadowLabel* pName, CShadowLabel* pNick, CProfileNode* pCrest)
{
    const CLeagueData* pLeague = LeagueScreens::League();
    // This test has to come before GetPlayers() is indexed below; the default row of -1 ends here.
    if (!LeagueScreens::IsRow(pLeague, nRow))
    {
        g_pLogFunc("WARN", "CLeagueDayResultSlot::FillSide(): row %d is not one of the league's", nRow);
        WidgetBinding::SetText(pName, "-");
        WidgetBinding::SetText(pNick, "");
        // The crest is cleared too, so that a slot filled before does not keep the former club's
        // crest beside the dash.
        if (pCrest != nullptr)
            pCrest->removeAllChildrenWithCleanup(true);
        return;
    }
    const CLeagueData::TLeaguePlayer& row = pLeague->GetPlayers()[nRow];
    if (nRow == LeagueScreens::OwnRow(pLeague))
    {
        // The league's copy of the player's name and crest may be older than the player's own.
        WidgetBinding::SetText(pName, LeagueScreens::OwnTeamName());
        if (pName != nullptr)
            pName->setColor(kOwnName);
        WidgetBinding::SetText(pNick, LeagueScreens::OwnNick());
        // The profile keys still come from the league row; the name, nick and crest are what the
        // own branch takes from elsewhere.
        if (pNick != nullptr)
            pNick->SetProfileKeys(row.pId, row.dId);
        LeagueScreens::ShowOwnCrest(pCrest);
        return;
    }
    WidgetBinding::SetText(pName, LeagueScreens::RowTeamName(row));
    WidgetBinding::SetText(pNick, LeagueScreens::RowNick(row));
    if (pNick != nullptr)
        pNick->SetProfileKeys(row.pId, row.dId);
    CProfileNode::ShowCrest(pCrest, row.pId, row.dId, row.shield);
}

// The result is looked up by the ordered pair home, away. A missing entry and one not yet played
// are treated alike: both show the start time. A played 2-1 hides the hour node and writes "2" and
// "1" around the dash.
void CLeagueDayResultSlot::FillResult()
{
    const CLeagueData* pLeague = LeagueScreens::League();
    const CLeagueData::TLeagueResult* pResult = LeagueScreens::Result(pLeague, m_nHomeRow, m_nAwayRow);
    if (pResult != nullptr && pResult->played)
    {
        if (m_pHourNode != nullptr)
            m_pHourNode->setVisible(false);
        WidgetBinding::SetText(m_pHomeGoals, std::to_string(pResult->homeGoals));
        WidgetBinding::SetText(m_pAwayGoals, std::to_string(pResult->awayGoals));
        return;
    }
    // An earlier fill may have hidden the hour node and written goals, so both are set back here.
    if (m_pHourNode != nullptr)
        m_pHourNode->setVisible(true);
    WidgetBinding::SetText(m_pHomeGoals, "");
    WidgetBinding::SetText(m_pAwayGoals, "");
    const int32_t nTime = LeagueScreens::MatchTime(pLeague, m_nHomeRow, m_nAwayRow);
    WidgetBinding::SetText(m_pHour, LeagueScreens::HourText(nTime));
    WidgetBinding::SetText(m_pDate, LeagueScreens::DateText(nTime));
}

sg2d::SGNode* CLeagueDayResultSlot::GetOwnMatchShape() const
{
    return m_pOwnShape;
}

// Finds a label by its layout name. The result is null for an unknown name and also for a known
// label that the layout did not bind. The names repeat those in onAssignSGBMemberVariable, so a
// renamed widget has to be changed in both lists. szName must not be null, as it is compared as a
// string.
CShadowLabel* CLeagueDayResultSlot::GetLabel(const char* szName) const
{
    const std::pair<const char*, CShadowLabel*> labels[] = {
        {"SGLabelEquipoA", m_pHomeName},     {"SGLabelEquipoB", m_pAwayName}, {"SGLabelResultadoA", m_pHomeGoals},
        {"SGLabelResultadoB", m_pAwayGoals}, {"labelGuion", m_pDash},         {"horaPartidoLabel", m_pHour},
        {"fechaPartidoLabel", m_pDate},      {"nickEquipoA", m_pHomeNick},    {"nickEquipoB", m_pAwayNick}};
    // Wrapping one side in std::string compares the text; two bare char pointers would compare
    // addresses.
    for (const auto& [szLabel, pLabel] : labels)
        if (std::string(szLabel) == szName)
            return pLabel;
    return nullptr;
}

void CLeagueDayResultSlot::Release()
{
    if (!IsInitialised())
        return;
    for (CProfileNode* pCrest : {m_pHomeCrest, m_pAwayCrest})
        if (pCrest != nullptr)
            pCrest->removeAllChildrenWithCleanup(true);
    // Back to the value for no match, so that GetHomeRow and GetAwayRow stop naming the old one.
    m_nHomeRow = m_nAwayRow = -1;
    CBaseSGBSlot::Release();
}

bool CLeagueDayResultSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGLabelEquipoA", Slot(m_pHomeName)},
                                {"SGLabelEquipoB", Slot(m_pAwayName)},
                                {"SGLabelResultadoA", Slot(m_pHomeGoals)},
                                {"SGLabelResultadoB", Slot(m_pAwayGoals)},
                                {"labelGuion", Slot(m_pDash)},
                                {"horaPartidoLabel", Slot(m_pHour)},
                                {"fechaPartidoLabel", Slot(m_pDate)},
                                {"nickEquipoA", Slot(m_pHomeNick)},
                                {"nickEquipoB", Slot(m_pAwayNick)},
                                {"SGNodeEscudoEquipoAmitad", Slot(m_pHomeCrest)},
                                {"SGNodeEscudoEquipoBmitad", Slot(m_pAwayCrest)},
                                {"horaPartido", Slot(m_pHourNode)},
                                {"blueshape", Slot(m_pOwnShape)}});
}
