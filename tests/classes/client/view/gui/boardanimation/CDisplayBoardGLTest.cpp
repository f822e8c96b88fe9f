/*
 * Plays named animations and texts on the LED board and checks the outcome from the request down
 * to the drawn pixels. The fixture puts the sprite frames in the cache and loads small animation
 * and font data before it initialises the board, because requests look their names up in that
 * data. An accepted request becomes an entry with its own sprite; Advance moves the sprites and
 * the scene on, and the tests then read entries, positions, lit LEDs or a rendered picture. Two
 * tests drive a sprite without the board to check its start position and end time, and the last
 * one loads the shipped data instead.
 */
#include "classes/client/view/gui/boardanimation/CBoardLedSprite.h"
#include "classes/client/view/gui/boardanimation/CDisplayBoard.h"
#include "classes/client/view/gui/components/CTiableSpriteContainer.h"
#include "classes/client/view/gui/components/CTileableSprite.h"
#include "classes/client/view/gui/framework/CBoardAnimationMgr.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/platform/SGFileUtils.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"
#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"
#include "tests/support/TestSupport.h"

namespace
{
using Leds = std::vector<std::pair<int, int>>;

// "three": frames 0, 1, 2 a tenth of a second each, looping back to 1; "dot": one LED lit in column 0;
// "spin": two frames without a frame time; "mover": a scripted move.
const char* const kAnimations = R"([
    {"ID":"three","frameTime":0.1,"totalTime":5,"loopFrame":1,"frames":["P","0P","00P"]},
    {"ID":"dot","frames":["P"]},
    {"ID":"spin","totalTime":2,"frames":["P","0P"]},
    {"ID":"mover","moveTime":1.5,"moveInitX":2,"moveInitY":1,"moveDesplX":10,"frames":["P"]}])";
// The IDs are character codes: 65 is "A", 97 is "a" and 32 the space. They cover the texts played
// with this font, "A", "a" and "AAA a"; a test that writes other characters needs their glyphs
// here.
const char* const kFont = R"([{"ID":0,"format":"o"},{"ID":32,"format":"0"},{"ID":65,"format":"P"},
    {"ID":97,"format":"1"}])";

// The shipped board layout (a 250 x 60 point panel) with the shipped lit LED of 2 x 2 points: 125 x 30 LEDs.
class CDisplayBoardGLTest : public framework_test::FrameworkGLTest
{
protected:
    void SetUp() override
    {
        framework_test::FrameworkGLTest::SetUp();
        sg2d::SGFileUtils::setBundlePath(TestSupport::BundleDir().string());
        sg2d::SGFileUtils::sharedFileUtils()->setResourceDirectory("sd/");
        sg2d::SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("GUI/Gui_game.plist");
        ASSERT_TRUE(m_pDirector->GetBoardAnimationMgr().LoadTexts(kAnimations, kFont));
        m_pBoard = GetOrCreateLayer<CDisplayBoard>(m_pDirector, nullptr);
        ASSERT_NE(nullptr, m_pBoard);
        // The fixture keeps its own reference, given back by release() in TearDown, so the pointer
        // outlives whatever the layer cache or the scene does with the board.
        m_pBoard->retain();
        CDisplayBoard::TDBInitInfo info;
        info.ledFrameName = "pixelencendido.png";
        ASSERT_TRUE(m_pBoard->Init(info));
        // Running, as on a screen: its update, its layers' fades and moves follow the frames.
        m_pBoard->onEnter();
    }
    void TearDown() override
    {
        // TearDown also runs when an ASSERT in SetUp has failed, and then there may be no board
        // yet.
        if (m_pBoard != nullptr)
        {
            m_pBoard->onExit();
            // Release() undoes Init() and allows another Init() on the same object; release()
            // below only drops the reference taken in SetUp.
            m_pBoard->Release();
            // Fades still running hold their nodes, as a screen's clean-up would stop them.
            m_pBoard->cleanup();
            m_pBoard->release();
        }
        // The frame cache and the bundle path are shared by the whole process, so what SetUp put
        // there is taken back before the next test.
        sg2d::SGSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile("GUI/Gui_game.plist");
        sg2d::SGFileUtils::setBundlePath("");
        framework_test::FrameworkGLTest::TearDown();
    }

