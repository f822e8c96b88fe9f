/*
 * Marks a tutorial action done in the city's tutorial data, then completes the matching hint if
 * there is one. CanExecute must come first: it checks the tutorial data that Execute uses
 * directly, and refuses an action already done.
 */
#include "classes/common/control/commands/GameCmdSetTutoDone.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CHintDef.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/data/quest/CHintsMgrData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"

namespace
{
CTutorialMgrData* Tutorial()
{
    CCityData* pCity = CommandRecords::City();
    return pCity ? pCity->GetTutorialMgrData() : nullptr;
}
} // namespace

bool CGameCmdSetTutoDone::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_nActionId = dynamic_cast<const TInitInfo&>(info).actionId;
    return IsInitialised();
}

int CGameCmdSetTutoDone::CanExecute()
{
    const CTutorialMgrData* pTutorial = Tutorial();
    return pTutorial != nullptr && !pTutorial->IsActionDone(m_nActionId) ? kCanExecute : kCannotExecute;
}

const CHintDef* CGameCmdSetTutoDone::FindActionHint(int32_t nActionId)
{
    const CGameContentMgr* pContent = RecordLookup::Content();
    if (pContent == nullptr)
        return nullptr;
    // Hints naming the action themselves are searched first through the whole list, so such a hint
    // at the end still wins over a building's hint at the start.
    for (const CHintDef* pHint : pContent->GetHintDefs())
        if (pHint->GetTutoId() == nActionId)
            return pHint;
    for (const CHintDef* pHint : pContent->GetHintDefs())
    {
        // The hint's TId is looked up as a building for types 1 and 2 alone; other types are
        // skipped in this second search.
        const CBuildingDef* pBuilding = (pHint->GetType() == 1 || pHint->GetType() == 2)
                                            ? RecordLookup::FindDef<CBuildingDef>(pHint->GetTId())
                                            : nullptr;
        if (pBuilding != nullptr && pBuilding->GetTutoId() == nActionId)
            return pHint;
    }
    return nullptr;
}

void CGameCmdSetTutoDone::Execute()
{
    Tutorial()->SetActionDone(m_nActionId);
    CCityData* pCity = CommandRecords::City();
    const CHintDef* pHint = FindActionHint(m_nActionId);
    // An action without a hint is normal: it stays marked done and the command succeeds.
    if (pHint != nullptr && pCity->GetHintsMgrData() != nullptr)
        pCity->GetHintsMgrData()->CompleteHint(pHint->GetID());
    SetStatus(kExecuted, -1);
}
