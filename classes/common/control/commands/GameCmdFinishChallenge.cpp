/*
 * Records the outcome of a challenge match in the challenge, the player's statistics and the
 * challenge manager, in that spirit of one run per match. Execute looks both records up again, and
 * if the challenge or the player is missing it ends as executed with nothing stored.
 */
#include "classes/common/control/commands/GameCmdFinishChallenge.h"

#include "classes/common/SGameMetricEvent.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/championship/CChallengeData.h"

bool CGameCmdFinishChallenge::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_info = dynamic_cast<const SGCFCInitInfo&>(info);
    return IsInitialised();
}

int CGameCmdFinishChallenge::CanExecute()
{
    return CommandRecords::Own<CChallengeData>(m_info.challengeDataID) ? kCanExecute : kCannotExecute;
}

void CGameCmdFinishChallenge::Execute()
{
    CChallengeData* pChallenge = CommandRecords::Own<CChallengeData>(m_info.challengeDataID);
    CGamePlayerData* pPlayer = CommandRecords::Player();
    if (!pChallenge || !pPlayer)
        return SetStatus(kExecuted, -1);
    const CChallengeDef* pDef = pChallenge->GetChallengeDef();
    // Best stars and the played flag are read before SetResult, while they still describe the
    // earlier matches.
    if (m_info.completed && pChallenge->GetBestStars() == 0)
        SGameMetricEvent("First Time SP Challenge Completed", "Challenge", pDef ? pDef->GetOrderId() : "").Send();
    // Only a first play counts: not completed, it adds 1 to cpdm and none to cwdm, and a later win
    // adds to neither.
    if (!pChallenge->IsPlayed())
    {
        ++pPlayer->GetStats().cpdm;
        if (m_info.completed)
            ++pPlayer->GetStats().cwdm;
    }
    pChallenge->SetResult(m_info.completed, m_info.stars);
    // Told last, so the manager finds the new result in the record.
    if (CChampionshipMgrData* pChampionships = CommandRecords::ChampionshipMgr())
        pChampionships->GetChallengeMgrData().OnChallengeFinished(pChallenge);
    SetStatus(kExecuted, -1);
}
