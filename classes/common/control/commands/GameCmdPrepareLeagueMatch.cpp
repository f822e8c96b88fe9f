/*
 * Takes the two team pointers from the init info and files a pending, non-transient match for them
 * with the match manager of the championship record, keeping the new key in the result.
 */
#include "classes/common/control/commands/GameCmdPrepareLeagueMatch.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CChampionshipMgrData.h"

bool CGameCmdPrepareLeagueMatch::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        if (const auto* pInfo = dynamic_cast<const TInitInfo*>(&info))
        {
            // Both teams are kept as plain pointers, so they must stay alive until Execute has
            // run.
            m_pHomeTeam = pInfo->homeTeam;
            m_pAwayTeam = pInfo->awayTeam;
        }
    return IsInitialised();
}

void CGameCmdPrepareLeagueMatch::Execute()
{
    SetStatus(kExecuted, -1);
    CChampionshipMgrData* pRecord = CommandRecords::ChampionshipMgr();
    if (pRecord == nullptr)
        return SetStatus(kFailed, -1);
    CMatchData::TMatchInitInfo info;
    info.transient = false;
    info.localTeam = m_pHomeTeam;
    info.visitorTeam = m_pAwayTeam;
    if (const CMatchData::TMatchUID* pKey = pRecord->GetMatchMgrData().AddPendingMatch(info))
        m_result.key = *pKey;
}
