/*
 * Copies a user's id and nick from the init info and, when run, hands them to the main record's
 * block list.
 */
#include "classes/common/control/commands/GameCmdBlockUser.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CMainData.h"

bool CGameCmdBlockUser::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    // The info must be this class's TInitInfo: the reference cast throws std::bad_cast for another
    // type.
    const auto& blockInfo = dynamic_cast<const TInitInfo&>(info);
    m_strUserID = blockInfo.userID;
    m_strNick = blockInfo.nick;
    return IsInitialised();
}

void CGameCmdBlockUser::Execute()
{
    if (CMainData* pMain = CommandRecords::Main())
        pMain->AddBlockedUser(m_strUserID, m_strNick);
    SetStatus(kExecuted, -1);
}
