#pragma once

#include "classes/common/data/CGameObjectData.h"

#include <string>
#include <vector>

class CCardData;
class CTeamData;

// The published snapshot of a player's team, the "sharedTeam" entity that other players read for duels and
// rival line-ups. The owner's copy points at the owner's selected team; a copy loaded from the server owns the
// team and card records it builds. Copies of the same team are loaded over older ones (the record is replaceable).
class CSharedTeamData : public CGameObjectData
{
public:
    CSharedTeamData() { SetReplaceable(true); }
    ~CSharedTeamData() override;

    const char* GetStorageKey() const override { return "SHARED_TEAM"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    // Borrows the player's selected team.
    bool Init(const TInitInfo& info) override;
    // Frees the cards and the team that a load made, and forgets a borrowed team.
    void Unregister() override;

    // Publishes the team (borrowed): marks the record dirty and, from the duel level on, sets the blackboard's
    // quality to the team's strength.
    void SetTeam(CTeamData* pTeam);
    CTeamData* GetTeam() const { return m_pTeam; }
    const std::vector<CCardData*>& GetCards() const { return m_cards; }
    // The "mainDataID" of the owner.
    const std::string& GetOwnerID() const { return m_strOwnerID; }

    bool IsDirty() const { return m_bDirty; }
    void ClearDirty() { m_bDirty = false; }

private:
    void ReleaseTeam();

    bool m_bDirty = false;
    std::string m_strOwnerID;
    CTeamData* m_pTeam = nullptr;
    // Set when the team was made by a load and belongs to this record.
    bool m_bOwnsTeam = false;
    std::vector<CCardData*> m_cards;
};
