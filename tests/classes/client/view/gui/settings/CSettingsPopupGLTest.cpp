/*
 * Drives the settings popup as a player would, opening its pages and tapping their rows, and
 * checks the rows, the device settings in memory, the text in the key-value store and the screen
 * log. The fixture puts in its own sound manager and a permission with a recorder for the answers,
 * so the notification flow can be set up and watched without the system. A sound change reaches
 * memory at once and the store only at the close or the release, which is why Device() and
 * Stored() are checked apart. Two tables of cases cover the notification permission and the popup
 * behind the account row.
 */
#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/CKeloTimeMgr.h"
#include "KeloFramework/classes/core/CKeloUserDefaults.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/classes/server/CUserInfo.h"
#include "classes/client/system/CSoundMgr.h"
#include "classes/client/system/CTerms.h"
#include "classes/client/system/Notifications.h"
#include "classes/client/view/gui/account/CMyAccountPopup.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/settings/CSettingsInfoSlot.h"
#include "classes/client/view/gui/settings/CSettingsPopup.h"
#include "classes/client/view/gui/settings/CSettingsSlot.h"
#include "classes/client/view/gui/settings/CSettingsSwitchSlot.h"
#include "classes/client/view/gui/settings/CSettingsToggleSlot.h"
#include "classes/client/view/gui/widgets/CBasicPopupImage.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CTextSlot.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <vector>

#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
// The system's notification permission as a test sets it.
class CFakePermission : public Notifications
{
public:
    // Both popups do nothing, so no answer comes back through them and the permission changes only
    // when a test sets `allowed`.
    void ShowAskPermissionPopup() override {}
    void ShowPermissionDeniedPopup() override {}
    bool IsUserNotificationSettingsSupported() override { return supported; }
    bool AreNotificationsAllowed() override { return allowed; }
    // By default the permission exists but isn't granted, which sends a tap on a notification row
    // to the question or to the denied message.
    bool supported = true;
    bool allowed = false;
};

// Gives the toggle event an object and a method to connect to, and counts how often it fires.
struct SToggleCounter
{
    void On(CSettingsToggleSlot*) { ++n; }
    int n = 0;
};

// A terms service that notes which page it was asked to open.
class CRecordingTerms : public CTerms
{
public:
    void SetPauseCallback(PauseCallback) override {}
    // The fixed answers describe a service that is ready, with the age verified and no offer
    // showing; only the three Open methods for the pages leave a trace.
    bool Init() override { return true; }
    bool IsOk() override { return true; }
    bool IsAgeVerificationPending() override { return false; }
    bool IsAgeVerified() override { return true; }
    bool IsNameRealSensitive() override { return false; }
    void OpenTermsOfService() override { opened.push_back("terms"); }
    void OpenPrivacyPolicy() override { opened.push_back("privacy"); }
    void OpenEula() override { opened.push_back("eula"); }
    bool AreOffersActive() override { return false; }
    bool IsShowingOffer() override { return false; }
    void ShowOffers(bool) override {}
    void SetNameRealSensitive() override {}
    void ShowVerifyAgePopup() override {}
    // Filled in call order, so comparing the whole vector checks the order of the pages and also
    // that each button opened just one.
    std::vector<std::string> opened;
};

// Owns the objects that the popup and the sound code reach through global setters. They are
// members, so they outlive the test body and must be taken out of the globals again in TearDown().
class CSettingsPopupGLTest : public shop_test::ShopGLTest
{
protected:
    void SetUp() override
    {
        ShopGLTest::SetUp();
        // Only the address is given, so the global would point at a destroyed object if TearDown()
        // didn't clear it.
        CSoundMgr::SetInstance(&m_sound);
        // The permission goes in by address and the recorder captures this, so neither may be used
        // after the fixture is gone. Each answer to the question is appended to m_answers.
        CSettingsPopup::SetPermission({&m_permission, [this](int nAnswer) { m_answers.push_back(nAnswer); }});
    }
    void TearDown() override
    {
        // Undoes SetUp() in reverse order, the base last; an empty permission leaves the popup
        // without a pointer or callback into this fixture.
        CSettingsPopup::SetPermission({});
        CSoundMgr::SetInstance(nullptr);
        ShopGLTest::TearDown();
    }

