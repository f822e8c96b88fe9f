#include "classes/common/data/CAchievementDef.h"
#include "classes/common/data/CAlbumPrizeDef.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CCardLevelsDef.h"
#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CChallengeEpisodeDef.h"
#include "classes/common/data/CCitySlotDef.h"
#include "classes/common/data/CDailyBonusDef.h"
#include "classes/common/data/CDailyQuestDef.h"
#include "classes/common/data/CDeckDef.h"
#include "classes/common/data/CDuelDef.h"
#include "classes/common/data/CEnvelopeDef.h"
#include "classes/common/data/CEventDef.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CHintDef.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/CLevelDef.h"
#include "classes/common/data/CMatchDef.h"
#include "classes/common/data/CMatchEventDef.h"
#include "classes/common/data/CMatchPowerMoveDef.h"
#include "classes/common/data/CMembersLostDef.h"
#include "classes/common/data/CMisteryBoxDef.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPenaltyDef.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CPrestigeDef.h"
#include "classes/common/data/CPrestigeStepDef.h"
#include "classes/common/data/CProfileItemDef.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/CSafetyBoxDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTaskDef.h"
#include "classes/common/data/CTeamDef.h"
#include "classes/common/data/CTrainingStepDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/TProfileItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/DefTestSupport.h"
#include "tests/classes/common/data/ShippedContentFixture.h"
#include "tests/support/TestSupport.h"

using namespace DefTest;

