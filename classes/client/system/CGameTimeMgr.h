#pragma once

#include "KeloFramework/classes/core/CKeloTimeMgr.h"
#include "KeloFramework/classes/core/IStorableObject.h"

// The game's time manager: the framework's tick and update dispatcher, storable so that its one value of its own,
// "timeForward", travels with the saved game.
class CGameTimeMgr : public CKeloTimeMgr, public IStorableObject
{
public:
    CGameTimeMgr() = default;
    ~CGameTimeMgr() override;

    // The game service's time manager, or null.
    static CGameTimeMgr* GetInstance();

    // Resets time forward when the base starts.
    bool Init(const SInitInfo& info) override;
    void Release() override;
    virtual bool Save(CDataSnapshot::CObjectItemHandler& handler) const;
    virtual bool Load(CDataSnapshot::CObjectItemHandler& handler);

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override { return Save(handler); }
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override { return Load(handler); }
    using IStorableObject::LoadFromSnapshot;

    float GetTimeForward() const { return m_fTimeForward; }
    void SetTimeForward(float fSeconds) { m_fTimeForward = fSeconds; }

private:
    float m_fTimeForward = 0.0f;
};
