/*
 * Copies the whole request in Init() and writes one named property in Execute(), where the kind
 * decides whether intValue or boolValue is used; the other value is ignored.
 */
#include "classes/common/control/commands/GameCmdChangeMaindataProp.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CMainData.h"

bool CGameCmdChangeMaindataProp::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_info = dynamic_cast<const TInitInfo&>(info);
    return IsInitialised();
}

void CGameCmdChangeMaindataProp::Execute()
{
    if (CMainData* pMain = CommandRecords::Main())
    {
        if (m_info.kind == kCounter)
            pMain->SetIntProp(m_info.name, m_info.intValue);
        else if (m_info.kind == kFlag)
            pMain->SetBoolProp(m_info.name, m_info.boolValue);
    }
    SetStatus(kExecuted, -1);
}
