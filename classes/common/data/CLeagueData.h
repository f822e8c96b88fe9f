#pragma once

#include "KeloFramework/classes/core/IKeloUpdatable.h"
#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/common/data/CChampionshipData.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/TTeamProfile.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct cJSON;
class CGamePlayerData;
class CTeamData;

// A league shared by its human members: the "LEAGUE" entity's record. It holds the table rows, the results and
// match times of every pair, the schedule, and drives the simulation of the matches that fall due.
class CLeagueData : public CChampionshipData, public IKeloUpdatable
{
public:
    static constexpr int32_t kDaySeconds = 86400;
    static constexpr int32_t kLateMargin = 1800;
    static constexpr int kStrikeLength = 5;
    // The sane bounds of what other members write: a stored league outside them is refused. Every match of a
    // league falls within kMatchSpan of its start (a played-now match a day early at most), so that its times,
    // reckoned with margins and days, stay far from the 32-bit limit.
    static constexpr int32_t kMaxGoals = 999;
    static constexpr int32_t kMaxStrikeCount = 1000000;
    static constexpr int32_t kMatchSpan = 14 * kDaySeconds;
    static constexpr int32_t kLatestStart = INT32_MAX - 2 * kMatchSpan;

    struct TLeagueResult
    {
        int32_t homeGoals = 0;
        int32_t awayGoals = 0;
        bool played = false;
        bool simulated = false;

        // "home,away,played,simulated" in decimal.
        std::string ToString() const;
        // Reads only the parts present; a missing part keeps its default.
        static TLeagueResult Parse(const std::string& strText);
        bool operator==(const TLeagueResult&) const = default;
    };

    struct TLeaguePlayer
    {
        TLeaguePlayer();

        std::vector<TProfileItem> shield;
        TProfileItem shirt;
        std::string pId;
        std::string dId;
        std::string tN;
        std::string pNc;
        int32_t played = 0;
        int32_t won = 0;
        int32_t drawn = 0;
        int32_t lost = 0;
        int32_t goalsFor = 0;
        int32_t goalsAgainst = 0;
        int32_t goalDifference = 0;
        int32_t points = 0;
        int32_t lvl = 0;

        bool IsBot() const { return dId.empty(); }
    };

    struct TLeagueDataInitInfo : public CGameObjectData::TInitInfo
    {
        std::string universe;
    };

    // Plays a match with a human club for the refresh; calls the continuation once with the outcome (ok, home
    // goals, away goals). Registered by the championship manager; without one such matches fail the refresh.
    using TMatchPlayer =
        std::function<void(CLeagueData& league, int nHome, int nAway, std::function<void(bool, int, int)> fnDone)>;

    CLeagueData();
    ~CLeagueData() override;

    const char* GetStorageKey() const override { return "LeagueData"; }
    void SetVersion(int nVersion) override { m_nVersion = nVersion; }
    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    // Refuses (with a log line, keeping what it held) a league that fails CheckSnapshot.
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    bool Init(const TInitInfo& info) override;
    void Unregister() override;
    float GetAttendanceFactor() const override;
    virtual void ProcessNextMatch();
    void Update(float fDt) override;

    // Whether a stored league can be loaded with this definition; strError says why not.
    static bool CheckSnapshot(const cJSON* pJson, const CLeagueDef* pDef, std::string& strError);

    // The back end's filter of the league search: the creator's open or running leagues, or the open leagues of
    // the division in the universe created since the day start by creators within two hours of the offset.
    // User IDs and universes are written as escaped JSON strings.
    static std::string BuildSearchFilter(bool bByCreator, const std::string& strUserId, const std::string& strUniverse,
                                         int32_t nDefID, int32_t nUtcOffset, int32_t nNow);

    // ---- Table, schedule and members ----
    int GetNumPlayers() const;
    int FindPlayerByUserId(const std::string& strUserId) const;
    bool HasPlayer(const std::string& strUserId) const { return FindPlayerByUserId(strUserId) >= 0; }
    static void ApplyResult(TLeaguePlayer& row, const TLeagueResult& result, bool bIsHome);
    std::vector<int> ComputeStandings(const std::vector<TLeaguePlayer>& rows) const;
    int GetPlayerPosition(int nRow) const;
    int GetPositionAtDay(int nRow, int nDay) const;
    TLeaguePlayer GetRowAtPositionAtDay(int nPosition, int nDay) const;
    int GetCurrentDay() const;
    int64_t GetDayEndTime() const;
    int32_t GetSecondsToResults() const;
    // The rival of the row on the day; -1 outside the schedule.
    int GetScheduleEntry(int nRow, int nDay) const;
    // Each row's rival by day in a league of the size (empty rows for a size without a schedule).
    static std::vector<std::vector<int>> ScheduleOf(int nSize);
    int32_t GetMatchTime(int nHome, int nAway) const;
    bool IsTodayMatchPlayed() const;
    void BuildSchedule();
    void ResetTables();
    int ComputeMatchTimeBounds();
    void InitNewLeague(int32_t nCreationTime);
    void AddPlayer(const std::string& strUserId, const std::string& strMainDataId, const std::string& strNick,
                   const TTeamProfile& profile, int32_t nLeaguePoints, const CLeagueDef::TStrikeInfo& strike,
                   int32_t nUtc);
    // False (with a log line, the league left open) when the division has no team definition for bots.
    [[nodiscard]] bool FillWithBots();
    static void BotLevelRange(int nLeagueType, int& nMin, int& nMax);

