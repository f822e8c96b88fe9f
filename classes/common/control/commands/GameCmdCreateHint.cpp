/*
 * Starts a hint's record in the city's hint manager. A hint can be created only when it has a
 * definition, is not completed and has no record yet, so a repeated request for the same hint is
 * refused.
 */
#include "classes/common/control/commands/GameCmdCreateHint.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CHintDef.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/data/quest/CHintsMgrData.h"

bool CGameCmdCreateHint::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_nHintId = dynamic_cast<const TInitInfo&>(info).hintId;
    return IsInitialised();
}

int CGameCmdCreateHint::CanExecute()
{
    const CCityData* pCity = CommandRecords::City();
    const CHintsMgrData* pHints = pCity ? pCity->GetHintsMgrData() : nullptr;
    // A missing manager or definition is logged as an error, while a hint already held or
    // completed is an ordinary refusal below and is not logged.
    if (pHints == nullptr || RecordLookup::FindDef<CHintDef>(m_nHintId) == nullptr)
    {
        g_pLogFunc("ERROR", "CGameCmdCreateHint::CanExecute(): no hint %d", m_nHintId);
        return kCannotExecute;
    }
    return !pHints->IsHintCompleted(m_nHintId) && pHints->GetHintData(m_nHintId) == nullptr ? kCanExecute
                                                                                            : kCannotExecute;
}

void CGameCmdCreateHint::Execute()
{
    // The city, the manager and the definition are used without null tests, so this relies on
    // CanExecute having just passed.
    CommandRecords::City()->GetHintsMgrData()->CreateHint(*RecordLookup::FindDef<CHintDef>(m_nHintId));
    SetStatus(kExecuted, -1);
}