    // Opens the popup at a page, lets it settle and takes it from the top of the stack instead of
    // using the opener's result, so the test works on the layer really shown. Each call adds a
    // layer: opening the main page and then the sound page leaves the main one underneath.
    CSettingsPopup* OpenPage(int nPage)
    {
        (void)Screens::Open<CSettingsPopup>({nPage});
        Settle();
        return TopAs<CSettingsPopup>();
    }
    // The page's rows from the top down, as shown (the list keeps its first slot lowest).
    template <class TRow> static std::vector<TRow*> Rows(CSettingsPopup* pPopup)
    {
        // Goes from the last slot to the first, which is from the top of the page to its bottom.
        // Slots of another type are skipped, so a result can be shorter than the list.
        std::vector<TRow*> rows;
        // Higher than any real position, so the first row passes; each further row must then lie
        // strictly below the one before it, which proves that the slot order is the order shown.
        float fAbove = 1e9f;
        for (int i = pPopup->GetList()->GetList()->GetSlotCount() - 1; i >= 0; --i)
            if (auto* pRow = dynamic_cast<TRow*>(pPopup->GetList()->GetSlot(i)))
            {
                EXPECT_LT(pRow->getPositionY(), fAbove);
                fAbove = pRow->getPositionY();
                rows.push_back(pRow);
            }
        return rows;
    }
    // Returned by reference, because tests also write to it to prepare the settings before a page
    // opens.
    static CGlobalConfig::SDeviceSettings& Device()
    {
        return CGlobalConfig::GetInstance()->m_localConfig.device_settings;
    }
    // The device settings as the store keeps them.
    std::string Stored() const
    {
        // Gives an empty text when nothing has been saved yet, in which a search for a setting
        // finds nothing.
        return m_service.GetKeyValueStore()->GetString(CGlobalConfig::kDeviceSettingsKey, "");
    }
    static CKeloUserDefaults& Defaults() { return *CGameService::GetInstance()->GetUserDefaults(); }
    static size_t Stack() { return City()->GetStackSize(); }

    std::vector<std::string> LinesWith(const std::string& strPart) const { return m_log.LinesContaining(strPart); }

    CLogCapture m_log;
    CSoundMgr m_sound;
    CFakePermission m_permission;
    // In order of arrival; a test that asks more than once has to clear it between the rounds.
    std::vector<int> m_answers;
};

