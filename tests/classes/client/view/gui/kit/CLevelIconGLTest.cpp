/*
 * Checks the level badge and the picture box of a building on a live city stage. The first fixture
 * looks up the building whose definition has type 0 and makes a badge for it on request, hung on
 * the city's overlay node. Tests then fire the task and reward events by hand, let frames pass,
 * and read the badge's timeline, labels, colour and the city's collecting lock. The second fixture
 * extends the first, loads the picture box from its layout and checks which container a picture
 * lands in and how it is tinted. Both retain the nodes they make, so TearDown has to release them
 * before the base fixture's runs.
 */
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/kit/CBuildingColor.h"
#include "classes/client/view/gui/kit/CBuildingImageContainer.h"
#include "classes/client/view/gui/kit/CBuildingReward.h"
#include "classes/client/view/gui/kit/CLevelIcon.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTaskDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CGameWorld.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/classes/client/view/gui/city/CityGLTestSupport.h"
#include "tests/support/NodeBounds.h"

using city_test::CCityGLTest;

namespace
{
class CLevelIconGLTest : public CCityGLTest
{
protected:
    void SetUp() override
    {
        CCityGLTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the code below would go on with a city that may not exist.
        if (HasFatalFailure())
            return;
        // The loop does not stop at the first match: with several buildings of type 0 the last one
        // visited is kept. Buildings without a definition are passed over.
        for (const auto& [nId, pRecord] : CityData()->GetBuildings())
            if (pRecord->GetBuildingDef() != nullptr && pRecord->GetBuildingDef()->GetType() == 0)
                m_pStadium = pRecord;
        ASSERT_NE(nullptr, m_pStadium);
    }
    void TearDown() override
    {
        // Null for tests that make no icon, such as the colour test and those of the picture box,
        // and when SetUp stopped early.
        if (m_pIcon != nullptr)
        {
            // Release() drops the icon's listeners, the removal drops the parent's reference, and
            // release() gives back the retain of MakeIcon(), which keeps the pointer valid through
            // the first two steps. One test has already called Release() by now, so it has to bear
            // a second call.
            m_pIcon->Release();
            m_pIcon->removeFromParentAndCleanup(true);
            m_pIcon->release();
        }
        CCityGLTest::TearDown();
    }
    // Meant to be called once per test: the fixture holds a single pointer, and TearDown lets go
    // of that icon alone. Pass either building data, which brings its own level, or null data with
    // a definition and a level.
    CLevelIcon* MakeIcon(CBuildingData* pData, const CBuildingDef* pDef = nullptr, int nLevel = 0)
    {
        m_pIcon = GetOrCreateLayer<CLevelIcon>(m_pDirector, nullptr);
        EXPECT_NE(nullptr, m_pIcon);
        if (m_pIcon == nullptr)
            return nullptr;
        // Keeps the icon readable after it has been let go or taken off the stage, until TearDown.
        m_pIcon->retain();
        // On the stage, so that its timelines run.
        City()->GetOverlayNode()->addChild(m_pIcon);
        CLevelIcon::SLIInitInfo info;
        info.buildingData = pData;
        info.buildingDef = pDef;
        info.level = nLevel;
        EXPECT_TRUE(m_pIcon->Init(info));
        return m_pIcon;
    }
    // A task of the stadium's building of the type, or null.
    CTaskData* TaskOfType(int nType) const { return m_pStadium->FindTaskOfType(nType); }

    CBuildingData* m_pStadium = nullptr;
    CLevelIcon* m_pIcon = nullptr;
};
} // namespace

TEST_F(CLevelIconGLTest, ShowsTheLevelAndNameInTheBuildingsColour)
{
    CLevelIcon* pIcon = MakeIcon(m_pStadium);
    ASSERT_NE(nullptr, pIcon);
    EXPECT_EQ(std::to_string(m_pStadium->GetLevel()), std::string(pIcon->GetLevelLabel()->GetMainLabel()->getString()));
    const SColorRGB colour = CBuildingColor::Of(m_pStadium->GetDefID());
    EXPECT_EQ(colour.r, pIcon->GetShield()->getColor().r);
    EXPECT_EQ(colour.g, pIcon->GetShield()->getColor().g);
    EXPECT_EQ(colour.b, pIcon->GetShield()->getColor().b);
    EXPECT_STRNE("", pIcon->GetNameLabel()->GetMainLabel()->getString());
    EXPECT_EQ("reposo", pIcon->GetCurrentTimeline());
    EXPECT_FALSE(pIcon->GetReward() == nullptr);
    // Level 0 hides the whole icon, and the next level above 0 has to bring it back, so both
    // directions are tried on the same icon.
    pIcon->SetLevel(0);
    EXPECT_FALSE(pIcon->isVisible());
    pIcon->SetLevel(3);
    EXPECT_TRUE(pIcon->isVisible());
    EXPECT_STREQ("3", pIcon->GetLevelLabel()->GetMainLabel()->getString());
}

