#pragma once

#include "classes/common/data/CGameObjectData.h"

#include <map>
#include <set>

class CHintData;
class CHintDef;

// The player's hint book ("hintsMgr" of the city record): the hint records by hint id and the hints dismissed
// for good.
class CHintsMgrData : public CGameObjectData
{
public:
    CHintsMgrData() = default;
    ~CHintsMgrData() override { CHintsMgrData::Unregister(); }

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    void Unregister() override;

    CHintData* GetHintData(int nHintId) const;
    bool IsHintCompleted(int nHintId) const { return m_setCompleted.count(nHintId) != 0; }
    void CreateHint(const CHintDef& def);
    // Only on a stored record; false without one.
    bool SetHintActive(int nHintId, bool bActive);
    void CompleteHint(int nHintId);

    const std::map<int, CHintData*>& GetHints() const { return m_mapActives; }
    const std::set<int>& GetCompleted() const { return m_setCompleted; }

private:
    std::set<int> m_setCompleted;
    std::map<int, CHintData*> m_mapActives;
};
