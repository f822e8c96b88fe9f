/*
 * Searches, extends, purges and stores lists of timed modifiers that the caller owns. An entry
 * holds a start and a duration instead of an end, so the caller passes the current time, taken
 * from the same clock as nStart. Definitions are held as bare pointers and saved by ID; loading
 * finds them again through the content manager, and without one the entries come back with no
 * modifier.
 */
#include "classes/common/data/SModifierEntry.h"

#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CModifierDef.h"

#include <algorithm>

const SModifierEntry* SModifierEntry::FindLast(const std::vector<SModifierEntry>& entries,
                                               const CModifierDef* pModifier)
{
    // Walks backwards, so the entry nearest the end of the list wins. Pointers are compared here,
    // while Extend compares definition IDs.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->pModifier == pModifier)
            return &*it;
    return nullptr;
}

const SModifierEntry* SModifierEntry::FindActive(const std::vector<SModifierEntry>& entries, int32_t nNow,
                                                 int32_t (CModifierDef::*getter)() const, int32_t nValue)
{
    // The null test comes first because the getter is called through the pointer, and a loaded
    // entry may have no modifier.
    for (const SModifierEntry& entry : entries)
        if (entry.pModifier && (entry.pModifier->*getter)() == nValue && entry.IsActive(nNow))
            return &entry;
    return nullptr;
}

void SModifierEntry::PurgeExpired(std::vector<SModifierEntry>& entries, int32_t nNow)
{
    // The end itself still counts as active: start 100 and duration 50 stays at 150 and goes at
    // 151. Pointers that the searches returned earlier may no longer be valid afterwards.
    std::erase_if(entries, [nNow](const SModifierEntry& entry) { return !entry.IsActive(nNow); });
}

SModifierEntry& SModifierEntry::Extend(std::vector<SModifierEntry>& entries, const CModifierDef* pModifier,
                                       int32_t nNow, int32_t nDuration)
{
    // pModifier must not be null; entries without a modifier are passed over.
    auto it = std::find_if(entries.begin(), entries.end(),
                           [pModifier](const SModifierEntry& entry)
                           { return entry.pModifier && entry.pModifier->GetID() == pModifier->GetID(); });
    if (it == entries.end())
        return entries.emplace_back(SModifierEntry{pModifier, nNow, nDuration});
    // With start 100 and duration 50, adding 30 at 120 gives duration 80, so the end moves from
    // 150 to 180. At 200 the same entry restarts with start 200 and duration 30.
    if (it->IsActive(nNow))
        it->nDuration += nDuration;
    else
        *it = SModifierEntry{it->pModifier, nNow, nDuration};
    return *it;
}

void SModifierEntry::SaveList(CDataSnapshot::CObjectItemHandler& handler, const char* szKey,
                              const std::vector<SModifierEntry>& entries)
{
    CDataSnapshot::CArrayItemHandler array = handler.SaveInnerArray(szKey);
    for (const SModifierEntry& entry : entries)
    {
        CDataSnapshot::CObjectItemHandler object = array.SaveInnerObject();
        // An entry without a definition is still written, with the ID -1.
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
        // Expired entries and those with an unknown modifier are added too; removing them is left
        // to the caller.
        entries.push_back(entry);
    }
}
