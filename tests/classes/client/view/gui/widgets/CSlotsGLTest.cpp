/*
 * These tests drive the list rows and scroll layers of the client's GUI on a real scene and read
 * the results back from labels, child counts, positions and drawn pixels. The shared fixture
 * supplies a small item table and an optional list, and takes the list down before the items and
 * the scene. Tables of cases feed the parameterised tests, and the rest build their own nodes. In
 * a list, slot index 0 is the bottom row, so positions and indices run upwards. Animated results
 * need frames to pass before they can be checked.
 */
#include "KeloFramework/classes/core/CJson.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/widgets/CBaseScrollLayer.h"
#include "classes/client/view/gui/widgets/CCollectRewardSlot.h"
#include "classes/client/view/gui/widgets/CExpandableSlot.h"
#include "classes/client/view/gui/widgets/CExpandableSlotContainer.h"
#include "classes/client/view/gui/widgets/CLineSlot.h"
#include "classes/client/view/gui/widgets/CRewardSlot.h"
#include "classes/client/view/gui/widgets/CSGBScroll.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CTextSlot.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/IGameGraphics.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"
#include "tests/classes/client/view/gui/widgets/WidgetsTestSupport.h"

namespace
{
// Holds the items that reward rows look up and remembers the list a test made, so that TearDown
// can dismantle both in a fixed order.
class CSlotsGLTest : public widgets_test::WidgetsGLTest
{
protected:
    // The three items differ in category and subcategory because a reward row picks its amount
    // prefix by them: item 100 reads "x2" for an amount of two, while 101 and 102 read a plain
    // "2".
    void SetUp() override
    {
        widgets_test::WidgetsGLTest::SetUp();
        m_pContent = std::make_unique<CGameContentMgr>();
        AddItem(R"({"ID":100,"name":"##IDS_ITEM_COINS##","category":1,"subcat":2,"grafic":"itm_coins.png"})");
        AddItem(R"({"ID":101,"name":"##IDS_ITEM_GEMS##","category":1,"subcat":0})");
        AddItem(R"({"ID":102,"name":"##IDS_ITEM_BOX##","category":11,"subcat":3})");
    }
    void TearDown() override
    {
        // The list goes first, while the scene and the items still exist, and the frame after it
        // lets deferred work finish before the input blocks are counted. A count above zero means
        // that something blocked input during the test and never gave it back.
        if (m_pList != nullptr)
            m_pList->removeFromParentAndCleanup(true);
        Frame();
        EXPECT_EQ(0, m_pScene->GetInputBlockCount());
        // The items are dropped only once the list and its rows are out of the scene.
        m_pContent.reset();
        widgets_test::WidgetsGLTest::TearDown();
    }
    // The ASSERT macros return from this helper only, so a failed load marks the test as failed
    // but SetUp goes on to the next item.
    void AddItem(const char* szJson)
    {
        auto* pDef = new CItemDef();
        CJson::Ptr json = CJson::Parse(szJson);
        ASSERT_TRUE(pDef->Load(json.get()));
        ASSERT_TRUE(m_pContent->RegisterDef(pDef));
    }
    // Takes the slot from the director by its layout name. EXPECT is used because ASSERT cannot
    // return from a function that has a result.
    template <class T> T* Slot(const char* szName)
    {
        T* pSlot = GetOrCreateLayer<T>(m_pDirector, szName, nullptr);
        EXPECT_NE(nullptr, pSlot);
        return pSlot;
    }
    // Places a list 300 wide with its lower edge at y 100, so the default height of 200 ends at y
    // 300. Tests that tap or read pixels depend on these numbers.
    CVList* MakeList(float fHeight = 200)
    {
        auto* pList = new CVList();
        // From here the scene's reference keeps the list alive, which is why it is added to the
        // layer before any frame runs.
        pList->autorelease();
        pList->setContentSize(sg2d::SGSize(300, fHeight));
        pList->setPosition(sg2d::SGPoint(10, 100));
        CGenericScrollList::TGLInitInfo info;
        info.touchMode = CScrollList::kTouchSlotsAndScroll;
        EXPECT_TRUE(pList->Init(info));
        m_pScene->GetFirstLayer()->addChild(pList);
        // Recorded for TearDown. One pointer is kept, so a second call in the same test would
        // replace the first list here.
        m_pList = pList;
        return pList;
    }

    std::unique_ptr<CGameContentMgr> m_pContent;
    // Not owned: the scene holds the list. It stays null in tests that make none.
    CGenericScrollList* m_pList = nullptr;
};

// One reward row to build and the exact text its label must show.
struct RewardCase
{
    const char* name;
    int nItemId;
    int nAmount;
    // Shown in place of the item's name when not empty.
    const char* szOverride;
    // Added in brackets after the name when not empty.
    const char* szSuffix;
    const char* szExpected;
};

// Joins the fixture, with its items, to the case parameter, so each case starts with a fresh scene
// and item table.
class RewardLineTest : public CSlotsGLTest, public ::testing::WithParamInterface<RewardCase>
{
};

TEST_P(RewardLineTest, TheRewardRowReadsItsAmountAndName)
{
    const RewardCase& c = GetParam();
    CRewardSlot* pSlot = Slot<CRewardSlot>(TLayoutClassName<CRewardSlot>::kName);
    CRewardSlot::TRSInitInfo info;
    info.itemId = c.nItemId;
    info.amount = c.nAmount;
    info.nameOverride = c.szOverride;
    info.suffix = c.szSuffix;
    // Opened before Init so that the warning logged for an unknown item falls within the capture's
    // lifetime.
    CLogCapture log;
    ASSERT_TRUE(pSlot->Init(info));
    // Converting one side to std::string makes this a comparison of characters and not of
    // pointers.
    EXPECT_EQ(c.szExpected, std::string(pSlot->GetLabel()->GetMainLabel()->getString()));
}

// Looked-up texts come back in square brackets, so 1500 reads "1[##IDS_NUMBER_MIL##]500", while an
// override stays bare because it is not looked up. In the long case 19 of the 28 letters survive:
// with "x1 " that is 22 characters, 25 with the dots, and the suffix follows uncut.
const RewardCase kRewardCases[] = {
    {"Counted", 100, 1500, "", "", "x1[##IDS_NUMBER_MIL##]500 [##IDS_ITEM_COINS##]"},
    {"SubcategoryZero", 101, 1500, "", "", "1[##IDS_NUMBER_MIL##]500 [##IDS_ITEM_GEMS##]"},
    {"CategoryEleven", 102, 2, "", "", "2 [##IDS_ITEM_BOX##]"},
    {"Override", 100, 3, "##NOT_LOOKED_UP##", "", "x3 ##NOT_LOOKED_UP##"},
    {"SuffixCutsLongLines", 100, 1, "abcdefghijklmnopqrstuvwxyz12", "vs Rival", "x1 abcdefghijklmnopqrs... (vs Rival)"},
    // Ids from other players' records: unknown ones give a bare line.
    {"UnknownItem", 999, 5, "", "", "5 "},
};
// The lambda turns the name field into the last part of the test's name, so names must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(CRewardSlot, RewardLineTest, ::testing::ValuesIn(kRewardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every frame a node, so that a row's icon can be counted.
class CNodeGraphics : public IGameGraphics
{
public:
    // Being registered for exactly its own lifetime, an instance on the stack serves one test and
    // leaves no dangling pointer behind, even when an ASSERT returns early.
    CNodeGraphics() { Register(this); }
    ~CNodeGraphics() override { Register(nullptr); }
    bool HasSpriteFrame(const std::string&) override { return true; }
    sg2d::SGNode* CreateNode() override { return sg2d::SGNode::create(); }
    sg2d::SGNode* CreateSprite(const std::string&) override { return sg2d::SGNode::create(); }
    // Looks and positions do not matter to a count of children, so the setters do nothing.
    // AddChild is the one call that has to act on the real tree.
    void SetColor(sg2d::SGNode*, const SColorRGB&) override {}
    void AddChild(sg2d::SGNode* pParent, sg2d::SGNode* pChild) override { pParent->addChild(pChild); }
    void SetPositionX(sg2d::SGNode*, float) override {}
    void SetPositionY(sg2d::SGNode*, float) override {}
    void SetScale(sg2d::SGNode*, float) override {}
};

// Initialises the same slot three times without releasing it in between. If Init added an icon
// without clearing the last one, the count would read 2 on the second round.
TEST_F(CSlotsGLTest, APooledRewardRowInitialisedAgainShowsOneIcon)
{
    CNodeGraphics graphics;
    for (const char* szName : {TLayoutClassName<CRewardSlot>::kName, TLayoutClassName<CCollectRewardSlot>::kName})
    {
        auto* pSlot = dynamic_cast<CBaseSGBSlot*>(m_pDirector->GetOrCreateNode(szName, nullptr));
        ASSERT_NE(nullptr, pSlot);
        sg2d::SGNode* pIcons = nullptr;
        for (int i = 0; i < 3; ++i)
        {
            // The two slots expose their icon differently: CRewardSlot has a getter for the
            // container, and for the other the first child is taken as the container.
            if (auto* pReward = dynamic_cast<CRewardSlot*>(pSlot))
            {
                CRewardSlot::TRSInitInfo info;
                info.itemId = 100;
                ASSERT_TRUE(pReward->Init(info));
                pIcons = pReward->GetIconContainer();
            }
            else
            {
                CCollectRewardSlot::TSlotInitInfo info;
                info.itemId = 100;
                ASSERT_TRUE(pSlot->Init(info));
                // The child array can be null when nothing was ever added, so it is checked before
                // being indexed.
                pIcons =
                    pSlot->getChildren() ? static_cast<sg2d::SGNode*>(pSlot->getChildren()->objectAtIndex(0)) : nullptr;
            }
            ASSERT_NE(nullptr, pIcons);
            EXPECT_EQ(1u, pIcons->getChildrenCount()) << szName;
        }
        // Releasing must empty the icon container as well, or the next user of the pooled row
        // would start with an old icon.
        pSlot->Release();
        EXPECT_EQ(0u, pIcons->getChildrenCount()) << szName;
    }
}

TEST_F(CSlotsGLTest, AnUnknownRewardItemIsLoggedAndHasNoIcon)
{
    CRewardSlot* pSlot = Slot<CRewardSlot>(TLayoutClassName<CRewardSlot>::kName);
    CRewardSlot::TRSInitInfo info;
    info.itemId = 999;
    CLogCapture log;
    // Init succeeds even though the item is unknown: the row is still usable, and the log is the
    // only signal.
    ASSERT_TRUE(pSlot->Init(info));
    EXPECT_EQ(0u, pSlot->GetIconContainer()->getChildrenCount());
    EXPECT_TRUE(log.Contains("WARN: CRewardSlot::FillRewardLine(): no item 999: a row without icon or name"));
}

// Follows one slot through three collects: one that ends normally, one refused while the first
// runs, and one cut off by removing the slot.
TEST_F(CSlotsGLTest, ACollectAnswersWhenItsAnimationEndsAndASecondOneFailsMeanwhile)
{
    CCollectRewardSlot* pSlot = Slot<CCollectRewardSlot>(TLayoutClassName<CCollectRewardSlot>::kName);
    CCollectRewardSlot::TSlotInitInfo info;
    info.itemId = 100;
    info.amount = 7;
    ASSERT_TRUE(pSlot->Init(info));
    EXPECT_EQ("x7 [##IDS_ITEM_COINS##]", std::string(pSlot->GetLabel()->GetMainLabel()->getString()));
    // The slot joins the scene after Init, so that the frames run below can carry its animation to
    // the end.
    m_pScene->GetFirstLayer()->addChild(pSlot);
    widgets_test::CListener first, second;
    first.Listen(pSlot->Collect());
    CKeloLatentResult* pSecond = pSlot->Collect();
    second.Listen(pSecond);
    // No frame has run yet, so the refusal with error -1 arrives at once, and the first collect is
    // still unanswered.
    EXPECT_EQ((std::vector<int>{CKeloLatentObject::STATE_FAILED}), second.states);
    EXPECT_EQ((std::vector<int>{-1}), second.errors);
    EXPECT_TRUE(first.states.empty());
    Frames(1.0f);
    EXPECT_EQ((std::vector<int>{CKeloLatentObject::STATE_DONE}), first.states);
    // Released mid-collect: the answer fails instead of waiting for ever.
    widgets_test::CListener third;
    // This collect is accepted only because the first one has finished.
    third.Listen(pSlot->Collect());
    // The slot pointer is not used after this line, since the scene's reference to it is gone.
    pSlot->removeFromParentAndCleanup(true);
    Frame();
    EXPECT_EQ((std::vector<int>{CKeloLatentObject::STATE_FAILED}), third.states);
}

TEST_F(CSlotsGLTest, TextLinesBecomeOneRowEachInOrder)
{
    CVList* pList = MakeList();
    CTextSlot::AddTextLines("one\n\nthree\n", pList);
    ASSERT_EQ(3, pList->GetList()->GetSlotCount());
    // The first line on top, an empty row for the empty line, none after the final newline.
    auto Text = [&](int i)
    { return std::string(dynamic_cast<CTextSlot*>(pList->GetSlot(i))->GetLabel()->GetMainLabel()->getString()); };
    // Index 0 is the bottom row, so the last line added is found there and the first line has the
    // highest index.
    EXPECT_EQ("three", Text(0));
    EXPECT_EQ("", Text(1));
    EXPECT_EQ("one", Text(2));
    EXPECT_GT(pList->GetSlot(2)->getPosition().y, pList->GetSlot(0)->getPosition().y);
    CTextSlot* pSlot = dynamic_cast<CTextSlot*>(pList->GetSlot(0));
    // A row's height is its label's height plus 10 points of padding.
    EXPECT_FLOAT_EQ(pSlot->GetLabel()->GetLabelSize().height + 10, pSlot->getContentSize().height);
    // An empty text adds no row at all, unlike an empty line between two newlines.
    CTextSlot::AddTextLines("", pList);
    EXPECT_EQ(3, pList->GetList()->GetSlotCount());
}

// A short line keeps its row as wide as its text, so short texts fit side by side; a long one wraps at the
// layout's text box and its row grows taller instead of wider.
TEST_F(CSlotsGLTest, AShortLineKeepsItsWidthAndALongOneWraps)
{
    CVList* pList = MakeList();
    std::string strLong;
    for (int i = 0; i < 20; ++i)
        strLong += "palabra ";
    // The repeated word gives 160 characters, far more than fit on one line of the text box. The
    // long line comes second, so it is slot 0.
    CTextSlot::AddTextLines("Col 1\n" + strLong, pList);
    ASSERT_EQ(2, pList->GetList()->GetSlotCount());
    const sg2d::SGSize shortRow = pList->GetSlot(1)->getContentSize();
    const sg2d::SGSize longRow = pList->GetSlot(0)->getContentSize();
    EXPECT_GT(shortRow.width, 0.0f);
    EXPECT_LT(shortRow.width, 100.0f);
    EXPECT_FLOAT_EQ(280.0f, longRow.width);
    EXPECT_GT(longRow.height, 2 * shortRow.height - 10);
}

TEST_F(CSlotsGLTest, ASeparatorLineIsNeverTapped)
{
    CVList* pList = MakeList();
    pList->AddSlot(CLineSlot::TLSInfo(), false);
    std::vector<CBaseSGBSlot*> touched;
    struct CCounter
    {
        void On(CBaseSGBSlot*) { ++n; }
        int n = 0;
    } counter;
    // Declared after the counter and so destroyed before it, which means the event cannot call
    // into a counter that is gone.
    TEventListener<CBaseSGBSlot*> listener;
    listener.Connect(pList->GetList()->OnSlotTouched, &counter, &CCounter::On);
    EXPECT_FALSE(pList->GetSlot(0)->IsSelectable());
    // A separator is 6 points high and the list's top edge is at y 300, so the only row covers y
    // 294 to 300 and the tap lands in its middle.
    Tap(100, 297);
    EXPECT_EQ(1, counter.n); // the list still reports the touch; the row does nothing with it
}

// A row without a layout of its own, opening a block of lines below itself.
class CTestRow : public CExpandableSlot
{
public:
    static CTestRow* Make(bool bClip)
    {
        auto* pRow = new CTestRow();
        pRow->autorelease();
        CExpandableSlot::TESlotInitInfo info;
        info.clipChildren = bClip;
        EXPECT_TRUE(pRow->Init(info));
        // The height of 40 is set by hand because no layout provides one. The clipping test uses
        // the same number to find the row's top edge.
        pRow->setContentSize(sg2d::SGSize(300, 40));
        return pRow;
    }
};

TEST_F(CSlotsGLTest, ARowOpensClosesAndOpensAgainWithTheSameChildren)
{
    CVList* pList = MakeList();
    CTestRow* pRow = CTestRow::Make(false);
    pList->GetList()->InsertSlot(pRow, false);
    for (int i = 0; i < 3; ++i)
        pRow->AddChildSlot(CLineSlot::TLSInfo());
    CExpandableSlotContainer* pContainer = pRow->GetContainer();
    // Three separators of 6 points stack to 18, which puts the middle one at y 6.
    EXPECT_FLOAT_EQ(18.0f, pContainer->getContentSize().height);
    EXPECT_FLOAT_EQ(6.0f, pContainer->GetChildren()[1]->getPosition().y);
    pRow->OnTapped();
    EXPECT_EQ(CExpandableSlot::kExpanded, pRow->GetState());
    // The whole block counts as a single slot, whatever the number of children inside it.
    EXPECT_EQ(2, pList->GetList()->GetSlotCount());
    EXPECT_EQ(0, pList->GetList()->GetSlotIndex(pContainer)); // right below the row
    pRow->OnTapped();
    EXPECT_EQ(CExpandableSlot::kCollapsed, pRow->GetState());
    EXPECT_EQ(1, pList->GetList()->GetSlotCount());
    // Closing by a tap takes the block out of the list but keeps its children, so the next tap
    // shows the same three again.
    EXPECT_EQ(3u, pContainer->GetChildren().size());
    pRow->OnTapped();
    EXPECT_EQ(3u, pRow->GetContainer()->GetChildren().size());
    // Passing true also discards the children, and the block shrinks to zero height with them.
    pRow->Collapse(true);
    EXPECT_TRUE(pContainer->GetChildren().empty());
    EXPECT_FLOAT_EQ(0.0f, pContainer->getContentSize().height);
}

TEST_F(CSlotsGLTest, ARowAskedToOpenBeforeItIsListedOpensOnceListed)
{
    CVList* pList = MakeList();
    CTestRow* pRow = CTestRow::Make(false);
    // The row has no list to put its block into yet, so the wish to open is remembered and carried
    // out by InsertSlot.
    pRow->AddChildSlotAndExpand(CLineSlot::TLSInfo());
    EXPECT_EQ(CExpandableSlot::kCollapsed, pRow->GetState());
    pList->GetList()->InsertSlot(pRow, false);
    EXPECT_EQ(CExpandableSlot::kExpanded, pRow->GetState());
    pRow->Collapse(false);
    pList->GetList()->RemoveSlot(pRow, false);
    // The remembered wish is spent by now: listing a different row must add that row alone,
    // without any block from the earlier one.
    pList->GetList()->InsertSlot(CTestRow::Make(false), false);
    EXPECT_EQ(1, pList->GetList()->GetSlotCount());
}

TEST_F(CSlotsGLTest, AReleasedOpenRowLeavesNoLinkInItsBlock)
{
    CVList* pList = MakeList();
    CTestRow* pRow = CTestRow::Make(false);
    pList->GetList()->InsertSlot(pRow, false);
    pRow->AddChildSlotAndExpand(CLineSlot::TLSInfo());
    CExpandableSlotContainer* pContainer = pRow->GetContainer();
    // An extra reference keeps the block readable after the list has dropped its rows. It is
    // balanced by the release below.
    pContainer->retain();
    pList->RemoveAllSlots();
    // The block can outlive its row, so the link back to the row has to be cleared when the row
    // goes.
    EXPECT_EQ(nullptr, pContainer->GetOwner());
    pContainer->release();
    // A collapsed row that is no longer listed does not open.
    CTestRow* pLoose = CTestRow::Make(false);
    pLoose->Expand();
    EXPECT_EQ(CExpandableSlot::kCollapsed, pLoose->GetState());
}

TEST_F(CSlotsGLTest, AClippedRowShowsNoChildAboveItsTopWhileItSlides)
{
    // Separator lines leave the first 10 points of every row empty: only the row's text children draw there.
    CVList* pList = MakeList(100);
    // Twenty separators of 6 points make 120, more than the list's height of 100, so the content
    // already overflows before the row is inserted among them.
    for (int i = 0; i < 20; ++i)
        pList->AddSlot(CLineSlot::TLSInfo(), false);
    CTestRow* pRow = CTestRow::Make(true);
    pRow->SetAnimated(true);
    pList->GetList()->InsertSlot(pRow, false, 10);
    CTextSlot::STSInitInfo text;
    text.text = "MMMMMMMM";
    for (int i = 0; i < 6; ++i)
        pRow->AddChildSlot(text);
    pRow->Expand();
    int nChecked = 0;
    // Every frame of the slide is checked, because a child that sticks out does so only while the
    // block is moving.
    for (int nFrame = 0; nFrame < 20; ++nFrame)
    {
        Frame();
        const float fRowTop = pRow->convertToWorldSpace(sg2d::SGPoint(0, 40)).y;
        gui_test::CPicture picture(m_pScene->GetFirstLayer(), 320, 480);
        // Scans from the first whole line above the row's top (a top at 163.4 starts at 164) up to
        // the list's upper edge at 200. The columns 11 to 18 lie just inside the list's left edge
        // at 10.
        for (int y = static_cast<int>(fRowTop) + 1; y < 200; ++y, ++nChecked)
            for (int x = 11; x < 19; ++x)
                ASSERT_EQ(0, picture.At(x, y)[3]) << "frame " << nFrame << " at " << x << ", " << y;
    }
    // Guards against an empty pass: if the row's top were never below y 200, the loops would
    // compare nothing.
    EXPECT_GT(nChecked, 0);
    Frames(0.5f);
    EXPECT_EQ(CExpandableSlot::kExpanded, pRow->GetState());
}

struct DirectionCase
{
    const char* name;
    const char* szValue;
    int nDirection;
};

class ScrollDirectionTest : public CSlotsGLTest, public ::testing::WithParamInterface<DirectionCase>
{
};

TEST_P(ScrollDirectionTest, TheLayoutScrollTakesOnlyTheThreeDirectionNames)
{
    CSGBScroll scroll;
    // Starting from vertical makes the horizontal and both cases prove a change. The unknown value
    // must end on vertical, and the unknown property below must leave the direction alone.
    EXPECT_TRUE(scroll.OnSGBPropertyString("direction", sg2d::SGString::create("vertical")));
    EXPECT_TRUE(scroll.OnSGBPropertyString("direction", sg2d::SGString::create(GetParam().szValue)));
    EXPECT_TRUE(scroll.OnSGBPropertyString("anything", sg2d::SGString::create("x")));
    EXPECT_EQ(GetParam().nDirection, scroll.GetDirection());
}

// The numbers are the same ones that the scroll layer's init info takes as its direction.
const DirectionCase kDirectionCases[] = {
    {"Horizontal", "horizontal", 0}, {"Vertical", "vertical", 1}, {"Both", "both", 2}, {"Other", "diagonal", 1}};
INSTANTIATE_TEST_SUITE_P(CSGBScroll, ScrollDirectionTest, ::testing::ValuesIn(kDirectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CSlotsGLTest, TheLayoutScrollReinitialisedKeepsOneScrollAndOneContent)
{
    auto* pScroll = new CSGBScroll();
    pScroll->autorelease();
    pScroll->setContentSize(sg2d::SGSize(200, 100));
    // The property names the layout to load as content, so it has to be set before Init.
    pScroll->OnSGBPropertyString("container", sg2d::SGString::create(TLayoutClassName<CLineSlot>::kName));
    m_pScene->GetFirstLayer()->addChild(pScroll);
    CSGBScroll::TSGBScrollInitInfo info;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(pScroll->Init(info));
    // Counted after three Inits: a scroll layer left over from an earlier one would show up as a
    // second child.
    EXPECT_EQ(1u, pScroll->getChildrenCount());
    ASSERT_NE(nullptr, pScroll->GetContent());
    EXPECT_EQ(pScroll->GetContent(), pScroll->GetScrollLayer()->getContainer());
    pScroll->removeFromParentAndCleanup(true);
}

TEST_F(CSlotsGLTest, TheScrollLayerSkipsMovesBelowHalfAPointUntilTheyAddUp)
{
    auto* pLayer = new CBaseScrollLayer();
    pLayer->autorelease();
    CBaseScrollLayer::TScrollInitInfo info;
    info.viewSize = sg2d::SGSize(200, 200);
    info.contentSize = sg2d::SGSize(200, 1000);
    info.direction = 1;
    ASSERT_TRUE(pLayer->Init(info));
    pLayer->setPosition(sg2d::SGPoint(0, 100));
    m_pScene->addChild(pLayer);
    // Well between the ends at -800 and 0, so neither end can hold back the small moves below.
    pLayer->getContainer()->setPosition(sg2d::SGPoint(0, -500));
    Begin(100, 200);
    Move(100, 200.4f);
    EXPECT_FLOAT_EQ(-500.0f, pLayer->getContainer()->getPosition().y);
    // The distance counts from the last position acted on, not from the last event. If the skipped
    // 0.4 were forgotten, this event would add only 0.4 again and a slow finger would never
    // scroll.
    Move(100, 200.8f);
    EXPECT_FLOAT_EQ(-499.0f, pLayer->getContainer()->getPosition().y); // 0.8 points, snapped
    End(100, 200.8f);
    pLayer->removeFromParentAndCleanup(true);
}

// A vertical scroll layer with bounce, its content five views tall: its ends are at offsets -800 and 0.
CBaseScrollLayer* BouncingScroll(CGameScene* pScene, bool bExactBounds)
{
    auto* pLayer = new CBaseScrollLayer();
    pLayer->autorelease();
    CBaseScrollLayer::TScrollInitInfo info;
    info.viewSize = sg2d::SGSize(200, 200);
    info.contentSize = sg2d::SGSize(200, 1000);
    info.direction = 1;
    // Without inertia the content does not coast on after a drag, so its resting place depends on
    // the drags and the bounds alone.
    info.inertia = false;
    info.bounce = true;
    info.bounceMargin = sg2d::SGPoint(15, 15);
    info.exactBounds = bExactBounds;
    // Callers must check for null before using the layer.
    if (!pLayer->Init(info))
        return nullptr;
    pLayer->setPosition(sg2d::SGPoint(0, 100));
    pScene->addChild(pLayer);
    return pLayer;
}

struct OverscrollCase
{
    const char* name;
    bool bExactBounds;
    float fContainerY;
    float fOverscrollY; // a share of the margin, positive below the lower end
};

class OverscrollTest : public CSlotsGLTest, public ::testing::WithParamInterface<OverscrollCase>
{
};

// Overscroll is measured from the content's own ends: with exact bounds the insets are the ends, without them the
// insets reach one margin past the ends.
TEST_P(OverscrollTest, IsMeasuredFromTheContentsEnds)
{
    const OverscrollCase& c = GetParam();
    CBaseScrollLayer* pLayer = BouncingScroll(m_pScene, c.bExactBounds);
    ASSERT_NE(nullptr, pLayer);
    pLayer->getContainer()->setPosition(sg2d::SGPoint(0, c.fContainerY));
    EXPECT_NEAR(c.fOverscrollY, pLayer->GetOverscroll().y, 1e-5f);
    EXPECT_EQ(0.0f, pLayer->GetOverscroll().x);
    pLayer->removeFromParentAndCleanup(true);
}

// Without exact bounds, 7.5 past the upper end over a margin of 15 gives -0.5. The exact case at
// -5 catches a wrong reference point: taking the margin off the insets would put the end at -15
// and report overscroll for content that is still inside.
const OverscrollCase kOverscrollCases[] = {
    {"ExactAtTheUpperEnd", true, 0.0f, 0.0f},
    {"ExactAtTheLowerEnd", true, -800.0f, 0.0f},
    {"ExactWithinTheLastMargin", true, -5.0f, 0.0f},
    {"MarginAtTheUpperEnd", false, 0.0f, 0.0f},
    {"MarginHalfPastTheUpperEnd", false, 7.5f, -0.5f},
    {"MarginHalfPastTheLowerEnd", false, -807.5f, 0.5f},
    {"MarginInside", false, -400.0f, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(CBaseScrollLayer, OverscrollTest, ::testing::ValuesIn(kOverscrollCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Content with exact bounds dragged hard against either end stays there once let go: nothing pulls it back inside.
TEST_F(CSlotsGLTest, ExactBoundsContentDraggedToAnEndRestsThere)
{
    CBaseScrollLayer* pLayer = BouncingScroll(m_pScene, true);
    ASSERT_NE(nullptr, pLayer);
    pLayer->getContainer()->setPosition(sg2d::SGPoint(0, -400));
    // Each drag stays inside the view (100 to 300).
    for (int i = 0; i < 3; ++i)
        Drag(100, 290, 0, -180, 10);
    // The wait gives a pull back towards the inside, if there were one, time to show in the
    // position.
    Frames(1.0f);
    EXPECT_FLOAT_EQ(-800.0f, pLayer->getContainer()->getPosition().y);
    for (int i = 0; i < 6; ++i)
        Drag(100, 110, 0, 180, 10);
    Frames(1.0f);
    EXPECT_FLOAT_EQ(0.0f, pLayer->getContainer()->getPosition().y);
    pLayer->removeFromParentAndCleanup(true);
}
} // namespace