// Each page: its title, its rows in order, and the back button everywhere but on the main page.
TEST_F(CSettingsPopupGLTest, EachPageShowsItsTitleAndRows)
{
    CSettingsPopup* pMain = OpenPage(CSettingsPopup::kPageMain);
    ASSERT_NE(pMain, nullptr);
    EXPECT_EQ(Text(pMain->GetTitle()), L("##IDS_SETTINGS##"));
    EXPECT_FALSE(pMain->GetBackHolder()->isVisible());
    EXPECT_EQ(Text(pMain->GetReportLabel()), L("##IDS_ERROR_REPORT##"));
    std::vector<int> rowIds;
    for (CSettingsSlot* pRow : Rows<CSettingsSlot>(pMain))
    {
        rowIds.push_back(pRow->GetRowId());
        EXPECT_EQ(pRow->GetIconContainer()->getChildrenCount(), 1u) << pRow->GetRowId();
        // Checks both ways: the mark must show on the language row and be hidden on the others.
        EXPECT_EQ(pRow->GetLanguageMark()->isVisible(), pRow->GetRowId() == CSettingsSlot::kRowLanguage);
    }
    // The rows don't stand in the order of their ids: the language row, at index 2, has id 3, and
    // id 2 comes fifth.
    EXPECT_EQ(rowIds, (std::vector<int>{0, 1, 3, 4, 2, 5}));
    EXPECT_EQ(Text(Rows<CSettingsSlot>(pMain)[2]->GetNameLabel()), L("##IDS_SETTINGS_LANGUAGE##"));
    EXPECT_FALSE(pMain->GetLayerInfo().slideBoth);

    CSettingsPopup* pLanguage = OpenPage(CSettingsPopup::kPageLanguage);
    // A page is a popup of its own over the main one, not the main popup filled again.
    ASSERT_NE(pLanguage, pMain);
    EXPECT_EQ(Text(pLanguage->GetTitle()), L("##IDS_SETTINGS_LANGUAGE##"));
    EXPECT_TRUE(pLanguage->GetBackHolder()->isVisible());
    EXPECT_TRUE(pLanguage->GetLayerInfo().slideBoth);
    EXPECT_EQ(pLanguage->GetLayerInfo().transition, 1);
    std::vector<int> values;
    for (CSettingsSwitchSlot* pRow : Rows<CSettingsSwitchSlot>(pLanguage))
    {
        values.push_back(pRow->GetValue());
        EXPECT_EQ(pRow->IsSelected(), pRow->GetValue() == 0) << "English is in use";
        EXPECT_EQ(pRow->GetSelectPoint()->isVisible(), pRow->IsSelected());
    }
    // A row's place isn't always its value, as 3 stands above 2. The first two agree, so tests
    // that tap index 0 or 1 do choose the values 0 and 1.
    EXPECT_EQ(values, (std::vector<int>{0, 1, 3, 2}));
    // Takes off just this page, and the pointer comparison shows that the same main popup is back.
    // OnClose(), used on the information page below, removes the main page too and leaves a stack
    // of 1.
    pLanguage->OnBack();
    Settle();
    EXPECT_EQ(Top(), pMain);

    CSettingsPopup* pSound = OpenPage(CSettingsPopup::kPageSound);
    const auto sound = Rows<CSettingsToggleSlot>(pSound);
    // Must hold before the rows are read by index.
    ASSERT_EQ(sound.size(), 2u);
    EXPECT_EQ(sound[0]->GetKey(), CSettingsPopup::kMusic);
    EXPECT_EQ(sound[1]->GetKey(), CSettingsPopup::kEffects);
    EXPECT_EQ(Text(sound[0]->GetStateLabel()), L("##IDS_CONFIG_OPTION_ON##"));
    pSound->OnBack();
    Settle();

    CSettingsPopup* pInfo = OpenPage(CSettingsPopup::kPageInfo);
    ASSERT_EQ(Rows<CSettingsInfoSlot>(pInfo).size(), 1u);
    EXPECT_EQ(Text(Rows<CSettingsInfoSlot>(pInfo)[0]->GetDescription()), L("##IDS_COND_LABEL_DESC##"));
    pInfo->OnClose();
    Settle();
    EXPECT_EQ(Stack(), 1u);
}

// The credits scroll, after a second's pause, at 100 points a second up to their end.
TEST_F(CSettingsPopupGLTest, CreditsScrollAtAHundredPointsASecond)
{
    (void)Screens::Open<CSettingsPopup>({CSettingsPopup::kPageCredits});
    // One step instead of OpenPage(), whose wait for everything to settle could run past the pause
    // and lose the starting position.
    Step();
    auto* pCredits = TopAs<CSettingsPopup>();
    ASSERT_NE(pCredits, nullptr);
    EXPECT_GT(Rows<CTextSlot>(pCredits).size(), 10u);
    sg2d::SGNode* pContent = pCredits->GetList()->GetList()->getContainer();
    const float fStart = pContent->getPositionY();
    // The content rises from a negative position to 0. The measurement below covers about 50
    // points, so it needs a start lower than that to finish before the end is reached.
    ASSERT_LT(fStart, -50.0f) << "the credits are longer than the view";
    // With 30 frames to half a second, 50 frames still fall inside the pause.
    Frames(50);
    EXPECT_FLOAT_EQ(pContent->getPositionY(), fStart) << "a second's pause first";
    // Waits for the first movement instead of a fixed frame, so the measurement doesn't depend on
    // the exact frame at which the pause ends.
    ASSERT_TRUE(StepUntil([&] { return pContent->getPositionY() != fStart; }, 90));
    const float fMoving = pContent->getPositionY();
    Frames(30);
    // 30 frames are half a second, so 100 points a second make 50 points. The tolerance of 3 takes
    // up a frame more or less, which is about 1.7 points.
    EXPECT_NEAR(pContent->getPositionY() - fMoving, CSettingsPopup::kCreditsSpeed / 2, 3.0f);
    (void)StepUntil([&] { return pContent->getPositionY() >= 0.0f; }, 600);
    // Also covers a wait that ran out, whose result is dropped above: stopping short of 0 fails
    // here just as running past it does.
    EXPECT_FLOAT_EQ(pContent->getPositionY(), 0.0f);
}