    // Time passes for the board, its actions and its layers (the time manager's part driven by hand).
    void Advance(float fSeconds, float fStep = 1.0f / 60)
    {
        // The margin absorbs the rounding of summed float steps: 0.2 s at 1/60 is 12 steps, and
        // without it a sum just below 0.2 would run a thirteenth.
        for (float t = 0; t < fSeconds - 1e-4f; t += fStep)
        {
            // A finished entry leaves the board's list, so the loop walks a copy; removal during
            // an Update would otherwise invalidate the iteration.
            for (const CDisplayBoard::TEntry& entry : std::vector<CDisplayBoard::TEntry>(m_pBoard->GetEntries()))
                entry.sprite->Update(fStep);
            Frame(fStep);
        }
    }
    // Entries stand in the order of their requests, so 0 is the oldest still playing. An index
    // shifts down when an earlier entry ends, and at() throws when there is none.
    CBoardLedSprite* Sprite(size_t i) const { return m_pBoard->GetEntries().at(i).sprite; }
    // False means the board took no entry, as for an unknown name or a board without its LED
    // frame. The delay is in seconds.
    bool Play(const char* szName, float fDelay = 0, bool bMirrored = false)
    {
        CDisplayBoard::TAnimInfo info;
        info.name = szName;
        info.delay = fDelay;
        info.mirrored = bMirrored;
        return m_pBoard->PlayAnimation(info);
    }

    CDisplayBoard* m_pBoard = nullptr;
};

