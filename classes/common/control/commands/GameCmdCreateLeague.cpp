/*
 * Sets up a new league in the player's existing league record and creates it on the back end, then
 * enters the player once the reply brings an id. Execute prepares and sends the record, and
 * OnCreated finishes the work. Entering the league and reporting it wait for the reply, so a
 * failed creation does neither.
 */
#include "classes/common/control/commands/GameCmdCreateLeague.h"

#include "BrevCore/SEntityAcl.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "classes/common/IGameMetrics.h"
#include "classes/common/SGameMetricDataLeagueJoined.h"
#include "classes/common/SGameMetricEvent.h"
#include "classes/common/control/commands/LeagueCommandSupport.h"

int CGameCmdCreateLeague::CanExecute()
{
    const CGamePlayerData* pPlayer = LeagueLookup::Player();
    // An empty league id means that the player is in no league; one who is in a league already
    // cannot open another.
    return pPlayer != nullptr && pPlayer->GetLeagueID().empty() ? kCanExecute : kCannotExecute;
}

void CGameCmdCreateLeague::Execute()
{
    SetStatus(kExecuted, -1);
    SetStatus(kWaiting, -1);
    CLeagueData* pLeague = LeagueLookup::League();
    const CGamePlayerData* pPlayer = LeagueLookup::Player();
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    if (pLeague == nullptr || pPlayer == nullptr || pStorage == nullptr)
        return SetStatus(kFailed, -1);
    CLeagueData::TLeagueDataInitInfo info;
    // The league definition is taken from the player's record, so the new league matches the
    // player's own division.
    info.defID = pPlayer->GetLeagueDefID();
    info.transient = true;
    info.universe = LeagueLookup::Universe();
    if (!pLeague->Init(info))
        return SetStatus(kFailed, -1);
    // Comes after a successful Init and uses the server's time, so the league does not depend on
    // the device's clock.
    pLeague->InitNewLeague(IGameServerInfo::Get().GetServerTime());
    LeagueLookup::ReinitLeagueObject();
    SEntityAcl acl;
    acl.rw = {"ALL"};
    acl.admin = {LeagueLookup::LoggedUser()};
    WaitFor(pStorage->CreateEntity("LEAGUE", pLeague, &acl),
            [this](CKeloLatentResult* pCreated) { OnCreated(pCreated); });
}

void CGameCmdCreateLeague::OnCreated(CKeloLatentResult* pCreated)
{
    const auto* pReply = static_cast<TKeloLatentResult<std::string>*>(pCreated);
    CLeagueData* pLeague = LeagueLookup::League();
    CGamePlayerData* pPlayer = LeagueLookup::Player();
    // The league and the player are looked up and tested again, as either may have gone during the
    // wait.
    if (pReply == nullptr || pReply->GetState() != CKeloLatentObject::STATE_DONE || pReply->GetResult() == nullptr ||
        pLeague == nullptr || pPlayer == nullptr)
        return SetStatus(kFailed, -1);
    // Set first, so that EnterLeague is given a league that already has its back-end id.
    pLeague->SetId(*pReply->GetResult());
    LeagueLookup::EnterLeague(*pPlayer, *pLeague);
    LeagueLookup::SetLeaguePlayed(*pPlayer, pLeague->GetStart());
    IGameMetrics::Get().TrackMetric(SGameMetricDataLeagueJoined(true, ""));
    SGameMetricEvent event("League Joined");
    event.AddStadiumLevelParam();
    event.AddSessionsPlayedParam();
    event.AddAccountParam();
    event.Send();
    SetStatus(kExecuted, -1);
}
