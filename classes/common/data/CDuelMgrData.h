#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/common/data/CDuelData.h"
#include "classes/common/data/CGameObjectData.h"

#include <deque>
#include <map>
#include <string>

class CDuelReportData;

// The player's duel book ("duelMgr" of the championship manager record): the current duel, the pending duels
// (one per rival), the daily counters and the reports of duels played against the player. It owns every duel and
// report it holds; the reports are cached on the device, never in the main data.
class CDuelMgrData : public CGameObjectData
{
public:
    // The reports the screens can show: only the newest are kept, the oldest dropped (logged).
    static constexpr size_t kMaxReports = 20;

    CDuelMgrData() = default;
    ~CDuelMgrData() override;

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    bool Init(const TInitInfo& info) override;
    void Unregister() override;

    // The pending duel against the rival, set up again in place when there is one, else a new one.
    CDuelData* AddPendingDuel(const CDuelData::TDDInitInfo& info);
    // Makes the pending duel with the data ID current; false (nothing changed) when there is none.
    bool StartDuel(int nDataID);
    // Marks the current duel finished; nothing without one.
    void FinishDuel();
    // Deletes the current and every pending duel, telling each first.
    void ClearDuels();
    void ResetDailyCounters();

    int GetTimesPlayedAgainst(const std::string& strUserID) const;
    CDuelData* GetPendingDuel(const std::string& strUserID) const;
    CDuelData* GetCurrentDuel() const { return m_pCurrentDuel; }
    int GetDuelsPlayed() const { return m_nDuelsPlayed; }
    const std::map<std::string, CDuelData*>& GetPendingDuels() const { return m_pendingDuels; }
    // The uncollected reports, newest first.
    std::deque<CDuelReportData*> GetPendingReports() const;
    // The reports collected on the device that the back end has not been told of yet.
    std::deque<CDuelReportData*> GetUntoldReports() const;
    // The oldest report of the user as the player of the duel, or null.
    CDuelReportData* FindReportByUser(const std::string& strUserID) const;
    // Takes the report and puts it first; the oldest beyond kMaxReports is dropped.
    void AddReport(CDuelReportData* pReport);
    const std::deque<CDuelReportData*>& GetReports() const { return m_duelReports; }

    // Device cache of the reports ("duelReports"); loading drops the reports whose life has ended, those the
    // player may not count, malformed ones and those beyond kMaxReports. The cache keeps which reports the back end
    // has not been told are collected.
    void SaveReportsLocally() const;
    void LoadReportsLocally();

    static TEvent<CDuelData*> OnDuelChanged;
    static TEvent<CDuelData*> OnDuelRemoved;
    static TEvent<CDuelData*> OnDuelStarted;
    static TEvent<CDuelData*> OnDuelFinished;
    // Lets every listener of the four duel events go (the book's release does).
    static void DisconnectAll();

private:
    void DeleteDuels();
    void DeleteReports();
    CDuelData* NewDuel();
    static void LogDropped(const CDuelReportData& report);

    std::deque<CDuelReportData*> m_duelReports;
    std::map<std::string, CDuelData*> m_pendingDuels;
    std::map<std::string, int> m_duelUsersPlayed;
    int m_nDuelsPlayed = 0;
    CDuelData* m_pCurrentDuel = nullptr;
};
