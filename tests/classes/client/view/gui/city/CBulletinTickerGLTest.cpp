/*
 * Checks the strip that announces new bulletin notes in a running city's header, and the icon
 * choice for rows of the bulletin. The ticker tests add notes to the world's bulletin manager,
 * advance time in fixed steps, then read the ticker's position, current line and waiting queue.
 * Their step lengths add up within a test, so changing one moves every later check on the time
 * line. The row icon tests call a static function and need no city.
 */
#include "classes/client/view/gui/city/CBulletinSlot.h"
#include "classes/client/view/gui/city/CBulletinTicker.h"
#include "classes/client/view/gui/city/CHeaderCompCity.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/game/CBulletinMgr.h"
#include "classes/common/game/CGameWorld.h"
#include "extensions/GUI/SGControlButton.h"

#include <gtest/gtest.h>

#include "tests/classes/client/view/gui/city/CityTestSupport.h"

namespace
{
// The ticker of a running city's header, over the world's bulletin.
class CBulletinTickerGLTest : public city_test::TCityGLTest<>
{
protected:
    // The city has to run before its header is asked for the ticker. A failed assertion here makes
    // GoogleTest skip the test body, so the tests use the pointer unchecked.
    void SetUp() override
    {
        TCityGLTest::SetUp();
        RunCity();
        auto* pStrip = dynamic_cast<CHeaderCompCity*>(Header()->GetMember("headerCityComp"));
        ASSERT_NE(nullptr, pStrip);
        m_pTicker = pStrip->GetTicker();
        ASSERT_NE(nullptr, m_pTicker);
        ASSERT_NE(nullptr, CGameWorld::GetBulletinMgr());
    }
    // The defaults give a note that reaches the ticker: relevance 1 is shown, while relevance 0
    // stays in the bulletin only.
    void Note(const std::string& strText, int nRelevance = 1, int nType = 0)
    {
        (void)CGameWorld::GetBulletinMgr()->AddNote(nType, strText, nRelevance);
    }
    // A negative current index means no line has been put up, which reads as empty text. The
    // position is not looked at, so a result here does not prove that the ticker is in view;
    // compare Y() for that.
    std::string Shown() const
    {
        return m_pTicker->GetCurrent() < 0 ? "" : m_pTicker->GetLabel(m_pTicker->GetCurrent())->getString();
    }
    float Y() const { return m_pTicker->getPositionY(); }