    // ---- Matches ----
    // Records only into an unplayed entry of two rows taken; false otherwise.
    bool RecordResult(int nHome, int nAway, int32_t nHomeGoals, int32_t nAwayGoals, bool bPlayed, bool bSimulated);
    bool HasDueMatches() const;
    TKeloLatentResult<bool>& Refresh();

    // ---- End ----
    int64_t GetEndTime() const { return int64_t{m_nLastMatchTime} + kLateMargin; }
    bool IsOver() const;
    // Whether Refresh ran since the record was made or loaded.
    bool WasRefreshed() const { return m_bRefreshed; }
    // Whether the prize pair of the place (0 to 2) is one the division's draw for that place can yield: an item of
    // its chances with an amount from 1 up to the draw's amount. False for any other place.
    bool IsDrawnPrize(int nPlace) const;
    void MarkExited(int nRow);
    // The rewards of the local user's final position for the player; nothing without a row. Prizes are given
    // only when the definition's draw for that place can yield them, up to its amount.
    void GiveEndRewards(CGamePlayerData& player) const;

    static TEvent<CLeagueData*> OnLeagueJoined;
    static TEvent<CLeagueData*> OnLeagueFinished;
    static void SetMatchPlayer(TMatchPlayer fnPlayer) { ms_fnMatchPlayer = std::move(fnPlayer); }

    const std::string& GetUniverse() const { return m_strUniverse; }
    const std::string& GetId() const { return m_strId; }
    void SetId(const std::string& strId) { m_strId = strId; }
    const std::string& GetCreator() const { return m_strCreator; }
    int32_t GetVersion() const { return m_nVersion; }
    int32_t GetState() const { return m_nState; }
    int32_t GetTakenRows() const { return m_nNumPlayers; }
    int32_t GetStart() const { return m_nStart; }
    int32_t GetAverage() const { return m_nAverage; }
    int32_t GetDay() const { return m_nDay; }
    int32_t GetFirstMatchTime() const { return m_nFirstMatchTime; }
    int32_t GetLastMatchTime() const { return m_nLastMatchTime; }
    double GetExpireAt() const { return m_fExpireAt; }
    bool GetPermissions() const { return m_bPermissions; }
    void SetPermissions(bool bPermissions) { m_bPermissions = bPermissions; }
    bool IsReady() const { return m_bReady; }
    bool IsBusy() const { return m_bBusy; }
    const std::vector<TLeaguePlayer>& GetPlayers() const { return m_players; }
    const std::vector<int>& GetStandings() const { return m_standings; }
    const std::vector<bool>& GetExited() const { return m_exited; }
    const std::vector<CLeagueDef::TStrikeInfo>& GetStrikes() const { return m_strikes; }
    // An unplayed empty result for a pair outside the table (a missing row or rival reads as -1).
    const TLeagueResult& GetResult(int nHome, int nAway) const;
    void SetMatchTime(int nHome, int nAway, int32_t nTime) { m_hours[nHome][nAway] = nTime; }
    const std::pair<int32_t, int32_t>& GetReward(int k) const { return m_rewards[k]; }
    const std::deque<std::pair<int, int>>& GetPendingMatches() const { return m_pending; }

private:
    void LoadChecked(CDataSnapshot::CObjectItemHandler& handler);
    void LoadRow(const CDataSnapshot::CObjectItemHandler& row, TLeaguePlayer& player) const;
    void RecomputeStatistics();
    void QueueDueMatches();
    void QueueMatch(int nHome, int nAway);
    void SimulateBotMatch(int nHome, int nAway);
    CTeamData* CreateBotTeamData(int nRow, bool bHome);
    void OnMatchPlayed(bool bOk, int nHomeGoals, int nAwayGoals);
    void FinishRefresh(bool bOk);
    void SaveEnergies();
    void RestoreEnergies();
    bool IsRow(int nRow) const { return nRow >= 0 && nRow < m_nNumPlayers; }
    const CLeagueDef* GetLeagueDef() const { return GetDef<CLeagueDef>(); }

    std::string m_strUniverse;
    std::vector<std::vector<TLeagueResult>> m_results;
    std::vector<std::vector<int>> m_schedule;
    std::vector<std::vector<int32_t>> m_hours;
    std::vector<int32_t> m_utcs;
    std::vector<bool> m_exited;
    std::pair<int32_t, int32_t> m_rewards[3] = {};
    std::vector<int> m_standings;
    std::vector<TLeaguePlayer> m_players;
    int32_t m_nFirstMatchTime = -1;
    int32_t m_nLastMatchTime = -1;
    int32_t m_nUtc = 0;
    int32_t m_nNumPlayers = 0;
    int32_t m_nCreation = 0;
    int32_t m_nStart = 0;
    int32_t m_nDay = 0;
    int32_t m_nVersion = 0;
    int32_t m_nAverage = 0;
    bool m_bRefreshed = false;
    bool m_bResultsChanged = false;
    bool m_bBusy = false;
    bool m_bPermissions = false;
    bool m_bReady = false;
    int32_t m_nState = 0;
    std::string m_strCreator;
    std::string m_strId;
    double m_fExpireAt = 0.0;
    std::deque<std::pair<int, int>> m_pending;
    std::vector<CTeamData*> m_temporaryTeams;
    TKeloLatentResult<bool> m_refreshResult;
    std::vector<CLeagueDef::TStrikeInfo> m_strikes;
    bool m_bEnergiesSaved = false;
    std::map<int32_t, float> m_savedEnergies;
    // A step's continuation may outlive the record.
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);

    static TMatchPlayer ms_fnMatchPlayer;
};
