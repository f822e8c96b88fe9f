/*
 * Shows two daily figures, shop income and the player's support fee, and sets a spark on the shop
 * figure while an income modifier is active. The layout's labels land in m_labels through
 * onAssignSGBMemberVariable, and Init writes its texts into that same map by name. Nothing here
 * listens for changes, so the figures are those of the last Init. The spark is borrowed in Init
 * and handed back in Release.
 */
#include "classes/client/view/gui/profile/CProfileInfoSlotProduction.h"

#include "classes/client/view/gui/components/CPowerupSpark.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/SModifierEntry.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CGameWorld.h"

#include <vector>

namespace
{
// What the shops earn a minute, power-up included.
float ShopIncomePerMinute(const CGamePlayerData& player)
{
    float fSum = 0.0f;
    std::vector<CBuilding*> shops;
    const CCity* pCity = CGameWorld::GetCity();
    if (pCity != nullptr)
        (void)pCity->GetBuildingsOfType(CBuildingDef::kShop, &shops);
    for (const CBuilding* pShop : shops)
    {
        const CBuildingData* pData = pShop != nullptr ? pShop->GetBuildingData() : nullptr;
        const CBuildingDef* pDef = pData != nullptr ? pData->GetBuildingDef() : nullptr;
        const int nLevel = pData != nullptr ? pData->GetLevel() : -1;
        // The level is an index from zero into the definition's levels: with three levels, 0 to 2
        // count and 3 is skipped. A shop without data has level -1 and adds nothing.
        if (pDef == nullptr || nLevel < 0 || static_cast<size_t>(nLevel) >= pDef->GetLevelCount())
            continue;
        fSum += static_cast<float>(pDef->GetLevelMoneyPerMinute(nLevel)) + pData->GetIncomeBonus();
    }
    const SModifierEntry* pBoost = player.GetActiveIncomeModifier();
    // The modifier is a percentage of the whole sum, bonuses included, so it must come after the
    // loop: 200 with a value of 50 gives 300.
    if (pBoost != nullptr && pBoost->pModifier != nullptr)
        fSum += fSum * (static_cast<float>(pBoost->pModifier->GetVal()) / 100.0f);
    return fSum;
}
} // namespace

CProfileInfoSlotProduction::~CProfileInfoSlotProduction()
{
    CProfileInfoSlotProduction::Release();
}

bool CProfileInfoSlotProduction::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    // Without player data the slot still counts as initialised; its labels are just not written.
    if (pPlayer == nullptr)
        return true;
    const std::string strPerDay = "/" + ProfileScreens::Localize("##IDS_STATS_LABEL_PROD_TICKETS_DAY##");
    const float fPerMinute = ShopIncomePerMinute(*pPlayer);
    // Minutes become a day before the cast drops the fraction, so 2.5 a minute shows as 3600
    // rather than 2880. No income at all shows a dash.
    ProfileScreens::SetTexts(
        m_labels,
        {{"Produccion", "##IDS_STATS_LABEL_PROD##"},
         {"PTiendas", "##IDS_STATS_LABEL_PROD_SHOPS##"},
         {"PSocios", "##IDS_FC_SOC_MONEY##"},
         {"PTiendasNum", fPerMinute > 0.0f
                             ? GameUtils::FormatNumber(static_cast<int>(fPerMinute * 24.0f * 60.0f), 0) + strPerDay
                             : std::string("-")},
         {"PSociosNum", GameUtils::FormatNumber(pPlayer->GetSupportFee(), 0) + strPerDay}});
    // The null check keeps a repeated Init from taking a second spark while one is held.
    if (pPlayer->GetActiveIncomeModifier() != nullptr && m_pSpark == nullptr)
    {
        m_pSpark = CPowerupSpark::GetOrCreate(CGameViewDirector::Get(), nullptr);
        CPowerupSpark::TPSInfo spark;
        spark.target = GetLabel("PTiendasNum");
        if (m_pSpark != nullptr && !m_pSpark->Init(spark))
        {
            // A spark that failed to initialise goes back at once, and the cleared pointer keeps
            // Release from returning it again.
            CBaseSGBLayer::ReturnUnheld(m_pSpark);
            m_pSpark = nullptr;
        }
    }
    return true;
}

void CProfileInfoSlotProduction::Release()
{
    // Clearing the pointer lets Release run twice, once by a caller and again from the destructor.
    if (m_pSpark != nullptr)
    {
        CBaseSGBLayer::ReturnToPool(m_pSpark);
        m_pSpark = nullptr;
    }
    CBaseSGBSlot::Release();
}

CShadowLabel* CProfileInfoSlotProduction::GetLabel(const std::string& strName) const
{
    return ProfileScreens::FindLabel(m_labels, strName);
}

bool CProfileInfoSlotProduction::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    if (ProfileScreens::BindLabel(m_labels,
                                  {"Produccion", "PTiendas", "PTiendasNum", "PTiendasporcentajeNum", "PSocios",
                                   "PSociosNum", "PSociosporcentajeNum"},
                                  pName, pNode))
        return true;
    return false;
}
