/*
 * Files a pending match between two teams given by record ID. Init copies both IDs, and Execute
 * turns them into team records, adds the match and reports its key.
 */
#include "classes/common/control/commands/GameCmdPrepareMatch.h"

#include "classes/common/control/commands/GameCmdFinishMatch.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMatchMgrData.h"
#include "classes/common/data/CTeamData.h"

bool CGameCmdPrepareMatch::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    const auto& prepareInfo = dynamic_cast<const TInitInfo&>(info);
    m_nVisitorTeamId = prepareInfo.visitorTeamId;
    m_nLocalTeamId = prepareInfo.localTeamId;
    return IsInitialised();
}

void CGameCmdPrepareMatch::Execute()
{
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    CMatchMgrData* pMatches = CGameCmdFinishMatch::FindMatchMgrData();
    if (pData == nullptr || pMatches == nullptr)
        return SetStatus(kFailed, -1);
    CMatchData::TMatchInitInfo info;
    // The lookups use different universes: the local team is read under the logged-in user's ID,
    // the visitor under the transient universe, so the two IDs are not interchangeable.
    info.localTeam = pData->GetObjData<CTeamData>(CGameDataMgr::GetLoggedUserId(), m_nLocalTeamId);
    info.visitorTeam = pData->GetObjData<CTeamData>(CGameDataMgr::kTransientUniverse, m_nVisitorTeamId);
    m_result.key = *pMatches->AddPendingMatch(info);
    SetStatus(kExecuted, -1);
}
