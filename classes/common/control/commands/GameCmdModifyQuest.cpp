/*
 * Routes one of four operations to the city's quest manager. kMarkSeen and kCollect work on the
 * quest record found in Init, kUpdate on a quest type, and kActivate on a definition found by ID.
 * CanExecute checks what the chosen operation needs, and Execute uses the manager and the record
 * without testing them again.
 */
#include "classes/common/control/commands/GameCmdModifyQuest.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/data/quest/CQuestMgrData.h"

namespace
{
CQuestMgrData* Quests()
{
    CCityData* pCity = CommandRecords::City();
    return pCity ? pCity->GetQuestMgrData() : nullptr;
}
} // namespace

bool CGameCmdModifyQuest::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    m_info = dynamic_cast<const SCQInitInfo&>(info);
    // May be null without failing Init, because kUpdate and kActivate do not use the record;
    // CanExecute refuses the two operations that do.
    m_pQuest = CommandRecords::Own<CQuestData>(m_info.questDataId);
    return IsInitialised();
}

int CGameCmdModifyQuest::CanExecute()
{
    if (Quests() == nullptr)
        return kCannotExecute;
    switch (m_info.operation)
    {
    case kMarkSeen:
    case kCollect:
        if (m_pQuest == nullptr)
        {
            g_pLogFunc("ERROR", "CGameCmdModifyQuest::CanExecute(): no quest record %d", m_info.questDataId);
            return kCannotExecute;
        }
        // A quest can be marked seen in any state, but collected only when it is completed.
        return m_info.operation == kMarkSeen || m_pQuest->GetState() == CQuestData::kCompleted ? kCanExecute
                                                                                               : kCannotExecute;
    case kActivate:
        if (RecordLookup::FindDef<CQuestDef>(m_info.questDefId) == nullptr)
        {
            g_pLogFunc("ERROR", "CGameCmdModifyQuest::CanExecute(): no quest definition %d", m_info.questDefId);
            return kCannotExecute;
        }
        return kCanExecute;
    default:
        // kUpdate arrives here: it needs nothing beyond the quest manager.
        return kCanExecute;
    }
}

void CGameCmdModifyQuest::Execute()
{
    CQuestMgrData* pQuests = Quests();
    switch (m_info.operation)
    {
    case kMarkSeen:
        pQuests->MarkQuestSeen(m_pQuest);
        break;
    case kCollect:
        pQuests->CollectQuest(m_pQuest);
        // Dropped so that the command keeps no pointer to a quest that has been collected.
        m_pQuest = nullptr;
        break;
    case kUpdate:
        // The update info is still the caller's pointer, so it must be valid while Execute runs.
        pQuests->UpdateQuests(m_info.questType, m_info.updateInfo, false);
        break;
    case kActivate:
        (void)pQuests->ActivateQuest(RecordLookup::FindDef<CQuestDef>(m_info.questDefId));
        break;
    default:
        break;
    }
    SetStatus(kExecuted, -1);
}
