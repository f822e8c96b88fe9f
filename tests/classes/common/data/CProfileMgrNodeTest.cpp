/*
 * Checks the node trees that CProfileMgr builds for crests and kits, without real art. The fixture
 * starts a game for the catalogue and palette and registers a fake graphics interface; CProfileMgr
 * builds plain nodes through it, and the tests walk the children and look up a sprite's recorded
 * frame and tint by its pointer. The frames map stands for the frame cache, so a test changes what
 * can be drawn by editing it before a node is built.
 */
#include "classes/common/IGameGraphics.h"
#include "classes/common/data/CProfileMgr.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/RecordTestSupport.h"
#include "tests/sg2d/SGTestSupport.h"

using namespace RecordTest;

namespace
{
// Sprites as plain engine nodes of the frame's size, anchored at their centre like the engine's sprites; it
// remembers each sprite's frame and tint.
class CNodeGraphics : public IGameGraphics
{
public:
    // Registered for the object's whole life: the destructor clears the registration, so no
    // pointer to a destroyed fixture member stays behind for the next test.
    CNodeGraphics() { Register(this); }
    ~CNodeGraphics() override { Register(nullptr); }

    bool HasSpriteFrame(const std::string& strFrame) override { return frames.count(strFrame) > 0; }
    sg2d::SGNode* CreateNode() override { return sg2d::SGNode::create(); }
    sg2d::SGNode* CreateSprite(const std::string& strFrame) override
    {
        // An absent frame gives null and adds no entry to sprites, so a missing picture shows up
        // as a layer without a child.
        auto it = frames.find(strFrame);
        if (it == frames.end())
            return nullptr;
        sg2d::SGNode* pSprite = sg2d::SGNode::create();
        pSprite->setAnchorPoint(sg2d::SGPoint(0.5f, 0.5f));
        pSprite->setContentSize(sg2d::SGSize(it->second.first, it->second.second));
        sprites[pSprite].strFrame = strFrame;
        return pSprite;
    }
    void SetColor(sg2d::SGNode* pNode, const SColorRGB& color) override { sprites[pNode].color = color; }
    void AddChild(sg2d::SGNode* pParent, sg2d::SGNode* pChild) override { pParent->addChild(pChild); }
    void SetPositionX(sg2d::SGNode* pNode, float fX) override { pNode->setPositionX(fX); }
    void SetPositionY(sg2d::SGNode* pNode, float fY) override { pNode->setPositionY(fY); }
    void SetScale(sg2d::SGNode* pNode, float fScale) override { pNode->setScale(fScale); }

    struct SSprite
    {
        std::string strFrame;
        SColorRGB color;
    };
    std::map<std::string, std::pair<float, float>> frames;
    std::map<sg2d::SGNode*, SSprite> sprites;
};

class CProfileNodeTest : public CRecordTest
{
protected:
    CProfileNodeTest()
    {
        // m_graphics is a member, so it is registered before this body runs and is still
        // registered when the destructor purges the director.
        sg2d::SGDirector::sharedDirector();
        NewGame();
        m_graphics.frames = {{"item12.png", {40.0f, 50.0f}},
                             {"item20.png", {30.0f, 30.0f}},
                             {"detail20.png", {30.0f, 30.0f}},
                             {"item30.png", {64.0f, 80.0f}},
                             {"frame30.png", {64.0f, 80.0f}}};
    }
    ~CProfileNodeTest() override { sg2d::SGDirector::sharedDirector()->purgeDirector(); }

    static sg2d::SGNode* Child(sg2d::SGNode* pNode, unsigned int nIndex)
    {
        // The index is not checked here, so assert the number of children before asking for one.
        return static_cast<sg2d::SGNode*>(pNode->getChildren()->objectAtIndex(nIndex));
    }
    static void ExpectPoint(const sg2d::SGPoint& point, float x, float y)
    {
        // Exact float comparison works because the expected values are whole sizes or their
        // halves, such as 50 / 2 = 25, which a float holds exactly.
        EXPECT_EQ(point.x, x);
        EXPECT_EQ(point.y, y);
    }
    static void ExpectSize(const sg2d::SGSize& size, float width, float height)
    {
        EXPECT_EQ(size.width, width);
        EXPECT_EQ(size.height, height);
    }

