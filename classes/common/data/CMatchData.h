#pragma once

#include "classes/common/data/CGameObjectData.h"
#include "classes/common/data/TMatchResult.h"

#include <compare>
#include <string>

class CTeamData;

// One match of the player's: who plays (the local and the visitor team records, not owned), its identity among
// the player's matches, how far it got (-1 unregistered, 0 prepared, 1 started, 2 finished) and its result.
class CMatchData : public CGameObjectData
{
public:
    // Local team's "userID", match number, visitor team's "userID", compared in that order.
    struct TMatchUID
    {
        int32_t localUserID = -1;
        int32_t matchNumber = -1;
        int32_t visitorUserID = -1;

        auto operator<=>(const TMatchUID&) const = default;
        // "local:number:visitor", each in decimal.
        std::string ToString() const;
        // Reads the stored form; a missing part reads -1 with a log line.
        static TMatchUID Parse(const std::string& strText);
    };

    struct TMatchInitInfo : public CGameObjectData::TInitInfo
    {
        int32_t matchNumber = -1;
        CTeamData* localTeam = nullptr;
        CTeamData* visitorTeam = nullptr;
    };

    CMatchData() = default;
    ~CMatchData() override;

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    // Expects a TMatchInitInfo; the match starts prepared.
    bool Init(const TInitInfo& info) override;
    void Unregister() override;

    virtual void SetStarted();
    // Keeps the result; the player's own local team takes the energy its cards lost and the experience they won.
    virtual void SetResult(const TMatchResult& result);

    const TMatchUID& GetUID() const { return m_uid; }
    int32_t GetState() const { return m_nState; }
    const TMatchResult& GetResult() const { return m_result; }
    CTeamData* GetLocalTeam() const { return m_pLocalTeam; }
    CTeamData* GetVisitorTeam() const { return m_pVisitorTeam; }

private:
    TMatchUID m_uid;
    int32_t m_nState = -1;
    TMatchResult m_result;
    CTeamData* m_pLocalTeam = nullptr;
    CTeamData* m_pVisitorTeam = nullptr;
};