namespace
{
// The game's own design files, as the bundle ships them.
class ShippedContentTest : public DefTest::CShippedContentTest
{
};

TEST_F(ShippedContentTest, EveryFileLoadsWithoutFault)
{
    EXPECT_TRUE(m_messageBox.shown.empty());
    EXPECT_TRUE(m_exceptions.raised.empty());
    EXPECT_EQ(m_content.GetFirstRefusal(), "");
    for (const std::string& strLine : m_log.Lines())
        EXPECT_EQ(strLine.rfind("INFO: CGameContentMgr::LoadAll(): skipped design file: ", 0), 0u) << strLine;
    for (const CGameContentMgr::SFileReport& report : m_content.GetLoadReport())
    {
        if (report.bRead)
        {
            EXPECT_GT(report.nDefinitions, 0) << report.strFile;
        }
    }
}

TEST_F(ShippedContentTest, EveryDefinitionPassesItsCheck)
{
    size_t nChecked = 0;
    for (int32_t nId = 0; nId < 100000; ++nId)
    {
        const CGameObjectDef* pDef = m_content.GetDef(nId);
        if (pDef == nullptr)
            continue;
        EXPECT_EQ(CheckText(*pDef), "") << "definition " << nId;
        ++nChecked;
    }
    EXPECT_EQ(nChecked, m_content.GetDefinitionCount());
    EXPECT_TRUE(m_content.GetPlayerDef()->IsValid());
    ASSERT_GT(m_content.GetTrainingStepCount(), 0u);
    for (size_t i = 0; i < m_content.GetTrainingStepCount(); ++i)
        EXPECT_EQ(CheckText(*m_content.GetTrainingStepDef(i)), "") << "training step " << i;
    EXPECT_EQ(m_content.GetMembersLostCount(), 5u);
}

struct SFileClass
{
    const char* szFile;
    std::function<std::unique_ptr<CGameObjectDef>()> create;
};

template <typename T> SFileClass Of(const char* szFile)
{
    return {szFile, [] { return std::make_unique<T>(); }};
}

TEST_F(ShippedContentTest, SaveThenLoadGivesTheSameDefinitions)
{
    const SFileClass files[] = {Of<CPlayerDef>("PlayerDefs.json"),
                                Of<CMatchDef>("MatchDefs.json"),
                                Of<CMatchEventDef>("MatchEventDefs.json"),
                                Of<CItemDef>("ItemDefs.json"),
                                Of<CShopPackDef>("ShopPackDefs.json"),
                                Of<CModifierDef>("ModifierDefs.json"),
                                Of<CPowerupDef>("PowerupDefs.json"),
                                Of<CDeckDef>("DeckDefs.json"),
                                Of<CLevelDef>("LevelDefs.json"),
                                Of<CStrategyDef>("StrategyDefs.json"),
                                Of<CFormationDef>("FormationDefs.json"),
                                Of<CPenaltyDef>("PenaltyDefs.json"),
                                Of<CPrestigeDef>("Prestigue.json"),
                                Of<CPrestigeStepDef>("PrestigueSteps.json"),
                                Of<CTeamDef>("teams.json"),
                                Of<CMisteryBoxDef>("mBoxes.json"),
                                Of<CDailyBonusDef>("DailyBonus.json"),
                                Of<CCardLevelsDef>("CardLevels.json"),
                                Of<CCitySlotDef>("CitySlotDefs.json"),
                                Of<CBuildingDef>("BuildingDefs.json"),
                                Of<CTaskDef>("TaskDefs.json"),
                                Of<CCardDef>("CardDefs.json"),
                                Of<CMatchPowerMoveDef>("MatchPowerMoveDefs.json"),
                                Of<CTrainingStepDef>("TrainingStepDefs.json"),
                                Of<CEnvelopeDef>("EnvelopeDefs.json"),
                                Of<CLeagueDef>("LigueDefs.json"),
                                Of<CChallengeDef>("Challenges.json"),
                                Of<CQuestDef>("Quests.json"),
                                Of<CDailyQuestDef>("DailyQuests.json"),
                                Of<CQuestTutorialActionDef>("TutorialActions.json"),
                                Of<CProfileItemDef>("ProfileItems.json"),
                                Of<CChallengeEpisodeDef>("ChallengesEp.json"),
                                Of<CAchievementDef>("Achiev.json"),
                                Of<CHintDef>("Hints.json"),
                                Of<CAlbumPrizeDef>("AlbumPrizes.json"),
                                Of<CSafetyBoxDef>("SafetyBoxes.json"),
                                Of<CMembersLostDef>("MembersLost.json"),
                                Of<CEventDef>("Events.json"),
                                Of<CDuelDef>("Duels.json")};
    for (const SFileClass& file : files)
    {
        TJson root = Parse(m_content.GetDesignFileText(file.szFile));
        ASSERT_TRUE(cJSON_IsArray(root.get())) << file.szFile;
        const cJSON* pElement = nullptr;
        cJSON_ArrayForEach(pElement, root.get())
        {
            std::unique_ptr<CGameObjectDef> pFirst = file.create();
            ASSERT_TRUE(pFirst->Load(pElement));
            TJson saved(pFirst->Save());
            std::unique_ptr<CGameObjectDef> pSecond = file.create();
            ASSERT_TRUE(pSecond->Load(saved.get()));
            EXPECT_EQ(SaveText(*pSecond), Print(saved.get())) << file.szFile << " " << pFirst->GetID();
            EXPECT_EQ(CheckText(*pSecond), CheckText(*pFirst));
        }
    }
    EXPECT_TRUE(m_exceptions.raised.empty());
}

TEST_F(ShippedContentTest, TheMatchHasEverythingTheSimulationAsksFor)
{
    const CMatchDef* pMatch = m_content.GetMatchDef();
    ASSERT_NE(pMatch, nullptr);
    for (int nPhase = 2; nPhase <= 9; ++nPhase)
        EXPECT_EQ(pMatch->GetCatProbByTime().count(nPhase), 1u) << nPhase;
    for (int nZone = 0; nZone < 7; ++nZone)
        EXPECT_EQ(pMatch->GetCardTypeByZone().count(nZone), 1u) << nZone;
    // Every type the match forces or queues, and the two it treats apart.
    for (int nType : {0, 1, 3, 5, 15, 16, 17, 18, 19, 20, 27, 28, 29, 30, 31, 32, 34, 35, 36})
        EXPECT_NE(m_content.FindMatchEventDefByType(nType), nullptr) << nType;
    for (int nCategory = 0; nCategory <= 5; ++nCategory)
        EXPECT_FALSE(m_content.GetMatchEventDefsByCategory(nCategory).empty()) << nCategory;
    for (int nType = 0; nType < 4; ++nType)
        EXPECT_NE(m_content.GetPenaltyDef(nType), nullptr) << nType;
    for (int nType = 0; nType < 5; ++nType)
        EXPECT_NE(m_content.GetStrategyDef(nType), nullptr) << nType;
}

TEST_F(ShippedContentTest, MatchEventsAndPowerMovesCoverWhatTheSimulationPlays)
{
    std::set<int> kinds, ruleModes, clashes, outcomes, qualities;
    for (const CMatchEventDef* pDef : m_content.GetMatchEventDefs())
    {
        kinds.insert(pDef->GetKind());
        ruleModes.insert(pDef->GetRulesA().nTarget);
        ruleModes.insert(pDef->GetRulesB().nTarget);
        clashes.insert(pDef->IsCardClash() ? 1 : 0);
        // A clash compares the two rule lists skill by skill.
        EXPECT_EQ(pDef->GetRulesA().codes.size(), pDef->GetRulesB().codes.size()) << pDef->GetID();
        EXPECT_FALSE(pDef->GetResults().empty()) << pDef->GetID();
        // Bars, clash clocks and step icons draw the definition's icon, result bars the result's.
        EXPECT_FALSE(pDef->GetIcon().empty()) << pDef->GetID();
        for (const CMatchEventDef::SResultEntry& result : pDef->GetResults())
        {
            EXPECT_FALSE(result.strIcon.empty()) << pDef->GetID() << " result " << result.nType;
            outcomes.insert(result.nType);
            qualities.insert(result.nQuality);
            EXPECT_FALSE(result.texts.empty()) << pDef->GetID();
        }
    }
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(ruleModes, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(clashes, (std::set<int>{0, 1}));
    EXPECT_EQ(outcomes, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(qualities, (std::set<int>{1, 2, 3, 4}));
    // The booking type keeps quality 3 for a first card and quality 4 for a booked player.
    const CMatchEventDef* pBooking = m_content.FindMatchEventDefByType(32);
    ASSERT_NE(pBooking, nullptr);
    std::set<int> bookingQualities;
    for (const CMatchEventDef::SResultEntry& result : pBooking->GetResults())
        bookingQualities.insert(result.nQuality);
    EXPECT_EQ(bookingQualities, (std::set<int>{3, 4}));

    // Power moves of both kinds, open in every zone, whose steps name clash events.
    std::set<std::pair<int, bool>> zonesByKind;
    for (const CMatchPowerMoveDef* pMove : m_content.GetPowerMoveDefs())
    {
        ASSERT_FALSE(pMove->GetSteps().empty()) << pMove->GetID();
        for (const auto& [nZone, bOpen] : pMove->GetZones())
            if (bOpen)
                zonesByKind.insert({nZone, pMove->IsCounter()});
        for (const std::vector<int32_t>& step : pMove->GetSteps())
        {
            ASSERT_FALSE(step.empty()) << pMove->GetID();
            for (int32_t nType : step)
            {
                const CMatchEventDef* pStep = m_content.FindMatchEventDefByType(nType);
                ASSERT_NE(pStep, nullptr) << pMove->GetID() << " " << nType;
                EXPECT_TRUE(pStep->IsCardClash()) << pMove->GetID() << " " << nType;
            }
        }
    }
    EXPECT_EQ(zonesByKind.size(), 14u);
}

TEST_F(ShippedContentTest, TeamsNameExistingFormationsAndStrategies)
{
    const CPlayerDef* pPlayer = m_content.GetPlayerDef();
    ASSERT_NE(pPlayer, nullptr);
    EXPECT_NE(m_content.GetDef<CTeamDef>(static_cast<int32_t>(pPlayer->GetInitTeamID())), nullptr);
    size_t nTeams = 0;
    for (int nCategory = 0; nCategory < 5; ++nCategory)
    {
        EXPECT_FALSE(m_content.GetTeamDefsByCategory(nCategory).empty()) << nCategory;
        for (const CTeamDef* pTeam : m_content.GetTeamDefsByCategory(nCategory))
        {
            ++nTeams;
            const CFormationDef* pFormation = m_content.GetDef<CFormationDef>(pTeam->GetFormationId());
            ASSERT_NE(pFormation, nullptr) << pTeam->GetID();
            EXPECT_EQ(
                pTeam->GetPlayers().size(),
                static_cast<size_t>(1 + pFormation->GetNumDFs() + pFormation->GetNumMFs() + pFormation->GetNumFWs()));
            EXPECT_EQ(pFormation->GetPositions().size(), pTeam->GetPlayers().size());
            ASSERT_FALSE(pTeam->GetStrategyIds().empty());
            for (int32_t nStrategy : pTeam->GetStrategyIds())
                EXPECT_NE(m_content.GetDef<CStrategyDef>(nStrategy), nullptr) << pTeam->GetID();
        }
    }
    EXPECT_GE(nTeams, 10u);
}

// Championships draw a design team's crest and kit from these strings: each layer is an item, a colon and two
// colour indices ("950:1-3"); a layer that does not parse draws nothing.
TEST_F(ShippedContentTest, TeamCrestsAndKitsNameProfileItemsOfTheirKind)
{
    constexpr int kPaletteSize = 6;
    size_t nTeams = 0;
    for (int nCategory = 0; nCategory < 5; ++nCategory)
        for (const CTeamDef* pTeam : m_content.GetTeamDefsByCategory(nCategory))
        {
            ++nTeams;
            const struct
            {
                const char* name;
                std::string strText;
                int nItemCategory;
            } strings[] = {{"shieldId", pTeam->GetShieldId(), 1}, {"shirtId", pTeam->GetShirtId(), 0}};
            for (const auto& kind : strings)
            {
                const std::vector<std::string> layers = GameUtils::Split(kind.strText, ';');
                EXPECT_FALSE(layers.empty()) << pTeam->GetID() << " " << kind.name;
                std::set<int32_t> subcategories;
                for (const std::string& strLayer : layers)
                {
                    int32_t nItem = 0;
                    int nBase = -1;
                    int nDetail = -1;
                    ASSERT_TRUE(TProfileItem::ParseToken(strLayer, nItem, nBase, nDetail))
                        << pTeam->GetID() << " " << kind.name << " \"" << strLayer << "\"";
                    const CProfileItemDef* pItem = m_content.GetDef<CProfileItemDef>(nItem);
                    ASSERT_NE(pItem, nullptr) << pTeam->GetID() << " " << kind.name << " " << nItem;
                    EXPECT_EQ(kind.nItemCategory, pItem->GetCategory()) << pTeam->GetID() << " " << nItem;
                    EXPECT_TRUE(subcategories.insert(pItem->GetSubcategory()).second) << pTeam->GetID() << " " << nItem;
                    EXPECT_TRUE(nBase >= 0 && nBase < kPaletteSize && nDetail >= 0 && nDetail < kPaletteSize)
                        << pTeam->GetID() << " " << strLayer;
                }
            }
        }
    EXPECT_GE(nTeams, 10u);
}

TEST_F(ShippedContentTest, EveryDivisionHasBotTeamsForItsFreePlaces)
{
    ASSERT_FALSE(m_content.GetLeagueDefs().empty());
    for (const CLeagueDef* pLeague : m_content.GetLeagueDefs())
        EXPECT_GE(m_content.GetTeamDefsForLeagueType(pLeague->GetLeagueType()).size(),
                  static_cast<size_t>(pLeague->GetNumPlayers() - 1))
            << pLeague->GetID();
}

TEST_F(ShippedContentTest, ProgressionTablesCoverTheGame)
{
    for (int nLevel = 1; nLevel <= 60; ++nLevel)
        EXPECT_NE(m_content.GetLevelDef(nLevel), nullptr) << nLevel;
    ASSERT_NE(m_content.GetCardLevelsDef(), nullptr);
    EXPECT_NE(m_content.GetCardLevelsDef()->GetLevelForXP(0), nullptr);
    for (int nDay : {0, 29, 30, 365, 5000})
        EXPECT_NE(m_content.GetDailyBonusDef(nDay), nullptr) << nDay;
    for (int nQuality : {0, 150, 1000})
        EXPECT_NE(m_content.GetPrestigeDef(nQuality), nullptr);
    EXPECT_NE(m_content.GetPrestigeStepDef(0), nullptr);
}

// The city's task bar sorts running tasks by category: 0 city, 1 management, 2 team.
TEST_F(ShippedContentTest, TasksBelongToTheTaskBarsCategories)
{
    const std::map<int, int> categories = {{0, 0}, {1, 0},  {3, 0}, {4, 1}, {5, 1},
                                           {9, 1}, {10, 1}, {6, 2}, {7, 2}, {8, 2}};
    ASSERT_FALSE(m_content.GetTaskDefs().empty());
    for (const CTaskDef* pTask : m_content.GetTaskDefs())
    {
        auto it = categories.find(pTask->GetType());
        ASSERT_NE(it, categories.end()) << pTask->GetID() << " type " << pTask->GetType();
        EXPECT_EQ(it->second, pTask->GetTaskCat()) << pTask->GetID() << " type " << pTask->GetType();
    }
}

// The list of what a plot can hold names each building as the building's own screens do: a construction task is
// titled by the name of its building's first level, never by the works.
TEST_F(ShippedContentTest, ConstructionTasksAreTitledByTheirBuildingsName)
{
    int nConstructions = 0;
    for (const CTaskDef* pTask : m_content.GetTaskDefs())
    {
        if (pTask->GetType() != CTaskDef::kConstruction)
            continue;
        ++nConstructions;
        const CBuildingDef* pBuilding = m_content.GetDef<CBuildingDef>(pTask->GetBuildingID());
        ASSERT_NE(pBuilding, nullptr) << pTask->GetID();
        EXPECT_EQ(pTask->GetTitle(), pBuilding->GetLevelName(0)) << pTask->GetID();
    }
    EXPECT_GT(nConstructions, 0);
}

TEST_F(ShippedContentTest, EveryBriefcasePlayFillsNineCases)
{
    CSeededRandomizer randomizer;
    // Normal, premium and daily briefcases.
    for (int nType = 0; nType <= 2; ++nType)
    {
        for (int nTier = 1; nTier <= 4; ++nTier)
        {
            size_t nBoxes = 0;
            for (const CMisteryBoxDef* pBox : m_content.GetMisteryBoxesByType(nType))
            {
                if (pBox->GetTier() != nTier)
                    continue;
                ++nBoxes;
                const std::vector<int32_t> prizes = pBox->GeneratePrizes();
                EXPECT_GE(prizes.size(), 9u) << pBox->GetID();
                for (int32_t nPrize : prizes)
                    EXPECT_NE(m_content.GetDef<CShopPackDef>(nPrize), nullptr) << nPrize;
            }
            EXPECT_GT(nBoxes, 0u) << nType << " " << nTier;
        }
    }
}

// What the premium shop, the safety boxes, the briefcase game and the daily bonus read of the design files.
TEST_F(ShippedContentTest, TheShopScreensFindTheirPacks)
{
    // Six gem packs head category 0 and are the only packs sold through the store, in row order.
    const auto& gems = m_content.GetShopPacksByCategory(0);
    ASSERT_GE(gems.size(), 6u);
    const auto& store = m_content.GetAppStoreShopPacks();
    ASSERT_EQ(store.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(store[i], gems[i]) << i;
        EXPECT_EQ(gems[i]->GetObjectId(), CGamePlayerData::kPremium) << i;
        EXPECT_FALSE(gems[i]->GetProductIfGooglePlay().empty()) << i;
    }
    const CItemDef* pGems = m_content.GetDef<CItemDef>(CGamePlayerData::kPremium);
    ASSERT_NE(pGems, nullptr);
    EXPECT_EQ(pGems->GetSubcat(), -1);

    // The starter pack is a safety box sold for gems, its gifts its own.
    const auto* pStarter = m_content.GetDef<CSafetyBoxDef>(5450);
    ASSERT_NE(pStarter, nullptr);
    EXPECT_EQ(pStarter->GetObjectId(), 5450);
    EXPECT_TRUE(pStarter->IsAvailable());
    EXPECT_EQ(pStarter->GetCurrencyType(), 2);
    EXPECT_GT(static_cast<int>(pStarter->GetPrice()), 90);
    EXPECT_TRUE(pStarter->GetProductIdiTunes().empty());
    EXPECT_TRUE(pStarter->GetProductIfGooglePlay().empty());
    int32_t nStarterGems = 0;
    for (const CSafetyBoxDef::SItemAmount& gift : pStarter->GetItems())
        nStarterGems += gift.nId == CGamePlayerData::kPremium ? gift.nAmount : 0;
    EXPECT_GE(nStarterGems, 300);

    // Every safety box costs gems and raffles no more gifts than its list holds.
    ASSERT_FALSE(m_content.GetShopPacksByCategory(10).empty());
    for (const CShopPackDef* pPack : m_content.GetShopPacksByCategory(10))
    {
        const auto* pBox = dynamic_cast<const CSafetyBoxDef*>(pPack);
        ASSERT_NE(pBox, nullptr) << pPack->GetID();
        EXPECT_EQ(pBox->GetCurrencyType(), 2) << pBox->GetID();
        EXPECT_LE(static_cast<size_t>(pBox->GetNExtra()), pBox->GetExtraItems().size()) << pBox->GetID();
    }

    // The two briefcase keys, each bought with gems through its first pack; the normal one within a new player's
    // gems.
    for (auto [nKey, nMaxPrice] : {std::pair{127, 50}, std::pair{128, 1000}})
    {
        ASSERT_NE(m_content.GetDef<CItemDef>(nKey), nullptr) << nKey;
        const CShopPackDef* pKeyPack = m_content.FindShopPackByObjectId(nKey);
        ASSERT_NE(pKeyPack, nullptr) << nKey;
        EXPECT_EQ(pKeyPack->GetCurrencyType(), 2) << nKey;
        EXPECT_GT(static_cast<int>(pKeyPack->GetPrice()), 0) << nKey;
        EXPECT_LE(static_cast<int>(pKeyPack->GetPrice()), nMaxPrice) << nKey;
    }

    // The card-pack prizes of the briefcases give shop packs, which the locker opens.
    for (auto [nPrize, nPack] : {std::pair{1122, 1060}, std::pair{1123, 1061}})
    {
        const CShopPackDef* pPrize = m_content.GetDef<CShopPackDef>(nPrize);
        ASSERT_NE(pPrize, nullptr) << nPrize;
        EXPECT_EQ(pPrize->GetObjectId(), nPack) << nPrize;
        ASSERT_NE(m_content.GetDef<CShopPackDef>(nPack), nullptr) << nPack;
        EXPECT_EQ(m_content.GetDef<CShopPackDef>(nPack)->GetCategory(), 8) << nPack;
    }

    // The once-a-day card packs sell for coins in the card-pack carousel.
    for (int32_t nID : {5202, 5209})
    {
        const CShopPackDef* pPack = m_content.GetDef<CShopPackDef>(nID);
        ASSERT_NE(pPack, nullptr) << nID;
        EXPECT_TRUE(pPack->IsAvailable()) << nID;
        EXPECT_EQ(pPack->GetCategory(), 8) << nID;
        EXPECT_EQ(pPack->GetCurrencyType(), 3) << nID;
    }

    // Each daily bonus names an existing gift; the fifth day of a block always has one, and coins are the only gift
    // of subcategory 0 (the popup merges them with the fee).
    const auto& days = m_content.GetDailyBonusDefs();
    ASSERT_GE(days.size(), 5u);
    for (size_t i = 0; i < days.size(); ++i)
    {
        const int32_t nGift = days[i]->GetGift();
        if (nGift == -1)
        {
            EXPECT_NE(i % 5, 4u) << "day " << i;
            continue;
        }
        const CItemDef* pGift = m_content.GetDef<CItemDef>(nGift);
        ASSERT_NE(pGift, nullptr) << "day " << i;
        if (pGift->GetSubcat() == 0)
        {
            EXPECT_EQ(nGift, CGamePlayerData::kCoins) << "day " << i;
        }
    }
}

TEST_F(ShippedContentTest, StorePacksAndPowerupsAreConnected)
{
    // The packs the shop commands name by id: the starter pack offer and the two briefcases.
    for (auto [nID, nCategory] : {std::pair{5450, 10}, std::pair{5202, 8}, std::pair{5209, 8}})
    {
        const CShopPackDef* pPack = m_content.GetDef<CShopPackDef>(nID);
        ASSERT_NE(pPack, nullptr) << nID;
        EXPECT_EQ(pPack->GetCategory(), nCategory) << nID;
    }
    EXPECT_FALSE(m_content.GetAppStoreShopPacks().empty());
    for (const CShopPackDef* pPack : m_content.GetAppStoreShopPacks())
    {
        EXPECT_EQ(pPack->GetCurrencyType(), 1);
        EXPECT_FALSE(pPack->GetProductIfGooglePlay().empty());
        EXPECT_EQ(m_content.FindShopPackByProductId(pPack->GetProductIdiTunes()), pPack);
    }
    for (int nCategory = 1; nCategory <= 8; ++nCategory)
        EXPECT_FALSE(m_content.GetShopPacksByCategory(nCategory).empty()) << nCategory;
    // Every item but experience, prestige and the league resources can be bought.
    for (const CItemDef* pItem : m_content.GetItemDefs())
    {
        if (pItem->GetID() != 105 && pItem->GetID() != 106 && pItem->GetID() < 129)
        {
            EXPECT_NE(m_content.FindShopPackForItem(pItem), nullptr) << pItem->GetID();
        }
    }
    EXPECT_FALSE(m_content.GetForbiddenWords().empty());
}
} // namespace

TEST_F(ShippedContentTest, EventsOfEveryKindNameWhatTheyCount)
{
    std::set<int32_t> types;
    for (int32_t nID = 1800; nID <= 1899; ++nID)
    {
        const CEventDef* pEvent = m_content.GetDef<CEventDef>(nID);
        if (pEvent == nullptr)
            continue;
        types.insert(pEvent->GetType());
        EXPECT_FALSE(pEvent->GetRewardSteps().empty()) << nID;
        if (pEvent->IsRanked())
        {
            EXPECT_GT(pEvent->GetRankingMaxEntities(), 0) << nID;
        }
        // Items gained or spent name items; goals name championship kinds (1 league, 2 duel).
        if (pEvent->GetType() == 5 || pEvent->GetType() == 8)
        {
            EXPECT_FALSE(pEvent->GetLimitValues().empty()) << nID;
            for (int32_t nItem : pEvent->GetLimitValues())
                EXPECT_NE(m_content.GetDef<CItemDef>(nItem), nullptr) << nID << " item " << nItem;
        }
        if (pEvent->GetType() == 4)
        {
            for (int32_t nKind : pEvent->GetLimitValues())
                EXPECT_TRUE(nKind >= 0 && nKind <= 3) << nID << " kind " << nKind;
        }
    }
    EXPECT_EQ(types, (std::set<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

// The event list shows each event's short description, and the event screen the text of its requirement.
TEST_F(ShippedContentTest, EveryEventHasItsRowTextAndItsRequirementText)
{
    int nEvents = 0;
    for (int32_t nID = 1800; nID <= 1899; ++nID)
    {
        const CEventDef* pEvent = m_content.GetDef<CEventDef>(nID);
        if (pEvent == nullptr)
            continue;
        ++nEvents;
        EXPECT_FALSE(pEvent->GetDescSlot().empty()) << nID;
        if (pEvent->GetLimit() != -1)
        {
            EXPECT_FALSE(pEvent->GetReqText().empty()) << nID;
        }
    }
    EXPECT_GT(nEvents, 0);
}

TEST_F(ShippedContentTest, TheClubEditorsFindTheirPiecesAndKits)
{
    CProfileMgr profiles;
    ASSERT_TRUE(profiles.Init(nullptr, {}));
    // A new player's crest layers (base, blazon, ornament) and kits each offer a choice.
    for (auto [nCategory, nSubcategory] : {std::pair{1, 0}, std::pair{1, 1}, std::pair{1, 2}, std::pair{0, 2}})
        EXPECT_GE(profiles.GetItems(nCategory, nSubcategory).size(), 2u) << nCategory << "/" << nSubcategory;
    // No initial crest base stands alone, so a new player's random crest is built of layers.
    for (const CProfileItemDef* pItem : profiles.GetItems(1, 0))
        EXPECT_FALSE(pItem->IsTm()) << pItem->GetID();

    bool bPieceWithoutDetail = false, bPatternedKit = false, bPlainKit = false, bWholeCrest = false, bWholeKit = false;
    for (const CProfileItemDef* pItem : m_content.GetProfileItemDefs())
    {
        const bool bDetail = !pItem->GetGraphicDetail().empty();
        if (pItem->GetCategory() == 1)
        {
            EXPECT_GE(pItem->GetSubcategory(), 0) << pItem->GetID();
            EXPECT_LE(pItem->GetSubcategory(), 2) << pItem->GetID();
            bPieceWithoutDetail |= !bDetail && !pItem->IsTm();
            bWholeCrest |= pItem->IsTm() && pItem->GetSubcategory() == 0;
        }
        if (pItem->GetCategory() == 0)
        {
            EXPECT_EQ(pItem->GetSubcategory(), 2) << pItem->GetID();
            bPatternedKit |= bDetail && pItem->IsInitial();
            bPlainKit |= !bDetail && pItem->IsInitial();
            bWholeKit |= pItem->IsTm();
        }
    }
    EXPECT_TRUE(bPieceWithoutDetail);
    EXPECT_TRUE(bPatternedKit);
    EXPECT_TRUE(bPlainKit);
    EXPECT_TRUE(bWholeCrest);
    EXPECT_TRUE(bWholeKit);

    // The album prizes give pieces and kits nobody starts with; a won crest colour shows on its item's frame
    // graphic, drawn over the black swatch.
    for (const CAlbumPrizeDef* pPrize : m_content.GetAlbumPrizeDefs())
    {
        const CProfileItemDef* pItem = m_content.GetDef<CProfileItemDef>(pPrize->GetGraphicId());
        ASSERT_NE(pItem, nullptr) << pPrize->GetID();
        if (pItem->GetCategory() != 2)
        {
            EXPECT_FALSE(pItem->IsInitial()) << pPrize->GetID();
        }
        else
        {
            EXPECT_FALSE(pItem->GetGraphicFrame().empty()) << pPrize->GetID();
        }
    }
}

TEST_F(ShippedContentTest, EveryTrophyHasItsPlaceOnTheShelves)
{
    // Four shelves of three places: a trophy's "ord" is its place; a follow-up ("dep") takes an earlier trophy's
    // place once won, counted by a quest of its own.
    std::map<int32_t, const CAchievementDef*> places;
    std::vector<const CAchievementDef*> followUps;
    std::set<int32_t> quests;
    for (const CAchievementDef* pTrophy : m_content.GetAchievementsByCategory(-1))
    {
        EXPECT_GE(pTrophy->GetOrd(), 0) << pTrophy->GetID();
        EXPECT_LT(pTrophy->GetOrd(), 12) << pTrophy->GetID();
        EXPECT_FALSE(pTrophy->GetGph().empty()) << pTrophy->GetID();
        EXPECT_NE(m_content.GetDef<CQuestDef>(pTrophy->GetQId()), nullptr) << pTrophy->GetID();
        EXPECT_TRUE(quests.insert(pTrophy->GetQId()).second) << pTrophy->GetID();
        if (pTrophy->IsDep())
        {
            followUps.push_back(pTrophy);
            continue;
        }
        EXPECT_TRUE(places.emplace(pTrophy->GetOrd(), pTrophy).second) << pTrophy->GetID();
    }
    EXPECT_GE(places.size(), 3u);
    ASSERT_FALSE(followUps.empty());
    for (const CAchievementDef* pFollowUp : followUps)
    {
        auto place = places.find(pFollowUp->GetOrd());
        ASSERT_NE(place, places.end()) << pFollowUp->GetID();
        EXPECT_NE(place->second->GetGph(), pFollowUp->GetGph()) << pFollowUp->GetID();
    }
}

// A trophy-counting quest counts the trophies won, so its goal is at most the trophies there are; a trophy's own
// quest cannot count the trophy it leads to.
TEST_F(ShippedContentTest, TrophyCountingGoalsCanBeReached)
{
    const size_t uTrophies = m_content.GetAchievementsByCategory(-1).size();
    for (int nCategory = -1; nCategory <= 36; ++nCategory)
    {
        for (const CAchievementDef* pAchievement : m_content.GetAchievementsByCategory(nCategory))
        {
            const CQuestDef* pQuest = m_content.GetDef<CQuestDef>(pAchievement->GetQId());
            if (pQuest == nullptr || pQuest->GetType() != CQuestDef::kTypeTrophy)
                continue;
            const int32_t nMost = static_cast<int32_t>(uTrophies) - (nCategory == -1 ? 1 : 0);
            EXPECT_GT(pQuest->GetRequisites().nQuantity, 0) << pAchievement->GetID();
            EXPECT_LE(pQuest->GetRequisites().nQuantity, nMost) << pAchievement->GetID();
        }
    }
}

// The achievements of category 9 read their goal in hours: each is counted by an achievement quest of seconds
// (type 5) whose goal is a whole number of hours.
TEST_F(ShippedContentTest, HourAchievementsCountSecondsInWholeHours)
{
    const auto hours = m_content.GetAchievementsByCategory(9);
    ASSERT_FALSE(hours.empty());
    for (const CAchievementDef* pAchievement : hours)
    {
        const CQuestDef* pQuest = m_content.GetDef<CQuestDef>(pAchievement->GetQId());
        ASSERT_NE(pQuest, nullptr) << pAchievement->GetID();
        EXPECT_EQ(pQuest->GetType(), 5) << pAchievement->GetID();
        EXPECT_EQ(pQuest->GetFType(), 1) << pAchievement->GetID();
        EXPECT_GT(pQuest->GetRequisites().nQuantity, 0) << pAchievement->GetID();
        EXPECT_EQ(pQuest->GetRequisites().nQuantity % 3600, 0) << pAchievement->GetID();
    }
}

// A quest of type 5 counts accelerated seconds; the quest screens show its goal in whole minutes and the
// achievements in whole hours, so every goal a player can be given is a whole number of that unit, never 0.
TEST_F(ShippedContentTest, TimedQuestGoalsAreWholeUnitsOfWhatTheirScreenShows)
{
    int nTimed = 0;
    for (const auto& [nParent, quests] : m_content.GetQuestsByParent())
        for (const CQuestDef* pQuest : quests)
        {
            if (pQuest->GetType() != 5 || pQuest->IsDeprecated())
                continue;
            ++nTimed;
            const int nUnit = pQuest->GetFType() == 1 ? 3600 : 60;
            const int32_t nGoal = pQuest->GetRequisites().nQuantity;
            EXPECT_GE(nGoal, nUnit) << pQuest->GetID();
            EXPECT_EQ(nGoal % nUnit, 0) << pQuest->GetID();
        }
    EXPECT_GT(nTimed, 0);
}

// A goalkeeper, and a card no club dresses, wears the kit its definition describes in the kit layer form.
TEST_F(ShippedContentTest, EveryCardsOwnKitNamesAShippedShirt)
{
    ASSERT_FALSE(m_content.GetCardDefs().empty());
    for (const CCardDef* pCard : m_content.GetCardDefs())
    {
        const std::vector<TProfileItem> layers = CProfileMgr::ParseProfileString(pCard->GetShirtId());
        ASSERT_FALSE(layers.empty()) << pCard->GetID();
        EXPECT_NE(m_content.GetDef<CProfileItemDef>(layers.front().itemId), nullptr)
            << pCard->GetID() << " " << pCard->GetShirtId();
    }
}

// Regular quests (family 0) sit in one of the quest screen's nine groups with a rank for the recommended mission;
// one group is long enough to fold behind its show-more row. Achievement quests and daily steps belong to no group,
// or they would list as missions.
TEST_F(ShippedContentTest, RegularQuestsHaveAGroupAndARank)
{
    std::map<int32_t, int> perGroup;
    std::set<int32_t> ranks;
    for (const auto& [nParent, quests] : m_content.GetQuestsByParent())
        for (const CQuestDef* pQuest : quests)
        {
            if (pQuest->GetFType() != 0)
            {
                EXPECT_EQ(pQuest->GetCatId(), 0) << pQuest->GetID();
                continue;
            }
            EXPECT_GE(pQuest->GetCatId(), 1) << pQuest->GetID();
            EXPECT_LE(pQuest->GetCatId(), 9) << pQuest->GetID();
            EXPECT_GT(pQuest->GetPriority(), 0) << pQuest->GetID();
            EXPECT_TRUE(ranks.insert(pQuest->GetPriority()).second) << "rank shared: " << pQuest->GetID();
            ++perGroup[pQuest->GetCatId()];
        }
    ASSERT_FALSE(perGroup.empty());
    int nLongest = 0;
    for (const auto& [nGroup, nQuests] : perGroup)
        nLongest = std::max(nLongest, nQuests);
    EXPECT_GT(nLongest, 3);
}

// Every daily set fills the briefcase's four cases with four different daily steps (family 2), and every level
// band from 1 to 4 has a set to draw.
TEST_F(ShippedContentTest, EveryDailySetHasFourDailySteps)
{
    for (int nTier = 1; nTier <= 4; ++nTier)
    {
        const auto sets = m_content.GetDailyQuestDefsByTier(nTier);
        EXPECT_FALSE(sets.empty()) << nTier;
        for (const CDailyQuestDef* pSet : sets)
        {
            const std::vector<int32_t>& steps = pSet->GetQuestIds();
            EXPECT_EQ(steps.size(), 4u) << pSet->GetID();
            EXPECT_EQ(std::set<int32_t>(steps.begin(), steps.end()).size(), steps.size()) << pSet->GetID();
            for (const int32_t nStep : steps)
            {
                const CQuestDef* pStep = m_content.GetDef<CQuestDef>(nStep);
                ASSERT_NE(pStep, nullptr) << pSet->GetID() << " " << nStep;
                EXPECT_EQ(pStep->GetFType(), 2) << pSet->GetID() << " " << nStep;
            }
        }
    }
}

// The quest popup's two tutorial steps point at its requirements and its header through the popup's tags, and end
// their sequence.
TEST_F(ShippedContentTest, TheQuestPopupStepsPointIntoThePopup)
{
    for (const int32_t nStep : {56185, 56186})
    {
        const auto* pStep = m_content.GetDef<CQuestTutorialActionDef>(nStep);
        ASSERT_NE(pStep, nullptr) << nStep;
        EXPECT_GE(pStep->GetType(), 1) << nStep;
        EXPECT_LE(pStep->GetType(), 3) << nStep;
        ASSERT_EQ(pStep->GetTags().size(), 2u) << nStep;
        EXPECT_EQ(pStep->GetTags().front(), 70) << nStep;
        EXPECT_FALSE(pStep->GetText().empty()) << nStep;
        EXPECT_LE(pStep->GetNextId(), 0) << nStep;
    }
}
