/*
 * Checks the city's footer: its two-line chat preview, its two pages of buttons with their badges,
 * and the screens the buttons open. The fixture runs a city and a chat manager with one room. Line
 * writes a message into the room, Sync passes the room's messages to the manager's log, and the
 * footer lets them into the preview, one for each second that Step advances. Button tests tap a
 * member or call its handler, step on, and look at the top layer, the stack or the log. The last
 * suites check how scripts look up members by path and how two fingers at once are handled.
 */
#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "classes/client/view/gui/achievements/CAchievementLayer.h"
#include "classes/client/view/gui/building/CBuildingLayer.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/cards/CCardAlbum.h"
#include "classes/client/view/gui/city/CBulletinPopup.h"
#include "classes/client/view/gui/city/CCityFooter.h"
#include "classes/client/view/gui/city/CCityFooterSlot.h"
#include "classes/client/view/gui/city/CCityLayer.h"
#include "classes/client/view/gui/city/CCityTaskList.h"
#include "classes/client/view/gui/components/CCounterNotifier.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/headers/CHeaderCompTabs.h"
#include "classes/client/view/gui/ranking/CRankingMainLayer.h"
#include "classes/client/view/gui/scenes/CScriptTargets.h"
#include "classes/client/view/gui/settings/CSettingsPopup.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CHList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CChatData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CBulletinMgr.h"
#include "classes/common/game/CChatMgr.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CSocialNotificationMgr.h"
#include "extensions/GUI/SGControlButton.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/classes/client/view/gui/city/CityTestSupport.h"

namespace
{
// A running city with the footer on its bottom layer and a chat room the test writes lines into.
class CCityFooterGLTest : public city_test::TCityGLTest<>
{
protected:
    // The city must run before the footer can be taken from its first layer. The room becomes the
    // current chat once it is initialised, and one frame then passes so that a test starts with a
    // footer that has already been updated.
    void SetUp() override
    {
        TCityGLTest::SetUp();
        RunCity();
        ASSERT_TRUE(m_chat.Init(CGameObject::TInitInfoBase()));
        CChatData::TChatDataInitInfo roomInfo;
        roomInfo.universe = "international00";
        m_pRoom = new CChatData();
        ASSERT_TRUE(m_pRoom->Init(roomInfo));
        m_data.SetCurrentChat(m_pRoom);
        auto* pLayer = dynamic_cast<CCityLayer*>(m_pCity->GetFirstLayer());
        ASSERT_NE(nullptr, pLayer);
        m_pFooter = dynamic_cast<CCityFooter*>(pLayer->GetFooter());
        ASSERT_NE(nullptr, m_pFooter);
        Step(1.0f / 60);
    }
    // The chat manager is released while its room is still the current chat, and the base fixture
    // goes last because the footer lives in its city. The social manager is shared by the whole
    // process, so it is destroyed after each test, or its state would carry over to the next one.
    void TearDown() override
    {
        m_chat.Release();
        m_data.SetCurrentChat(nullptr);
        CSocialNotificationMgr::Destroy();
        TCityGLTest::TearDown();
    }

    // Writes a message into the room only; the preview does not change until Sync. GetMessages
    // gives a const list, hence the cast. The main id is built from the user id, so the default
    // "u" becomes "main-u".
    void Line(int32_t nTime, const std::string& strNick, const std::string& strText, const std::string& strUser = "u")
    {
        const_cast<CChatLineList&>(m_pRoom->GetMessages())
            .Append(CChatMsgData::TChatMsgDataInitInfo(nTime, strNick, strText, strUser, "main-" + strUser));
    }
    // The room's lines reach the manager's log, which tells the footer.
    void Sync() { m_chat.SyncMessages(); }
    // Reads a line of the preview: 0 is the upper one and 1 the lower one, where new messages
    // enter.
    std::string Line(int nLine) const { return Text(m_pFooter->GetLine(nLine)); }
    std::string Time(int nLine) const { return Text(m_pFooter->GetLineTime(nLine)); }
    // Gives the time stamp that the footer prints as the given local hour, by taking the local
    // offset off first. With an offset of 2, 9:05 becomes 20000 * 86400 + 7 * 3600 + 300 =
    // 1728025500, which still fits in 32 bits. Without this the expected texts would depend on the
    // machine's time zone.
    static int32_t LocalTime(int nHours, int nMinutes)
    {
        return 20000 * 86400 + (nHours - IGameServerInfo::Get().GetLocalHourOffset()) * 3600 + nMinutes * 60;
    }
    // Page 0 holds the play, shop and album buttons, page 1 the mail, bulletin and settings ones.
    // The result is null if the list's slot is of another type, and the tests use it unchecked.
    CCityFooterSlot* Page(int nPage) const
    {
        return dynamic_cast<CCityFooterSlot*>(m_pFooter->GetIconsList()->GetSlot(nPage));
    }

