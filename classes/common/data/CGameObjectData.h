#pragma once

#include "KeloFramework/classes/core/IStorableObject.h"

#include <cstdint>
#include <string>

class CGameObjectDef;

// Base of every record of the player's state and of every copy of server data that the game keeps: an identity
// (a data ID within a registry universe), the ID of its design definition and its entry in the data manager's
// registry. A registry universe says whose record it is (the logged-in user's id, another user's id, or
// "TRANSIENT"); it is not the game world that the main record names.
class CGameObjectData : public IStorableObject
{
public:
    // Creation data of a new record; record classes with more creation data derive their own.
    struct TInitInfo
    {
        TInitInfo() = default;
        TInitInfo(int32_t nDefID, bool bTransient) : defID(nDefID), transient(bTransient) {}
        virtual ~TInitInfo() = default;

        int32_t defID = -1;
        // Register in "TRANSIENT" instead of the player's universe.
        bool transient = false;
    };

    CGameObjectData() = default;
    ~CGameObjectData() override;
    CGameObjectData(const CGameObjectData&) = delete;
    CGameObjectData& operator=(const CGameObjectData&) = delete;

    // Writes "dataID" and, unless -1, "defID"; false when the handler holds no object.
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Leaves the registry, reads the base keys and registers again in the loading universe keeping the stored ID
    // (a transient record takes a fresh one); false without an object or for a definition ID that names none.
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    // Makes the owner (the logged-in user when empty) the loading universe of everything loaded inside.
    bool LoadFromSnapshot(const std::string& strOwner, CDataSnapshot::CObjectItemHandler& handler) override;
    // Registers a new record with a new data ID; returns the registered flag.
    virtual bool Init(const TInitInfo& info);
    // Leaves the registry; derived records delete their children first.
    virtual void Unregister();

    // The definition of the definition ID, cached once found.
    const CGameObjectDef* GetDef() const;
    template <typename T> const T* GetDef() const { return dynamic_cast<const T*>(GetDef()); }

    // A new record initialised with the info (its result ignored); the caller owns it.
    template <typename T> static T* Create(const TInitInfo& info)
    {
        T* pRecord = new T();
        (void)pRecord->Init(info);
        return pRecord;
    }

    int32_t GetDataID() const { return m_nDataID; }
    int32_t GetDefID() const { return m_nDefID; }
    const std::string& GetRegistryUniverse() const { return m_strRegistryUniverse; }
    bool IsRegistered() const { return m_bRegistered; }
    bool IsReplaceable() const { return m_bReplaceable; }

protected:
    // Shared records of which fresh copies are loaded over older ones replace a registry entry silently.
    void SetReplaceable(bool bReplaceable) { m_bReplaceable = bReplaceable; }

private:
    friend class CGameDataMgr;

    bool m_bReplaceable = false;
    std::string m_strRegistryUniverse;
    bool m_bRegistered = false;
    int32_t m_nDataID = -1;
    int32_t m_nDefID = -1;
    mutable const CGameObjectDef* m_pDef = nullptr;
};
