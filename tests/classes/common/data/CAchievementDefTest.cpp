/*
 * Loads achievement definitions from short JSON texts and checks the frame names they choose, the
 * icons they build, and what saving and checking them returns. Icons are built on a fake graphics
 * layer whose nodes can be inspected, so the layers of a picture are compared by frame name and
 * position. The check also needs a content manager holding the quest a definition refers to.
 */
#include "classes/common/data/CAchievementDef.h"

#include "classes/common/data/CQuestDef.h"

#include <gtest/gtest.h>

#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
struct SFrameCase
{
    const char* name;
    int nOrd;
    int nCat;
    const char* szBase;
    const char* szGray;
    const char* szStar;
};

class CAchievementFrameTest : public testing::TestWithParam<SFrameCase>
{
};

// The base frame number is ord plus one, so 0 gives 01 and 4 gives 05. The star follows cat in
// runs of five starting at 22: 27 is standard again, and 36 is 14 steps on, remainder 4, which is
// diamond. Values outside the ranges give empty names instead of a fallback frame.
TEST_P(CAchievementFrameTest, RankAndCategoryChooseTheFrames)
{
    const SFrameCase& c = GetParam();
    auto pDef = Load<CAchievementDef>(R"({"ID":1,"ord":)" + std::to_string(c.nOrd) + R"(,"cat":)" +
                                      std::to_string(c.nCat) + "}");
    EXPECT_EQ(pDef->GetBaseFrameName(true), c.szBase);
    EXPECT_EQ(pDef->GetBaseFrameName(false), c.szGray);
    EXPECT_EQ(pDef->GetStarFrameName(), c.szStar);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CAchievementFrameTest,
    testing::Values(SFrameCase{"FirstRank", 0, 22, "GrpEsp_iconachievement_base_01@2x.png",
                               "GrpEsp_iconachievement_base_01_gray@2x.png", "GrpEsp_starstandardachievement@2x.png"},
                    SFrameCase{"LastRankDiamond", 4, 36, "GrpEsp_iconachievement_base_05@2x.png",
                               "GrpEsp_iconachievement_base_05_gray@2x.png", "GrpEsp_stardiamondachievement@2x.png"},
                    SFrameCase{"SecondRunStartsAgain", 1, 27, "GrpEsp_iconachievement_base_02@2x.png",
                               "GrpEsp_iconachievement_base_02_gray@2x.png", "GrpEsp_starstandardachievement@2x.png"},
                    SFrameCase{"Gold", 2, 25, "GrpEsp_iconachievement_base_03@2x.png",
                               "GrpEsp_iconachievement_base_03_gray@2x.png", "GrpEsp_stargoldachievement@2x.png"},
                    SFrameCase{"OutsideRanks", 5, 21, "", "", ""}, SFrameCase{"AfterTheStars", -1, 37, "", "", ""}),
    [](const auto& info) { return info.param.name; });

// An achievement icon is a node with layers. Unearned it holds just the gray base; earned it holds
// base, picture and star in that order, with the star at -20. A trophy has no such layers: the
// returned node shows the picture itself.
TEST(CAchievementDefTest, IconsOfTrophiesAndAchievements)
{
    CFakeGraphics graphics;
    // Category 23 is one step after the start of a run, which selects the bronze star expected
    // below.
    auto pAchievement = Load<CAchievementDef>(R"({"ID":1,"type":1,"ord":0,"cat":23,"gph":"a.png"})");
    CFakeGraphics::SNode* pGray = CFakeGraphics::Get(pAchievement->CreateIcon(false));
    ASSERT_EQ(pGray->children.size(), 1u);
    EXPECT_EQ(pGray->children[0]->strFrame, "GrpEsp_iconachievement_base_01_gray@2x.png");
    CFakeGraphics::SNode* pEarned = CFakeGraphics::Get(pAchievement->CreateIcon(true));
    ASSERT_EQ(pEarned->children.size(), 3u);
    EXPECT_EQ(pEarned->children[1]->strFrame, "a.png");
    EXPECT_EQ(pEarned->children[2]->strFrame, "GrpEsp_starbronzeachievement@2x.png");
    EXPECT_EQ(pEarned->children[2]->fY, -20.0f);
    auto pTrophy = Load<CAchievementDef>(R"({"ID":2,"type":0,"gph":"t.png"})");
    EXPECT_EQ(CFakeGraphics::Get(pTrophy->CreateIcon(true))->strFrame, "t.png");
}

TEST(CAchievementDefTest, SaveAndCheck)
{
    // Names the one picture that counts as existing, so the check finds "g.png" and reports other
    // graphics as missing.
    CFakeGraphics graphics({"g.png"});
    CGameContentMgr content;
    AddDef<CQuestDef>(content, R"({"ID":12})");
    // With neither a quest nor a picture given, saving writes back just the two fields that were
    // loaded. The check reports both gaps, the quest under the default id -1.
    auto pBare = Load<CAchievementDef>(R"({"ID":7,"label":"x"})");
    EXPECT_EQ(SaveText(*pBare), R"({"ID":7,"label":"x"})");
    EXPECT_EQ(CheckText(*pBare), "Logro 7: La no existe quest con id-1\nLogro 7: El grafico  no existe\n");
    // Its quest 12 and its picture both exist, so the single message left is about the category,
    // which has to be -1 for a trophy.
    auto pTrophy = Load<CAchievementDef>(R"({"ID":8,"type":0,"cat":3,"qId":12,"gph":"g.png","dep":true})");
    EXPECT_EQ(CheckText(*pTrophy), "Logro 8: La categoria de los trofeos debe ser -1\n");
    ReloadSaved(*pTrophy);
}
} // namespace