    // A manager of the test's own, so that a test decides when messages reach the log.
    CChatMgr m_chat;
    CChatData* m_pRoom = nullptr;
    CCityFooter* m_pFooter = nullptr;
};

TEST_F(CCityFooterGLTest, WithAnEmptyLogThePreviewStaysEmpty)
{
    Sync();
    EXPECT_EQ(0, m_pFooter->GetShownCount());
    EXPECT_EQ("", Line(0));
    EXPECT_EQ("", Line(1));
    EXPECT_FALSE(m_pFooter->GetLineIcon(0)->isVisible());
    EXPECT_FALSE(m_pFooter->GetLineIcon(1)->isVisible());
}

TEST_F(CCityFooterGLTest, OneMessageFillsTheLowerLineOnly)
{
    Line(LocalTime(9, 5), "Ana", "Hola");
    Sync();
    EXPECT_EQ("Ana:Hola", Line(1));
    EXPECT_EQ("09:05", Time(1));
    EXPECT_TRUE(m_pFooter->GetLineIcon(1)->isVisible());
    EXPECT_EQ("", Line(0));
    EXPECT_FALSE(m_pFooter->GetLineIcon(0)->isVisible());
    // The message shown is remembered in the store.
    EXPECT_EQ(LocalTime(9, 5), m_settings.store.GetInt(CCityFooter::kLastShownKey, 0));
}

TEST_F(CCityFooterGLTest, LongTextsAreCutAndNewMessagesScrollInOneASecond)
{
    Line(LocalTime(10, 0), "Ana", "123456789012345678901234567890");
    Line(LocalTime(10, 1), "Bea", "second");
    Line(LocalTime(10, 2), "Cai", "third");
    Sync();
    // Nothing seen before: the first message shows, the others follow one per tick.
    EXPECT_EQ(1, m_pFooter->GetShownCount());
    // Of the 30 digits 22 are kept and three dots follow. The sender's name is not cut.
    EXPECT_EQ("Ana:1234567890123456789012...", Line(1));
    // A tick moves the lower line up and puts the next message below it, so the order on screen
    // stays oldest first.
    Step(1.0f);
    EXPECT_EQ("Ana:1234567890123456789012...", Line(0));
    EXPECT_EQ("Bea:second", Line(1));
    EXPECT_TRUE(m_pFooter->GetLineIcon(0)->isVisible());
    Step(1.0f);
    EXPECT_EQ("Bea:second", Line(0));
    EXPECT_EQ("Cai:third", Line(1));
    // The count covers messages let into the preview so far, not lines on screen: it reaches 3
    // although there are two lines.
    EXPECT_EQ(3, m_pFooter->GetShownCount());
}

TEST_F(CCityFooterGLTest, TheFooterStartsWithTheLastTwoMessagesAlreadySeen)
{
    Line(LocalTime(10, 0), "Ana", "one");
    Line(LocalTime(10, 1), "Bea", "two");
    Line(LocalTime(10, 2), "Cai", "three");
    // Has to be stored before Sync, when the footer picks its starting point. Messages up to 10:01
    // count as seen, so the first two show at once and only the third waits for a tick.
    m_settings.store.SetInt(CCityFooter::kLastShownKey, LocalTime(10, 1));
    Sync();
    EXPECT_EQ(2, m_pFooter->GetShownCount());
    EXPECT_EQ("Ana:one", Line(0));
    EXPECT_EQ("Bea:two", Line(1));
    Step(1.0f);
    EXPECT_EQ("Cai:three", Line(1));
}

TEST_F(CCityFooterGLTest, MessagesOfBlockedSendersNeverReachThePreview)
{
    m_data.GetMainData()->AddBlockedUser("troll", "Troll");
    Line(LocalTime(10, 0), "Ana", "hi", "ana");
    Line(LocalTime(10, 1), "Troll", "spam", "troll");
    // Both messages count as seen, so both would show at once if nothing were filtered, with the
    // blocked one below. Ana's message on the lower line and an empty upper line show that the
    // blocked one takes up no place.
    m_settings.store.SetInt(CCityFooter::kLastShownKey, LocalTime(10, 1));
    Sync();
    EXPECT_EQ("Ana:hi", Line(1));
    EXPECT_EQ("", Line(0));
}

TEST_F(CCityFooterGLTest, ChatStaysClosedWithoutAVerifiedAge)
{
    Line(LocalTime(10, 0), "Ana", "hi");
    EXPECT_FALSE(m_pFooter->GetChatButton()->isVisible());
    CLogCapture log;
    // Calls the handler directly, as the hidden button cannot be tapped. The handler has to refuse
    // by itself, which the empty log shows: no screen was pushed.
    m_pFooter->OnChat();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(0, m_pFooter->GetShownCount());
}

TEST_F(CCityFooterGLTest, TheFooterHoldsTwoPagesTheTaskBarAndReleasesThem)
{
    ASSERT_EQ(2, m_pFooter->GetIconsList()->GetList()->GetSlotCount());
    EXPECT_TRUE(Page(0)->IsFirstPage());
    EXPECT_FALSE(Page(1)->IsFirstPage());
    ASSERT_NE(nullptr, m_pFooter->GetTaskList());
    EXPECT_TRUE(m_pFooter->GetTaskList()->IsInitialised());
    // The footer registers with the time service, whose ticks drive the scrolling of messages.
    // Release has to take it off again, or ticks would go on reaching a released footer.
    EXPECT_TRUE(m_service.Time().HasTickableObj(m_pFooter));
    m_pFooter->Release();
    EXPECT_FALSE(m_service.Time().HasTickableObj(m_pFooter));
    EXPECT_FALSE(m_pFooter->GetTaskList()->IsInitialised());
    // After Release the footer must also have stopped listening to the chat, so a synced message
    // leaves the count at 0.
    Line(LocalTime(10, 0), "Ana", "after");
    Sync();
    EXPECT_EQ(0, m_pFooter->GetShownCount());
    // Initialises the footer again, so that TearDown finds it in the state SetUp left it in.
    ASSERT_TRUE(m_pFooter->Init(CCityFooter::TCFInitInfo()));
}

// ---- the pages of buttons -----------------------------------------------------------------------------------

TEST_F(CCityFooterGLTest, TheHiddenPageTakesNoTouches)
{
    // Both pages contain the full set of buttons, and each page hides those that belong to the
    // other one. A hidden button takes no touch, so a tap cannot hit a button of the wrong page.
    for (const char* szButton : {"message_btn", "config_btn", "share_btn"})
        EXPECT_FALSE(Page(0)->GetMember(szButton)->isVisible()) << szButton;
    for (const char* szButton : {"shop_btn", "ligue_btn", "album_btn"})
    {
        EXPECT_TRUE(Page(0)->GetMember(szButton)->isVisible()) << szButton;
        EXPECT_FALSE(Page(1)->GetMember(szButton)->isVisible()) << szButton;
    }
    EXPECT_TRUE(Page(1)->GetMember("config_btn")->isVisible());
}

TEST_F(CCityFooterGLTest, TheBriefcaseBadgeCountsBothKeys)
{
    CCounterNotifier* pBadge = Page(0)->GetBadge("maletinesNotifier");
    EXPECT_FALSE(pBadge->GetColouredBadge()->isVisible());
    EXPECT_FALSE(Page(0)->GetMember("maletines_brillo")->isVisible());
    // The badge adds up two resources, 2 + 1 = 3, and is read with no step in between, so it has
    // to follow a change at once. Taking the same amounts away brings the sum to 0, which hides
    // the badge and the glow together.
    Player().ChangeResource(127, 2);
    Player().ChangeResource(128, 1);
    EXPECT_EQ(3, pBadge->GetCount());
    EXPECT_TRUE(pBadge->GetColouredBadge()->isVisible());
    EXPECT_TRUE(Page(0)->GetMember("maletines_brillo")->isVisible());
    Player().ChangeResource(127, -2);
    Player().ChangeResource(128, -1);
    EXPECT_FALSE(pBadge->GetColouredBadge()->isVisible());
    EXPECT_FALSE(Page(0)->GetMember("maletines_brillo")->isVisible());
}

TEST_F(CCityFooterGLTest, WithoutActiveOffersTheOffersBadgeIsHidden)
{
    EXPECT_FALSE(Page(0)->GetMember("shopNotifierOfertas")->isVisible());
}

TEST_F(CCityFooterGLTest, SocialNotificationsCountOnTheMailBadgeUntilTheMailIsOpened)
{
    CSocialNotificationMgr* pSocial = CSocialNotificationMgr::Create();
    // The page connects at its Init.
    Page(1)->Release();
    CCityFooterSlot::TSlotInitInfo info;
    info.slotType = TLayoutClassName<CCityFooterSlot>::kName;
    info.isFirstPage = false;
    ASSERT_TRUE(Page(1)->Init(info));
    for (int i = 0; i < 3; ++i)
        pSocial->m_OnMailNotification.Fire(CSocialNotificationMgr::SNotification());
    EXPECT_EQ(3, Page(1)->GetSocialCount());
    EXPECT_EQ(3, Page(1)->GetBadge("messageNotifier")->GetCount());
    CLogCapture log;
    // The mail page is not on screen at this point, so its handler is called instead of tapping
    // the button.
    Page(1)->OnMailPressed(nullptr, 0);
    Step(0.5f);
    const std::vector<std::string> lines = log.Lines();
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "INFO: screen: push CMailMainLayer"));
    // Opening the mail resets the page's count, the badge and the glow, without the notifications
    // being read one by one.
    EXPECT_EQ(0, Page(1)->GetSocialCount());
    EXPECT_EQ(0, Page(1)->GetBadge("messageNotifier")->GetCount());
    EXPECT_FALSE(Page(1)->GetMember("message_brillo")->isVisible());
    m_pCity->PopToFirstLayer();
    Step(0.5f);
}