    // Borrowed from the header's strip; the fixture never deletes it.
    CBulletinTicker* m_pTicker = nullptr;
};

// Time since the note runs 0.5, 1.05, 4.05, 9.45 and 11.05 s. Each check thus falls just past or
// before a boundary: slide down over by 1 s, text in place by 4 s, still held before 10 s, hidden
// again after 11 s.
TEST_F(CBulletinTickerGLTest, ANoteSlidesDownScrollsInHoldsAndTheTickerGoesUpTenSecondsLater)
{
    ASSERT_FLOAT_EQ(m_pTicker->GetHiddenY(), Y());
    EXPECT_FLOAT_EQ(m_pTicker->GetShownY() + m_pTicker->getContentSize().height, m_pTicker->GetHiddenY());
    // Hidden behind the strip, the ticker takes no taps.
    EXPECT_FALSE(m_pTicker->GetButton()->isEnabled());
    Note("Your research is done");
    EXPECT_TRUE(m_pTicker->GetButton()->isEnabled());
    EXPECT_EQ("Your research is done", Shown());
    Step(0.5f);
    EXPECT_GT(Y(), m_pTicker->GetShownY());
    EXPECT_LT(Y(), m_pTicker->GetHiddenY());
    Step(0.55f);
    EXPECT_FLOAT_EQ(m_pTicker->GetShownY(), Y());
    // The carrier arrives where slot A stands in the layout after 4 s.
    sg2d::SGNode* pCarrier = m_pTicker->GetCarrier(m_pTicker->GetCurrent());
    Step(3.0f);
    EXPECT_FLOAT_EQ(10.0f, pCarrier->getPositionX());
    Step(5.4f);
    EXPECT_FLOAT_EQ(m_pTicker->GetShownY(), Y());
    // Ten seconds after it appeared the ticker goes up, over a second.
    Step(1.6f);
    EXPECT_FLOAT_EQ(m_pTicker->GetHiddenY(), Y());
    EXPECT_FALSE(m_pTicker->GetButton()->isEnabled());
    EXPECT_FLOAT_EQ(0.0f, m_pTicker->GetHideTimer());
}

TEST_F(CBulletinTickerGLTest, NotesWithoutRelevanceNeverReachTheTicker)
{
    Note("Quiet", 0);
    EXPECT_EQ("", Shown());
    EXPECT_TRUE(m_pTicker->GetQueue().empty());
}

// The first note is shown at once, so four are left waiting when the loop starts. Each step of
// 5.05 s just passes the five seconds a line gets while others wait, giving "five", "four" and
// then the summary in place of "three" and "two".
TEST_F(CBulletinTickerGLTest, FiveNotesAtOnceShowThreeThenTheNumberOfUnreadNotes)
{
    for (const char* szText : {"one", "two", "three", "four", "five"})
        Note(szText);
    std::vector<std::string> shown{Shown()};
    for (int i = 0; i < 3; ++i)
    {
        Step(5.05f);
        shown.push_back(Shown());
    }
    // The newest waiting notes come first; the fourth line is the summary and the rest is dropped.
    EXPECT_EQ((std::vector<std::string>{"one", "five", "four", "##IDS_NOTIF_NEW##"}), shown);
    EXPECT_TRUE(m_pTicker->GetQueue().empty());
    EXPECT_FALSE(m_pTicker->IsSummaryPending());
    // Six seconds outlast one line's turn, so a note wrongly kept in the queue would have replaced
    // the summary by now.
    Step(6.0f);
    EXPECT_EQ("##IDS_NOTIF_NEW##", Shown());
}

TEST_F(CBulletinTickerGLTest, NotesArrivingWhileOneIsHeldAreShownNewestFirst)
{
    Note("first");
    Step(1.0f);
    Note("second");
    Note("third");
    EXPECT_EQ("first", Shown());
    // The turn counts from when "first" appeared, not from the later arrivals: 1.0 + 4.1 = 5.1 s.
    Step(4.1f);
    EXPECT_EQ("third", Shown());
    Step(5.1f);
    EXPECT_EQ("second", Shown());
}

struct SLookCase
{
    const char* name;
    int type;
    bool offers;
    bool events;
    bool holder;
};

class CBulletinTickerLookGLTest : public CBulletinTickerGLTest, public ::testing::WithParamInterface<SLookCase>
{
};

TEST_P(CBulletinTickerLookGLTest, EachTypeShowsItsIconAndOffersTheirColour)
{
    const SLookCase& look = GetParam();
    // Read before the note is added, since an offers note recolours its label.
    const sg2d::sgColor3B defaultColour = m_pTicker->GetLabel(0)->getColor();
    Note("note", 1, look.type);
    const int nCarrier = m_pTicker->GetCurrent();
    EXPECT_EQ(look.offers, m_pTicker->GetOffersIcon(nCarrier)->isVisible());
    EXPECT_EQ(look.events, m_pTicker->GetEventsIcon(nCarrier)->isVisible());
    EXPECT_EQ(look.holder, m_pTicker->GetIconHolder(nCarrier)->isVisible());
    const sg2d::sgColor3B colour = m_pTicker->GetLabel(nCarrier)->getColor();
    const sg2d::sgColor3B expected = look.offers ? sg2d::sgColor3B{255, 117, 3} : defaultColour;
    EXPECT_EQ(expected.r, colour.r);
    EXPECT_EQ(expected.g, colour.g);
    EXPECT_EQ(expected.b, colour.b);
}

const SLookCase kLookCases[] = {
    {"Task", 0, false, false, true},
    {"Offers", 15, true, false, false},
    {"Hint", 17, false, false, true},
    {"Event", 20, false, true, false},
};
// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Types, CBulletinTickerLookGLTest, ::testing::ValuesIn(kLookCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CBulletinTickerGLTest, WhileAScreenCoversTheCityNotesWaitAndComeBackAfterIt)
{
    m_pCity->PushLayer(framework_test::CProbeLayer::Make());
    Step(0.5f);
    Note("waiting");
    EXPECT_EQ("", Shown());
    EXPECT_EQ(1u, m_pTicker->GetQueue().size());
    // Three seconds is well beyond the one-second slide, so a ticker that had started would be
    // seen out of its hidden place.
    Step(3.0f);
    EXPECT_FLOAT_EQ(m_pTicker->GetHiddenY(), Y());
    m_pCity->PopTopLayer();
    Step(0.6f);
    EXPECT_EQ("waiting", Shown());
}

TEST_F(CBulletinTickerGLTest, ATapOpensTheBulletinHidesTheTickerAndDropsTheQueue)
{
    Note("first");
    Note("second");
    // "first" is already on show and does not count as waiting; only "second" does.
    ASSERT_EQ(1u, m_pTicker->GetQueue().size());
    CLogCapture log;
    // The handler is called directly, so this covers what a tap does but not whether the button
    // receives it.
    m_pTicker->OnInfo(nullptr, 0);
    // The bulletin is pushed (this scene makes it without the screens' classes).
    Step(0.5f);
    EXPECT_EQ(2u, CCityScene::GetCurrent()->GetStackSize());
    EXPECT_TRUE(m_pTicker->GetQueue().empty());
    CCityScene::GetCurrent()->PopTopLayer();
    Step(0.5f);
    // The bulletin marks every note read when it closes: no summary follows.
    CGameWorld::GetBulletinMgr()->MarkNewNotesSeen();
    Step(1.1f);
    EXPECT_FLOAT_EQ(m_pTicker->GetHiddenY(), Y());
}

struct SIconCase
{
    const char* name;
    bool read;
    int type;
    const char* frame;
};

class CBulletinSlotIconTest : public ::testing::TestWithParam<SIconCase>
{
};

TEST_P(CBulletinSlotIconTest, TheIconShowsWhetherTheNoteIsReadAndWhetherItIsAHint)
{
    // EXPECT_STREQ compares the characters; EXPECT_EQ would compare the two pointers.
    EXPECT_STREQ(GetParam().frame, CBulletinSlot::IconFrame(GetParam().read, GetParam().type));
}

// Type 17 selects the info picture and the other types here the arrow, while the read flag selects
// normal over glow; a read note of type 3 gives the normal arrow.
const SIconCase kIconCases[] = {
    {"Unread", false, 0, "GrpEsp_arrownotification_glow@2x.png"},
    {"Read", true, 3, "GrpEsp_arrownotification_normal@2x.png"},
    {"UnreadHint", false, 17, "GrpEsp_infonotification_glow@2x.png"},
    {"ReadHint", true, 17, "GrpEsp_infonotification_normal@2x.png"},
};
INSTANTIATE_TEST_SUITE_P(Icons, CBulletinSlotIconTest, ::testing::ValuesIn(kIconCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
