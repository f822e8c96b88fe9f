#pragma once

#include <cstdint>

class CBulletinMgr;
class CKeloNotificationsMgr;
class CLeagueData;

// The bulletin's league notes: the start of the league, the warnings before the player's match of the day, and
// the end of each league day and of the league. Checked once a second; each note is armed while its moment is
// still ahead and given once when it comes.
class CLeagueNotes
{
public:
    static constexpr int kMatchNotes[] = {5, 6, 7};
    static constexpr int32_t kMatchWarnings[] = {1800, 600, 300};
    static constexpr int kDayEndNote = 8;
    static constexpr int kReadyNote = 9;
    static constexpr int kFinishedNote = 10;

    // Clears every flag.
    void Reset();
    // The checks against the league record at the server time; a player without a row gets no match warning.
    void Check(CBulletinMgr& bulletin, const CLeagueData& league, int32_t nNow);

    // The device notifications of the league while the application is away: its start, the warnings before the
    // player's match of the day, the end of the day and of the league.
    static void Schedule(CKeloNotificationsMgr& notifications, const CLeagueData& league, int32_t nNow);

private:
    void CheckReady(CBulletinMgr& bulletin, const CLeagueData& league, int32_t nNow);
    void CheckMatch(CBulletinMgr& bulletin, const CLeagueData& league, int32_t nNow);
    void CheckDayEnd(CBulletinMgr& bulletin, const CLeagueData& league, int32_t nNow);

    bool m_bReady = false;
    bool m_warnings[3] = {false, false, false};
    bool m_bDayEnd = false;
    int32_t m_nDayEnd = 0;
};