TEST_F(CCityFooterGLTest, TheBulletinBadgeCountsNotesUntilTheyAreCleared)
{
    CBulletinMgr* pBulletin = CGameWorld::GetBulletinMgr();
    // The bulletin may already hold notes, so the expected count is relative to what was there.
    // Clearing removes those too, which is why 0 and not nBefore is expected afterwards.
    const int nBefore = static_cast<int>(pBulletin->GetNotes().size());
    (void)pBulletin->AddNote(0, "one", 0);
    (void)pBulletin->AddNote(0, "two", 0);
    EXPECT_EQ(nBefore + 2, Page(1)->GetBadge("bulletinNotif")->GetCount());
    EXPECT_TRUE(Page(1)->GetMember("share_brillo")->isVisible());
    pBulletin->ClearNotes();
    EXPECT_EQ(0, Page(1)->GetBadge("bulletinNotif")->GetCount());
    EXPECT_FALSE(Page(1)->GetMember("share_brillo")->isVisible());
}

TEST_F(CCityFooterGLTest, TheAlbumButtonOpensTheAlbum)
{
    CLogCapture log;
    // The album button is on the page shown at the start, so it can be tapped without turning the
    // pages.
    Tap(Page(0)->GetMember("album_btn"));
    Step(0.5f);
    EXPECT_NE(nullptr, dynamic_cast<CCardAlbum*>(m_pCity->GetTopLayer()));
    const std::vector<std::string> lines = log.Lines();
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "INFO: screen: push CCardAlbum"));
    m_pCity->PopToFirstLayer();
    Step(0.5f);
}

