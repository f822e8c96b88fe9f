#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCitySlotDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CHintDef.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/DefTestSupport.h"
#include "tests/classes/common/data/ShippedContentFixture.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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
    // The steps of a sequence in order, at most 50.
    std::vector<const CQuestTutorialActionDef*> Chain(int nFirst) const
    {
        std::vector<const CQuestTutorialActionDef*> chain;
        for (const CQuestTutorialActionDef* pAt = Step(nFirst); pAt != nullptr && chain.size() < 50;
             pAt = pAt->GetNextId() > 0 ? Step(pAt->GetNextId()) : nullptr)
            chain.push_back(pAt);
        return chain;
    }
    // The step whose "ext" the shop's card-pack tile sells.
    static constexpr int kPackStep = 56005;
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
    const int kStarted[] = {56000, 56005, 56100, 56101, 56102, 56105, 56106, 56113, 56118, 56121, 56130,
                            56136, 56145, 56167, 56178, 56184, 56185, 56186, 56189, 56191};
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
// counts as done; its items carry the player to level 2.
TEST_F(ShippedTutorialContentTest, TheFirstChainNamesTheClubAndGivesTheSecondLevel)
{
    bool bNamed = false;
    bool bSaves = false;
    int nXP = 0;
    int nSteps = 0;
    for (const CQuestTutorialActionDef* pAt = Step(56000); pAt != nullptr && nSteps < 50;
         pAt = pAt->GetNextId() > 0 ? Step(pAt->GetNextId()) : nullptr, ++nSteps)
    {
        bNamed = bNamed || pAt->GetType() == kEditPopup;
        bSaves = bSaves || pAt->GetSGame();
        EXPECT_FALSE(bSaves && !pAt->GetSGame() && pAt->GetNextId() > 0) << pAt->GetID();
        for (const auto& item : pAt->GetItems())
            if (item.first == 105)
                nXP += item.second;
    }
    EXPECT_TRUE(bNamed);
    EXPECT_TRUE(bSaves);
    EXPECT_GE(nXP, 164);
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
