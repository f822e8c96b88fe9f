#pragma once

#include "classes/common/data/CGameObjectData.h"
#include "classes/common/data/TTeamProfile.h"

#include <map>
#include <string>

class CTeamData;

// What a duel played against a user's published team tells that user: who played it, how it ended and what the
// defender gains or loses. Built by the playing side, stored on the back end as a "duelReport" entity and kept by
// the defender as a transient record.
class CDuelReportData : public CGameObjectData
{
public:
    struct TPlayerInfo
    {
        int qDef = 0;
        int qMid = 0;
        int qAtk = 0;
        std::string formation;
        std::string strategy;
        int strategyType = -1;

        void Save(CDataSnapshot::CObjectItemHandler& handler) const;
        void Load(const CDataSnapshot::CObjectItemHandler& handler);
        // The team's three line values with its formation and strategy names; empty names without a team.
        static TPlayerInfo Of(const CTeamData* pTeam, bool bIgnoreTeamModifiers, bool bIncludeBench);
    };
    struct TDRDInitInfo : public CGameObjectData::TInitInfo
    {
        TPlayerInfo visitorPlayer;
        int localResult = -1;
        int visitorResult = -1;
        int duelTS = -1;
        std::string visitorID;
    };

    CDuelReportData() = default;
    ~CDuelReportData() override;

    const char* GetStorageKey() const override { return "DuelReportData"; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    // The playing side: the player's own profile and selected team as the local side, the rest from the info.
    bool Init(const TInitInfo& info) override;

    // Reports come from other players' clients: each text is kept within this many bytes.
    static constexpr size_t kMaxTextBytes = 64;

    // Reads a report another client wrote (a reply, or the device's cache of them) into "TRANSIENT": false, with a
    // log line and nothing read, when a side or the club profile is missing or no object, or the rewards are not
    // pairs of numbers; otherwise the rest reads as other players' records do (a mistyped field takes its default)
    // and every text is cut to kMaxTextBytes, the attacker's nick and club name to what a player can choose.
    bool LoadReceived(CDataSnapshot::CObjectItemHandler& handler);

    void SetReward(int nItem, int nAmount) { rewards[nItem] = nAmount; }
    // Seconds since 1970 when the report ends its life.
    int GetExpireTime() const;
    // Keeps only the coins and prestige within what a duel can give (the rest dropped, logged); false when the
    // report may not count: another recipient, or a time too far ahead of the server clock.
    bool CheckReceived(const std::string& strUserID, int32_t nServerTime);

    static int MaxLifeTime();
    // Most coins a report can carry: the highest league match value times the largest stadium.
    static int MaxCoins();
    // Most prestige a duel can put at stake, revenge bonus included.
    static int MaxPrestige();

    bool collected = false;
    // Collected on the device and not yet on the back end: kept in the device's cache only, never sent.
    bool collectedUntold = false;
    bool revenged = false;
    double expireAt = 0.0;
    int duelTS = -1;
    int localResult = -1;
    int visitorResult = -1;
    std::string id;
    std::string localID;
    std::string localDataID;
    std::string localNick;
    TPlayerInfo localPlayer;
    TTeamProfile localProfile;
    std::string visitorID;
    TPlayerInfo visitorPlayer;
    std::map<int, int> rewards;
};
