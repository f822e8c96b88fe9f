#pragma once

#include "classes/common/data/CGameObjectData.h"
#include "classes/common/data/TTeamProfile.h"

#include <string>

// A player's public profile, the "sharedProfile" entity: nick, game world, league standing, prestige, members,
// level and club appearance. The player's own is rebuilt from the player's records; other players' copies are
// loaded over older ones (the record is replaceable). Setters mark it dirty for the next server save.
class CSharedProfileData : public CGameObjectData
{
public:
    CSharedProfileData() { SetReplaceable(true); }
    ~CSharedProfileData() override = default;

    const char* GetStorageKey() const override { return "PROFILE_DATA"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    // Fills every field from the logged-in user, the main record and the player record.
    bool Init(const TInitInfo& info) override;

    const std::string& GetEntityID() const { return m_strID; }
    // The game world (universe) of the owner.
    const std::string& GetGameWorld() const { return m_strGameWorld; }
    // The nick as screens show it: another player's is cut to what a player can choose.
    std::string GetNick() const;
    // The nick whole, as the player is addressed by it (a mail to him).
    const std::string& GetWholeNick() const { return m_strNick; }
    const std::string& GetUserID() const { return m_strUserID; }
    int32_t GetLeaguePoints() const { return m_nLeaguePoints; }
    int32_t GetPrestige() const { return m_nPrestige; }
    int32_t GetMembers() const { return m_nMembers; }
    int32_t GetLevel() const { return m_nLevel; }
    int32_t GetLeagueDefID() const { return m_nLeagueDefID; }
    int32_t GetLastLeagueTime() const { return m_nLastLeagueTime; }
    const TTeamProfile& GetTeamProfile() const { return m_profile; }

    void SetNick(const std::string& strNick) { Set(m_strNick, strNick); }
    void SetTeamProfile(const TTeamProfile& profile) { Set(m_profile, profile); }
    void SetLeaguePoints(int32_t nPoints) { Set(m_nLeaguePoints, nPoints); }
    void SetPrestige(int32_t nPrestige) { Set(m_nPrestige, nPrestige); }
    void SetMembers(int32_t nMembers) { Set(m_nMembers, nMembers); }
    void SetLevel(int32_t nLevel) { Set(m_nLevel, nLevel); }
    void SetLeagueDefID(int32_t nDefID) { Set(m_nLeagueDefID, nDefID); }
    void SetLastLeagueTime(int32_t nTime) { Set(m_nLastLeagueTime, nTime); }
    void SetUniverse(const std::string& strGameWorld) { Set(m_strGameWorld, strGameWorld); }

    bool IsDirty() const { return m_bDirty; }
    void ClearDirty() { m_bDirty = false; }

private:
    template <typename Value> void Set(Value& field, const Value& value)
    {
        field = value;
        m_bDirty = true;
    }

    std::string m_strID;
    std::string m_strGameWorld;
    // Kept whole as read; cut only where it is shown.
    std::string m_strNick;
    std::string m_strUserID;
    int32_t m_nLeaguePoints = 0;
    int32_t m_nPrestige = 0;
    int32_t m_nMembers = 0;
    int32_t m_nLevel = 0;
    int32_t m_nLeagueDefID = 0;
    int32_t m_nLastLeagueTime = 0;
    TTeamProfile m_profile;
    bool m_bDirty = false;
};