// The legal buttons open their pages through the terms service, and do nothing without one.
TEST_F(CSettingsPopupGLTest, TheLegalButtonsOpenTheirPagesThroughTheTermsService)
{
    CSettingsPopup* pInfo = OpenPage(CSettingsPopup::kPageInfo);
    CSettingsInfoSlot* pRow = Rows<CSettingsInfoSlot>(pInfo).at(0);
    // Remembered because the service put in below is a local object and must not stay in the
    // global after the test.
    CTerms* pShipped = CTerms::GetInstance();
    // The round without a service has nothing to compare; it passes by getting through the three
    // taps.
    CTerms::SetInstance(nullptr);
    for (CCustomButton* pButton : {pRow->GetEulaButton(), pRow->GetPrivacyButton(), pRow->GetTermsButton()})
        Tap(pButton);
    Settle();
    CRecordingTerms terms;
    CTerms::SetInstance(&terms);
    for (CCustomButton* pButton : {pRow->GetEulaButton(), pRow->GetPrivacyButton(), pRow->GetTermsButton()})
        Tap(pButton);
    Settle();
    // Put back before the comparison, so that the global no longer holds the local object when the
    // test ends.
    CTerms::SetInstance(pShipped);
    EXPECT_EQ(terms.opened, (std::vector<std::string>{"eula", "privacy", "terms"}));
}

// Music and effects change at once, in memory; the close saves them.
TEST_F(CSettingsPopupGLTest, SoundSwitchesApplyAtOnceAndAreSavedByTheClose)
{
    // The main page goes underneath, so that the close at the end has two layers to take off on
    // its way to a stack of 1.
    OpenPage(CSettingsPopup::kPageMain);
    CSettingsPopup* pSound = OpenPage(CSettingsPopup::kPageSound);
    // Declared before the listener so that it is destroyed after it; the connection holds its
    // address.
    SToggleCounter counter;
    TEventListener<CSettingsToggleSlot*> fired;
    fired.Connect(CSettingsToggleSlot::OnToggled(), &counter, &SToggleCounter::On);
    CSettingsToggleSlot* pMusic = Rows<CSettingsToggleSlot>(pSound)[0];
    Tap(pMusic->GetToggleButton());
    Settle();
    // One tap must fire exactly once, although it changes the row, the setting and the sound
    // manager.
    EXPECT_EQ(counter.n, 1);
    EXPECT_FALSE(pMusic->IsOn());
    EXPECT_EQ(Text(pMusic->GetStateLabel()), L("##IDS_CONFIG_OPTION_OFF##"));
    EXPECT_FALSE(Device().audio_music);
    // m_sound is the manager installed in SetUp(), so this shows that the change went past the
    // setting to where sound is played.
    EXPECT_FALSE(m_sound.IsMusicEnabled());
    // Looks for the literal text of key and value, so these checks depend on the store writing
    // them without a space after the colon.
    EXPECT_EQ(Stored().find("\"audio_music\":false"), std::string::npos) << "saved only by the close";
    Tap(Rows<CSettingsToggleSlot>(pSound)[1]->GetToggleButton());
    Settle();
    EXPECT_FALSE(Device().audio_fx);
    EXPECT_FALSE(m_sound.IsEffectsEnabled());
    pSound->OnClose();
    Settle();
    EXPECT_EQ(Stack(), 1u);
    EXPECT_NE(Stored().find("\"audio_music\":false"), std::string::npos) << Stored();
    EXPECT_NE(Stored().find("\"audio_fx\":false"), std::string::npos) << Stored();
}
// The system's permission against a notification row switched on: the question, the denied message or nothing,
// the row's state and the stored value.
struct NotificationCase
{
    const char* name;
    bool supported;
    // Goes into the user defaults before the page opens. Without a granted permission it decides
    // between the question, when false, and the denied message, when true.
    bool asked;
    bool allowed;
    bool questionShown;
    bool deniedShown;
    // The state right after the tap, with a question still open: NeverAsked expects the row on and
    // the setting true before an answer has come.
    bool rowOn;
    bool stored;
};

