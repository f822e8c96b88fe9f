/*
 * Keeps two sets of tutorial action ids, done and given, and stores each as an array in the
 * snapshot. Giving an action changes the player's resources and marks it given, whereas
 * IsActionDone looks only at the done set and the definitions; a load merges both stored arrays
 * into that done set.
 */
#include "classes/common/data/quest/CTutorialMgrData.h"

#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/RecordLookup.h"

namespace
{
void SaveSet(CDataSnapshot::CObjectItemHandler& handler, const char* szKey, const std::set<int>& ids)
{
    CDataSnapshot::CArrayItemHandler array = handler.SaveInnerArray(szKey);
    for (int nId : ids)
        array.SaveElement(nId);
}

void LoadInto(const CDataSnapshot::CObjectItemHandler& handler, const char* szKey, std::set<int>& ids)
{
    // Adds to the set without clearing it; a missing array leaves it as it was, and a repeated id
    // is kept once.
    const CDataSnapshot::CArrayItemHandler array = handler.LoadInnerArray(szKey);
    for (int i = 0; array.HasJSON() && i < array.Length(); ++i)
    {
        int nId = 0;
        array.LoadElement(i, nId, 0);
        ids.insert(nId);
    }
}
} // namespace

bool CTutorialMgrData::IsActionDone(int nActionId) const
{
    return RecordLookup::FindDef<CQuestTutorialActionDef>(nActionId) == nullptr || m_done.count(nActionId) != 0;
}

void CTutorialMgrData::GiveActionItems(int nActionId)
{
    const auto* pAction = RecordLookup::FindDef<CQuestTutorialActionDef>(nActionId);
    CGamePlayerData* pPlayer = CityLookup::Player();
    if (pAction != nullptr && pPlayer != nullptr)
        for (const auto& item : pAction->GetItems())
            pPlayer->ChangeResource(item.first, item.second);
    // An unknown action is recorded too; a second call changes the resources again but leaves the
    // set as it is.
    m_given.insert(nActionId);
}

bool CTutorialMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    SaveSet(handler, "done", m_done);
    SaveSet(handler, "given", m_given);
    return IsRegistered();
}

bool CTutorialMgrData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return IsRegistered();
    LoadInto(handler, "done", m_done);
    // The next save then writes these ids under "done".
    LoadInto(handler, "given", m_done);
    return IsRegistered();
}
