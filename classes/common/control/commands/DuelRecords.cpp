/*
 * Measures the selected team and charges the player's own record for prestige changes, in prestige
 * and in members. Each function returns 0 when the record it works on is absent.
 */
#include "classes/common/control/commands/DuelRecords.h"

#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CTeamData.h"

#include <algorithm>
#include <cmath>

int DuelRecords::TeamQualityWithoutBench()
{
    const CTeamData* pTeam = CommandRecords::SelectedTeam();
    if (pTeam == nullptr)
        return 0;
    const CTeamData::TLines lines = pTeam->ComputeStrength(true, false);
    return lines[0] + lines[1] + lines[2];
}

int DuelRecords::PayPrestige(int32_t nAmount)
{
    CGamePlayerData* pPlayer = CommandRecords::Player();
    if (pPlayer == nullptr)
        return 0;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPlayerDef* pDef = pContent ? pContent->GetPlayerDef() : nullptr;
    const int32_t nPerSupporter = pDef ? pDef->GetPrestigePerSupporter() : 0;
    // Summed in 64 bits so that a large amount cannot overflow, and read before AddPrestige
    // changes the balance.
    const int64_t nAfter = static_cast<int64_t>(pPlayer->GetPrestige()) + nAmount;
    float fDeficit = 0.0f;
    // With 30 prestige, an amount of -100 and 20 points per supporter, nAfter is -70 and the
    // deficit -3.5, so 4 members leave, or 3 if there are only 3.
    if (nAfter < 0 && nPerSupporter > 0)
        fDeficit = static_cast<float>(nAfter) / static_cast<float>(nPerSupporter);
    pPlayer->AddPrestige(nAmount);
    const int32_t nMembers = pPlayer->GetMembers();
    if (nMembers <= 0)
        return 0;
    const double fLost = std::ceil(-static_cast<double>(fDeficit));
    const int32_t nLost = static_cast<int32_t>(std::min(fLost, static_cast<double>(nMembers)));
    pPlayer->AddMembers(-nLost);
    return nLost;
}

int DuelRecords::UpdateAnger(int32_t nAmount, int32_t nQuality)
{
    CGamePlayerData* pPlayer = CommandRecords::Player();
    if (pPlayer == nullptr)
        return 0;
    // Worked out before the update, from the record as it stood until then; a negative answer
    // counts as 0.
    const int32_t nLost = std::max(pPlayer->GetMembersLostFor(nAmount, nQuality), 0);
    pPlayer->UpdateMembersAnger(nAmount, nQuality);
    return nLost;
}
