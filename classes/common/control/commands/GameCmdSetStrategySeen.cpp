/*
 * Sets the strategy-seen flag on the duel record found by its ID.
 */
#include "classes/common/control/commands/GameCmdSetStrategySeen.h"

#include "classes/common/control/commands/DuelRecords.h"

bool CGameCmdSetStrategySeen::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_nDuelDataID = dynamic_cast<const TInitInfo&>(info).duelDataID;
    return IsInitialised();
}

int CGameCmdSetStrategySeen::CanExecute()
{
    return DuelRecords::Duel(m_nDuelDataID) ? kCanExecute : kCannotExecute;
}

void CGameCmdSetStrategySeen::Execute()
{
    // Looked up again by ID; a record gone since CanExecute leaves nothing to mark, and the
    // command still ends done.
    if (CDuelData* pDuel = DuelRecords::Duel(m_nDuelDataID))
        pDuel->SetStrategySeen(true);
    SetStatus(kExecuted, -1);
}