TEST_F(CLevelIconGLTest, ABuildingWithoutAnIncomeTaskIsDrawnInTheDefaultColour)
{
    // The stadium's tasks are constructions and upgrades only (types 0 and 1).
    for (const CTaskDef* pTask : CGameContentMgr::GetInstance()->GetTaskDefsByBuilding(m_pStadium->GetDefID()))
        ASSERT_TRUE(pTask->GetType() != 4 && pTask->GetType() != 5 && pTask->GetType() != 9 && pTask->GetType() != 10);
    // Reached only if none of the stadium's task definitions has type 4, 5, 9 or 10. Should the
    // game content gain one, the assertion above stops the test before the colour is judged. No
    // icon is needed, as the colour is looked up by definition ID.
    const SColorRGB colour = CBuildingColor::Of(m_pStadium->GetDefID());
    EXPECT_EQ((SColorRGB{233, 63, 50}), colour);
}

TEST_F(CLevelIconGLTest, WithoutABuildingItShowsTheDefinitionAtTheLevel)
{
    const CBuildingDef* pDef = m_pStadium->GetBuildingDef();
    // With null building data the label has to take its 2 from the info's level, and the icon
    // starts on another timeline than one made for a real building.
    CLevelIcon* pIcon = MakeIcon(nullptr, pDef, 2);
    ASSERT_NE(nullptr, pIcon);
    EXPECT_EQ("requirementList", pIcon->GetCurrentTimeline());
    EXPECT_STREQ("2", pIcon->GetLevelLabel()->GetMainLabel()->getString());
}

TEST_F(CLevelIconGLTest, TasksOfItsBuildingPlayTheirTimelinesAndConstructionsNone)
{
    CLevelIcon* pIcon = MakeIcon(m_pStadium);
    ASSERT_NE(nullptr, pIcon);
    CTaskData* pUpgrade = TaskOfType(1);
    CTaskData* pConstruction = TaskOfType(0);
    ASSERT_NE(nullptr, pUpgrade);
    ASSERT_NE(nullptr, pConstruction);
    // The construction goes first, while the icon is still on its starting timeline, so that any
    // reaction to it would show.
    CCityData::ms_events.TaskStarted.Fire(pConstruction);
    EXPECT_EQ("reposo", pIcon->GetCurrentTimeline());
    CCityData::ms_events.TaskStarted.Fire(pUpgrade);
    EXPECT_EQ("inicio", pIcon->GetCurrentTimeline());
    // Long enough for the starting timeline to run out and hand over to the next, which then holds
    // until the finish event. The closing timeline gets the same 30 frames to fall back to
    // "reposo".
    Frames(30);
    EXPECT_EQ("proceso", pIcon->GetCurrentTimeline());
    CCityData::ms_events.TaskFinished.Fire(pUpgrade);
    EXPECT_EQ("final", pIcon->GetCurrentTimeline());
    Frames(30);
    EXPECT_EQ("reposo", pIcon->GetCurrentTimeline());
}

TEST_F(CLevelIconGLTest, ACollectedIncomeFloatsItsCoinAndGivesTheLockBackAtTheEnd)
{
    CLevelIcon* pIcon = MakeIcon(m_pStadium);
    ASSERT_NE(nullptr, pIcon);
    CBuilding* pBuilding = CGameWorld::GetCity()->GetBuildingByDataId(m_pStadium->GetDataID());
    ASSERT_NE(nullptr, pBuilding);
    // The test takes the lock itself, so the only thing under test is that the icon gives it back.
    CGameWorld::GetCity()->SetCollectingReward(true);
    pBuilding->RewardCollected.Fire(12500);
    CBuildingReward* pReward = pIcon->GetReward();
    ASSERT_NE(nullptr, pReward);
    EXPECT_TRUE(pReward->getParent()->isVisible());
    // The expected text comes from the same formatter, so the test does not depend on how 12500 is
    // written out.
    EXPECT_EQ(GameUtils::FormatNumber(12500, 1), std::string(pReward->GetLabel()->getString()));
    EXPECT_EQ("anim", pReward->GetCurrentTimeline());
    EXPECT_TRUE(CGameWorld::GetCity()->IsCollectingReward());
    // The lock is still held right after the event and must be free once the coin's animation has
    // had 90 frames to end.
    Frames(90);
    EXPECT_FALSE(CGameWorld::GetCity()->IsCollectingReward());
}

TEST_F(CLevelIconGLTest, AnIconLetGoWhileItsCoinFliesGivesTheLockBack)
{
    CLevelIcon* pIcon = MakeIcon(m_pStadium);
    ASSERT_NE(nullptr, pIcon);
    CBuilding* pBuilding = CGameWorld::GetCity()->GetBuildingByDataId(m_pStadium->GetDataID());
    CGameWorld::GetCity()->SetCollectingReward(true);
    pBuilding->RewardCollected.Fire(40);
    // Only a few frames, so that the coin is still under way and Release(), not the animation's
    // end, is what frees the lock.
    Frames(5);
    pIcon->Release();
    EXPECT_FALSE(CGameWorld::GetCity()->IsCollectingReward());
    // Its listeners went with it: a later collection shows nothing on it.
    pBuilding->RewardCollected.Fire(50);
    // The label may keep whatever the reward of 40 left there; only "50" would show that the icon
    // still hears the building.
    EXPECT_STRNE("50", pIcon->GetReward()->GetLabel()->getString());
}