// Joins the settings fixture with a case as parameter, so each case gets a fresh fixture and a
// permission of its own.
class CSettingsNotificationGLTest : public CSettingsPopupGLTest, public ::testing::WithParamInterface<NotificationCase>
{
};

// Sets up the permission, the asked flag and the setting before the page opens, then taps the
// first row and checks the message, the row, the setting and the pending row against the case.
TEST_P(CSettingsNotificationGLTest, ARowSwitchedOnFollowsThePermission)
{
    const NotificationCase& c = GetParam();
    m_permission.supported = c.supported;
    m_permission.allowed = c.allowed;
    Defaults().SetBool("askedForNotificationsByiOS", c.asked);
    // Off, so that the tap is a switch on; from an on state it would be a switch off.
    Device().notifs_city = false;
    CSettingsPopup* pPage = OpenPage(CSettingsPopup::kPageNotifications);
    ASSERT_NE(pPage, nullptr);
    const auto rows = Rows<CSettingsToggleSlot>(pPage);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->GetKey(), CSettingsPopup::kNotifyCity);
    EXPECT_EQ(rows[2]->GetKey(), CSettingsPopup::kNotifyManage);
    // This row isn't tapped, so it shows the state at opening. NeverAsked has a permission that
    // isn't allowed and gives false; NoPermissionModel gives true through !supported.
    EXPECT_EQ(rows[1]->IsOn(), c.allowed || !c.supported) << "the team row shows the setting only when authorized";
    Tap(rows[0]->GetToggleButton());
    Settle();
    auto* pMessage = TopAs<CBasicPopupImage>();
    // The question and the denied message share one popup class, so its presence is checked here
    // and its kind afterwards by the two-button node.
    EXPECT_EQ(pMessage != nullptr, c.questionShown || c.deniedShown);
    if (pMessage != nullptr)
    {
        EXPECT_EQ(pMessage->GetButtonsNode()->isVisible(), c.questionShown) << "the question has two buttons";
    }
    EXPECT_EQ(rows[0]->IsOn(), c.rowOn);
    EXPECT_EQ(Device().notifs_city, c.stored);
    // The tapped row is kept as pending wherever the permission exists, not only while a question
    // is open: AskedAndGranted shows no message and still expects it. Only NoPermissionModel
    // expects that it isn't pending.
    EXPECT_EQ(CSettingsPopup::GetPendingRow() == rows[0], c.supported);
}

// After the name, the first three flags are the set-up and the last four the expectation.
// AskedAndDenied reads: supported, asked before, not allowed; so no question, the denied message,
// the row off again and the setting false.
const NotificationCase kNotificationCases[] = {
    {"NoPermissionModel", false, false, false, false, false, true, true},
    {"NeverAsked", true, false, false, true, false, true, true},
    {"AskedAndGranted", true, true, true, false, false, true, true},
    {"AskedAndDenied", true, true, false, false, true, false, false},
};
// Uses the case's name as the name of the run; GoogleTest needs it to be unique in the suite and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Permission, CSettingsNotificationGLTest, ::testing::ValuesIn(kNotificationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The question answered: the row takes the answer and the system hears it; a no leaves the row off.
TEST_F(CSettingsPopupGLTest, TheNotificationQuestionsAnswerReachesTheRowAndTheSystem)
{
    for (const bool bYes : {true, false})
    {
        SCOPED_TRACE(bYes ? "yes" : "no");
        m_answers.clear();
        // Must be false for the question to come up. With it true and nothing granted, the denied
        // message would appear instead, as in AskedAndDenied.
        Defaults().SetBool("askedForNotificationsByiOS", false);
        CSettingsPopup* pPage = OpenPage(CSettingsPopup::kPageNotifications);
        CSettingsToggleSlot* pTeam = Rows<CSettingsToggleSlot>(pPage)[1];
        // Off first, so that the tap is a switch on whatever state the page opened with.
        pTeam->SetState(false, false);
        Tap(pTeam->GetToggleButton());
        Settle();
        auto* pQuestion = TopAs<CBasicPopupImage>();
        ASSERT_NE(pQuestion, nullptr);
        if (bYes)
            pQuestion->OnTwoButtonAccept();
        else
            pQuestion->OnCancel();
        Settle();
        EXPECT_EQ(Top(), pPage);
        EXPECT_EQ(pTeam->IsOn(), bYes);
        // A yes is recorded as 1 and a no as 0, and one question must give exactly one answer.
        EXPECT_EQ(m_answers, std::vector<int>{bYes ? 1 : 0});
        EXPECT_EQ(CSettingsPopup::GetPendingRow(), nullptr);
        // The fake's `allowed` stays false in both rounds, so a true after the yes can only come
        // from the answer itself.
        EXPECT_EQ(CSettingsPopup::AreNotificationsAuthorized(), bYes);
        pPage->OnClose();
        Settle();
    }
}

