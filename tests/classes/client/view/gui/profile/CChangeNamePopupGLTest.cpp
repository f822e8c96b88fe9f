/*
 * Drives the club rename popup as a player would: open it, type a name, then apply or cancel. The
 * tests set the club name and the number of rename items first, then read back the player's data,
 * the screen stack and a counter hooked to the popup's closed event. Together these tell a
 * completed rename from a refusal, a detour to the shop list and a plain cancel. A separate
 * fixture leaves the first tutorial running to check when cancelling becomes possible.
 */
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/profile/CChangeNamePopup.h"
#include "classes/client/view/gui/shop/CListPopUp.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"
#include "extensions/GUI/SGEditBox.h"

#include "tests/classes/client/view/gui/profile/ProfileTestSupport.h"

namespace
{
using profile_test::ProfileGLTest;

// Receiver for the closed event: it counts the calls and keeps the last layer passed, so a test
// can tell one event from none or several.
struct SClosed
{
    void On(CSceneLayer* pLayer)
    {
        ++n;
        pLast = pLayer;
    }
    int n = 0;
    CSceneLayer* pLast = nullptr;
};

class CChangeNamePopupGLTest : public ProfileGLTest
{
protected:
    // The base fixture is set up first, and the listener is connected before any test body opens a
    // popup, so no closed event is missed.
    void SetUp() override
    {
        ProfileGLTest::SetUp();
        m_closedListener.Connect(CChangeNamePopup::OnClosed, &m_closed, &SClosed::On);
    }
    void TearDown() override
    {
        // Disconnected before the base teardown, so layers closed while the fixture is taken down
        // no longer reach the counter.
        m_closedListener.Disconnect();
        ProfileGLTest::TearDown();
    }
    void SetClubName(const std::string& strName)
    {
        // Works on a copy of the whole profile and changes only the name, so the other fields keep
        // their values when it is set back.
        TTeamProfile profile = Player().GetProfile();
        profile.teamName = strName;
        Player().SetProfile(profile);
    }
    // The popup as the appearance page's edit button opens it.
    CChangeNamePopup* OpenPopup()
    {
        // Null when the appearance page could not be reached; the callers assert on the result, so
        // a failed opening ends the test there.
        CProfileLayer* pPage = Appearance(OpenProfile());
        if (pPage == nullptr)
            return nullptr;
        pPage->OnChangeName();
        Settle();
        return TopAs<CChangeNamePopup>();
    }

