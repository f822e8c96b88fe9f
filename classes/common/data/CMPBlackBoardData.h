#pragma once

#include "classes/common/data/CGameObjectData.h"

#include <string>

// A player's multiplayer blackboard, the "mpBlackBoard" entity that the duel matchmaking searches: duel quality,
// shield, duels received since the daily reset, and expiry. Other players write it too (versioned writes).
// Setters mark it dirty for the next server save.
class CMPBlackBoardData : public CGameObjectData
{
public:
    // Milliseconds a blackboard lives unless the game settings say otherwise (14 days).
    static constexpr double kDefaultExpiration = 1209600000.0;

    CMPBlackBoardData() { SetReplaceable(true); }
    ~CMPBlackBoardData() override = default;

    const char* GetStorageKey() const override { return "MP_BLACKBOARD"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    // Stores the entity version of a successful save; not a change of the record.
    void SetVersion(int nVersion) override { m_nVersion = nVersion; }
    // Fills the owner from the logged-in user and the main record, draws the random index and, from the duel
    // level on, takes the quality of the selected team.
    bool Init(const TInitInfo& info) override;

    int GetVersion() const { return m_nVersion; }
    const std::string& GetEntityID() const { return m_strID; }
    const std::string& GetUserId() const { return m_strUserId; }
    // The owner's game world (universe).
    const std::string& GetGameWorld() const { return m_strGameWorld; }
    int32_t GetQuality() const { return m_nQuality; }
    int32_t GetDayReports() const { return m_nDayReports; }
    int32_t GetActiveShield() const { return m_nActiveShield; }
    int32_t GetRandomIndex() const { return m_nRandomIndex; }
    double GetExpireAt() const { return m_fExpireAt; }

    void SetQuality(int32_t nQuality);
    void SetActiveShield(int32_t nUntil);
    // A new day: no reports, a new random index and a new expiry.
    void ResetDay();
    void SetUniverse(const std::string& strGameWorld);
    // Every user may write the player's own blackboard: its entity ID, user and world are made the player's again,
    // each one that differed logged and the record marked for the next save.
    void ClaimForOwner();
    // A duel against the owner; the duel start saves the rival's record itself, so no dirty mark.
    void AddDayReport() { ++m_nDayReports; }

    bool IsDirty() const { return m_bDirty; }
    void ClearDirty() { m_bDirty = false; }
    void MarkDirty() { m_bDirty = true; }

private:
    static int32_t DrawRandomIndex();
    static double ComputeExpireAt();

    int m_nVersion = 0;
    std::string m_strID;
    std::string m_strUserId;
    std::string m_strGameWorld;
    int32_t m_nQuality = 0;
    int32_t m_nDayReports = 0;
    int32_t m_nActiveShield = 0;
    int32_t m_nRandomIndex = 0;
    double m_fExpireAt = 0.0;
    bool m_bDirty = false;
};
