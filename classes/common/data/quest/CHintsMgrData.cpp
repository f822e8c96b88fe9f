/*
 * Owns the hint records in a map by definition id, and beside it keeps a set of ids that are
 * completed for good. CompleteHint moves a hint from the map to the set, so only its id survives.
 * Both collections go into the snapshot, and each is left out when empty.
 */
#include "classes/common/data/quest/CHintsMgrData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CHintDef.h"
#include "classes/common/data/quest/CHintData.h"

void CHintsMgrData::Unregister()
{
    if (IsRegistered())
    {
        // The records are deleted while this one is still registered; the base call that follows
        // ends that.
        for (auto& [nId, pHint] : m_mapActives)
            delete pHint;
        m_mapActives.clear();
    }
    CGameObjectData::Unregister();
}

CHintData* CHintsMgrData::GetHintData(int nHintId) const
{
    const auto it = m_mapActives.find(nHintId);
    return it == m_mapActives.end() ? nullptr : it->second;
}

void CHintsMgrData::CreateHint(const CHintDef& def)
{
    // An earlier record for the same id is deleted before its successor is created, so the two
    // never exist together. Deleting null does nothing when there was none.
    delete GetHintData(def.GetID());
    m_mapActives[def.GetID()] = CGameObjectData::Create<CHintData>(TInitInfo(def.GetID(), false));
}

bool CHintsMgrData::SetHintActive(int nHintId, bool bActive)
{
    CHintData* pHint = GetHintData(nHintId);
    if (pHint == nullptr)
        return false;
    pHint->SetActive(bActive);
    return true;
}

void CHintsMgrData::CompleteHint(int nHintId)
{
    // The id is noted even when no record exists, and before the event, so listeners already find
    // the hint completed.
    m_setCompleted.insert(nHintId);
    CHintData* pHint = GetHintData(nHintId);
    if (pHint == nullptr)
        return;
    CHintData::ms_hintCompleted.Fire(pHint);
    // The entry leaves the map before the delete, so the map never holds a dangling pointer.
    m_mapActives.erase(nHintId);
    delete pHint;
}

bool CHintsMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    if (!m_mapActives.empty())
    {
        CDataSnapshot::CArrayItemHandler actives = handler.SaveInnerArray("actives");
        for (const auto& [nId, pHint] : m_mapActives)
            actives.SaveElement(*pHint);
    }
    if (!m_setCompleted.empty())
    {
        CDataSnapshot::CArrayItemHandler completed = handler.SaveInnerArray("completed");
        for (int nId : m_setCompleted)
            completed.SaveElement(nId);
    }
    return true;
}

bool CHintsMgrData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return IsRegistered();
    const CDataSnapshot::CArrayItemHandler actives = handler.LoadInnerArray("actives");
    for (int i = 0; actives.HasJSON() && i < actives.Length(); ++i)
    {
        auto* pHint = new CHintData();
        CDataSnapshot::CObjectItemHandler element = actives.LoadInnerObject(i);
        // The order of the tests matters: the definition id is read only after a successful load.
        // If two elements share an id, the first one stays and the later one is dropped.
        if (!element.HasJSON() || !pHint->LoadFromSnapshot(element) || GetHintData(pHint->GetDefID()) != nullptr)
        {
            g_pLogFunc("ERROR", "CHintsMgrData::LoadFromSnapshot(): hint %d dropped", i);
            delete pHint;
            continue;
        }
        m_mapActives[pHint->GetDefID()] = pHint;
    }
    const CDataSnapshot::CArrayItemHandler completed = handler.LoadInnerArray("completed");
    for (int i = 0; completed.HasJSON() && i < completed.Length(); ++i)
    {
        int nId = 0;
        completed.LoadElement(i, nId, 0);
        m_setCompleted.insert(nId);
    }
    return IsRegistered();
}
