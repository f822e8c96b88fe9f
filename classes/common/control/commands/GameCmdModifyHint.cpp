/*
 * Passes one of three hint operations to the city's hints manager. CanExecute does the checking,
 * and Execute relies on it.
 */
#include "classes/common/control/commands/GameCmdModifyHint.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/quest/CHintsMgrData.h"

namespace
{
CHintsMgrData* Hints()
{
    CCityData* pCity = CommandRecords::City();
    return pCity ? pCity->GetHintsMgrData() : nullptr;
}
} // namespace

bool CGameCmdModifyHint::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_info = dynamic_cast<const TInitInfo&>(info);
    return IsInitialised();
}

int CGameCmdModifyHint::CanExecute()
{
    const CHintsMgrData* pHints = Hints();
    // The operation arrives as a plain integer, so anything outside 0 to 2 is refused; this needs
    // kStopTimer to stay the lowest value and kDismiss the highest.
    if (pHints == nullptr || m_info.operation < kStopTimer || m_info.operation > kDismiss)
        return kCannotExecute;
    // Stopping and starting a timer need the record only: the hints manager starts stopped timers.
    if (m_info.operation != kDismiss && pHints->GetHintData(m_info.hintId) == nullptr)
    {
        g_pLogFunc("ERROR", "CGameCmdModifyHint::CanExecute(): no hint record %d", m_info.hintId);
        return kCannotExecute;
    }
    return kCanExecute;
}

void CGameCmdModifyHint::Execute()
{
    // Not tested for null, since CanExecute refuses the command when there is no hints manager.
    CHintsMgrData* pHints = Hints();
    // The other two operations share one call and differ in its flag: kStartTimer passes true,
    // kStopTimer false.
    if (m_info.operation == kDismiss)
        pHints->CompleteHint(m_info.hintId);
    else
        (void)pHints->SetHintActive(m_info.hintId, m_info.operation == kStartTimer);
    SetStatus(kExecuted, -1);
}
