/*
 * Records the score of the player's league match of the day through the base class's shared-save
 * loop. Execute hands over a pass that can run again after a reload, so ResultPass looks up the
 * league, the row and the day's entry afresh. OnSaved touches the player's own data only after the
 * write was accepted.
 */
#include "classes/common/control/commands/GameCmdSendResult.h"

#include "classes/common/control/commands/LeagueCommandSupport.h"

#include <cmath>

bool CGameCmdSendResult::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        if (const auto* pInfo = dynamic_cast<const TInitInfo*>(&info))
            m_info = *pInfo;
    return IsInitialised();
}

void CGameCmdSendResult::Execute()
{
    SetStatus(kExecuted, -1);
    CLeagueData* pLeague = LeagueLookup::League();
    RunShared("LEAGUE", pLeague, pLeague ? pLeague->GetId() : std::string(), [this]() { ResultPass(); });
}

void CGameCmdSendResult::ResultPass()
{
    CLeagueData* pLeague = LeagueLookup::League();
    const int r = pLeague->FindPlayerByUserId(LeagueLookup::LoggedUser());
    // The entry must lie below the taken rows: with 8 of them, 7 passes and 8 fails; -1 stands for
    // a player without a row.
    const int q = r >= 0 ? pLeague->GetScheduleEntry(r, pLeague->GetDay()) : -1;
    if (r < 0 || q < 0 || q >= pLeague->GetTakenRows())
        return Fail("the player has no match of the day in the league");
    if (pLeague->GetResult(r, q).played)
        return SetStatus(kExecuted, -1);
    if (!pLeague->RecordResult(r, q, m_info.myGoals, m_info.rivalGoals, m_info.played, m_info.simulated))
        return Fail("the result was refused");
    Write(SaveRecord(), [this]() { OnSaved(); });
}

// With the league on day 4, the player's next league day becomes 5.
void CGameCmdSendResult::OnSaved()
{
    const CLeagueData* pLeague = LeagueLookup::League();
    CGamePlayerData* pPlayer = LeagueLookup::Player();
    // The gate money is the result screen's to give, with the match's other rewards.
    if (pPlayer != nullptr && pLeague != nullptr)
        pPlayer->SetNextLeagueDay(pLeague->GetDay() + 1);
    SetStatus(kExecuted, -1);
}
