/*
 * Changes one entry of the league's match times through the shared save, which takes one step that
 * alters the record and one that completes the command. The token is paid in the second step, and
 * OnSaveFailed() puts the old time back.
 */
#include "classes/common/control/commands/GameCmdChangeMatchHour.h"

#include "classes/common/control/commands/LeagueCommandSupport.h"

bool CGameCmdChangeMatchHour::Init(const TInitInfoBase& info)
{
    // With another info type the pointer cast gives null and m_info keeps its defaults, whose row
    // and column are both 0 and are rejected in Execute().
    if (CGameCommand::Init(info))
        if (const auto* pInfo = dynamic_cast<const TInitInfo*>(&info))
            m_info = *pInfo;
    return IsInitialised();
}

int CGameCmdChangeMatchHour::CanExecute()
{
    const CGamePlayerData* pPlayer = LeagueLookup::Player();
    return pPlayer != nullptr && pPlayer->GetItemCountById(CGamePlayerData::kMatchTimeTokens) >= 1 ? kCanExecute
                                                                                                   : kCannotExecute;
}

void CGameCmdChangeMatchHour::Execute()
{
    SetStatus(kExecuted, -1);
    CLeagueData* pLeague = LeagueLookup::League();
    SaveShared(
        "LEAGUE", pLeague, pLeague ? pLeague->GetId() : std::string(),
        [this, pLeague]()
        {
            // With 4 taken rows, indexes 0 to 3 are valid, and a row cannot be paired with itself.
            const int n = pLeague->GetTakenRows();
            if (m_info.row < 0 || m_info.row >= n || m_info.column < 0 || m_info.column >= n ||
                m_info.row == m_info.column)
                return false;
            m_pChanged = pLeague;
            // Read before the overwrite, since OnSaveFailed() needs the earlier time.
            m_nPreviousTime = pLeague->GetMatchTime(m_info.row, m_info.column);
            pLeague->SetMatchTime(m_info.row, m_info.column, m_info.time);
            return true;
        },
        [this]()
        {
            if (CGamePlayerData* pPlayer = LeagueLookup::Player())
                pPlayer->ChangeResource(CGamePlayerData::kMatchTimeTokens, -1);
            SetStatus(kExecuted, -1);
        });
}

void CGameCmdChangeMatchHour::OnSaveFailed()
{
    // Only while the changed record is still the player's league.
    if (m_pChanged == nullptr || m_pChanged != LeagueLookup::League())
        return;
    // Clearing the pointer afterwards keeps a second call from restoring again.
    m_pChanged->SetMatchTime(m_info.row, m_info.column, m_nPreviousTime);
    m_pChanged = nullptr;
}