namespace
{
// Derives from the icon fixture for its m_pStadium; no icon is made here, so that part of the base
// TearDown does nothing.
class CBuildingImageGLTest : public CLevelIconGLTest
{
protected:
    void SetUp() override
    {
        CLevelIconGLTest::SetUp();
        if (HasFatalFailure())
            return;
        // The cast gives null if the layout's root is of another class, which the assertion below
        // catches.
        m_pImage = dynamic_cast<CBuildingImageContainer*>(
            m_pDirector->LoadSGB("common/resources/layout/components/buildingImageContainer.sgbi", nullptr));
        ASSERT_NE(nullptr, m_pImage);
        // The fixture adds the image to no parent, so this reference keeps it alive. It is taken
        // before Init() is asserted, so that TearDown's release() is matched even when Init()
        // fails.
        m_pImage->retain();
        ASSERT_TRUE(m_pImage->Init(CBaseSGBLayer::TSGBInitInfo()));
    }
    void TearDown() override
    {
        if (m_pImage != nullptr)
        {
            m_pImage->Release();
            m_pImage->release();
        }
        CLevelIconGLTest::TearDown();
    }
    CBuildingImageContainer* m_pImage = nullptr;
};
} // namespace

TEST_F(CBuildingImageGLTest, LevelMinusOneShowsTheLastLevelInTheContainerOfTheType)
{
    const CBuildingDef* pDef = m_pStadium->GetBuildingDef();
    m_pImage->ShowBuilding(pDef->GetID(), -1, true);
    EXPECT_FALSE(m_pImage->isTouchEnabled());
    EXPECT_EQ(1u, m_pImage->GetStadiumContainer()->getChildrenCount());
    EXPECT_EQ(0u, m_pImage->GetBuildingContainer()->getChildrenCount());
    // The same 233, 63, 50 that the icon test expects as the stadium's colour.
    EXPECT_EQ(233, m_pImage->GetFrame()->getColor().r);
    EXPECT_EQ(63, m_pImage->GetFrame()->getColor().g);
    EXPECT_EQ(50, m_pImage->GetFrame()->getColor().b);
    // Shown again: the container holds the new picture alone.
    m_pImage->ShowBuilding(pDef->GetID(), 0, true);
    EXPECT_EQ(1u, m_pImage->GetStadiumContainer()->getChildrenCount());
}

// Whatever plot a building is drawn for, small or large, its picture fills the box's width and stays inside it.
TEST_F(CBuildingImageGLTest, EveryBuildingsPictureFillsItsBox)
{
    const NodeBounds::SBox box = NodeBounds::BoxOf(m_pImage);
    for (const CBuildingDef* pDef : CGameContentMgr::GetInstance()->GetBuildingDefs())
    {
        SCOPED_TRACE(pDef->GetLabel());
        m_pImage->ShowBuilding(pDef->GetID(), -1, true);
        const NodeBounds::SBox picture = NodeBounds::DrawnBox(m_pImage->GetBuildingNode());
        EXPECT_TRUE(picture.Inside(box)) << picture << " " << box;
        // At least 85 percent of the box's width: in a box 200 wide the picture must be 170 or
        // wider. The next check allows its centre to be half a unit off the box's centre.
        EXPECT_GE(picture.fRight - picture.fLeft, 0.85f * (box.fRight - box.fLeft)) << picture;
        EXPECT_NEAR(0.5f * (box.fLeft + box.fRight), 0.5f * (picture.fLeft + picture.fRight), 0.5f) << picture;
        // Pictures go into the container of their building's type, so all three are emptied to let
        // the next round measure its own picture alone.
        for (sg2d::SGNode* pContainer :
             {m_pImage->GetStadiumContainer(), m_pImage->GetBuildingContainer(), m_pImage->GetPavilionContainer()})
            pContainer->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(CBuildingImageGLTest, AGreyedPictureTintsTheFrameGrey)
{
    m_pImage->ShowBuilding(402, -1, false);
    EXPECT_EQ(1u, m_pImage->GetBuildingContainer()->getChildrenCount());
    EXPECT_EQ(166, m_pImage->GetFrame()->getColor().r);
    EXPECT_EQ(166, m_pImage->GetFrame()->getColor().b);
}

TEST_F(CBuildingImageGLTest, ATaskIconHidesTheBuilding)
{
    // front() needs building 402 to have at least one task definition.
    const CTaskDef* pTask = CGameContentMgr::GetInstance()->GetTaskDefsByBuilding(402).front();
    m_pImage->ShowTaskIcon(pTask, true);
    EXPECT_FALSE(m_pImage->GetBuildingNode()->isVisible());
    EXPECT_EQ(1u, m_pImage->GetTaskIconContainer()->getChildrenCount());
}
