/*
 * Copies the whole init info, looks the duel up by id at each step instead of keeping a pointer,
 * and returns the duel it set up as the result.
 */
#include "classes/common/control/commands/GameCmdUpdateDuel.h"

#include "classes/common/control/commands/DuelRecords.h"

bool CGameCmdUpdateDuel::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_info = dynamic_cast<const TInitInfo&>(info);
    return IsInitialised();
}

int CGameCmdUpdateDuel::CanExecute()
{
    return DuelRecords::Duel(m_info.duelDataID) ? kCanExecute : kCannotExecute;
}

void CGameCmdUpdateDuel::Execute()
{
    CDuelData* pDuel = DuelRecords::Duel(m_info.duelDataID);
    // The lookup is repeated, so a duel gone since CanExecute fails here.
    if (pDuel == nullptr)
        return SetStatus(kFailed, -1);
    pDuel->Setup(m_info.type, m_info.rivalQuality, m_info.jackpot);
    m_result.duel = pDuel;
    SetStatus(kExecuted, -1);
}