    // Declared before the listener that points at it, so it is destroyed after the listener.
    SClosed m_closed;
    TEventListener<CSceneLayer*> m_closedListener;
};

// One apply scenario: the club name and item count beforehand, the typed text, and the expected
// closing, name and item count afterwards.
struct SApplyCase
{
    const char* name;
    const char* szCurrent;
    const char* szTyped;
    int32_t nItems;
    bool bCloses;
    const char* szNameAfter;
    int32_t nItemsAfter;
};

// Adds only the parameter, which keeps the plain TEST_F cases on the base fixture free of it;
// GoogleTest does not let a parameterised fixture be used with TEST_F.
class CChangeNameApplyTest : public CChangeNamePopupGLTest, public testing::WithParamInterface<SApplyCase>
{
};

// What apply does with the field and the player's rename items; it fires the closed event once exactly when it
// closes the popup, and a name that changes nothing costs nothing.
TEST_P(CChangeNameApplyTest, ApplyRenamesOrSaysWhyNot)
{
    const SApplyCase& c = GetParam();
    SetClubName(c.szCurrent);
    SetItems(CChangeNamePopup::kRenameItem, c.nItems);
    CChangeNamePopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    // The current name appears as the placeholder and not as typed text, so an untouched field is
    // empty, which the empty-field cases treat as keeping the name.
    EXPECT_EQ(pPopup->GetInput()->GetPlaceholder(), c.szCurrent);
    pPopup->GetInput()->SetText(c.szTyped);
    // Capturing starts after the popup has opened, so the screen lines checked below come from the
    // apply alone.
    CLogCapture log;
    pPopup->OnApply();
    Frames(2);
    Settle();
    EXPECT_EQ(Player().GetProfile().teamName, c.szNameAfter);
    EXPECT_EQ(Player().GetItemCountById(CChangeNamePopup::kRenameItem), c.nItemsAfter);
    EXPECT_EQ(m_closed.n, c.bCloses ? 1 : 0);
    EXPECT_EQ(City()->IsInStack(pPopup), !c.bCloses);
    if (c.bCloses)
    {
        // Only the pointer values are compared; the popup has left the stack by now and is not
        // dereferenced.
        EXPECT_EQ(m_closed.pLast, pPopup);
        EXPECT_NE(TopAs<CProfileTabs>(), nullptr);
        // Exactly one screen line is expected: the popup is popped once and nothing else is pushed
        // or popped, which leaves the profile tabs on top.
        EXPECT_EQ(LinesWith(log, "screen: "), std::vector<std::string>{"INFO: screen: pop CChangeNamePopup"});
    }
    EXPECT_EQ(Blocks(), 0);
}

// NewName spends its single item, going from 1 to 0, while the unchanged and empty names close
// with the item still there. In the control character case the escape, newline and tab are removed
// but the printable "[2J" stays, giving "Ro[2Jvers", and that counts as a real rename costing one
// item.
INSTANTIATE_TEST_SUITE_P(Cases, CChangeNameApplyTest,
                         testing::Values(SApplyCase{"NewName", "Old Boys", "Rovers", 1, true, "Rovers", 0},
                                         SApplyCase{"EmptyFieldKeepsTheName", "Old Boys", "", 1, true, "Old Boys", 1},
                                         SApplyCase{"SameName", "Old Boys", "Old Boys", 1, true, "Old Boys", 1},
                                         SApplyCase{"EmptyFieldOfAClubWithoutName", "", "", 1, true, "", 1},
                                         SApplyCase{"NoRenameItem", "Old Boys", "Rovers", 0, false, "Old Boys", 0},
                                         SApplyCase{"ControlCharactersStripped", "Old Boys", "Ro\x1B[2Jvers\n\t", 1,
                                                    true, "Ro[2Jvers", 0}),
                         [](const testing::TestParamInfo<SApplyCase>& info) { return std::string(info.param.name); });

// A name with a forbidden word is rewritten in the field and refused with the error popup; nothing is sent.
TEST_F(CChangeNamePopupGLTest, AForbiddenWordIsRewrittenAndNothingIsSent)
{
    SetClubName("Old Boys");
    SetItems(CChangeNamePopup::kRenameItem, 1);
    CChangeNamePopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    pPopup->GetInput()->SetText("idiot club");
    pPopup->OnApply();
    Frames(2);
    Settle();
    auto* pError = TopAs<CBasicPopup>();
    ASSERT_NE(pError, nullptr);
    EXPECT_TRUE(City()->IsInStack(pPopup));
    // Both checks are needed: the word must be gone, yet the field must still hold text, which
    // shows it was rewritten and not just cleared.
    EXPECT_EQ(pPopup->GetInput()->GetText().find("idiot"), std::string::npos);
    EXPECT_FALSE(pPopup->GetInput()->GetText().empty());
    EXPECT_EQ(Player().GetProfile().teamName, "Old Boys");
    EXPECT_EQ(Player().GetItemCountById(CChangeNamePopup::kRenameItem), 1);
    EXPECT_EQ(m_closed.n, 0);
}

// Without a rename item the shop list opens over the popup, which stays; cancel closes without the event.
TEST_F(CChangeNamePopupGLTest, NoItemOpensTheListAndCancelClosesQuietly)
{
    SetItems(CChangeNamePopup::kRenameItem, 0);
    CChangeNamePopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(pPopup->GetCancelButton()->isVisible());
    EXPECT_EQ(pPopup->GetCurrentTimeline(), "default");
    EXPECT_EQ(pPopup->GetInput()->GetEditBox()->getMaxLength(), CChangeNamePopup::kMaxLength);
    pPopup->GetInput()->SetText("Rovers");
    pPopup->OnApply();
    Settle();
    ASSERT_NE(TopAs<CListPopUp>(), nullptr);
    EXPECT_TRUE(City()->IsInStack(pPopup));
    TopAs<CListPopUp>()->OnClose();
    Settle();
    // Comparing pointers shows that the same popup comes back once the list closes, not a newly
    // opened one.
    ASSERT_EQ(TopAs<CChangeNamePopup>(), pPopup);
    pPopup->OnCancel();
    Settle();
    EXPECT_FALSE(City()->IsInStack(pPopup));
    // Neither the detour to the list nor the cancel may fire the event, so the count is still zero
    // at the end.
    EXPECT_EQ(m_closed.n, 0);
    EXPECT_EQ(Blocks(), 0);
}

// While the first tutorial runs the popup cannot be cancelled until the club has been renamed.
class CChangeNameTutorialTest : public CChangeNamePopupGLTest
{
protected:
    // Keeps the first-run tutorial active for this fixture; the test asserts that the sequence is
    // running before it relies on it.
    bool SkipsFirstRun() const override { return false; }
};

TEST_F(CChangeNameTutorialTest, TheTutorialHidesCancelUntilARename)
{
    ASSERT_TRUE(CGameWorld::GetTutorialMgr()->IsSequenceRunning());
    SetItems(CChangeNamePopup::kRenameItem, 1);
    // Opened directly instead of through the profile page, so the test does not depend on moving
    // through other screens during the tutorial.
    auto* pPopup = ScreenKit::Open<CChangeNamePopup>(CBaseSGBLayer::TSGBInitInfo());
    Settle();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_FALSE(pPopup->GetCancelButton()->isVisible());
    EXPECT_EQ(pPopup->GetCurrentTimeline(), "tuto");
    pPopup->GetInput()->SetText("Rovers");
    pPopup->OnApply();
    Frames(2);
    Settle();
    EXPECT_EQ(m_closed.n, 1);
    // A second popup is opened because the first closed on the rename. The sequence state is not
    // touched in between, so the rename alone accounts for the visible cancel button and the
    // change from the "tuto" timeline to "default".
    pPopup = ScreenKit::Open<CChangeNamePopup>(CBaseSGBLayer::TSGBInitInfo());
    Settle();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(pPopup->GetCancelButton()->isVisible());
    EXPECT_EQ(pPopup->GetCurrentTimeline(), "default");
}
} // namespace
