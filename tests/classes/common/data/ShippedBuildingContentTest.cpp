#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CTaskDef.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/DefTestSupport.h"
#include "tests/classes/common/data/ShippedContentFixture.h"
#include "tests/support/TestSupport.h"

namespace
{
// What the building screens read of the shipped design files: premium prices, the accelerators' seconds, the
// buildings each power-up concerns, the item subcategories the item lists ask for and the prices of missing items.
class ShippedBuildingContentTest : public DefTest::CShippedContentTest
{
};

// The task kinds the building panel starts with premium currency: constructions, research, shop and fan work.
const std::set<int32_t> kPremiumTaskTypes = {0, 4, 5, 9, 10};
} // namespace

TEST_F(ShippedBuildingContentTest, EveryLevelThePanelStartsHasAPremiumPrice)
{
    int nChecked = 0;
    for (const CTaskDef* pTask : m_content.GetTaskDefs())
    {
        if (kPremiumTaskTypes.count(pTask->GetType()) == 0)
            continue;
        ASSERT_GT(pTask->GetLevelCount(), 0) << pTask->GetID();
        for (int nLevel = 0; nLevel < pTask->GetLevelCount(); ++nLevel, ++nChecked)
            EXPECT_GT(pTask->GetCosts(nLevel).nPremium, 0) << pTask->GetID() << " level " << nLevel;
    }
    EXPECT_GT(nChecked, 0);
    // A new player can pay the stadium's first upgrade at once.
    const CTaskDef* pStadium = m_content.GetDef<CTaskDef>(4000);
    ASSERT_NE(pStadium, nullptr);
    ASSERT_NE(m_content.GetPlayerDef(), nullptr);
    EXPECT_LE(pStadium->GetCosts(1).nPremium, static_cast<int32_t>(m_content.GetPlayerDef()->GetInitPremium()));
}

TEST_F(ShippedBuildingContentTest, AcceleratorsTakeOffTheirOwnSecondsAndConcernNoBuilding)
{
    const struct
    {
        int32_t nPowerup;
        int32_t nSeconds;
        float fPackPrice;
    } accelerators[] = {{300, 300, 1.0f}, {301, 3600, 5.0f}, {302, 28800, 20.0f}};
    std::set<int32_t> modifiers;
    for (const auto& accelerator : accelerators)
    {
        const CPowerupDef* pPowerup = m_content.GetDef<CPowerupDef>(accelerator.nPowerup);
        ASSERT_NE(pPowerup, nullptr) << accelerator.nPowerup;
        const CModifierDef* pModifier = pPowerup->GetModifierDef();
        ASSERT_NE(pModifier, nullptr) << accelerator.nPowerup;
        EXPECT_GT(pModifier->GetID(), 3011);
        EXPECT_EQ(pModifier->GetVal(), accelerator.nSeconds);
        EXPECT_TRUE(pModifier->GetBuildings().empty());
        modifiers.insert(pModifier->GetID());
        const CShopPackDef* pPack = m_content.FindShopPackByObjectId(accelerator.nPowerup);
        ASSERT_NE(pPack, nullptr) << accelerator.nPowerup;
        EXPECT_EQ(pPack->GetCategory(), 3);
        EXPECT_EQ(pPack->GetPrice(), accelerator.fPackPrice);
    }
    EXPECT_EQ(modifiers.size(), 3u);
    // The all-tasks rush stays as it was.
    const CModifierDef* pRush = m_content.GetModifierDef(3000);
    ASSERT_NE(pRush, nullptr);
    EXPECT_EQ(pRush->GetVal(), 25);
}

TEST_F(ShippedBuildingContentTest, PowerUpsConcernTheBuildingsOfTheirAmbit)
{
    std::vector<int32_t> everyBuilding = {0};
    for (int32_t nId = 401; nId <= 412; ++nId)
        everyBuilding.push_back(nId);
    const struct
    {
        int32_t nModifier;
        int32_t nAmbit;
        std::vector<int32_t> buildings;
    } cases[] = {{3005, 3, everyBuilding}, {3006, 4, {402, 407}}, {3007, 5, {403}},
                 {3008, 6, {404}},         {3010, 7, {405}},      {3011, 8, {406}}};
    for (const auto& c : cases)
    {
        const CModifierDef* pModifier = m_content.GetModifierDef(c.nModifier);
        ASSERT_NE(pModifier, nullptr) << c.nModifier;
        EXPECT_EQ(pModifier->GetAmbit(), c.nAmbit) << c.nModifier;
        EXPECT_EQ(pModifier->GetBuildings(), c.buildings) << c.nModifier;
    }
    for (const CModifierDef* pModifier : m_content.GetModifierDefsByAmbits({0}))
        EXPECT_TRUE(pModifier->GetBuildings().empty()) << pModifier->GetID();
    // Every building is offered the builders; the research building meets the scientists too.
    EXPECT_EQ(m_content.GetModifierAmbitsForBuilding(412), std::vector<int>({3}));
    EXPECT_EQ(m_content.GetModifierAmbitsForBuilding(402), std::vector<int>({3, 4}));
}