// A row let go before the answer (the scene replaced under the question) is forgotten; the system still hears it.
TEST_F(CSettingsPopupGLTest, AnAnswerAfterTheRowWasLetGoReachesOnlyTheSystem)
{
    Defaults().SetBool("askedForNotificationsByiOS", false);
    CSettingsPopup* pPage = OpenPage(CSettingsPopup::kPageNotifications);
    CSettingsToggleSlot* pCity = Rows<CSettingsToggleSlot>(pPage)[0];
    pCity->SetState(false, false);
    Tap(pCity->GetToggleButton());
    Settle();
    ASSERT_EQ(CSettingsPopup::GetPendingRow(), pCity);
    auto* pQuestion = TopAs<CBasicPopupImage>();
    ASSERT_NE(pQuestion, nullptr);
    // The rows go back to their pool, the question stays.
    pPage->GetList()->RemoveAllSlots();
    // Letting the row go clears the pending pointer, so the answer given next can't write to a row
    // that is back in its pool. From here on the test no longer reads pCity either.
    EXPECT_EQ(CSettingsPopup::GetPendingRow(), nullptr);
    pQuestion->OnTwoButtonAccept();
    Settle();
    EXPECT_EQ(m_answers, std::vector<int>{1});
}

// The permission withdrawn while the page is open turns every row off at the next tick; the page leaves the time
// manager with its release, also when the scene is replaced under it.
TEST_F(CSettingsPopupGLTest, AWithdrawnPermissionTurnsTheRowsOffAndTheTicksEndWithThePage)
{
    // Permission and settings all start on, so a row found off later can only have been turned off
    // by the withdrawal.
    m_permission.allowed = true;
    Device().notifs_city = Device().notifs_team = Device().notifs_manage = true;
    CSettingsPopup* pPage = OpenPage(CSettingsPopup::kPageNotifications);
    CKeloTimeMgr* pTimeMgr = IGameServiceLink::Get().GetTimeMgr();
    // Shows that the page is in the time manager while open; without this, its absence after the
    // scene change would prove nothing.
    ASSERT_TRUE(pTimeMgr->HasTickableObj(pPage));
    for (CSettingsToggleSlot* pRow : Rows<CSettingsToggleSlot>(pPage))
        EXPECT_TRUE(pRow->IsOn());
    m_permission.allowed = false;
    // A little over a second of frames, enough for a tick to notice the withdrawal.
    Frames(70);
    for (CSettingsToggleSlot* pRow : Rows<CSettingsToggleSlot>(pPage))
        EXPECT_FALSE(pRow->IsOn());
    EXPECT_TRUE(Device().notifs_city) << "the rows show the system's state; the settings keep the player's";

    // Releases the page along with its scene, so pPage serves below only as an address to look
    // for.
    m_pDirector->ReplaceScene(CGameScene::create());
    Frames(3);
    EXPECT_FALSE(pTimeMgr->HasTickableObj(pPage));
    // Runs on past another tick without the page: one still aimed at it would reach a released
    // object.
    Frames(70);
}

// A change the close never saved (the popups closed by another, the scene replaced) is saved at the release.
TEST_F(CSettingsPopupGLTest, AChangeIsSavedWhenThePopupIsLetGoWithoutItsClose)
{
    OpenPage(CSettingsPopup::kPageMain);
    CSettingsPopup* pSound = OpenPage(CSettingsPopup::kPageSound);
    Tap(Rows<CSettingsToggleSlot>(pSound)[0]->GetToggleButton());
    Settle();
    // Makes sure that the change isn't saved yet, so the text found in the store at the end must
    // come from what follows.
    ASSERT_TRUE(pSound->HasUnsavedChanges());
    // Removes both settings layers from outside, without the page's own OnClose().
    City()->PopToFirstLayer();
    Settle();
    EXPECT_EQ(Stack(), 1u);
    EXPECT_NE(Stored().find("\"audio_music\":false"), std::string::npos) << Stored();
}

