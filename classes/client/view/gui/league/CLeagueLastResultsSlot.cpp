/*
 * Sets up a panel of three rows of one class, told apart by their kind: header, home and away.
 * Init derives the row width and the number of matchdays from the league size, and the base class
 * then steps the rows returned by SteppingRows.
 */
#include "classes/client/view/gui/league/CLeagueLastResultsSlot.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/league/CLeagueLastResultsSlotRow.h"
#include "classes/client/view/gui/league/LeagueScreens.h"

using WidgetBinding::Slot;

bool CLeagueLastResultsSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return false;
    const CLeagueData* pLeague = LeagueScreens::League();
    const int n = pLeague != nullptr ? pLeague->GetNumPlayers() : 0;
    CLeagueLastResultsSlotRow::TLSInitInfo row;
    // In a league of 4, width 0 goes with 3 matchdays; 6 players give width 1 and 5 matchdays;
    // other sizes take width 2, so 8 players have 7. No league gives 0 matchdays.
    row.width = n == 4 ? 0 : (n == 6 ? 1 : 2);
    row.matchdays = n > 0 ? n - 1 : 0;
    const int kinds[3] = {CLeagueLastResultsSlotRow::kHeader, CLeagueLastResultsSlotRow::kHome,
                          CLeagueLastResultsSlotRow::kAway};
    CLeagueLastResultsSlotRow* rows[3] = {m_pHeader, m_pHome, m_pAway};
    for (int i = 0; i < 3; ++i)
        if (rows[i] != nullptr)
        {
            // The rows share one init record, with the kind alone changed between them. A row that
            // fails its Init does not fail the panel.
            row.kind = kinds[i];
            (void)rows[i]->Init(row);
        }
    WidgetBinding::SetText(m_pTitle, LeagueScreens::Localize("##IDS_LEAGUE_RESULTS_HEADER##"));
    return true;
}

std::vector<CLeagueDayStepRow*> CLeagueLastResultsSlot::SteppingRows() const
{
    return {m_pHome, m_pAway};
}

void CLeagueLastResultsSlot::Release()
{
    if (!IsInitialised())
        return;
    // The rows are released before the base class releases the panel that holds them.
    for (CLeagueLastResultsSlotRow* pRow : {m_pHeader, m_pHome, m_pAway})
        if (pRow != nullptr)
            pRow->Release();
    CBaseSGBSlot::Release();
}

bool CLeagueLastResultsSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"titulo", Slot(m_pTitle)},
                                {"SGBTitulo", Slot(m_pHeader)},
                                {"SGBEnCasa", Slot(m_pHome)},
                                {"SGBFuera", Slot(m_pAway)}});
}
