/*
 * Init prices the power-up from its shop pack, CanExecute checks the definition and the payment,
 * and Execute applies the effect before it charges. The category decides where the effect goes:
 * team power-ups change the selected team, the others the player. Execute uses the definition and
 * the player without testing them, so it relies on CanExecute.
 */
#include "classes/common/control/commands/GameCmdUsePowerup.h"

#include "classes/common/SGameMetricEvent.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CTeamData.h"

namespace
{
constexpr int32_t kTeamPowerupCategory = CItemDef::kCategoryTeamPowerups;
} // namespace

bool CGameCmdUsePowerup::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    m_info = dynamic_cast<const TInitInfo&>(info);
    const CShopPackDef* pPack = CGameContentMgr::GetInstance()
                                    ? CGameContentMgr::GetInstance()->FindShopPackByObjectId(m_info.powerupId)
                                    : nullptr;
    // A power-up at -1 can be paid from the locker alone, while a pack price of 0 remains a valid
    // price.
    m_nPrice = pPack ? static_cast<int32_t>(pPack->GetPrice()) : -1;
    return IsInitialised();
}

int CGameCmdUsePowerup::CanExecute()
{
    const CGamePlayerData* pPlayer = CommandRecords::Player();
    if (pPlayer == nullptr || CGameContentMgr::FindDef<CPowerupDef>(m_info.powerupId) == nullptr)
        return kCannotExecute;
    if (!m_info.usePremium)
        return pPlayer->HasLockerItems(m_info.powerupId, 1) ? kCanExecute : kCannotExecute;
    // The -1 must be refused here, as Execute would negate it and add 1 premium.
    return m_nPrice >= 0 && pPlayer->GetPremium() >= m_nPrice ? kCanExecute : kCannotExecute;
}

void CGameCmdUsePowerup::Execute()
{
    const CPowerupDef* pPowerup = CGameContentMgr::FindDef<CPowerupDef>(m_info.powerupId);
    CGamePlayerData* pPlayer = CommandRecords::Player();
    if (pPowerup->GetCategory() == kTeamPowerupCategory)
    {
        CTeamData* pTeam = pPlayer->GetSelectedTeam();
        if (pTeam != nullptr)
            pTeam->AddModifier(*pPowerup);
        // The shared team is set after the modifier is added, so it is handed the team with the
        // new effect.
        if (CSharedTeamData* pShared = CGameDataMgr::GetInstance()->GetSharedTeam(); pShared && pTeam)
            pShared->SetTeam(pTeam);
    }
    else
    {
        pPlayer->ActivatePowerup(*pPowerup);
    }
    if (!m_info.usePremium)
    {
        pPlayer->SpendResource(m_info.powerupId, 1);
    }
    else
    {
        // Locker units send no metric event. At a price of 25, the player's premium changes by
        // -25.
        SGameMetricEvent(GameMetricNames::kUsePowerup, GetMetricText(pPowerup->GetName()), std::to_string(m_nPrice))
            .Send();
        pPlayer->AddPremium(-m_nPrice);
    }
    SetStatus(kExecuted, -1);
}