// The language in use: tapping its row asks nothing. Another language asks first: declined, the language in use
// stays chosen and is what a close saves; accepted, it is saved, the texts reload and the city is built again.
TEST_F(CSettingsPopupGLTest, ALanguageIsChangedOnlyWhenConfirmed)
{
    OpenPage(CSettingsPopup::kPageMain);
    CSettingsPopup* pPage = OpenPage(CSettingsPopup::kPageLanguage);
    const auto rows = Rows<CSettingsSwitchSlot>(pPage);
    Tap(rows[0]);
    Settle();
    EXPECT_EQ(Top(), pPage) << "the language in use asks nothing";

    Tap(rows[1]);
    Settle();
    auto* pQuestion = TopAs<CConfirmationPopup>();
    ASSERT_NE(pQuestion, nullptr);
    EXPECT_FALSE(rows[0]->IsSelected()) << "the group's rows heard first";
    // The choice waits in the popup while the device setting keeps the language in use, as the
    // check after the cancel shows.
    EXPECT_EQ(pPage->GetPendingLanguage(), 1);
    pQuestion->OnCancel();
    Settle();
    EXPECT_EQ(Top(), pPage);
    // The selection had already moved to the tapped row when the question came up, so the cancel
    // has to move it back.
    EXPECT_TRUE(rows[0]->IsSelected());
    EXPECT_FALSE(rows[1]->IsSelected());
    EXPECT_EQ(Device().language, 0);
    // Closes after the refusal to show that the pending 1 doesn't slip into the store, which must
    // hold 0.
    pPage->OnClose();
    Settle();
    EXPECT_NE(Stored().find("\"language\":0"), std::string::npos) << Stored();

    OpenPage(CSettingsPopup::kPageMain);
    pPage = OpenPage(CSettingsPopup::kPageLanguage);
    // Kept to tell the rebuilt city from this one, since City() is non-null before the change as
    // well.
    CCityScene* pOldCity = City();
    Tap(Rows<CSettingsSwitchSlot>(pPage)[1]);
    Settle();
    ASSERT_NE(TopAs<CConfirmationPopup>(), nullptr);
    TopAs<CConfirmationPopup>()->OnAccept();
    // The rebuild takes a number of steps, and City() may be null on the way, so it is tested
    // before Stack(), which calls through it. The old rows and pPage are not used after this.
    ASSERT_TRUE(StepUntil([&] { return City() != nullptr && City() != pOldCity && Stack() == 1; }, 300));
    EXPECT_EQ(Device().language, 1);
    EXPECT_NE(Stored().find("\"language\":1"), std::string::npos) << Stored();
    // Compared with a literal, because a lookup on both sides would agree in whatever language;
    // only reloaded Spanish texts give this word.
    EXPECT_EQ(L("##IDS_SETTINGS##"), "Ajustes");
}

// The account row opens the popup that fits the user and what the store holds, sliding in from the settings; the
// profile's account panel opens the same popups without the slide.
struct AccountCase
{
    const char* name;
    // Gives the user an "email" authentication, which comes before anything pending: the Email
    // case also has a pending address and password and still expects the account popup.
    bool email;
    bool byLogin;
    const char* pending;
    // With a pending address and neither kind of account, true leads to CConfirmRegisterPopup and
    // false to CChangePasswordWithCodePopup.
    bool passwordPending;
    const char* line; // the popup pushed, or the stand-in of one still to come
    bool slides;
    // When false, the test calls the static opener directly instead of tapping the row, as the
    // account panel of the profile has no settings page under it to slide from.
    bool fromSettings = true;
};

class CSettingsAccountGLTest : public CSettingsPopupGLTest, public ::testing::WithParamInterface<AccountCase>
{
};