TEST_F(CCityFooterGLTest, TheBulletinButtonOpensTheBulletin)
{
    CLogCapture log;
    // The bulletin button is on the second page, off screen at first. The handle turns the page,
    // and the step after it lets the scrolling end, because a tap goes to the place where the
    // button is at that moment.
    Tap(Page(0)->GetMember("draggerBar"));
    Step(0.5f);
    Tap(Page(1)->GetMember("share_btn"));
    Step(0.5f);
    EXPECT_NE(nullptr, dynamic_cast<CBulletinPopup*>(m_pCity->GetTopLayer()));
    EXPECT_TRUE(log.Contains("INFO: screen: push CBulletinPopup"));
    m_pCity->PopToFirstLayer();
    Step(0.5f);
}

TEST_F(CCityFooterGLTest, TheAchievementsButtonOpensTheAchievements)
{
    CLogCapture log;
    Tap(Page(0)->GetMember("draggerBar"));
    Step(0.5f);
    Tap(Page(1)->GetMember("logros_btn"));
    Step(0.5f);
    EXPECT_NE(nullptr, dynamic_cast<CAchievementLayer*>(m_pCity->GetTopLayer()));
    EXPECT_TRUE(log.Contains("INFO: screen: push CAchievementLayer"));
    m_pCity->PopToFirstLayer();
    Step(0.5f);
}

