/*
 * Takes the player's league through one pass with up to two writes: a grant of rights where it is
 * due, then a simulation whose outcome is saved only if it reports a change. Control moves by
 * callbacks from Execute to CheckPass, Simulate and OnSimulated. CheckPass and Simulate look the
 * league up again instead of carrying a pointer across the waits.
 */
#include "classes/common/control/commands/GameCmdCheckSimulateLeague.h"

#include "BrevCore/SEntityAcl.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "classes/common/control/commands/LeagueCommandSupport.h"

void CGameCmdCheckSimulateLeague::Execute()
{
    SetStatus(kExecuted, -1);
    CLeagueData* pLeague = LeagueLookup::League();
    RunShared("LEAGUE", pLeague, pLeague ? pLeague->GetId() : std::string(), [this]() { CheckPass(); });
}

void CGameCmdCheckSimulateLeague::CheckPass()
{
    CLeagueData* pLeague = LeagueLookup::League();
    // The grant needs the logged user to be the creator, the permissions flag still unset and
    // state 1; otherwise the pass goes straight to the simulation.
    if (pLeague->GetCreator() != LeagueLookup::LoggedUser() || pLeague->GetPermissions() || pLeague->GetState() != 1)
        return Simulate();
    SEntityAcl acl;
    // The smaller number bounds the index: a count of 10 with 8 records held visits 0 to 7.
    const int n = std::min<int>(pLeague->GetNumPlayers(), static_cast<int>(pLeague->GetPlayers().size()));
    for (int i = 0; i < n; ++i)
        if (!pLeague->GetPlayers()[i].IsBot())
            acl.admin.push_back(pLeague->GetPlayers()[i].pId);
    // Set before the league is handed to the write, so the record passed along already carries the
    // flag and a later pass over it skips the grant.
    pLeague->SetPermissions(true);
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    const std::string strVersion = std::to_string(pLeague->GetVersion());
    Write(pStorage
              ? pStorage->SetEntityPermissions("LEAGUE", pLeague->GetId().c_str(), pLeague, &acl, strVersion.c_str())
              : nullptr,
          [this]() { Simulate(); });
}

void CGameCmdCheckSimulateLeague::Simulate()
{
    CLeagueData* pLeague = LeagueLookup::League();
    WaitFor(&pLeague->Refresh(), [this](CKeloLatentResult* pRefresh) { OnSimulated(pRefresh); });
}

void CGameCmdCheckSimulateLeague::OnSimulated(CKeloLatentResult* pRefresh)
{
    if (pRefresh == nullptr || pRefresh->GetState() != CKeloLatentObject::STATE_DONE)
        return Fail("the simulation failed");
    const bool* pChanged = static_cast<TKeloLatentResult<bool>*>(pRefresh)->GetResult();
    // A missing result counts as no change, and the command ends as executed without a write.
    if (pChanged == nullptr || !*pChanged)
        return SetStatus(kExecuted, -1);
    Write(SaveRecord(), [this]() { SetStatus(kExecuted, -1); });
}