TEST_P(CSettingsAccountGLTest, TheAccountRowOpensThePopupThatFits)
{
    const AccountCase& c = GetParam();
    KeloServer::CUserInfo* pUser = KeloServer::CKeloServer::GetInstance()->GetLoggedUser();
    ASSERT_NE(pUser, nullptr);
    // Indexing adds the entry if the user doesn't have it yet, so no separate insertion is needed.
    if (c.email)
        pUser->authentications["email"].userId = "player@example.com";
    if (c.byLogin)
        pUser->custom["TBAccountByLogin"] = "true";
    // Both keys are written in each case, also when nothing is pending, so the popup is chosen by
    // the case alone.
    m_service.GetKeyValueStore()->SetString("emailConfirmationPending", c.pending);
    m_service.GetKeyValueStore()->SetBool("passwordConfirmationPending", c.passwordPending);
    CSettingsPopup* pMain = OpenPage(CSettingsPopup::kPageMain);
    // Cleared after the main page has opened, so that lines from that opening aren't counted with
    // those of the account popup.
    m_log.Clear();
    if (c.fromSettings)
        Tap(Rows<CSettingsSlot>(pMain)[0]);
    else
        CSettingsSlot::OpenAccountPopup(false);
    Settle();
    std::vector<std::string> lines = LinesWith("screen: stand-in");
    for (const std::string& strLine : LinesWith("screen: push"))
        lines.push_back(strLine);
    // Compares the whole list, so a second popup opened by the same tap fails as well as a wrong
    // one.
    EXPECT_EQ(lines, std::vector<std::string>{c.line});
    if (std::string(c.line).find("stand-in") != std::string::npos)
        return;
    CSceneLayer* pTop = City()->GetTopLayer();
    // Makes sure that a new layer is on top, as otherwise the flag would be read from the main
    // page.
    ASSERT_NE(pTop, pMain);
    EXPECT_EQ(pTop->GetLayerInfo().slideBoth, c.slides);
}

// The first five cases tap the row. The last two repeat the two pending ones from the profile and
// differ only in `slides` and `fromSettings`, both false: the same popup must open without the
// slide.
const AccountCase kAccountCases[] = {
    {"Email", true, false, "pending@example.com", true, "INFO: screen: push CMyAccountPopup", true},
    {"ByLogin", false, true, "", false, "INFO: screen: push CMyAccountPopup", true},
    {"PendingWithPassword", false, false, "pending@example.com", true, "INFO: screen: push CConfirmRegisterPopup",
     true},
    {"PendingWithoutPassword", false, false, "pending@example.com", false,
     "INFO: screen: push CChangePasswordWithCodePopup", true},
    {"Nothing", false, false, "", false, "INFO: screen: push CAccountManagePopup", true},
    {"PendingWithPasswordFromProfile", false, false, "pending@example.com", true,
     "INFO: screen: push CConfirmRegisterPopup", false, false},
    {"PendingWithoutPasswordFromProfile", false, false, "pending@example.com", false,
     "INFO: screen: push CChangePasswordWithCodePopup", false, false},
};
INSTANTIATE_TEST_SUITE_P(Account, CSettingsAccountGLTest, ::testing::ValuesIn(kAccountCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An account by login without an internal authentication gets the account popup with an empty name, logged; from
// outside the settings it does not slide.
TEST_F(CSettingsPopupGLTest, AnAccountByLoginWithoutAnInternalAuthenticationIsLogged)
{
    KeloServer::CUserInfo* pUser = KeloServer::CKeloServer::GetInstance()->GetLoggedUser();
    pUser->custom["TBAccountByLogin"] = "true";
    // Takes away the authentication that the popup's name comes from, which leaves the account
    // marked as one by login but without a name to show.
    pUser->authentications.erase("internal");
    m_log.Clear();
    CSettingsSlot::OpenAccountPopup(false);
    Settle();
    // The whole message is compared, and it must be the only line that mentions the class, so a
    // change to its wording has to be made here too.
    EXPECT_EQ(LinesWith("CSettingsSlot"),
              std::vector<std::string>{"WARN: CSettingsSlot::OpenAccountPopup(): an account by login without an "
                                       "internal authentication: its name is left empty"});
    CMyAccountPopup* pAccount = TopAs<CMyAccountPopup>();
    ASSERT_NE(pAccount, nullptr);
    EXPECT_EQ(Text(pAccount->GetAccountLabel()), "");
    EXPECT_FALSE(pAccount->GetLayerInfo().hidesPrevious);
    EXPECT_FALSE(pAccount->GetLayerInfo().slideBoth);
}
} // namespace