TEST_F(CCityFooterGLTest, TheRankingButtonOpensTheRanking)
{
    CLogCapture log;
    Tap(Page(0)->GetMember("draggerBar"));
    Step(0.5f);
    Tap(Page(1)->GetMember("asociacion_btn"));
    Step(0.5f);
    EXPECT_NE(nullptr, dynamic_cast<CRankingMainLayer*>(m_pCity->GetTopLayer()));
    EXPECT_TRUE(log.Contains("INFO: screen: push CRankingMainLayer"));
    m_pCity->PopToFirstLayer();
    Step(0.5f);
}

TEST_F(CCityFooterGLTest, TheSettingsButtonOpensTheSettingsMainPage)
{
    Tap(Page(0)->GetMember("draggerBar"));
    Step(0.5f);
    Tap(Page(1)->GetMember("config_btn"));
    Step(0.5f);
    auto* pSettings = dynamic_cast<CSettingsPopup*>(m_pCity->GetTopLayer());
    ASSERT_NE(nullptr, pSettings);
    EXPECT_EQ(CSettingsPopup::kPageMain, pSettings->GetPage());
    // Closed through its own handler instead of by popping the stack, so the size of 1 afterwards
    // proves that the popup removes itself.
    pSettings->OnClose();
    Step(0.5f);
    EXPECT_EQ(1u, m_pCity->GetStackSize());
}

TEST_F(CCityFooterGLTest, PlayWithoutAStadiumAnswersWithTheBasicPopup)
{
    Page(0)->OnPlayPressed(nullptr, 0);
    Step(0.5f);
    // The city and one more layer: the refusal opens the popup alone and no building screen
    // beneath it.
    ASSERT_EQ(2u, m_pCity->GetStackSize());
    auto* pPopup = dynamic_cast<CBasicPopup*>(m_pCity->GetTopLayer());
    ASSERT_NE(nullptr, pPopup);
    EXPECT_EQ("##IDS_TUTO_ERROR##", Text(pPopup->GetText()));
    pPopup->OnAccept();
    Step(0.5f);
}

TEST_F(CCityFooterGLTest, PlayWithAStadiumOpensTheBuildingScreen)
{
    (void)City().AddBuilding(7012, 2, false);
    Page(0)->OnPlayPressed(nullptr, 0);
    Step(0.5f);
    auto* pLayer = dynamic_cast<CBuildingLayer*>(m_pCity->GetTopLayer());
    ASSERT_NE(nullptr, pLayer);
    ASSERT_NE(nullptr, pLayer->GetBuilding());
    // Type 0 is the stadium's, so play has picked the building added above. It opens on tab 1, not
    // on the first tab.
    EXPECT_EQ(0, pLayer->GetBuilding()->GetBuildingDef()->GetType());
    EXPECT_EQ(1, pLayer->GetTabsHeader()->GetSelectedTab());
}

