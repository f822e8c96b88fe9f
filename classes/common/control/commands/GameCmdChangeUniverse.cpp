/*
 * Asks the data manager to change to the stored universe and stays waiting until its result
 * arrives.
 */
#include "classes/common/control/commands/GameCmdChangeUniverse.h"

#include "classes/common/data/CGameDataMgr.h"

bool CGameCmdChangeUniverse::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    m_strUniverse = dynamic_cast<const SCUInitInfo&>(info).universe;
    return IsInitialised();
}

void CGameCmdChangeUniverse::Execute()
{
    SetStatus(kExecuted, -1);
    SetStatus(kWaiting, -1);
    CGameDataMgr* pData = CGameDataMgr::GetInstance();
    WaitFor(pData ? pData->ChangeUniverse(m_strUniverse) : nullptr,
            [this](CKeloLatentResult* pChange)
            {
                // A null result counts as a failure, just like any state other than done.
                const bool bDone = pChange != nullptr && pChange->GetState() == CKeloLatentObject::STATE_DONE;
                SetStatus(bDone ? kExecuted : kFailed, -1);
            });
}
