/*
 * Has a completed episode choose its prize card and hands that card out through the result. The
 * episode is looked up by data ID in both CanExecute and Execute.
 */
#include "classes/common/control/commands/GameCmdGiveEpisodePrize.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/championship/CChallengeEpData.h"

bool CGameCmdGiveEpisodePrize::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_nEpisodeDataID = dynamic_cast<const TCmdInitInfo&>(info).episodeDataID;
    return IsInitialised();
}

int CGameCmdGiveEpisodePrize::CanExecute()
{
    const CChallengeEpData* pEpisode = CommandRecords::Own<CChallengeEpData>(m_nEpisodeDataID);
    // A prize card ID of -1 means none was chosen yet.
    return pEpisode && pEpisode->GetPrizeCardID() == -1 && pEpisode->IsCompleted() ? kCanExecute : kCannotExecute;
}

void CGameCmdGiveEpisodePrize::Execute()
{
    CChallengeEpData* pEpisode = CommandRecords::Own<CChallengeEpData>(m_nEpisodeDataID);
    m_result.prizeCard = pEpisode ? pEpisode->ChoosePrizeCard() : nullptr;
    SetStatus(kExecuted, -1);
}