TEST_F(ShippedBuildingContentTest, ItemSubcategoriesAreThoseTheItemListsAskFor)
{
    const struct
    {
        int32_t nItem;
        int32_t nSubcat;
    } cases[] = {{100, 0}, {101, -1}, {102, 1}, {136, 6}};
    for (const auto& c : cases)
    {
        const CItemDef* pItem = m_content.GetDef<CItemDef>(c.nItem);
        ASSERT_NE(pItem, nullptr) << c.nItem;
        EXPECT_EQ(pItem->GetSubcat(), c.nSubcat) << c.nItem;
    }
    // The coin list sells coins, the recovery list the energy drink, the rename list the rename item alone.
    auto listed = [this](int nCategory, int nSubcat)
    {
        std::set<int32_t> objects;
        for (const CShopPackDef* pPack : m_content.GetShopPacksByCategory(nCategory))
        {
            const CItemDef* pObject = m_content.GetDef<CItemDef>(pPack->GetObjectId());
            if (pPack->IsAvailable() && pObject != nullptr && pObject->GetSubcat() == nSubcat)
                objects.insert(pObject->GetID());
        }
        return objects;
    };
    EXPECT_EQ(listed(1, 0), std::set<int32_t>({100}));
    EXPECT_EQ(listed(1, 1), std::set<int32_t>({102}));
    EXPECT_EQ(listed(1, 5), std::set<int32_t>({132}));
    EXPECT_EQ(listed(2, 3), std::set<int32_t>({137}));
}

TEST_F(ShippedBuildingContentTest, WhatTheMissingResourcesPopupSellsHasAPrice)
{
    ASSERT_NE(m_content.GetDef<CItemDef>(100), nullptr);
    EXPECT_FLOAT_EQ(m_content.GetDef<CItemDef>(100)->GetPPrice(), 0.01f);
    for (const CTaskDef* pTask : m_content.GetTaskDefs())
        for (int nLevel = 0; nLevel < pTask->GetLevelCount(); ++nLevel)
            for (const auto& [nItem, nAmount] : pTask->GetRequisites(nLevel).itemsReqs)
            {
                const CItemDef* pItem = m_content.GetDef<CItemDef>(nItem);
                ASSERT_NE(pItem, nullptr) << pTask->GetID() << " item " << nItem;
                EXPECT_GT(pItem->GetPPrice(), 0.0f) << pTask->GetID() << " item " << nItem;
            }
}

// The training screen and the academy index their task definitions by card category (0 basic to 4 diamond): the
// training field's trainings and every search in content order, one per category, each with a premium price on
// every level for the paid start. A hire blocks input for its whole task, so hires finish at once.
TEST_F(ShippedBuildingContentTest, TrainingsAndSearchesStandOnePerCardCategory)
{
    struct Case
    {
        const char* name;
        std::vector<CTaskDef*> tasks;
        int32_t nBuilding;
    };
    const Case cases[] = {
        {"trainings", m_content.GetTaskDefsOfBuildingAndType(403, 8), 403},
        {"searches", m_content.GetTaskDefsByType(6), 404},
    };
    for (const Case& c : cases)
    {
        ASSERT_EQ(c.tasks.size(), 5u) << c.name;
        for (size_t nCat = 0; nCat < c.tasks.size(); ++nCat)
        {
            const CTaskDef* pTask = c.tasks[nCat];
            EXPECT_EQ(pTask->GetBuildingID(), c.nBuilding) << c.name << " " << pTask->GetID();
            EXPECT_EQ(pTask->GetCardCat(), static_cast<int32_t>(nCat)) << c.name << " " << pTask->GetID();
            ASSERT_GT(pTask->GetLevelCount(), 0) << pTask->GetID();
            for (int nLevel = 0; nLevel < pTask->GetLevelCount(); ++nLevel)
                EXPECT_GT(pTask->GetCosts(nLevel).nPremium, 0) << pTask->GetID() << " level " << nLevel;
        }
    }
    const auto& hires = m_content.GetTaskDefsByType(7);
    ASSERT_FALSE(hires.empty());
    for (const CTaskDef* pHire : hires)
        for (int nLevel = 0; nLevel < pHire->GetLevelCount(); ++nLevel)
            EXPECT_EQ(pHire->GetBaseDuration(nLevel), 0) << pHire->GetID();
}