TEST_F(CDisplayBoardGLTest, APanelOf250By60WithA2By2LedHas125By30Leds)
{
    EXPECT_EQ(125, m_pBoard->GetColumns());
    EXPECT_EQ(30, m_pBoard->GetRows());
    EXPECT_FALSE(m_pBoard->IsShown());
    struct Case
    {
        const char* name;
        int area;
        bool swap;
        sg2d::SGRect rect;
    };
    // The strips are 100 LEDs wide, so the right-hand ones start at 125 - 100 = 25. Swapping
    // exchanges left and right but keeps the height: area 1 swapped is the rectangle of area 2.
    // The whole board has no side to swap.
    const Case cases[] = {
        {"whole board", 0, false, {0, 0, 125, 30}},        {"whole board swapped", 0, true, {0, 0, 125, 30}},
        {"upper left", 1, false, {0, 19, 100, 8}},         {"upper right", 2, false, {25, 19, 100, 8}},
        {"lower left", 3, false, {0, 3, 100, 8}},          {"lower right", 4, false, {25, 3, 100, 8}},
        {"upper left swapped", 1, true, {25, 19, 100, 8}}, {"upper right swapped", 2, true, {0, 19, 100, 8}},
        {"lower left swapped", 3, true, {25, 3, 100, 8}},  {"lower right swapped", 4, true, {0, 3, 100, 8}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(m_pBoard->TextArea(c.area, c.swap).equals(c.rect)) << c.name;
    // Indexed by the scroll value: 1 and 3 trade places, 2 stays, and 4 gives 0 just as 0 does.
    const int motions[] = {0, 3, 2, 1, 0};
    for (int nScroll = 0; nScroll < 5; ++nScroll)
        EXPECT_EQ(motions[nScroll], CDisplayBoard::MotionOf(nScroll)) << nScroll;
}

// A refused request must leave no entry behind, because the board stays shown for as long as it
// has entries.
TEST_F(CDisplayBoardGLTest, AnUnknownNamePlaysNothing)
{
    EXPECT_FALSE(Play("nothing"));
    EXPECT_FALSE(m_pBoard->HasEntries());
    EXPECT_FALSE(m_pBoard->IsShown());
}

TEST_F(CDisplayBoardGLTest, OverlappingRequestsKeepTheBoardShownUntilTheLastEnds)
{
    ASSERT_TRUE(Play("dot"));        // 1 s
    ASSERT_TRUE(Play("spin", 0.5f)); // 2 s after half a second
    EXPECT_TRUE(m_pBoard->IsShown());
    CBoardLedSprite* pSecond = Sprite(1);
    EXPECT_EQ(m_pBoard->GetPanel(), pSecond->getParent()) << "drawn on top of the first";
    // At 1.2 s "dot" has ended at 1.0, while "spin" runs from 0.5 to 2.5 and alone keeps the board
    // shown.
    Advance(1.2f);
    EXPECT_EQ(1u, m_pBoard->GetEntries().size()) << "the first has finished";
    EXPECT_TRUE(m_pBoard->IsShown());
    // 2.7 s in all, past the end of "spin" at 2.5.
    Advance(1.5f);
    EXPECT_FALSE(m_pBoard->HasEntries());
    EXPECT_FALSE(m_pBoard->IsShown());
}

TEST_F(CDisplayBoardGLTest, FadingInWhileShownStartsNoNewAction)
{
    m_pBoard->Fade(true);
    sg2d::SGNode* pTop = m_pBoard->GetBorderTop();
    ASSERT_NE(nullptr, pTop);
    // Counted after the first fade, so whatever that one started is included; a second fade that
    // stacked its actions on top would raise the number.
    const unsigned int uRunning = pTop->numberOfRunningActions();
    m_pBoard->Fade(true);
    EXPECT_EQ(uRunning, pTop->numberOfRunningActions());
    // No frame passes between this call and the check: the board counts as hidden at once.
    m_pBoard->StopAndHide();
    EXPECT_FALSE(m_pBoard->IsShown());
}

TEST_F(CDisplayBoardGLTest, FramesRunToTheEndThenCycleFromTheLoopFrame)
{
    ASSERT_TRUE(Play("three"));
    CBoardLedSprite* pSprite = Sprite(0);
    std::vector<int> seen;
    for (int i = 0; i < 6; ++i)
    {
        // Read before the update, so the first value is the starting frame. After frame 2 the
        // sprite goes back to loop frame 1, not to 0, hence 1, 2, 1.
        seen.push_back(pSprite->GetFrameIndex());
        // Slightly more than the frame time of 0.1, so rounding cannot leave the sprite a frame
        // behind; the surplus over six updates is far too small to skip one.
        pSprite->Update(0.1001f);
    }
    EXPECT_EQ((std::vector<int>{0, 1, 2, 1, 2, 1}), seen);
}

TEST_F(CDisplayBoardGLTest, FramesWithoutAFrameTimeStayOnTheFirst)
{
    ASSERT_TRUE(Play("spin"));
    // Half a second is well inside the total time of 2, so the sprite must still be playing
    // although its frame never changes.
    Sprite(0)->Update(0.5f);
    EXPECT_EQ(0, Sprite(0)->GetFrameIndex());
    EXPECT_TRUE(Sprite(0)->IsPlaying());
}

TEST_F(CDisplayBoardGLTest, PlayingALayerThatPlaysChangesNothing)
{
    ASSERT_TRUE(Play("three"));
    CBoardLedSprite* pSprite = Sprite(0);
    // A sprite takes one animation at a time. A second request gets the shared failed result, and
    // the running animation stays in place.
    CKeloLatentResult* pResult = pSprite->Play(m_pDirector->GetBoardAnimationMgr().FindAnimation("dot"), 0, false);
    EXPECT_EQ(CKeloLatentResult::GetSharedFailedResult(), pResult);
    EXPECT_EQ(CKeloLatentObject::STATE_FAILED, pResult->GetState());
    EXPECT_EQ("three", pSprite->GetAnimation()->GetID());
    EXPECT_TRUE(pSprite->IsPlaying());
}

// Positions are read straight after Play, with no time passed, so they are the starting points
// even when there is a delay. The end time counts the delay: 0.5 + 2 = 2.5. Travel runs at 120
// LEDs a second, in and out, so 23 LEDs each way take 2 * 23 / 120 s unless a longer hold sets the
// end. A still text stands at its area's origin, while moving ones are centred: a height of 1 in 8
// gives row 3.
TEST_F(CDisplayBoardGLTest, PlacementAndTimingByKind)
{
    CBoardAnimationMgr& mgr = m_pDirector->GetBoardAnimationMgr();
    struct Case
    {
        const char* name;
        int kind;
        float hold;
        float delay;
        sg2d::SGRect rect;
        sg2d::SGPoint start;
        float end;
    };
    // A text of one glyph is 6 LEDs wide and 1 high.
    const Case cases[] = {
        {"still with nothing to hold plays a second", 0, 0, 0, {0, 0, 0, 0}, {0, 0}, 1.0f},
        {"still stands at its area", 0, 2, 0.5f, {25, 3, 100, 8}, {25, 3}, 2.5f},
        // 40 wide: from x - w = -6 to the centre (40 - 6) / 2 = 17 is 23 LEDs; the hold fills the play time.
        {"from the left", 1, 1, 0, {0, 0, 40, 8}, {-6, 3}, 1.0f},
        {"from the right", 2, 0, 0, {0, 0, 40, 8}, {40, 3}, 2 * 23 / 120.0f},
        {"rising", 3, 2, 0, {0, 0, 40, 8}, {17, -8}, 2.0f},
    };
    for (const Case& c : cases)
    {
        CBoardAnimationMgr::TTextInfo info;
        info.text = "A";
        info.kind = c.kind;
        info.holdTime = c.hold;
        info.rect = c.rect;
        CBoardTextAnimation* pText = mgr.CreateTextAnimation(info);
        CBoardLedSprite::TLedInfo led;
        led.frameName = "pixelencendido.png";
        led.columns = 125;
        led.rows = 30;
        CBoardLedSprite* pSprite = CBoardLedSprite::create(led);
        ASSERT_NE(nullptr, pSprite) << c.name;
        (void)pSprite->Play(pText, c.delay, false);
        EXPECT_FLOAT_EQ(c.start.x, pSprite->getPosition().x) << c.name;
        EXPECT_FLOAT_EQ(c.start.y, pSprite->getPosition().y) << c.name;
        EXPECT_NEAR(c.end, pSprite->GetEndTime(), 1e-5f) << c.name;
        // An area without a size stands for the whole board, so the sprite falls back on its 125
        // columns.
        if (c.rect.size.width == 0)
        {
            EXPECT_FLOAT_EQ(125, pSprite->GetRect().size.width) << c.name << ": the board's width";
        }
        // The sprite's actions are stopped before the animation it plays is destroyed.
        pSprite->cleanup();
        mgr.DestroyTextAnimation(pText);
    }
}

TEST_F(CDisplayBoardGLTest, FromTheLeftAFortyLedAreaAndATwentyLedTextTravelThirtyLedsInAQuarterSecond)
{
    CBoardAnimationMgr::TTextInfo info;
    info.text = "AAA a";
    info.kind = CBoardAnimation::kFromLeft;
    info.rect = sg2d::SGRect(0, 0, 40, 8);
    CBoardTextAnimation* pText = m_pDirector->GetBoardAnimationMgr().CreateTextAnimation(info);
    // 5 glyphs of 6 LEDs; cut to 20 LEDs the way a text of that width would be.
    std::vector<CBoardAnimation::TLedBitmap> frames = pText->GetFrames();
    for (CBoardAnimation::TLedRow& row : frames[0])
        row.resize(20);
    // GetFrames() was copied, so the cut rows reach the animation only here. This comes before
    // Play because the start depends on the width: uncut, 30 LEDs would start at -30. With 20, the
    // centre is (40 - 20) / 2 = 10, which is 30 LEDs from -20 and takes 30 / 120 s.
    pText->SetFrames(frames);
    CBoardLedSprite::TLedInfo led;
    led.frameName = "pixelencendido.png";
    led.columns = 125;
    led.rows = 30;
    CBoardLedSprite* pSprite = CBoardLedSprite::create(led);
    ASSERT_NE(nullptr, pSprite);
    (void)pSprite->Play(pText, 0, false);
    EXPECT_FLOAT_EQ(-20, pSprite->getPosition().x);
    EXPECT_FLOAT_EQ(0.5f, pSprite->GetEndTime()) << "a quarter second in, a quarter second out";
    pSprite->cleanup();
    m_pDirector->GetBoardAnimationMgr().DestroyTextAnimation(pText);
}

TEST_F(CDisplayBoardGLTest, AScriptedMoveStartsFromItsOffset)
{
    ASSERT_TRUE(Play("mover"));
    CBoardLedSprite* pSprite = Sprite(0);
    EXPECT_FLOAT_EQ(2, pSprite->getPosition().x);
    EXPECT_FLOAT_EQ(1, pSprite->getPosition().y);
    EXPECT_FLOAT_EQ(1.5f, pSprite->GetEndTime()) << "no play time: the move's";
    // Just short of the end at 1.5 s, so the entry still exists when its position is read. One
    // step moves about 0.11 LEDs, so the tolerance of 0.2 allows for a single frame's difference.
    Advance(1.4f);
    EXPECT_NEAR(2 + 10 * 1.4f / 1.5f, pSprite->getPosition().x, 0.2f) << "the move starts at once";
}

TEST_F(CDisplayBoardGLTest, LitLedsDrawWhereTheirColumnsAreAndMirroredFromTheRight)
{
    struct Case
    {
        const char* name;
        bool mirrored;
        int litX; // the lit LED's left pixel (2 x 2 points, 1 pixel a point)
    };
    const Case cases[] = {{"plain: column 0 at the left edge", false, 0}, {"mirrored: at the right edge", true, 248}};
    for (const Case& c : cases)
    {
        // Clears the previous case's entry, so that Sprite(0) is this case's.
        m_pBoard->StopAll();
        ASSERT_TRUE(Play("dot", 0, c.mirrored)) << c.name;
        Advance(0.2f);
        // Mirrored or not, the lit LED is reported in column 0: mirroring changes where it is
        // drawn, not the LED coordinates.
        EXPECT_EQ((Leds{{0, 0}}), Sprite(0)->LitLeds()) << c.name;
        // The LEDs alone: the dark panel behind them is hidden. The panel sits 2 points up the board.
        m_pBoard->GetPanel()->GetSprite()->setVisible(false);
        m_pBoard->GetPanel()->setPosition(sg2d::SGPointZero);
        const gui_test::CPicture picture(m_pBoard->GetPanel(), 250, 60);
        // Both edges are sampled, with the first pixel past the LED on each: columns 2 and 247 and
        // row 2 must stay unlit.
        for (int x : {0, 1, 2, 247, 248, 249})
            for (int y : {0, 1, 2})
            {
                const bool bLit = (x == c.litX || x == c.litX + 1) && y < 2;
                EXPECT_EQ(bLit, picture.At(x, y)[3] == 255)
                    << c.name << " (" << x << ", " << y << ") alpha " << picture.At(x, y)[3];
            }
    }
}

TEST_F(CDisplayBoardGLTest, TextsGoUpperCaseOnTheWholeBoardAndSmallInAStrip)
{
    CDisplayBoard::TTextInfo info;
    info.text = "a";
    info.area = 0;
    info.duration = 1;
    ASSERT_TRUE(m_pBoard->PlayText(info));
    info.text = "A";
    info.area = 3;
    // For a text, mirroring swaps the side of its strip and leaves the glyphs readable.
    info.mirrored = true;
    ASSERT_TRUE(m_pBoard->PlayText(info));
    const auto* pWhole = dynamic_cast<CBoardTextAnimation*>(m_pBoard->GetEntries()[0].animation);
    const auto* pStrip = dynamic_cast<CBoardTextAnimation*>(m_pBoard->GetEntries()[1].animation);
    ASSERT_TRUE(pWhole != nullptr && pStrip != nullptr);
    EXPECT_EQ("A", pWhole->GetText());
    EXPECT_EQ("a", pStrip->GetText());
    EXPECT_FLOAT_EQ(25, pStrip->GetRect().origin.x) << "area 3 swapped is area 4";
    EXPECT_FALSE(Sprite(1)->IsMirrored()) << "texts are never drawn mirrored";
    EXPECT_EQ(2u, m_pDirector->GetBoardAnimationMgr().GetLiveTextCount());
    // Each played text has an animation of its own that lives as long as its entry; named
    // animations belong to the loaded data and outlast the requests.
    m_pBoard->StopAll();
    EXPECT_EQ(0u, m_pDirector->GetBoardAnimationMgr().GetLiveTextCount()) << "texts are given back";
    EXPECT_NE(nullptr, m_pDirector->GetBoardAnimationMgr().FindAnimation("dot")) << "named animations stay";
}

TEST_F(CDisplayBoardGLTest, ABoardWithoutALedFramePlaysNothing)
{
    // Capturing starts before Init(), which writes the line looked for below.
    CLogCapture log;
    m_pBoard->Release();
    CDisplayBoard::TDBInitInfo info;
    info.ledFrameName = "noSuchLed.png";
    // A missing LED frame is logged but does not fail Init(). The board is left with no columns,
    // and later requests are refused one by one.
    ASSERT_TRUE(m_pBoard->Init(info));
    EXPECT_EQ(0, m_pBoard->GetColumns());
    EXPECT_TRUE(
        log.Contains("ERROR: CDisplayBoard::Init(): no LED frame \"noSuchLed.png\" or panel: the board shows nothing"));
    EXPECT_FALSE(Play("dot"));
    CDisplayBoard::TTextInfo text;
    text.text = "A";
    EXPECT_FALSE(m_pBoard->PlayText(text));
    EXPECT_FALSE(m_pBoard->HasEntries());
    EXPECT_FALSE(m_pBoard->IsShown());
}
} // namespace

// The shipped board data on the shipped board: the kick-off whistle and a played text light LEDs on the panel, each
// lit LED a 2 x 2 point square of the lit frame, nothing else drawn once the dark panel is hidden.
TEST_F(CDisplayBoardGLTest, TheShippedWhistleAndATextLightTheirLedsOnThePanel)
{
    struct Case
    {
        const char* name;
        bool text;
    };
    const Case cases[] = {{"the kick-off whistle", false}, {"a played text", true}};
    const auto shipped = [](const char* szName)
    {
        std::ifstream file(TestSupport::BundleDir() / "common/content/design" / szName);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    ASSERT_TRUE(m_pDirector->GetBoardAnimationMgr().LoadTexts(shipped("ledAnimations.json"), shipped("ledFont.json")));
    // The fixture's own data has no "pitando", so finding it shows that the shipped data was
    // loaded.
    ASSERT_NE(nullptr, m_pDirector->GetBoardAnimationMgr().FindAnimation("pitando"));
    for (const Case& c : cases)
    {
        m_pBoard->StopAll();
        if (c.text)
        {
            CDisplayBoard::TTextInfo info;
            info.text = "GOAL 1-0";
            info.area = 0;
            info.duration = 2;
            ASSERT_TRUE(m_pBoard->PlayText(info)) << c.name;
        }
        else
        {
            ASSERT_TRUE(Play("pitando")) << c.name;
        }
        Advance(0.3f);
        ASSERT_EQ(1u, m_pBoard->GetEntries().size()) << c.name;
        // Counted with no time passing before the picture is taken, since a later frame may light
        // other LEDs.
        const size_t nLit = Sprite(0)->LitLeds().size();
        // With nothing lit, the pixel count below would match as 0 == 0 and prove nothing.
        ASSERT_GT(nLit, 0u) << c.name;
        m_pBoard->GetPanel()->GetSprite()->setVisible(false);
        m_pBoard->GetPanel()->setPosition(sg2d::SGPointZero);
        const gui_test::CPicture picture(m_pBoard->GetPanel(), 250, 60);
        size_t nPixels = 0;
        gui_test::Rgba first{};
        bool bSameColour = true;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 250; ++x)
            {
                const gui_test::Rgba p = picture.At(x, y);
                if (p[3] == 0)
                    continue;
                // The first pixel that is not fully transparent becomes the reference colour for
                // the others.
                if (nPixels++ == 0)
                    first = p;
                bSameColour = bSameColour && p == first;
            }
        // At one pixel a point, a 2 x 2 LED covers 4 pixels: 10 lit LEDs must give 40. Overlapping
        // or clipped LEDs would give fewer, stray drawing more.
        EXPECT_EQ(4 * nLit, nPixels) << c.name << ": " << nLit << " lit LEDs";
        EXPECT_TRUE(bSameColour) << c.name << ": every lit LED is the lit frame";
        EXPECT_EQ(255, first[3]) << c.name;
        EXPECT_GT(first[0] + first[1] + first[2], 0) << c.name << ": a lit LED is not black";
        // The same panel serves the next case, so it is made visible again.
        m_pBoard->GetPanel()->GetSprite()->setVisible(true);
    }
}
