/*
 * Gives content tests a throwaway bundle on disk, so that the content manager loads design files
 * from a real directory. A test passes a map from file name to JSON text; WriteBundle writes the
 * full set of design files, and CContentTest points its manager at the result and loads it. Files
 * the test does not mention hold an empty array, so each test spells out only the definitions it
 * is about.
 */
#pragma once

#include "classes/common/data/CGameContentMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/support/TestSupport.h"

namespace DefTest
{
// Every design file name of the load order.
inline const char* const kDesignFiles[] = {"CitySlotDefs.json",
                                           "BuildingDefs.json",
                                           "TaskDefs.json",
                                           "CardDefs.json",
                                           "PlayerDefs.json",
                                           "MatchDefs.json",
                                           "MatchEventDefs.json",
                                           "MatchPowerMoveDefs.json",
                                           "ItemDefs.json",
                                           "ShopPackDefs.json",
                                           "ModifierDefs.json",
                                           "PowerupDefs.json",
                                           "TrainingStepDefs.json",
                                           "DeckDefs.json",
                                           "EnvelopeDefs.json",
                                           "LevelDefs.json",
                                           "StrategyDefs.json",
                                           "FormationDefs.json",
                                           "LigueDefs.json",
                                           "PenaltyDefs.json",
                                           "Challenges.json",
                                           "Prestigue.json",
                                           "PrestigueSteps.json",
                                           "Quests.json",
                                           "DailyQuests.json",
                                           "TutorialActions.json",
                                           "ProfileItems.json",
                                           "ChallengesEp.json",
                                           "teams.json",
                                           "mBoxes.json",
                                           "Achiev.json",
                                           "Hints.json",
                                           "AlbumPrizes.json",
                                           "SafetyBoxes.json",
                                           "DailyBonus.json",
                                           "MembersLost.json",
                                           "Profanity.json",
                                           "Events.json",
                                           "Duels.json",
                                           "CardLevels.json"};

// A balance definition with the structures it needs and the given daily-bonus buckets.
inline std::string PlayerDefsWithBuckets(int nBuckets)
{
    // The count goes in as a bare JSON number, so 7 gives "dailyBonusBuckets":7. The other
    // structures are present but empty.
    return R"([{"ID":5000,"dailyBonusBuckets":)" + std::to_string(nBuckets) +
           R"(,"aforoReward":{"qualityDiffFactors":[]},"duelParams":{},"cardsXpParams":{},"injuryRanges":[],)"
           R"("fussionRanges":[],"fussionPrices":[]}])";
}

// Writes a bundle whose design files are the given texts, every other one an empty array.
inline std::filesystem::path WriteBundle(const std::map<std::string, std::string>& files)
{
    // The directory is left in place on return, because the manager reads it only afterwards.
    const std::filesystem::path bundle = TestSupport::MakeTempDir("bundle");
    const std::filesystem::path design = bundle / "common" / "content" / "design";
    std::filesystem::create_directories(design);
    // Walks the fixed list, not the map, so a key that is not in kDesignFiles is ignored without
    // notice: a misspelled name leaves the intended file as an empty array.
    for (const char* szName : kDesignFiles)
    {
        const auto it = files.find(szName);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement. Binary mode keeps line endings as given.
        std::ofstream(design / szName, std::ios::binary) << (it != files.end() ? it->second : "[]");
    }
    return bundle;
}

// A manager loaded from a bundle of the given design texts.
class CContentTest : public testing::Test
{
protected:
    // Writes a new bundle on each call and loads it at once. Definitions that refer to others need
    // those in the same map, since the rest of the bundle is empty.
    void LoadFiles(const std::map<std::string, std::string>& files)
    {
        m_content.SetBundleDir(WriteBundle(files));
        m_content.LoadAll();
        // An accepted load must leave no refusal text, so an unexpected refusal fails here with
        // its reason, before the test's own checks.
        if (m_bExpectAccepted)
        {
            EXPECT_EQ(m_content.GetFirstRefusal(), "");
        }
    }

    // One manager per test, as the framework builds a new fixture object for each. The flag below
    // has to be cleared before LoadFiles, which reads it right after loading.
    CGameContentMgr m_content;
    // Tests of design data that must be refused clear it.
    bool m_bExpectAccepted = true;
};
} // namespace DefTest