    CNodeGraphics m_graphics;
};

TEST_F(CProfileNodeTest, AnEmptyCrestHasFourEmptyLayersAndNoSize)
{
    sg2d::SGNode* pCrest = CProfileMgr::CreateProfileNodeFromString("");
    ExpectPoint(pCrest->getAnchorPoint(), 0.5f, 0.5f);
    ExpectSize(pCrest->getContentSize(), 0.0f, 0.0f);
    ASSERT_EQ(pCrest->getChildrenCount(), 4u);
    for (unsigned int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(Child(pCrest, i)->getChildrenCount(), 0u);
        ExpectSize(Child(pCrest, i)->getContentSize(), 0.0f, 0.0f);
    }
}

TEST_F(CProfileNodeTest, LayersAreCentredOnACrestOfTheFirstLayersSize)
{
    // Base item 12 is 40 by 50, so the crest takes that size and every layer sits at (20, 25),
    // also the 30 by 30 blazon and the two empty layers that fill the crest up to four.
    sg2d::SGNode* pCrest = CProfileMgr::CreateProfileNodeFromString("12:4-0;20:3-0;");
    ExpectSize(pCrest->getContentSize(), 40.0f, 50.0f);
    ASSERT_EQ(pCrest->getChildrenCount(), 4u);
    for (unsigned int i = 0; i < 4; ++i)
        ExpectPoint(Child(pCrest, i)->getPosition(), 20.0f, 25.0f);

    sg2d::SGNode* pBase = Child(pCrest, 0);
    ExpectSize(pBase->getContentSize(), 40.0f, 50.0f);
    ASSERT_EQ(pBase->getChildrenCount(), 1u);
    sg2d::SGNode* pBaseSprite = Child(pBase, 0);
    ExpectPoint(pBaseSprite->getPosition(), 20.0f, 25.0f);
    EXPECT_EQ(m_graphics.sprites[pBaseSprite].strFrame, "item12.png");
    EXPECT_EQ(m_graphics.sprites[pBaseSprite].color, (SColorRGB{0, 0, 200}));

    sg2d::SGNode* pBlazon = Child(pCrest, 1);
    // Item 20 has a detail20.png beside item20.png, so its layer holds two sprites: the picture in
    // base colour 3, green, then the detail in colour 0, white. Item 12 has no detail frame and
    // gets one sprite.
    ASSERT_EQ(pBlazon->getChildrenCount(), 2u);
    EXPECT_EQ(m_graphics.sprites[Child(pBlazon, 0)].color, (SColorRGB{0, 200, 0}));
    EXPECT_EQ(m_graphics.sprites[Child(pBlazon, 1)].strFrame, "detail20.png");
    EXPECT_EQ(m_graphics.sprites[Child(pBlazon, 1)].color, (SColorRGB{255, 255, 255}));
}

TEST_F(CProfileNodeTest, FiveLayersDrawFiveAndUnknownItemsDrawNothing)
{
    sg2d::SGNode* pCrest = CProfileMgr::CreateProfileNodeFromString("12:0-0;20:1-1;12:2-2;20:3-3;777:4-4;");
    ASSERT_EQ(pCrest->getChildrenCount(), 5u);
    // Item 777 is not in the catalogue, yet its layer node exists without a child, so the layer
    // indices still match the tokens.
    EXPECT_EQ(Child(pCrest, 4)->getChildrenCount(), 0u);
    // A frame missing from the cache makes no sprite.
    m_graphics.frames.erase("item12.png");
    sg2d::SGNode* pMissing = CProfileMgr::CreateProfileNodeFromString("12:0-0;");
    EXPECT_EQ(Child(pMissing, 0)->getChildrenCount(), 0u);
}

// Kits and crests come from other players' records, which may name any item: an item the content lacks draws
// nothing and writes one line, however often it is drawn and by whichever path.
TEST_F(CProfileNodeTest, AnUnknownItemDrawsNothingAndIsLoggedOnce)
{
    struct SCase
    {
        const char* szName;
        int32_t nItemId;
    };
    const SCase cases[] = {
        {"negative", -5},
        {"most_negative", INT32_MIN},
        {"past_the_catalogue", 777},
        {"huge", INT32_MAX},
    };
    CLogCapture log;
    for (const SCase& c : cases)
    {
        const std::string strLine =
            "WARN: CProfileMgr::CreateLayerNode(): unknown profile item: " + std::to_string(c.nItemId);
        TProfileItem kit;
        kit.itemId = c.nItemId;
        for (int i = 0; i < 3; ++i)
        {
            sg2d::SGNode* pKit = CProfileMgr::CreateLayerNode(kit);
            ASSERT_NE(nullptr, pKit) << c.szName;
            EXPECT_EQ(pKit->getChildrenCount(), 0u) << c.szName;
            ExpectSize(pKit->getContentSize(), 0.0f, 0.0f);
        }
        // The fourth draw of the same item, now through the crest path. For -5 the text is
        // "-5:0-0;12:1-1;", so the sign has to survive the parser too.
        sg2d::SGNode* pCrest = CProfileMgr::CreateProfileNodeFromString(std::to_string(c.nItemId) + ":0-0;12:1-1;");
        ASSERT_EQ(pCrest->getChildrenCount(), 4u) << c.szName;
        EXPECT_EQ(Child(pCrest, 0)->getChildrenCount(), 0u) << c.szName;
        EXPECT_EQ(Child(pCrest, 1)->getChildrenCount(), 1u) << c.szName << ": the known layer is drawn";
        EXPECT_EQ(log.Count(strLine), 1u) << c.szName;
    }
    // The capture spans all four cases, so the total proves that known item 12 and the repeated
    // draws wrote nothing else.
    EXPECT_EQ(log.Lines().size(), std::size(cases));
    // An empty layer is no unknown item.
    TProfileItem empty;
    EXPECT_EQ(CProfileMgr::CreateLayerNode(empty)->getChildrenCount(), 0u);
    EXPECT_EQ(log.Lines().size(), std::size(cases));
}

TEST_F(CProfileNodeTest, AKitNodeTintsItsFrameWithTheFrameColour)
{
    TProfileItem kit;
    // Item 30 has a frame30.png and no detail frame, so the two children are the picture in
    // baseColor and the frame in frameColor; detailColor (1, 1, 1) must show up on neither. The
    // frame is centred on the 64 by 80 kit at (32, 40).
    kit.itemId = 30;
    kit.baseColor = {200, 0, 0};
    kit.detailColor = {1, 1, 1};
    kit.frameColor = {9, 9, 9};
    sg2d::SGNode* pKit = CProfileMgr::CreateLayerNode(kit);
    ExpectSize(pKit->getContentSize(), 64.0f, 80.0f);
    ASSERT_EQ(pKit->getChildrenCount(), 2u);
    EXPECT_EQ(m_graphics.sprites[Child(pKit, 0)].color, (SColorRGB{200, 0, 0}));
    EXPECT_EQ(m_graphics.sprites[Child(pKit, 1)].strFrame, "frame30.png");
    EXPECT_EQ(m_graphics.sprites[Child(pKit, 1)].color, (SColorRGB{9, 9, 9}));
    ExpectPoint(Child(pKit, 1)->getPosition(), 32.0f, 40.0f);
}
} // namespace