TEST_F(CCityFooterGLTest, TheHandleFlipsThePages)
{
    CScrollList* pList = m_pFooter->GetIconsList()->GetList();
    Tap(Page(0)->GetMember("draggerBar"));
    Step(0.5f);
    // The pages lie side by side and the list's container moves by one page width of 320: to -320
    // for the second page and back to 0 for the first. Each page's handle leads to the other page.
    EXPECT_FLOAT_EQ(-320.0f, pList->getContainer()->getPositionX());
    Page(1)->OnDraggerPressed(nullptr, 0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(0.0f, pList->getContainer()->getPositionX());
}

// A member path as a script would write it, with the reason expected when nothing is found.
struct SLookupCase
{
    const char* name;
    const char* path;
    const char* why; // "" when found
};

class CCityLookupGLTest : public CCityFooterGLTest, public ::testing::WithParamInterface<SLookupCase>
{
};

TEST_P(CCityLookupGLTest, AScriptFindsTheFootersAndTheHeadersMembersOnTheCity)
{
    std::string strWhy;
    sg2d::SGNode* pNode = CScriptTargets::Find(m_pCity, GetParam().path, strWhy);
    EXPECT_EQ(GetParam().why, strWhy);
    // A node and a reason exclude each other: an empty reason must come with a node, and a filled
    // one with null.
    EXPECT_EQ(std::string(GetParam().why).empty(), pNode != nullptr);
}

// A name alone is searched for across the city's footer and header, and a slash steps from a
// member into one inside it. A member that exists but cannot be seen gives another reason than an
// unknown name, so a script's author can tell a wrong name from a page that is not shown.
const SLookupCase kLookupCases[] = {
    {"DrawerHandle", "ProcessBtn", ""},
    {"DrawerTab", "cityBtn", ""},
    {"PageHandle", "iconsList#1/draggerBar", ""},
    {"FirstPageButton", "shop_btn", ""},
    {"HiddenPageButton", "config_btn", "config_btn is hidden or off screen"},
    {"HeaderStrip", "headerCityComp/listaRecursos", ""},
    {"HeaderButton", "premiumBtn", ""},
    {"Unknown", "nothing", "no member nothing on the screen shown"},
};
INSTANTIATE_TEST_SUITE_P(Names, CCityLookupGLTest, ::testing::ValuesIn(kLookupCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace

namespace
{
class CCityFooterFingersGLTest : public CCityFooterGLTest
{
protected:
    // Fingers down (phase 0) or up (2) at the centres of the footer's buttons, finger n + 1 on the n-th button.
    void Fingers(int nPhase, const std::vector<const char*>& buttons, int nFirstId = 1)
    {
        std::vector<int> ids;
        std::vector<float> xs, ys;
        for (const char* szButton : buttons)
        {
            // The centres are taken from page 0, so the buttons named must be on the first page.
            const sg2d::SGPoint centre = Centre(Page(0)->GetMember(szButton));
            // Ids count up from nFirstId: two buttons from 1 get 1 and 2. A finger has to be
            // lifted with the id it was pressed with, so a second finger sent on its own passes 2
            // both times.
            ids.push_back(nFirstId + static_cast<int>(ids.size()));
            xs.push_back(centre.x);
            // Touch y runs down from the top of the 480-point window, while the node's centre is
            // measured from the bottom.
            ys.push_back(480.0f - centre.y);
        }
        // All the fingers go out in one call, so they arrive as a single event with several
        // touches. Separate calls to Fingers make them arrive one after the other.
        const int n = static_cast<int>(ids.size());
        if (nPhase == 0)
            m_view.handleTouchesBegin(n, ids.data(), xs.data(), ys.data());
        else
            m_view.handleTouchesEnd(n, ids.data(), xs.data(), ys.data());
    }
    // Counts the log lines that begin with the push message; rfind from position 0 tests for a
    // prefix. Any screen counts, so a second one opened by mistake shows whatever its class.
    static size_t Pushes(const CLogCapture& log)
    {
        const std::vector<std::string> lines = log.Lines();
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(),
                                                 [](const std::string& strLine)
                                                 { return strLine.rfind("INFO: screen: push", 0) == 0; }));
    }
};

// Two fingers on two of the footer's buttons, at once or one after the other, open one screen: one finger at a
// time presses the buttons, as on a phone.
TEST_F(CCityFooterFingersGLTest, ATwoFingerTapOnTwoButtonsOpensOneScreen)
{
    {
        // The log is captured anew in each block, so the pushes of the first tap are not counted
        // with the second.
        CLogCapture log;
        Fingers(0, {"album_btn", "shop_btn"});
        Fingers(2, {"album_btn", "shop_btn"});
        Step(0.5f);
        EXPECT_EQ(Pushes(log), 1u);
        // The city itself and one screen on it. Which of the two buttons won is left open here, as
        // both fingers came down in the same event.
        EXPECT_EQ(m_pCity->GetStackSize(), 2u);
    }
    m_pCity->PopToFirstLayer();
    Step(0.5f);
    {
        CLogCapture log;
        Fingers(0, {"album_btn"});
        // The second finger lands while the first is still down. The first finger holds the press,
        // so the album opens, and lifting the second one from the shop button must do nothing.
        Fingers(0, {"shop_btn"}, 2);
        Fingers(2, {"album_btn"});
        Fingers(2, {"shop_btn"}, 2);
        Step(0.5f);
        EXPECT_EQ(Pushes(log), 1u);
        EXPECT_NE(nullptr, dynamic_cast<CCardAlbum*>(m_pCity->GetTopLayer()));
    }
    m_pCity->PopToFirstLayer();
    Step(0.5f);
}
} // namespace
