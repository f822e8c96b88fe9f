#pragma once

#include "classes/common/data/CGameObjectData.h"

#include <set>

// The player's tutorial state ("tutoMgr" of the city record): the tutorial actions done and those whose items
// were given since the record was made or loaded (a load counts given actions as done).
class CTutorialMgrData : public CGameObjectData
{
public:
    CTutorialMgrData() = default;
    ~CTutorialMgrData() override { CTutorialMgrData::Unregister(); }

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;

    // An action without a definition counts as done, so nothing starts it.
    bool IsActionDone(int nActionId) const;
    void SetActionDone(int nActionId) { m_done.insert(nActionId); }
    // Gives the action's items to the player and records the action as given.
    void GiveActionItems(int nActionId);

    const std::set<int>& GetDone() const { return m_done; }
    const std::set<int>& GetGiven() const { return m_given; }

private:
    std::set<int> m_done;
    std::set<int> m_given;
};
