/*
 * Checks the notices that appear over the city when an achievement or an album prize is won. The
 * fixture installs the presenter, and a test then queues definitions on the city, steps frames and
 * reads back what hangs under the notify node, which sounds were played and which bulletin notes
 * were left. The parameterised cases skip the queue and ask the presenter for a prize's icon
 * directly. Installing and uninstalling happen inside the base fixture's set-up and tear-down, so
 * the presenter is there only while a test runs.
 */
#include "classes/client/view/gui/achievements/CAchievementNotify.h"
#include "classes/client/view/gui/achievements/CAchievementNotifyPresenter.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/common/data/CAchievementDef.h"
#include "classes/common/data/CAlbumPrizeDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/game/CBulletinMgr.h"
#include "classes/common/game/CGameWorld.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <string>
#include <vector>

#include "tests/classes/client/view/gui/components/SoundTestSupport.h"
#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
class CAchievementNotifyGLTest : public shop_test::ShopGLTest
{
protected:
    void SetUp() override
    {
        ShopGLTest::SetUp();
        CAchievementNotifyPresenter::Install();
        // The tests compare note counts with absolute numbers, so each has to start from none.
        CGameWorld::GetBulletinMgr()->ClearNotes();
    }
    void TearDown() override
    {
        CAchievementNotifyPresenter::Uninstall();
        ShopGLTest::TearDown();
    }
    // The notices over the city now.
    static std::vector<CAchievementNotify*> Notices()
    {
        std::vector<CAchievementNotify*> notices;
        sg2d::SGNode* pHolder = City()->GetNotifyNode();
        // The macro's loop body is the single if below; children of other classes under the node
        // are skipped.
        SGARRAY_FOREACH(pHolder->getChildren(), pChild)
        if (auto* pNotice = dynamic_cast<CAchievementNotify*>(pChild))
            notices.push_back(pNotice);
        return notices;
    }
    static std::string Shown()
    {
        // Gives the name only when exactly one notice is up, otherwise a count such as "0 notices"
        // or "2 notices". One comparison with a name thus checks the number of notices as well,
        // and a failure prints what was there.
        const std::vector<CAchievementNotify*> notices = Notices();
        return notices.size() == 1 ? Text(notices[0]->GetNameLabel()) : std::to_string(notices.size()) + " notices";
    }
};

// Two achievements won in one frame: one notice at a time, each with its name, its icon, a ding and a bulletin
// note; the second comes once the first's timeline has taken it away, and the queue ends empty.
TEST_F(CAchievementNotifyGLTest, TwoAchievementsShowOneAfterTheOther)
{
    const CAchievementDef* pFirst = CGameContentMgr::FindDef<CAchievementDef>(1500);
    const CAchievementDef* pSecond = CGameContentMgr::FindDef<CAchievementDef>(1504);
    ASSERT_TRUE(pFirst && pSecond);
    gui_test::CSoundLog sound;
    City()->QueueNotify(pFirst);
    City()->QueueNotify(pSecond);
    Step();
    // Has to stop the test on failure, since the next line indexes the first notice.
    ASSERT_EQ(Shown(), L(pFirst->GetName()));
    CAchievementNotify* pNotice = Notices()[0];
    EXPECT_TRUE(pNotice->IsAchievement());
    EXPECT_EQ(pNotice->GetIconHolder()->getChildrenCount(), 1u);
    EXPECT_EQ(sound.m_played, std::vector<std::string>{"FX_DING"});
    EXPECT_EQ(CGameWorld::GetBulletinMgr()->GetNotes().size(), 1u);
    // Never two together while the first runs.
    for (int i = 0; i < 60; ++i)
    {
        Step();
        ASSERT_EQ(Shown(), L(pFirst->GetName()));
    }
    // Also ends on "0 notices", the gap between the two, hence the extra step before the second
    // name is expected. The lambda captures nothing and so looks the definition up again.
    ASSERT_TRUE(StepUntil([] { return Shown() != L(CGameContentMgr::FindDef<CAchievementDef>(1500)->GetName()); }));
    Step();
    EXPECT_EQ(Shown(), L(pSecond->GetName()));
    // Two dings in total: the many frames the first notice stayed up added none.
    EXPECT_EQ(sound.m_played, (std::vector<std::string>{"FX_DING", "FX_DING"}));
    EXPECT_EQ(CGameWorld::GetBulletinMgr()->GetNotes().size(), 2u);
    ASSERT_TRUE(StepUntil([] { return Notices().empty(); }));
    Step();
    EXPECT_FALSE(City()->IsNotifyShowing());
    EXPECT_EQ(City()->GetNotifyQueueSize(), 0u);
    EXPECT_EQ(Blocks(), 0);
}

