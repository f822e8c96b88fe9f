#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCitySlotDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CHintDef.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CLevelDef.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CTaskDef.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/DefTestSupport.h"
#include "tests/classes/common/data/ShippedContentFixture.h"
#include "tests/support/TestSupport.h"

using namespace DefTest;

namespace
{
// The tutorial steps as shipped, held to what the tutorial manager and its layers read.
class ShippedTutorialContentTest : public DefTest::CShippedContentTest
{
protected:
    const CQuestTutorialActionDef* Step(int nId) const { return m_content.GetDef<CQuestTutorialActionDef>(nId); }

    static constexpr int kPopup = 0;
    static constexpr int kTooltip = 1;
    static constexpr int kCityInput = 3;
    static constexpr int kWait = 4;
    static constexpr int kConditional = 5;
    static constexpr int kEditPopup = 6;
    static constexpr int kTaskCondition = 5;
    static constexpr int kTimedRelease = 8;
    static constexpr int kSliderToDefence = 9;
    static constexpr int kSliderToAttack = 10;
    static constexpr int kStrategyStep = 56171;
    // The steps of a sequence in order, at most 50: a step waiting for a task goes on with its "ext" step.
    std::vector<const CQuestTutorialActionDef*> Chain(int nFirst) const
    {
        std::vector<const CQuestTutorialActionDef*> chain;
        for (const CQuestTutorialActionDef* pAt = Step(nFirst); pAt != nullptr && chain.size() < 50;)
        {
            chain.push_back(pAt);
            const int nNext = pAt->GetCond() == kTaskCondition ? pAt->GetExt() : pAt->GetNextId();
            pAt = nNext > 0 ? Step(nNext) : nullptr;
        }
        return chain;
    }
    // The step whose "ext" the shop's card-pack tile sells.
    static constexpr int kPackStep = 56005;
    static constexpr int kInput = 2;
    static constexpr int kXP = 105;
    static constexpr int kGems = 101;
    static constexpr int kStadiumBuild = 4000;
    // The building panel's gems button and the building screen's task list, as their layouts tag them.
    static constexpr int kGemsButtonTag = 7102;
    static constexpr int kTaskListTag = 7101;
};

// Every step is one the layers can play: a known type, the tags its layer needs, a next step that exists, "ext"
// used for one thing only, and a chain that ends.
TEST_F(ShippedTutorialContentTest, EveryStepCanBePlayed)
{
    const auto& steps = m_content.GetTutorialActionDefs();
    ASSERT_FALSE(steps.empty());
    for (const CQuestTutorialActionDef* pStep : steps)
    {
        SCOPED_TRACE(pStep->GetID());
        const int nType = pStep->GetType();
        EXPECT_GE(nType, kPopup);
        EXPECT_LE(nType, kEditPopup);
        EXPECT_FALSE(pStep->GetLabel().empty()); // the step report's category and name
        EXPECT_TRUE(pStep->GetNextId() <= 0 || Step(pStep->GetNextId()) != nullptr) << pStep->GetNextId();
        if (nType >= kTooltip && nType <= kCityInput)
        {
            EXPECT_FALSE(pStep->GetTags().empty());
        }
        if (nType == kCityInput && !pStep->GetTags().empty())
        {
            EXPECT_NE(m_content.GetDef<CCitySlotDef>(pStep->GetTags().front()), nullptr);
        }
        if (nType == kConditional && pStep->GetCond() >= kTimedRelease && pStep->GetCond() <= kSliderToAttack)
        {
            // A held press and the slider both need the node they wait on.
            EXPECT_FALSE(pStep->GetTags().empty());
        }
        if (nType == kWait)
        {
            EXPECT_EQ(pStep->GetCond(), kTaskCondition);
        }
        if (nType == kTooltip && pStep->GetText().empty())
        {
            for (int nTag : pStep->GetTags())
                EXPECT_NE(Step(nTag), nullptr) << nTag;
        }
        if (pStep->GetCond() == kTaskCondition)
        {
            EXPECT_NE(Step(pStep->GetExt()), nullptr) << "ext " << pStep->GetExt();
        }
        else if (pStep->GetID() == kPackStep)
        {
            EXPECT_NE(m_content.GetDef<CShopPackDef>(pStep->GetExt()), nullptr) << "ext " << pStep->GetExt();
        }
        else
        {
            // Otherwise "ext" can only be a list slot (0 or more).
            EXPECT_GE(pStep->GetExt(), 0);
        }
        for (const auto& item : pStep->GetItems())
            EXPECT_NE(m_content.GetDef<CItemDef>(item.first), nullptr) << item.first;
        // Following "nextId" ends: no step comes round again.
        std::set<int> seen;
        for (const CQuestTutorialActionDef* pAt = pStep; pAt != nullptr && pAt->GetNextId() > 0;
             pAt = Step(pAt->GetNextId()))
        {
            if (!seen.insert(pAt->GetID()).second)
            {
                ADD_FAILURE() << "the chain loops at " << pAt->GetID();
                break;
            }
        }
    }
}

// Every sequence a screen starts by its fixed id exists and shows at least its first step.
TEST_F(ShippedTutorialContentTest, EverySequenceTheScreensStartExists)
{
    const int kStarted[] = {56000, 56005, 56100, 56101, 56102, 56105, 56106, 56113, 56118, 56121,
                            56130, 56136, 56145, 56167, 56178, 56184, 56185, 56186, 56189, 56191};
    for (int nId : kStarted)
    {
        const CQuestTutorialActionDef* pFirst = Step(nId);
        ASSERT_NE(pFirst, nullptr) << nId;
        // A tagless tooltip, or a tagless conditional step that waits on no screen's signal, would end at once
        // without showing anything.
        const int nCond = pFirst->GetCond();
        const bool bWaitsOnSignal = (nCond >= 1 && nCond <= 7) || nCond == 11;
        if (pFirst->GetType() == kTooltip || (pFirst->GetType() == kConditional && !bWaitsOnSignal))
        {
            EXPECT_FALSE(pFirst->GetTags().empty()) << nId;
        }
    }
}

// The first chain: the new player is welcomed, shown the stadium and names the club, which is where the chain
// counts as done. Then the stadium is upgraded with gems and a building is built with gems on a free plot.
// Experience given as items only adds to the count (the level moves at the next experience gain), so the level the
// build list is opened at is the one the items and the stadium works' reward reach together: the building the list
// heads must be open there and must be one the level-rewards rows list for that level, and the gems must pay both.
TEST_F(ShippedTutorialContentTest, TheFirstChainReachesTheLevelOfTheBuildingItBuilds)
{
    bool bNamed = false;
    bool bSaves = false;
    int nXP = 0;
    int nGems = static_cast<int>(m_content.GetPlayerDef()->GetInitPremium());
    std::vector<int> builds; // where each gems button press falls: 0 the stadium, 1 the new building
    bool bPlot = false;
    bool bPick = false;
    for (const CQuestTutorialActionDef* pAt : Chain(56000))
    {
        SCOPED_TRACE(pAt->GetID());
        bNamed = bNamed || pAt->GetType() == kEditPopup;
        bSaves = bSaves || pAt->GetSGame();
        EXPECT_FALSE(bSaves && !pAt->GetSGame() && pAt->GetNextId() > 0);
        for (const auto& item : pAt->GetItems())
        {
            nXP += item.first == kXP ? item.second : 0;
            nGems += item.first == kGems ? item.second : 0;
        }
        const std::vector<int32_t>& tags = pAt->GetTags();
        if (pAt->GetType() == kInput && tags == std::vector<int32_t>{kGemsButtonTag})
        {
            // Each press is followed by a wait for its works, which goes on with its "ext" step.
            builds.push_back(bPick ? 1 : 0);
            const CQuestTutorialActionDef* pWait = Step(pAt->GetNextId());
            ASSERT_NE(pWait, nullptr);
            EXPECT_EQ(pWait->GetType(), kWait);
            EXPECT_GT(pWait->GetExt(), 0);
        }
        if (pAt->GetType() == kCityInput && !builds.empty())
        {
            // A plot a new game leaves free.
            EXPECT_NE(tags.front(), 7011);
            bPlot = true;
        }
        if (pAt->GetType() == kInput && bPlot && tags == std::vector<int32_t>{kTaskListTag, -1})
            bPick = true;
    }
    EXPECT_TRUE(bNamed);
    EXPECT_TRUE(bSaves);
    ASSERT_EQ(builds, (std::vector<int>{0, 1}));

    // The stadium of a new game stands at level 1: its next works are upgrade 1 of its construction task.
    const CTaskDef* pStadium = m_content.GetDef<CTaskDef>(kStadiumBuild);
    ASSERT_NE(pStadium, nullptr);
    ASSERT_GT(pStadium->GetLevelCount(), 1);
    nGems -= pStadium->GetCosts(1).nPremium;
    nXP += pStadium->GetRewards(1).nXP;
    int nLevel = 1;
    while (m_content.GetLevelDef(nLevel + 1) != nullptr && nXP >= m_content.GetLevelDef(nLevel + 1)->GetExp())
        ++nLevel;
    EXPECT_GE(nLevel, 2);

    // The list puts the open buildings first, in the order of the construction tasks; its top row is the first.
    const CTaskDef* pPicked = nullptr;
    for (const CTaskDef* pTask : m_content.GetTaskDefsByType(0))
    {
        const CBuildingDef* pBuilding = m_content.GetDef<CBuildingDef>(pTask->GetBuildingID());
        if (pBuilding != nullptr && pBuilding->IsEnabled() && pTask->GetID() != kStadiumBuild &&
            pTask->GetLevelCount() > 0 && pTask->GetRequisites(0).nPlayerLevelReq <= nLevel)
        {
            pPicked = pTask;
            break;
        }
    }
    ASSERT_NE(pPicked, nullptr);
    // Closed at the first level, so the rewards of the level reached list it among the new buildings.
    EXPECT_GT(pPicked->GetRequisites(0).nPlayerLevelReq, 1);
    nGems -= pPicked->GetCosts(0).nPremium;
    EXPECT_GE(nGems, 0);
}

// A hint's tutorial and a building's tutorial name a sequence; a go-to-tutorial hint that is not a building hint
// has its own.
TEST_F(ShippedTutorialContentTest, HintsAndBuildingsNameTheirSequences)
{
    for (const CHintDef* pHint : m_content.GetHintDefs())
    {
        SCOPED_TRACE(pHint->GetID());
        if (pHint->GetTutoId() != 0)
        {
            EXPECT_NE(Step(pHint->GetTutoId()), nullptr);
        }
        if (pHint->GetHType() == 2 && pHint->GetType() != 1)
        {
            EXPECT_NE(pHint->GetTutoId(), 0);
        }
    }
    for (const CBuildingDef* pBuilding : m_content.GetBuildingDefs())
    {
        if (pBuilding->GetTutoId() > 0)
        {
            EXPECT_NE(Step(pBuilding->GetTutoId()), nullptr) << pBuilding->GetID();
        }
    }
}

// The match lessons wait on the real controls: the effort lesson on the slider to the right, then to the left; the
// power-move lesson on a held press. The strategy lesson ends on the list row its step picks (two tags: the list and
// a slot the step replaces).
TEST_F(ShippedTutorialContentTest, TheMatchAndStrategyLessonsWaitOnTheirControls)
{
    std::vector<int> effortConds;
    for (const CQuestTutorialActionDef* pAt : Chain(56118))
        if (pAt->GetType() == kConditional)
            effortConds.push_back(pAt->GetCond());
    EXPECT_EQ(effortConds, (std::vector<int>{kSliderToAttack, kSliderToDefence}));

    const CQuestTutorialActionDef* pPower = Step(56191);
    ASSERT_NE(pPower, nullptr);
    EXPECT_EQ(pPower->GetType(), kConditional);
    EXPECT_EQ(pPower->GetCond(), kTimedRelease);

    const std::vector<const CQuestTutorialActionDef*> strategy = Chain(56167);
    ASSERT_FALSE(strategy.empty());
    const CQuestTutorialActionDef* pPick = strategy.back();
    EXPECT_EQ(pPick->GetID(), kStrategyStep);
    EXPECT_EQ(pPick->GetType(), 2);
    EXPECT_EQ(pPick->GetTags().size(), 2u);
    EXPECT_TRUE(pPick->GetSGame());
}
} // namespace
