/*
 * Gives the player's club a definition's looks and a fresh team of that definition. Init keeps
 * only a pointer, so the definition must outlive the command. Execute changes the profile first,
 * then creates the team and hands the same record to the player and, if present, to the shared
 * team.
 */
#include "classes/common/control/commands/GameCmdDebugChangeTeam.h"

#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/CTeamDef.h"

bool CGameCmdDebugChangeTeam::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_pTeamDef = dynamic_cast<const SGCCTInitInfo&>(info).teamDef;
    return IsInitialised();
}

int CGameCmdDebugChangeTeam::CanExecute()
{
    return m_pTeamDef != nullptr && CommandRecords::Player() != nullptr ? kCanExecute : kCannotExecute;
}

void CGameCmdDebugChangeTeam::Execute()
{
    CGamePlayerData* pPlayer = CommandRecords::Player();
    if (pPlayer == nullptr || m_pTeamDef == nullptr)
    {
        SetStatus(kFailed, -1);
        return;
    }
    // The profile is edited as a copy, so the new looks reach the player only through SetProfile.
    TTeamProfile profile = pPlayer->GetProfile();
    CProfileMgr::ApplyClubLooks(profile, m_pTeamDef->GetName(), m_pTeamDef->GetShieldId(), m_pTeamDef->GetShirtId());
    pPlayer->SetProfile(profile);
    CTeamData::TTeamInitInfo teamInfo;
    teamInfo.defID = m_pTeamDef->GetID();
    teamInfo.isLocal = true;
    teamInfo.owner = pPlayer;
    CTeamData* pTeam = CGameObjectData::Create<CTeamData>(teamInfo);
    pPlayer->SetTeam(pTeam);
    if (CSharedTeamData* pShared = CommandRecords::SharedTeam())
        pShared->SetTeam(pTeam);
    SetStatus(kExecuted, -1);
}
