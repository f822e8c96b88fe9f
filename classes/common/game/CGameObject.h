#pragma once

#include "KeloFramework/classes/core/IKeloTickable.h"
#include "KeloFramework/classes/core/IKeloUpdatable.h"

class CGameObjectData;
class CGameObjectDef;
class CKeloTimeMgr;

// Base of the live objects and the logic managers: stands over a record and, where it has one, a definition,
// neither owned, and is ticked once a second and updated every frame by the game's time manager while it asks
// to be. Made by allocating, constructing and calling Init; the creator deletes it.
class CGameObject : public IKeloTickable, public IKeloUpdatable
{
public:
    struct TInitInfoBase
    {
        TInitInfoBase() = default;
        TInitInfoBase(const CGameObjectDef* pDef, CGameObjectData* pData) : def(pDef), data(pData) {}
        virtual ~TInitInfoBase() = default;

        const CGameObjectDef* def = nullptr;
        CGameObjectData* data = nullptr;
    };

    CGameObject() = default;
    ~CGameObject() override;
    CGameObject(const CGameObject&) = delete;
    CGameObject& operator=(const CGameObject&) = delete;

    void Tick() override {}
    // Releases first, so a second Init starts from a clean object.
    virtual bool Init(const TInitInfoBase& info);
    // Leaves the time manager and forgets the record; nothing when not initialised.
    virtual void Release();
    void Update(float fDt) override { (void)fDt; }

    void SetTickEnabled(bool bOn);
    void SetUpdateEnabled(bool bOn);

    bool IsInitialised() const { return m_bInitialised; }
    bool IsTickRegistered() const { return m_bTickRegistered; }
    bool IsUpdateRegistered() const { return m_bUpdateRegistered; }
    const CGameObjectDef* GetDef() const { return m_pDef; }
    CGameObjectData* GetData() const { return m_pData; }

private:
    CKeloTimeMgr* TimeMgrFor(bool bOn);

    bool m_bInitialised = false;
    bool m_bTickRegistered = false;
    bool m_bUpdateRegistered = false;
    const CGameObjectDef* m_pDef = nullptr;
    CGameObjectData* m_pData = nullptr;
    CKeloTimeMgr* m_pTimeMgr = nullptr;
};