// An album prize shows its item under its name and leaves no bulletin note.
TEST_F(CAchievementNotifyGLTest, AlbumPrizeShowsItsItem)
{
    const CAlbumPrizeDef* pPrize = CGameContentMgr::FindDef<CAlbumPrizeDef>(1700);
    ASSERT_NE(pPrize, nullptr);
    gui_test::CSoundLog sound;
    City()->QueueNotify(pPrize);
    Step();
    ASSERT_EQ(Shown(), L(pPrize->GetName()));
    CAchievementNotify* pNotice = Notices()[0];
    EXPECT_FALSE(pNotice->IsAchievement());
    ASSERT_EQ(pNotice->GetIconHolder()->getChildrenCount(), 1u);
    auto* pIcon = static_cast<sg2d::SGNode*>(pNotice->GetIconHolder()->getChildren()->objectAtIndex(0));
    // The holder's one child is only the icon's node; the pictures are that node's own children.
    EXPECT_GT(pIcon->getChildrenCount(), 0u);
    EXPECT_EQ(sound.m_played, std::vector<std::string>{"FX_DING"});
    EXPECT_TRUE(CGameWorld::GetBulletinMgr()->GetNotes().empty());
    ASSERT_TRUE(StepUntil([] { return Notices().empty(); }));
    Step();
    EXPECT_FALSE(City()->IsNotifyShowing());
}

// The prize's item by its category: a crest part in its own colours at full size, a kit greyed and small, any other
// item greyed.
struct SPrizeIconCase
{
    const char* szName;
    int32_t nPrizeId;
    float fScale;
    sg2d::sgColor3B color;
};

const SPrizeIconCase kPrizeIconCases[] = {
    {"CrestPart", 1700, 1.0f, {255, 255, 255}},
    {"Kit", 1702, CAchievementNotifyPresenter::kPrizeIconScale, {182, 183, 187}},
    {"CrestColour", 1704, 1.0f, {182, 183, 187}},
};

// The fixture already derives from the test base, so only the parameter interface is added.
class CPrizeIconGLTest : public CAchievementNotifyGLTest, public testing::WithParamInterface<SPrizeIconCase>
{
};

TEST_P(CPrizeIconGLTest, TheItemsCategoryChoosesItsTintAndSize)
{
    const SPrizeIconCase& c = GetParam();
    const CAlbumPrizeDef* pPrize = CGameContentMgr::FindDef<CAlbumPrizeDef>(c.nPrizeId);
    ASSERT_NE(pPrize, nullptr);
    sg2d::SGNode* pIcon = CAchievementNotifyPresenter::CreatePrizeIcon(*pPrize);
    ASSERT_NE(pIcon, nullptr);
    EXPECT_FLOAT_EQ(pIcon->getScale(), c.fScale);
    // Without this an icon with no children would pass, as the loop would check nothing.
    ASSERT_GT(pIcon->getChildrenCount(), 0u);
    SGARRAY_FOREACH(pIcon->getChildren(), pChild)
    {
        auto* pSprite = dynamic_cast<sg2d::SGSprite*>(pChild);
        ASSERT_NE(pSprite, nullptr);
        EXPECT_EQ(pSprite->getColor().r, c.color.r);
        EXPECT_EQ(pSprite->getColor().g, c.color.g);
        EXPECT_EQ(pSprite->getColor().b, c.color.b);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CPrizeIconGLTest, testing::ValuesIn(kPrizeIconCases),
                         [](const auto& info) { return std::string(info.param.szName); });

// A notice whose end comes twice (its timeline, then a scene's clean-up) moves the queue on once.
TEST_F(CAchievementNotifyGLTest, EndingTwiceDropsOneEntry)
{
    const CAchievementDef* pFirst = CGameContentMgr::FindDef<CAchievementDef>(1500);
    ASSERT_NE(pFirst, nullptr);
    City()->QueueNotify(pFirst);
    City()->QueueNotify(pFirst);
    City()->QueueNotify(pFirst);
    Step();
    ASSERT_EQ(Notices().size(), 1u);
    CAchievementNotify* pNotice = Notices()[0];
    // Ending the notice takes it off its parent, which may hold the last reference; the extra one
    // keeps it alive for the second call.
    pNotice->retain();
    pNotice->OnTimelineDone();
    pNotice->OnTimelineDone();
    pNotice->release();
    EXPECT_TRUE(Notices().empty());
    // Three entries less the one ended leave 2; counting the second end as well would leave 1.
    EXPECT_EQ(City()->GetNotifyQueueSize(), 2u);
}
} // namespace
