/*
 * Makes a pending match the current one, using the match data that CGameCmdFinishMatch finds.
 */
#include "classes/common/control/commands/GameCmdStartMatch.h"

#include "classes/common/control/commands/GameCmdFinishMatch.h"
#include "classes/common/data/CMatchMgrData.h"

bool CGameCmdStartMatch::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    m_key = dynamic_cast<const TInitInfo&>(info).key;
    return IsInitialised();
}

void CGameCmdStartMatch::Execute()
{
    CMatchMgrData* pMatches = CGameCmdFinishMatch::FindMatchMgrData();
    // A key without a pending match fails the command before the current match is touched, so the
    // previous one stays set.
    if (pMatches == nullptr || pMatches->GetPendingMatch(m_key) == nullptr)
        return SetStatus(kFailed, -1);
    pMatches->SetCurrentMatch(m_key);
    SetStatus(kExecuted, -1);
}
