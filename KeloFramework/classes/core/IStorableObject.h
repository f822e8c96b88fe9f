#pragma once

#include "KeloFramework/classes/core/CDataSnapshot.h"

#include <string>

// An object that saves itself into and loads itself from a JSON object of a data snapshot.
// A class that overrides only one LoadFromSnapshot form hides the other from its own callers:
// add `using IStorableObject::LoadFromSnapshot;` to it.
class IStorableObject
{
public:
    virtual ~IStorableObject() = default;

    // The type code written as "OBJTYPE" and checked when loading; -1 for an object without a type.
    virtual int GetObjType() const { return -1; }
    // The key of the object's own stored item; null for objects only ever stored inside others.
    virtual const char* GetStorageKey() const { return nullptr; }
    virtual bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const = 0;
    virtual bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) = 0;
    // The load of stored items; the owner (of a server entity) is passed through by the storage manager.
    virtual bool LoadFromSnapshot(const std::string& strOwner, CDataSnapshot::CObjectItemHandler& handler)
    {
        (void)strOwner;
        return LoadFromSnapshot(handler);
    }
    // The entity version reported by the server.
    virtual void SetVersion(int nVersion) { (void)nVersion; }
};
