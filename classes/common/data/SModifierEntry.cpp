#include "classes/common/data/SModifierEntry.h"

#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CModifierDef.h"

void SModifierEntry::SaveList(CDataSnapshot::CObjectItemHandler& handler, const char* szKey,
                              const std::vector<SModifierEntry>& entries)
{
    CDataSnapshot::CArrayItemHandler array = handler.SaveInnerArray(szKey);
    for (const SModifierEntry& entry : entries)
    {
        CDataSnapshot::CObjectItemHandler object = array.SaveInnerObject();
        object.SaveProperty("modifierID", entry.pModifier ? static_cast<int>(entry.pModifier->GetID()) : -1);
        object.SaveProperty("duration", static_cast<int>(entry.nDuration));
        object.SaveProperty("startTimeStamp", static_cast<int>(entry.nStart));
    }
}

void SModifierEntry::LoadList(const CDataSnapshot::CObjectItemHandler& handler, const char* szKey,
                              std::vector<SModifierEntry>& entries)
{
    CDataSnapshot::CArrayItemHandler array = handler.LoadInnerArray(szKey);
    if (!array.HasJSON())
        return;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    for (int i = 0; i < array.Length(); ++i)
    {
        CDataSnapshot::CObjectItemHandler object = array.LoadInnerObject(i);
        if (!object.HasJSON())
            continue;
        int nValue = 0;
        SModifierEntry entry;
        object.LoadProperty("modifierID", nValue, 0);
        entry.pModifier = pContent ? pContent->GetModifierDef(nValue) : nullptr;
        object.LoadProperty("startTimeStamp", nValue, 0);
        entry.nStart = nValue;
        object.LoadProperty("duration", nValue, 0);
        entry.nDuration = nValue;
        entries.push_back(entry);
    }
}
