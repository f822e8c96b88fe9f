/*
 * Tests the duel screen from the outside in: its two pages and their tabs, the rows of rivals and
 * of reports, the detail a report row opens, and the panel with a duel's stakes. Offline no search
 * can find anyone, so results are handed straight to the page's answer methods, while real
 * searches serve to check the failed path. The fixtures build on each other: the first opens the
 * screen, and the others add the reports page or the stakes panel. After nearly every action the
 * wait popup must be gone and the input block count back at zero.
 */
#include "KeloFramework/classes/core/CJson.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CBarGraph.h"
#include "classes/client/view/gui/duel/CDuelMainContainer.h"
#include "classes/client/view/gui/duel/CDuelMainLayer.h"
#include "classes/client/view/gui/duel/CDuelReportSlot.h"
#include "classes/client/view/gui/duel/CDuelReportSlotInfo.h"
#include "classes/client/view/gui/duel/CDuelRivalSlot.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CSlideButton.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/headers/CHeaderCompBackTabs.h"
#include "classes/client/view/gui/kit/CDuelRewardSlot.h"
#include "classes/client/view/gui/kit/CDuelRewards.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/IGameLifecycle.h"
#include "classes/common/control/commands/GameCmdGetMPBlackBoard.h"
#include "classes/common/control/commands/GameCmdSearchDuelReports.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CDuelDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/GameUtils.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/cocoa/SGRef.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/city/CityGLTestSupport.h"
#include "tests/classes/client/view/gui/duel/DuelTestSupport.h"
#include "tests/extensions/GUI/GUITestSupport.h"

namespace
{
using duel_test::ErrorPopup;
using duel_test::LabelText;
using duel_test::Localize;
using duel_test::Rival;
using duel_test::Rows;
using duel_test::WaitPopupShown;

constexpr int kCoins = 100;
constexpr int kTickets = 102;
constexpr int kUnknownItem = 99999;

class CDuelMainLayerGLTest : public city_test::CCityGLTest
{
protected:
    CDuelMainLayer* Open()
    {
        // Cleared first, so that the log checks of a test see only what happened since its screen
        // was opened.
        m_log.Clear();
        CDuelMainLayer* pScreen = CDuelMainLayer::Show();
        EXPECT_NE(nullptr, pScreen);
        // The offline back end has no other players: the search, started as the page enters, ends failed.
        EXPECT_TRUE(RunUntil(
            [pScreen]
            {
                // With no screen the page is null and the condition never holds, so the wait ends
                // in a failure instead of following a null pointer.
                CDuelMainContainer* pPage = pScreen != nullptr ? pScreen->GetPlayPage() : nullptr;
                return pPage != nullptr && !pPage->IsWaiting() && Visible(pPage->GetEmptyLabel());
            }));
        Frames(2);
        return pScreen;
    }
    // The row of the rival, wherever the list placed it.
    static CDuelRivalSlot* RivalRow(CDuelMainContainer* pPage, const CDuelMgr::TDuelOpponent& rival)
    {
        // Rows are told apart by the profile object, not by the user id, because a list may hold
        // two entries with the same user.
        for (CBaseSGBSlot* pSlot : Rows(pPage->GetRivalList()))
            if (auto* pRow = dynamic_cast<CDuelRivalSlot*>(pSlot);
                pRow != nullptr && pRow->GetOpponent().profile == rival.profile)
                return pRow;
        return nullptr;
    }
    // The shields in these tests are set from the same server clock.
    static int32_t Now() { return IGameServerInfo::Get().GetServerTime(); }
    // The daily limit is read from the player definition, so the test follows the content when the
    // number changes.
    static int MaxReports()
    {
        return CGameContentMgr::GetInstance()->GetPlayerDef()->GetDuelParams().nMaxDuelReportsPerDay;
    }
    // Null when the top layer is no basic popup, for instance when no warning came up.
    static CBasicPopup* Warning() { return dynamic_cast<CBasicPopup*>(City()->GetTopLayer()); }
    static bool Visible(sg2d::SGNode* pNode) { return pNode != nullptr && pNode->isVisible(); }
    // Sends the button's release event directly, without a touch, so it works wherever the button
    // stands and does not show that a finger could reach it. A null button fails here, but the
    // assertion leaves only this helper and the test goes on.
    static void Click(CCustomButton* pButton)
    {
        ASSERT_NE(nullptr, pButton);
        pButton->GetControlButton()->sendActionsForControlEvents(sg2d::extension::SGControlEventTouchUpInside);
    }
};

TEST_F(CDuelMainLayerGLTest, TheScreenOpensOnThePlayPageWithTheReportsTab)
{
    m_log.Clear();
    (void)CDuelMainLayer::Show();
    // The screen is looked for on the stack and the pointer from Show is not used, so this also
    // proves that it really became the top layer.
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<CDuelMainLayer*>(City()->GetTopLayer()) != nullptr; }));
    auto* pScreen = dynamic_cast<CDuelMainLayer*>(City()->GetTopLayer());
    // Exactly one push, so opening did not stack the screen twice.
    EXPECT_EQ(1u, LinesWith("screen: push CDuelMainLayer").size());
    EXPECT_TRUE(LinesWith("stand-in CDuelMainLayer").empty());
    ASSERT_NE(nullptr, pScreen->GetPlayPage());
    ASSERT_NE(nullptr, pScreen->GetReportsPage());
    EXPECT_EQ(CDuelMainContainer::kModeCompetition, pScreen->GetPlayPage()->GetMode());
    EXPECT_EQ(CDuelMainContainer::kModeReports, pScreen->GetReportsPage()->GetMode());
    EXPECT_FALSE(Visible(pScreen->GetBackHeader()));
    EXPECT_EQ(Localize("##IDS_DUELS_WIN_TITLE##"), pScreen->GetHeaderConfig().cityName);
    // No other players offline: the failed search ends in the empty message, its wait popup gone.
    ASSERT_TRUE(RunUntil([pScreen] { return Visible(pScreen->GetPlayPage()->GetEmptyLabel()); }));
    CDuelMainContainer* pPage = pScreen->GetPlayPage();
    EXPECT_TRUE(Visible(pPage->GetEmptyLabel()));
    EXPECT_EQ(Localize("##IDS_DUEL_LIST_EMPTY##"), LabelText(pPage->GetEmptyLabel()));
    EXPECT_EQ(Localize("##IDS_DUELS_BANER_TEXT##"), pPage->GetBanner()->getString());
    EXPECT_TRUE(Visible(pPage->GetNode("buscarRival1")));
    EXPECT_FALSE(Visible(pPage->GetNode("buscarRival")));
    EXPECT_FALSE(WaitPopupShown());
    EXPECT_EQ(0, City()->GetInputBlockCount());
    // The information button has no title: its mark stands on it, drawn after it.
    CCustomButton* pInfo = pPage->GetInfoButton();
    ASSERT_NE(nullptr, pInfo);
    ASSERT_NE(nullptr, pInfo->getParent());
    sg2d::SGArray* pSiblings = pInfo->getParent()->getChildren();
    const unsigned int uButton = pSiblings->indexOfObject(pInfo);
    int nMarks = 0;
    // Children drawn after the button follow it in the array, so the scan starts one past its
    // index; a mark lying before it would be hidden by the button.
    for (unsigned int i = uButton + 1; i < pSiblings->count(); ++i)
    {
        auto* pMark = dynamic_cast<sg2d::SGLabelTTF*>(pSiblings->objectAtIndex(i));
        // Only a visible "i" at the button's own position counts, and exactly one is expected, so
        // a mark added twice fails as well.
        if (pMark != nullptr && pMark->isVisible() && std::string(pMark->getString()) == "i" &&
            pMark->getPosition().equals(pInfo->getPosition()))
            ++nMarks;
    }
    EXPECT_EQ(1, nMarks);
}

// The bar's tabs switch the pages, the back header's button leaves the nick search, and the bar's back button
// closes the screen; closed, the container has let go of the bar and given its pages back, so the bar reaches no
// page any more.
TEST_F(CDuelMainLayerGLTest, TheTabsSwitchThePagesAndTheBackButtonsLeaveTheSearchAndTheScreen)
{
    CDuelMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    // These references keep the bar, the container and both pages alive after the screen has
    // closed, so that their state can be read at the end of the test.
    const sg2d::SGRef<CHeaderCompBackTabs> pBar(pScreen->GetTabHeader());
    const sg2d::SGRef<CTabsContainer> pTabs(pScreen->GetTabs());
    ASSERT_NE(nullptr, pBar);
    ASSERT_NE(nullptr, pTabs);
    EXPECT_EQ(pBar.get(), pTabs->GetHeader());
    // Indexed like the tabs: 0 is the play page and 1 the reports page.
    const sg2d::SGRef<CDuelMainContainer> pages[2] = {sg2d::SGRef<CDuelMainContainer>(pScreen->GetPlayPage()),
                                                      sg2d::SGRef<CDuelMainContainer>(pScreen->GetReportsPage())};
    EXPECT_EQ(pTabs.get(), pages[0]->getParent());
    // The screen opens on tab 0, so tab 1 goes first; that way both clicks really change the page.
    for (const size_t uTab : {1u, 0u})
    {
        SCOPED_TRACE(uTab);
        Click(pBar->GetTabButton(static_cast<int>(uTab)));
        Frames(2);
        EXPECT_EQ(static_cast<int>(uTab), pBar->GetSelectedTab());
        EXPECT_EQ(pTabs.get(), pages[uTab]->getParent());
        // The page not shown is out of the container, not merely hidden in it.
        EXPECT_NE(pTabs.get(), pages[1 - uTab]->getParent());
    }

    pages[0]->OnSearchRivalPressed();
    ASSERT_TRUE(Visible(pScreen->GetBackHeader()));
    Click(pScreen->GetBackHeader()->GetBackButton());
    EXPECT_FALSE(Visible(pScreen->GetBackHeader()));
    EXPECT_EQ(CDuelMainContainer::kModeCompetition, pages[0]->GetMode());
    // Leaving the nick search starts the rival search again; it is left to end before the screen
    // is closed.
    ASSERT_TRUE(RunUntil([&pages] { return !pages[0]->IsWaiting(); }));
    EXPECT_EQ(pScreen, City()->GetTopLayer());

    Click(pBar->GetBackButton());
    ASSERT_TRUE(RunUntil([] { return IsCityIdle(); }));
    // The container must stop listening and drop its pages. Otherwise the bar, still alive through
    // the reference above, could call into a container that has been released.
    EXPECT_FALSE(pTabs->IsListening());
    EXPECT_TRUE(pTabs->GetPages().empty());
    EXPECT_EQ(0u, pBar->OnTabChanged.GetListenerCount());
    EXPECT_FALSE(pBar->IsInitialised());
    for (const sg2d::SGRef<CDuelMainContainer>& pPage : pages)
    {
        EXPECT_FALSE(pPage->IsInitialised());
        EXPECT_NE(pTabs.get(), pPage->getParent());
    }
    EXPECT_FALSE(WaitPopupShown());
    EXPECT_EQ(0, City()->GetInputBlockCount());
}

TEST_F(CDuelMainLayerGLTest, FoundRivalsAreListedWithTheirShieldOrStateAndNoneShowsTheEmptyMessage)
{
    CDuelMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    CDuelMainContainer* pPage = pScreen->GetPlayPage();
    // After id and nick come the rival's quality, the end of his shield and his number of reports.
    // The second and third rivals differ only in the shield's end: 60 seconds from now still
    // protects, while an end at the present second does not. The fourth has no shield but has
    // reached the daily maximum of reports, which counts as one.
    const CDuelMgr::TOpponentList found = {
        Rival("u-open", "<b>%s%n</b>", 40, 0, 0),
        Rival("u-shield", "shielded", 40, Now() + 60, 0),
        Rival("u-shield-now", "ending now", 40, Now(), 0),
        Rival("u-reports", "attacked", 40, 0, MaxReports()),
        Rival("u-weak", "too strong", 0, 0, 0),
    };
    // Plays the part of a search that succeeded, which the offline back end cannot deliver.
    pPage->OnOpponentsFound(true, &found);
    Frames(2);
    ASSERT_EQ(found.size(), Rows(pPage->GetRivalList()).size());
    EXPECT_FALSE(Visible(pPage->GetEmptyLabel()));
    struct RowCase
    {
        bool shielded;
        const char* stateKey; // the state node's text, or null when hidden
    };
    // In the order of the rivals above. The last one shows a state without being shielded, since
    // quality 0 has a text of its own.
    const RowCase kRows[] = {{false, nullptr},
                             {true, "##IDS_DUELS_ACTIVE_SHIELD##"},
                             {false, nullptr},
                             {true, "##IDS_DUELS_ACTIVE_SHIELD##"},
                             {false, "##IDS_DUEL_MORETHAN_2DUELS_STATE##"}};
    for (size_t i = 0; i < found.size(); ++i)
    {
        CDuelRivalSlot* pRow = RivalRow(pPage, found[i]);
        ASSERT_NE(nullptr, pRow) << i;
        // The first nick carries markup and format signs on purpose; read as a format, "%s%n"
        // would go wrong or change the text.
        const std::string strNick = found[i].profile->GetNick();
        // Another player's nick and club stand as typed, never read as a format.
        EXPECT_EQ(strNick, LabelText(pRow->GetLabel("nickLbl")));
        EXPECT_EQ("Club of " + strNick, LabelText(pRow->GetLabel("equipoLbl")));
        EXPECT_EQ("0", LabelText(pRow->GetLabel("winValue_lbl")));
        EXPECT_EQ(Localize("##IDS_DUELS_CLASH_WIN##"), LabelText(pRow->GetLabel("lbl_win")));
        EXPECT_FALSE(Visible(pRow->GetNode("nodeResultados")));
        EXPECT_EQ(kRows[i].shielded, pRow->IsShielded()) << strNick;
        EXPECT_EQ(kRows[i].stateKey != nullptr, Visible(pRow->GetNode("nodeEscudo"))) << strNick;
        if (kRows[i].stateKey != nullptr)
        {
            EXPECT_EQ(Localize(kRows[i].stateKey), LabelText(pRow->GetLabel("escudoLbl"))) << strNick;
        }
    }
    // A rival of quality 0 shows its state from the start, without the arrow.
    EXPECT_FALSE(Visible(RivalRow(pPage, found[4])->GetNode("spriteFlecha")));
    EXPECT_TRUE(Visible(RivalRow(pPage, found[0])->GetNode("spriteFlecha")));

    const CDuelMgr::TOpponentList none;
    // A search that succeeds with nobody in it gives the same message as the failed one did when
    // the screen opened.
    pPage->OnOpponentsFound(true, &none);
    EXPECT_TRUE(Visible(pPage->GetEmptyLabel()));
    EXPECT_EQ(Localize("##IDS_DUEL_LIST_EMPTY##"), LabelText(pPage->GetEmptyLabel()));
}

// The centre of the node's box in world coordinates.
sg2d::SGPoint WorldCentre(sg2d::SGNode* pNode)
{
    // The bounding box is in the parent's coordinates, so the parent does the conversion; the node
    // must therefore have one.
    const sg2d::SGRect box = pNode->boundingBox();
    return pNode->getParent()->convertToWorldSpace(
        sg2d::SGPoint(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2));
}

// A rival's nick inside the scrolling list: a short tap opens his profile with his two ids; a drag that starts on
// it scrolls the list and opens nothing; a nick scrolled outside the list's box takes no touch.
TEST_F(CDuelMainLayerGLTest, ANickInTheScrollingListOpensTheProfileOrHandsADragToTheList)
{
    CDuelMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    CDuelMainContainer* pPage = pScreen->GetPlayPage();
    CDuelMgr::TOpponentList found;
    // Enough rows that some lie outside the list's box, which both halves of the test need.
    for (int i = 0; i < 10; ++i)
        found.push_back(Rival("u-" + std::to_string(i), "nick " + std::to_string(i), 40, 0, 0));
    pPage->OnOpponentsFound(true, &found);
    Frames(2);
    CScrollList* pList = pPage->GetRivalList()->GetList();
    ASSERT_NE(nullptr, pList);
    const sg2d::SGPoint listOrigin = pList->convertToWorldSpace(sg2d::SGPoint(0, 0));
    // The view size is used as it is, so this box is right only while nothing above the list is
    // scaled or turned.
    const sg2d::SGRect listBox(listOrigin.x, listOrigin.y, pList->getViewSize().width, pList->getViewSize().height);
    // The first row whose nick stands inside the list's box, and one whose nick lies below it.
    CDuelRivalSlot* pShown = nullptr;
    // Both stay null if the list has no such row, and the assertions after the loop then stop the
    // test.
    CDuelRivalSlot* pHidden = nullptr;
    for (const CDuelMgr::TDuelOpponent& rival : found)
    {
        CDuelRivalSlot* pRow = RivalRow(pPage, rival);
        ASSERT_NE(nullptr, pRow);
        ASSERT_NE(nullptr, pRow->GetNickProxy()) << rival.profile->GetNick();
        CShadowLabel* pNick = pRow->GetLabel("nickLbl");
        // The proxy stands in for the nick itself: the label's own touches are off, so the proxy
        // decides whether a touch belongs to the nick or to the list.
        EXPECT_EQ(pNick, pRow->GetNickProxy()->GetButton());
        EXPECT_FALSE(pNick->isTouchEnabled()) << "the proxy takes the nick's touches";
        const bool bInside = listBox.containsPoint(WorldCentre(pNick->GetMainLabel()));
        if (bInside && pShown == nullptr)
            pShown = pRow;
        if (!bInside && pHidden == nullptr)
            pHidden = pRow;
    }
    ASSERT_NE(nullptr, pShown);
    ASSERT_NE(nullptr, pHidden) << "ten rows overflow the list";

    std::vector<CShadowLabel::SNickTap> taps;
    // The handler is static and shared by all labels, and the one set next refers to the local
    // list of taps. The game's handler is kept here so that it can be put back at the end.
    const CShadowLabel::TNickHandler gameHandler = CShadowLabel::GetNickHandler();
    CShadowLabel::SetNickHandler([&taps](const CShadowLabel::SNickTap& tap) { taps.push_back(tap); });
    gui_test::Finger finger;
    const sg2d::SGPoint at = WorldCentre(pShown->GetLabel("nickLbl")->GetMainLabel());
    // Began and ended at one point, with no move between them, is a tap.
    finger.touch("began", at.x, at.y);
    finger.touch("ended", at.x, at.y);
    ASSERT_EQ(1u, taps.size());
    EXPECT_EQ(pShown->GetOpponent().profile->GetNick(), taps[0].strNick);
    EXPECT_EQ(pShown->GetOpponent().profile->GetUserID(), taps[0].strFirstKey);
    // The second id goes along with the first, so the handler gets both keys from the one tap.
    EXPECT_EQ("main-" + pShown->GetOpponent().profile->GetUserID(), taps[0].strSecondKey);

    // Outside the list's box a nick takes no touch.
    const sg2d::SGPoint below = WorldCentre(pHidden->GetLabel("nickLbl")->GetMainLabel());
    auto* pTouch = new sg2d::SGTouch();
    pTouch->autorelease();
    // Touches are given with y counted down from the top of the window, while the world counts up
    // from the bottom, hence the height minus y.
    pTouch->setTouchInfo(0, below.x, sg2d::SGDirector::sharedDirector()->getWinSize().height - below.y);
    EXPECT_FALSE(pHidden->GetNickProxy()->sgTouchBegan(pTouch, nullptr));
    EXPECT_FALSE(pHidden->GetLabel("nickLbl")->IsPressed());

    // A drag from the nick moves the list, and the nick opens nothing.
    taps.clear();
    const sg2d::SGPoint offset = pList->getContentOffset();
    finger.touch("began", at.x, at.y);
    // Six steps of 10 points end 60 points above the start, where the finger is lifted. The drag
    // begins on the nick, so the list can move only if the proxy hands the touch over.
    for (int i = 1; i <= 6; ++i)
        finger.touch("moved", at.x, at.y + 10.0f * static_cast<float>(i));
    finger.touch("ended", at.x, at.y + 60.0f);
    EXPECT_TRUE(taps.empty());
    // Only the fact that the list moved matters; how far it went depends on its own limits.
    EXPECT_FALSE(pList->getContentOffset().equals(offset));
    EXPECT_FALSE(pShown->GetLabel("nickLbl")->IsPressed());
    CShadowLabel::SetNickHandler(gameHandler);
}

TEST_F(CDuelMainLayerGLTest, TapsOnRowsThatCannotBeAttackedWarnOrDoNothing)
{
    CDuelMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    CDuelMainContainer* pPage = pScreen->GetPlayPage();
    CDuelMgrData* pBook = CGameWorld::GetDuelMgr()->GetDuelMgrData();
    // Two duels by nick played against the same user.
    for (int i = 0; i < 2; ++i)
    {
        // Duels of the direct type are the ones by nick. They are started as well as added, and
        // the assertion after the loop makes sure that both count as played against this user.
        CDuelData::TDDInitInfo info;
        info.type = CDuelData::kTypeDirect;
        info.rivalUserID = "u-twice";
        CDuelData* pDuel = pBook->AddPendingDuel(info);
        ASSERT_NE(nullptr, pDuel);
        ASSERT_TRUE(pBook->StartDuel(pDuel->GetDataID()));
    }
    ASSERT_EQ(2, pBook->GetTimesPlayedAgainst("u-twice"));
    // The last argument is how the rival was found: 1 by nick, 0 by the search. The two entries
    // for "u-twice" share the user and differ in nothing else that matters, so the limit on times
    // played can be shown to hold for one and not for the other.
    const CDuelMgr::TOpponentList found = {
        Rival("u-weak", "weak and shielded", 0, Now() + 60, 0),
        Rival("u-shield", "shielded", 40, Now() + 60, 0),
        Rival("u-twice", "by nick twice", 40, 0, 0, 1),
        Rival("u-twice", "found twice", 40, 0, 0, 0),
    };
    pPage->OnOpponentsFound(true, &found);
    Frames(2);
    ASSERT_EQ(found.size(), Rows(pPage->GetRivalList()).size());
    // The layer under any popup; while nothing opens, and again after each warning is accepted, it
    // must be the top one.
    CSceneLayer* pTop = City()->GetTopLayer();

    // Quality 0 ignores the tap, even under a shield.
    RivalRow(pPage, found[0])->OnTapped();
    Frames(2);
    EXPECT_EQ(pTop, City()->GetTopLayer());
    EXPECT_FALSE(WaitPopupShown());

    struct WarnCase
    {
        size_t row;
        const char* textKey;
    };
    // Row 1 is stopped by its shield and row 2 by the two duels already played. Each warning has
    // to be closed before the next tap, or the second would come up over the first.
    for (const WarnCase& test :
         {WarnCase{1, "##IDS_DUEL_WARNING_RIVAL_UDER_SHIELD_BODY##"}, WarnCase{2, "##IDS_DUEL_MORETHAN_2DUELS_BODY##"}})
    {
        RivalRow(pPage, found[test.row])->OnTapped();
        Frames(2);
        CBasicPopup* pWarning = Warning();
        ASSERT_NE(nullptr, pWarning) << test.row;
        EXPECT_EQ(Localize(test.textKey), LabelText(pWarning->GetText()));
        EXPECT_FALSE(WaitPopupShown());
        pWarning->OnAccept();
        ASSERT_TRUE(RunUntil([pTop] { return City()->GetTopLayer() == pTop; }));
    }

    // A rival found by the search is never limited by the times played; offline the duel cannot be set up: the
    // error popup, the wait popup gone, the row as it was.
    CDuelRivalSlot* pRow = RivalRow(pPage, found[3]);
    pRow->OnTapped();
    // The row counts as preparing until the set-up has answered, so the checks wait for that.
    ASSERT_TRUE(RunUntil([pRow] { return !pRow->IsPreparing(); }));
    Frames(2);
    EXPECT_NE(nullptr, ErrorPopup());
    EXPECT_FALSE(WaitPopupShown());
    EXPECT_EQ(0, City()->GetInputBlockCount());
    // A duel that could not be set up must not lead on to the match.
    EXPECT_TRUE(LinesWith("screen: push CMatchStatistics").empty());
}

TEST_F(CDuelMainLayerGLTest, TheNickSearchModeAndBackToTheRivalList)
{
    CDuelMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    CDuelMainContainer* pPage = pScreen->GetPlayPage();
    const CDuelMgr::TOpponentList found = {Rival("u-1", "one", 40, 0, 0)};
    // One row in the list, so that the change to the nick search can be seen to empty it.
    pPage->OnOpponentsFound(true, &found);

    pPage->OnSearchRivalPressed();
    EXPECT_EQ(CDuelMainContainer::kModeNick, pPage->GetMode());
    EXPECT_TRUE(Visible(pScreen->GetBackHeader()));
    EXPECT_TRUE(Visible(pPage->GetNode("buscarRival")));
    EXPECT_FALSE(Visible(pPage->GetNode("buscarRival1")));
    EXPECT_EQ(Localize("##IDS_DUELS_BANER_SEARCH_TEXT##"), pPage->GetBanner()->getString());
    EXPECT_TRUE(Rows(pPage->GetRivalList()).empty());

    // An empty nick sends nothing.
    m_log.Clear();
    // Nothing has been typed yet, so neither the waiting flag nor the popup may appear.
    pPage->OnSearchPressed();
    EXPECT_FALSE(pPage->IsWaiting());
    EXPECT_FALSE(WaitPopupShown());

    // Answers: none found, a failure (nothing shown), users found.
    const CChampionshipMgr::TProfileBBMap nobody;
    // An answer with no users gets a text of its own, different from that of an empty rival list.
    pPage->OnNickSearchDone(true, &nobody);
    EXPECT_TRUE(Visible(pPage->GetEmptyLabel()));
    EXPECT_EQ(Localize("##IDS_DUEL_SEARCH_EMPTY##"), LabelText(pPage->GetEmptyLabel()));
    pPage->OnSearchRivalPressed();
    // A failure comes with no map at all, so the page must not look at it before it has checked
    // the flag.
    pPage->OnNickSearchDone(false, nullptr);
    EXPECT_TRUE(Rows(pPage->GetRivalList()).empty());
    // The map below holds bare pointers into this object, so it has to outlive the answer and the
    // checks on the row.
    const CDuelMgr::TDuelOpponent user = Rival("u-nick", "Nick [b]%d", 40, 0, 0);
    CChampionshipMgr::TProfileBBMap users;
    users["u-nick"] = {user.profile.get(), user.blackboard.get()};
    pPage->OnNickSearchDone(true, &users);
    ASSERT_EQ(1u, Rows(pPage->GetRivalList()).size());
    // Users found by nick get type 1, the kind to which the limit on times played applies.
    EXPECT_EQ(1, RivalRow(pPage, user)->GetOpponent().type);
    EXPECT_EQ("Nick [b]%d", LabelText(RivalRow(pPage, user)->GetLabel("nickLbl")));

    // The typed nick is searched as typed; offline the search fails and shows nothing, its popup gone.
    pPage->GetTextInput()->SetText("some nick");
    pPage->OnSearchPressed();
    ASSERT_TRUE(RunUntil([pPage] { return !pPage->IsWaiting(); }));
    EXPECT_FALSE(WaitPopupShown());
    EXPECT_EQ(0, City()->GetInputBlockCount());

    // Pressed again in nick mode: the back header shows again, the page is not rebuilt.
    pScreen->GetBackHeader()->setVisible(false);
    // Hidden by hand, so that the next press has something to show again. The typed nick survives
    // it, which it would not if the page were built anew.
    pPage->OnSearchRivalPressed();
    EXPECT_TRUE(Visible(pScreen->GetBackHeader()));
    EXPECT_EQ("some nick", pPage->GetTextInput()->GetText());

    // Back: the rival list, searched again.
    pScreen->OnBackFromSearch();
    EXPECT_FALSE(Visible(pScreen->GetBackHeader()));
    EXPECT_EQ(CDuelMainContainer::kModeCompetition, pPage->GetMode());
    // Going back searched again, and offline that ends in the empty message once more.
    ASSERT_TRUE(RunUntil([pPage] { return !pPage->IsWaiting(); }));
    EXPECT_EQ(Localize("##IDS_DUEL_LIST_EMPTY##"), LabelText(pPage->GetEmptyLabel()));
    // The same mode again does nothing.
    m_log.Clear();
    // A change to the mode already set returns early; if it did not, a new search would set the
    // waiting flag.
    pPage->SetMode(CDuelMainContainer::kModeCompetition);
    EXPECT_FALSE(pPage->IsWaiting());
}

TEST_F(CDuelMainLayerGLTest, AFinishedDuelRebuildsThePageWhenTheScreenIsUncovered)
{
    CDuelMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    CDuelMainContainer* pPage = pScreen->GetPlayPage();
    const CDuelMgr::TOpponentList found = {Rival("u-1", "one", 40, 0, 0)};
    pPage->OnOpponentsFound(true, &found);
    ASSERT_EQ(1u, Rows(pPage->GetRivalList()).size());
    // Uncovered without a finished duel: the rows stay.
    pScreen->OnUncoverBegin();
    // Being uncovered is not enough to rebuild: without a finished duel the row found earlier must
    // survive.
    EXPECT_EQ(1u, Rows(pPage->GetRivalList()).size());
    // No duel is passed, as the pages only need to learn that one ended. Both are marked, though
    // only the play page's rebuilding is followed here.
    CDuelMgrData::OnDuelFinished.Fire(nullptr);
    EXPECT_TRUE(pPage->IsDirty());
    EXPECT_TRUE(pScreen->GetReportsPage()->IsDirty());
    pScreen->OnUncoverBegin();
    EXPECT_FALSE(pPage->IsDirty());
    ASSERT_TRUE(RunUntil([pPage] { return !pPage->IsWaiting(); }));
    // The rebuilt page searched for itself, and offline that leaves no rows in place of the old
    // one.
    EXPECT_TRUE(Rows(pPage->GetRivalList()).empty());
}

TEST_F(CDuelMainLayerGLTest, TheReportsPageListsTheFirstTwentyReports)
{
    // More reports than the page has rows for, with markup and a format sign in each nick to check
    // that it is shown as typed.
    for (int i = 0; i < 25; ++i)
        (void)duel_test::AddReport("r" + std::to_string(i), "<i>%s</i> " + std::to_string(i), 1, 2, {{kCoins, 10}});
    CDuelMainLayer* pScreen = Open();
    ASSERT_NE(nullptr, pScreen);
    pScreen->GetTabs()->SelectTab(1);
    Frames(2);
    CDuelMainContainer* pPage = pScreen->GetReportsPage();
    const std::vector<CBaseSGBSlot*> rows = Rows(pPage->GetReportList());
    ASSERT_EQ(CDuelMainContainer::kMaxReportRows, rows.size());
    EXPECT_EQ(Localize("##IDS_DUELS_BANER_REPORT_TEXT##"), pPage->GetBanner()->getString());
    // The buttons of the search have no use among the reports.
    EXPECT_FALSE(Visible(pPage->GetNode("botonera")));
    auto* pFirst = dynamic_cast<CDuelReportSlot*>(rows[0]);
    ASSERT_NE(nullptr, pFirst);
    const CDuelReportData* pReport = pFirst->GetReport();
    // The report is told from the attacker's side, so its local nick is shown as the rival's in
    // the row. The score follows suit: of the 1 and 2 given above, 1 is the rival's.
    EXPECT_EQ(pReport->localNick, LabelText(pFirst->GetLabel("nickRival")));
    EXPECT_EQ("Club of " + pReport->localNick, LabelText(pFirst->GetLabel("equipoRivalLbl")));
    EXPECT_EQ("1", LabelText(pFirst->GetLabel("resultadoRivalLbl")));
    EXPECT_EQ("2", LabelText(pFirst->GetLabel("resultadoLocalLbl")));
    EXPECT_EQ(CDuelReportSlot::FormatTime(pReport->duelTS, IGameServerInfo::Get().GetLocalHourOffset()),
              LabelText(pFirst->GetLabel("fechaLbl")));
}

TEST(CDuelReportSlotTime, HoursAndMinutesOfTheLocalDay)
{
    struct Case
    {
        int32_t ts;
        // Whole hours added to the time before the hour of the day is taken.
        int32_t offset;
        const char* text;
    };
    // 23:00 with 2 hours more is 25:00 and wraps to 01:00; 09:05 with 23 more is 32:05, so 08:05.
    // The last value is the greatest a 32-bit time can hold, 03:14 in the morning; adding 23 hours
    // in the same type would overflow, while the right sum of 26:14 gives 02:14. Zero and negative
    // times count as no time, whatever the offset.
    const Case kCases[] = {
        {86400 * 100 + 5 * 60, 0, "00:05"},             // five past midnight
        {86400 * 100 + 9 * 3600 + 30 * 60, 0, "09:30"}, // half past nine
        {86400 * 100 + 23 * 3600, 2, "01:00"},          // past midnight by the offset
        {86400 * 100 + 9 * 3600 + 5 * 60, 23, "08:05"},
        {0, 3, "--:--"},  // no time
        {-5, 3, "--:--"}, // before 1970
        {2147483647, 23, "02:14"},
    };
    for (const Case& test : kCases)
        EXPECT_EQ(test.text, CDuelReportSlot::FormatTime(test.ts, test.offset)) << test.ts << " +" << test.offset;
}

// Opens the screen on its reports page and reaches into a row's detail. The reports have to be
// added before OpenReports, since the rows are taken from the page as it stands then.
class CDuelReportRowGLTest : public CDuelMainLayerGLTest
{
protected:
    CDuelReportSlot* OpenReports(size_t nRow)
    {
        CDuelMainLayer* pScreen = Open();
        if (pScreen == nullptr)
            return nullptr;
        pScreen->GetTabs()->SelectTab(1);
        Frames(2);
        m_pLastPage = pScreen->GetReportsPage();
        const std::vector<CBaseSGBSlot*> rows = Rows(m_pLastPage->GetReportList());
        // Null for a row that does not exist or is of another class, so a test asserts once and
        // need not check the list itself.
        return nRow < rows.size() ? dynamic_cast<CDuelReportSlot*>(rows[nRow]) : nullptr;
    }
    // Null until the row has built its detail, and for a null row as well.
    static CDuelReportSlotInfo* Detail(CDuelReportSlot* pRow)
    {
        return pRow != nullptr ? dynamic_cast<CDuelReportSlotInfo*>(pRow->GetDetail()) : nullptr;
    }
    static bool RevengeEnabled(CDuelReportSlotInfo* pDetail)
    {
        return pDetail->GetRevengeButton()->GetControlButton()->isEnabled();
    }
    // Set by OpenReports and not owned; it holds only while that screen is open.
    CDuelMainContainer* m_pLastPage = nullptr;
};

TEST_F(CDuelReportRowGLTest, EachOpeningQueriesTheBlackboardTheDetailIsBuiltOnceAndAFailureShieldsAnHour)
{
    (void)duel_test::AddReport("r0", "attacker", 3, 1, {{kCoins, 25}});
    CDuelReportSlot* pRow = OpenReports(0);
    ASSERT_NE(nullptr, pRow);
    // While this object lives, each query for the rival's blackboard is refused and counted, so it
    // both causes the failure and tells how many queries were sent.
    duel_test::TCommandRefused<CGameCmdGetMPBlackBoard> refused;
    pRow->OnTapped();
    Frames(2);
    EXPECT_EQ(1, refused.GetRefused());
    EXPECT_FALSE(pRow->IsLoading());
    EXPECT_FALSE(WaitPopupShown());
    EXPECT_EQ(0, City()->GetInputBlockCount());
    CDuelReportSlotInfo* pDetail = Detail(pRow);
    ASSERT_NE(nullptr, pDetail);
    // The shield was set from the clock at the moment of the failure and is compared with a later
    // reading, so five seconds are allowed for the time between.
    EXPECT_GE(pDetail->GetShieldEnd(), Now() + CDuelReportSlot::kUnknownShieldSeconds - 5);
    EXPECT_TRUE(Visible(pDetail->GetNode("nodeEscudo")));
    EXPECT_EQ(Localize("##IDS_DUELS_ACTIVE_SHIELD##"), LabelText(pDetail->GetLabel("escudoLbl")));
    // Without an answer nobody knows whether the rival is shielded, so the detail takes it that he
    // is and keeps the revenge off.
    EXPECT_FALSE(RevengeEnabled(pDetail));
    ASSERT_TRUE(RunUntil([pRow] { return pRow->GetState() == CExpandableSlot::kExpanded; }));

    pRow->OnTapped();
    // Each movement is left to end before the next tap, so that the tap meets a row at rest.
    ASSERT_TRUE(RunUntil([pRow] { return pRow->GetState() == CExpandableSlot::kCollapsed; }));
    pRow->OnTapped();
    Frames(2);
    // Two for three taps: closing the row sends no query, but every opening asks afresh, as the
    // shield may have changed.
    EXPECT_EQ(2, refused.GetRefused());
    // The same object as before, so the second opening filled the existing detail and did not
    // build another.
    EXPECT_EQ(pDetail, Detail(pRow));
    EXPECT_FALSE(WaitPopupShown());
}

// An opened report's parts stand in its box: both line-ups' bar graphs apart from each other and the revenge button,
// and every text.
TEST_F(CDuelReportRowGLTest, AnOpenedReportsGraphsAndTextsStandInItsBox)
{
    (void)duel_test::AddReport("r0", "attacker", 3, 1, {{kCoins, 25}});
    CDuelReportSlot* pRow = OpenReports(0);
    ASSERT_NE(nullptr, pRow);
    pRow->OnTapped();
    // Measured only once the row is fully open, as boxes taken during the movement would not be
    // the final ones.
    ASSERT_TRUE(RunUntil([pRow] { return pRow->GetState() == CExpandableSlot::kExpanded; }));
    CDuelReportSlotInfo* pDetail = Detail(pRow);
    ASSERT_NE(nullptr, pDetail);
    const sg2d::SGRect box = duel_test::WorldBox(pDetail);
    const sg2d::SGRect parts[] = {duel_test::WorldBox(pDetail->GetBar(true)),
                                  duel_test::WorldBox(pDetail->GetBar(false)),
                                  duel_test::WorldBox(pDetail->GetRevengeButton()->GetControlButton())};
    // Two opposite corners inside the box put the whole part inside; the inner loop then compares
    // each pair once.
    for (size_t i = 0; i < std::size(parts); ++i)
    {
        EXPECT_TRUE(box.containsPoint(parts[i].origin) &&
                    box.containsPoint(sg2d::SGPoint(parts[i].getMaxX(), parts[i].getMaxY())))
            << i;
        for (size_t j = i + 1; j < std::size(parts); ++j)
            EXPECT_FALSE(duel_test::Overlap(parts[i], parts[j])) << i << " and " << j;
    }
    EXPECT_EQ(duel_test::LabelsOutside(pDetail, box), std::vector<std::string>());
}

// Both nicks of a report row open their player's profile from inside the list, instead of opening the row: the
// attacker's with his ids, the player's own with the logged user's.
TEST_F(CDuelReportRowGLTest, TheNicksOfAReportOpenTheirProfilesInsteadOfTheRow)
{
    (void)duel_test::AddReport("r0", "attacker", 3, 1, {{kCoins, 25}});
    CDuelReportSlot* pRow = OpenReports(0);
    ASSERT_NE(nullptr, pRow);
    // Serves as a counter here: opening a row asks for the blackboard, so a count of zero at the
    // end shows that no tap reached the row.
    duel_test::TCommandRefused<CGameCmdGetMPBlackBoard> queries;
    std::vector<CShadowLabel::SNickTap> taps;
    const CShadowLabel::TNickHandler gameHandler = CShadowLabel::GetNickHandler();
    CShadowLabel::SetNickHandler([&taps](const CShadowLabel::SNickTap& tap) { taps.push_back(tap); });
    struct Side
    {
        const char* label;
        std::string firstKey;
        std::string secondKey;
    };
    // In the order of the row's proxies, since the same index picks the label and the proxy. The
    // first pair of ids is what AddReport makes out of "r0", and the second belongs to the logged
    // user.
    const Side kSides[] = {
        {"nickRival", "attacker-r0", "attacker-main-r0"},
        {"nickLocal", IGameServerInfo::Get().GetLoggedUserId(),
         IGameServerInfo::Get().GetLoggedUserProperty("mainDataID")},
    };
    gui_test::Finger finger;
    for (size_t i = 0; i < std::size(kSides); ++i)
    {
        CShadowLabel* pNick = pRow->GetLabel(kSides[i].label);
        ASSERT_NE(nullptr, pNick) << kSides[i].label;
        ASSERT_NE(nullptr, pRow->GetNickProxy(i)) << kSides[i].label;
        EXPECT_EQ(pNick, pRow->GetNickProxy(i)->GetButton());
        taps.clear();
        const sg2d::SGPoint at = WorldCentre(pNick->GetMainLabel());
        finger.touch("began", at.x, at.y);
        finger.touch("ended", at.x, at.y);
        Frames(2);
        ASSERT_EQ(1u, taps.size()) << kSides[i].label;
        EXPECT_EQ(kSides[i].firstKey, taps[0].strFirstKey) << kSides[i].label;
        EXPECT_EQ(kSides[i].secondKey, taps[0].strSecondKey) << kSides[i].label;
    }
    // The row itself was not opened.
    EXPECT_EQ(0, queries.GetRefused());
    EXPECT_EQ(CExpandableSlot::kCollapsed, pRow->GetState());
    CShadowLabel::SetNickHandler(gameHandler);
}

TEST_F(CDuelReportRowGLTest, TheDetailShowsTheFirstTwoKnownRewardsAndTheRevengeState)
{
    struct Case
    {
        const char* name;
        std::map<int, int> rewards;
        bool revenged;
        const char* first;  // part of the first reward's text, or empty
        const char* second; // part of the second reward's text, or empty
    };
    // The map sorts by item id, so of the three rewards coins and gems are shown and the ticket is
    // left out. The unknown item leaves no text behind, and the tickets stand alone in the first
    // label.
    const Case kCases[] = {
        {"one", {{kCoins, 25}}, false, "25", ""},
        {"three", {{kCoins, 25}, {101, 3}, {kTickets, 1}}, false, "25", "3"},
        {"none", {}, false, "", ""},
        {"unknown item", {{kUnknownItem, 9}, {kTickets, 2}}, true, "2", ""},
    };
    for (const Case& test : kCases)
        (void)duel_test::AddReport(test.name, test.name, 0, 1, test.rewards);
    CDuelReportSlot* pFirst = OpenReports(0);
    ASSERT_NE(nullptr, pFirst);
    CDuelMgrData* pBook = CGameWorld::GetDuelMgr()->GetDuelMgrData();
    // The case name is also the report's id. The flag is set while the rows are still closed,
    // before any detail reads it to decide on the revenge button.
    for (CDuelReportData* pReport : pBook->GetReports())
        pReport->revenged = pReport->id == "unknown item";
    const std::vector<CBaseSGBSlot*> rows = Rows(m_pLastPage->GetReportList());
    for (CBaseSGBSlot* pSlot : rows)
    {
        auto* pRow = dynamic_cast<CDuelReportSlot*>(pSlot);
        if (pRow == nullptr)
            continue;
        // Rows are matched to their case by id, so the test does not depend on the order in which
        // the page lists the reports.
        const Case* pCase = nullptr;
        for (const Case& test : kCases)
            if (pRow->GetReport()->id == test.name)
                pCase = &test;
        ASSERT_NE(nullptr, pCase);
        // The blackboard answer with no shield.
        pRow->OnRivalBlackBoard(true, 0);
        // The answer just given, a success with no shield, is what builds the detail; no query is
        // needed for it.
        CDuelReportSlotInfo* pDetail = Detail(pRow);
        ASSERT_NE(nullptr, pDetail) << pCase->name;
        const std::string strFirst = LabelText(pDetail->GetLabel("recompensaLbl01"));
        const std::string strSecond = LabelText(pDetail->GetLabel("recompensaLbl02"));
        // The amount must stand at the very start of the text; what follows it is left open. Where
        // no reward is expected the label must be empty, not merely lack the number.
        if (*pCase->first != '\0')
            EXPECT_EQ(0u, strFirst.find(pCase->first)) << pCase->name << ": " << strFirst;
        else
            EXPECT_EQ("", strFirst) << pCase->name;
        if (*pCase->second != '\0')
            EXPECT_EQ(0u, strSecond.find(pCase->second)) << pCase->name << ": " << strSecond;
        else
            EXPECT_EQ("", strSecond) << pCase->name;
        EXPECT_EQ(!pCase->revenged, RevengeEnabled(pDetail)) << pCase->name;
        EXPECT_FALSE(Visible(pDetail->GetNode("nodeEscudo"))) << pCase->name;
        ASSERT_TRUE(RunUntil([pRow] { return pRow->GetState() == CExpandableSlot::kExpanded; }));
    }
}

TEST(CDuelRewardSlotText, AmountAndRareness)
{
    struct Case
    {
        int amount;
        int category;
        int subcat;
        const char* text;
    };
    // One or less has nothing to count and gives no text. Two normally gets an "x" before it, but
    // goes without when the category is 11 or the subcategory is 0.
    const Case kCases[] = {{1, 1, 1, ""},   {0, 1, 1, ""},   {-3, 1, 1, ""},
                           {2, 1, 1, "x2"}, {2, 11, 1, "2"}, {2, 1, 0, "2"}};
    for (const Case& test : kCases)
        EXPECT_EQ(test.text, CDuelRewardSlot::AmountText(test.amount, test.category, test.subcat)) << test.amount;
    // Larger amounts are shortened by the common number format, and the "x" is put before the
    // shortened text by the same rule.
    EXPECT_EQ(GameUtils::FormatNumber(1500, 1), CDuelRewardSlot::AmountText(1500, 11, 2));
    EXPECT_EQ("x" + GameUtils::FormatNumber(1500, 1), CDuelRewardSlot::AmountText(1500, 3, 2));
    EXPECT_STREQ("##IDS_DUELS_REWARD_COMMON##", CDuelRewardSlot::RarenessKey(0));
    EXPECT_STREQ("##IDS_DUELS_REWARD_RARE##", CDuelRewardSlot::RarenessKey(1));
    EXPECT_STREQ("##IDS_DUELS_REWARD_VERY_RARE##", CDuelRewardSlot::RarenessKey(2));
    // Anything above the highest rareness is treated as very rare, so an unexpected value still
    // finds a text.
    EXPECT_STREQ("##IDS_DUELS_REWARD_VERY_RARE##", CDuelRewardSlot::RarenessKey(7));
}

// Puts stakes panels straight into the city's overlay, without the screen that normally shows
// them, and gives them all back at the end of the test.
class CDuelRewardsGLTest : public CDuelMainLayerGLTest
{
protected:
    CDuelRewards* Panel(CDuel* pDuel)
    {
        auto* pPanel = GetOrCreateLayer<CDuelRewards>(CGameViewDirector::Get(), nullptr);
        EXPECT_NE(nullptr, pPanel);
        if (pPanel == nullptr)
            return nullptr;
        // The fixture holds its own reference to each panel, so the list stays valid even if the
        // overlay lets go of one.
        pPanel->retain();
        m_panels.push_back(pPanel);
        CDuelRewards::CRewardsInitInfo info;
        // A bare pointer, so the duel has to last for as long as the panel uses it.
        info.duel = pDuel;
        EXPECT_TRUE(pPanel->Init(info));
        City()->GetOverlayNode()->addChild(pPanel);
        return pPanel;
    }
    void TearDown() override
    {
        for (CDuelRewards* pPanel : m_panels)
        {
            // Panels that a test has already given back get this call a second time, so Release
            // has to bear being repeated. The order matters: contents first, then the parent, and
            // the fixture's own reference last. All of it comes before the base tear-down, while
            // the city is still there.
            pPanel->Release();
            pPanel->removeFromParentAndCleanup(true);
            pPanel->release();
        }
        m_panels.clear();
        CDuelMainLayerGLTest::TearDown();
    }
    std::vector<CDuelRewards*> m_panels;
};

TEST_F(CDuelRewardsGLTest, TheStakesByHowTheDuelCameAbout)
{
    struct Case
    {
        const char* name;
        int type;
        bool prizes;
        bool revenge;
        const char* noRewardKey; // shown, or null
    };
    // None of these is a duel from the list, so none shows candidate prizes. A type the panel does
    // not know gets neither the revenge part nor the line about no reward, but still its stakes.
    const Case kCases[] = {
        {"by nick", CDuelData::kTypeDirect, false, false, "##IDS_DUEL_NO_REWARD##"},
        {"revenge", CDuelData::kTypeRevenge, false, true, nullptr},
        {"unknown", 7, false, false, nullptr},
    };
    int nUser = 0;
    for (const Case& test : kCases)
    {
        // A new user for each duel, so that one case cannot touch the record of another.
        duel_test::SPlayedDuel duel = duel_test::MakeSetUpDuel(test.type, 40, "u-" + std::to_string(nUser++));
        ASSERT_NE(nullptr, duel.duel) << test.name;
        CDuelRewards* pPanel = Panel(duel.duel.get());
        ASSERT_NE(nullptr, pPanel);
        EXPECT_EQ(test.prizes, Visible(pPanel->GetNode("nodePremios"))) << test.name;
        EXPECT_EQ(test.revenge, Visible(pPanel->GetNode("nodeRevancha"))) << test.name;
        EXPECT_EQ(test.noRewardKey != nullptr, Visible(pPanel->GetNode("noRegalosLbl"))) << test.name;
        if (test.noRewardKey != nullptr)
        {
            EXPECT_EQ(Localize(test.noRewardKey), LabelText(pPanel->GetLabel("noRegalosLbl"))) << test.name;
        }
        // Compared with the record and not with fixed numbers, since the stakes are worked out
        // when the duel is set up.
        EXPECT_EQ(std::to_string(duel.record->GetPrestigeBetWin()), LabelText(pPanel->GetLabel("wNumLbl")));
        EXPECT_EQ(std::to_string(duel.record->GetPrestigeBetLose()), LabelText(pPanel->GetLabel("lNumLbl")));
        if (test.revenge)
        {
            EXPECT_EQ(std::to_string(duel.record->GetPrestigeBetRev()),
                      LabelText(pPanel->GetLabel("puntosRevanchaLbl")));
        }
        EXPECT_EQ(Localize("##IDS_DUELS_CLASH_WIN##") + ":", LabelText(pPanel->GetLabel("wLbl")));
        // The duel ends with this turn of the loop while the fixture still holds the panel, so the
        // panel has to let go of it first.
        pPanel->Release();
    }
}

// A list duel in each difficulty range, by the rival's strength against the player's: the first range shows "-"
// and the bully warning, any other its known candidate prizes; each its label.
TEST_F(CDuelRewardsGLTest, AListDuelShowsItsRangesPrizesOrTheBullyWarningInTheFirstRange)
{
    const int nOwn = CDuelData::OwnQuality();
    // The strengths below are whole percentages cut down to integers, and with a small base they
    // would fall together: for 4, 120 percent is 480 / 100 = 4, the same as 100 percent. Above 20
    // the cases stay apart.
    ASSERT_GT(nOwn, 20);
    const CDuelDef* pDef = CGameContentMgr::FindDef<CDuelDef>(1900);
    ASSERT_NE(nullptr, pDef);
    struct Case
    {
        int rivalPercent; // of the player's strength
        int range;
    };
    const Case kCases[] = {{80, 0}, {100, 1}, {120, 2}, {180, 3}};
    int nUser = 0;
    for (const Case& test : kCases)
    {
        duel_test::SPlayedDuel duel = duel_test::MakeSetUpDuel(CDuelData::kTypeList, nOwn * test.rivalPercent / 100,
                                                               "u-range-" + std::to_string(nUser++));
        ASSERT_NE(nullptr, duel.duel) << test.rivalPercent;
        // Makes sure that the duel really landed in the range meant before the panel is judged by
        // it.
        ASSERT_EQ(test.range, duel.record->GetConfigIndex()) << test.rivalPercent;
        CDuelRewards* pPanel = Panel(duel.duel.get());
        ASSERT_NE(nullptr, pPanel);
        EXPECT_EQ(Localize(pDef->GetConfigs()[static_cast<size_t>(test.range)].strLabel.c_str()),
                  LabelText(pPanel->GetLabel("dificultadLbl")))
            << test.range;
        if (test.range == 0)
        {
            EXPECT_FALSE(Visible(pPanel->GetNode("nodePremios")));
            EXPECT_TRUE(Visible(pPanel->GetNode("noRegalosLbl")));
            EXPECT_EQ(Localize("##IDS_DUEL_SHORT_WARNING_BULLY_BODY##"), LabelText(pPanel->GetLabel("noRegalosLbl")));
            // The stakes too are replaced by a dash in this range, instead of showing a number.
            for (const char* szValue : {"wNumLbl", "dNumLbl", "lNumLbl"})
                EXPECT_EQ("-", LabelText(pPanel->GetLabel(szValue))) << szValue;
            // This branch leaves the loop's turn early, so it must release the panel itself before
            // the duel goes.
            pPanel->Release();
            continue;
        }
        EXPECT_TRUE(Visible(pPanel->GetNode("nodePremios"))) << test.range;
        EXPECT_FALSE(Visible(pPanel->GetNode("noRegalosLbl"))) << test.range;
        EXPECT_EQ(std::to_string(duel.record->GetPrestigeBetWin()), LabelText(pPanel->GetLabel("wNumLbl")));
        // The candidates are kept by range, and the panel has to show those of this duel's range
        // and no other.
        const auto& candidates = duel.record->GetCandidatePrizes();
        const auto it = candidates.find(test.range);
        ASSERT_NE(candidates.end(), it) << test.range;
        size_t nShown = 0;
        for (size_t i = 0; i < CDuelRewards::kPrizeSlots; ++i)
        {
            // The index is checked before the list is read, as a range may have fewer candidates
            // than the panel has slots. A candidate without an item definition counts as missing,
            // so its slot stays hidden.
            const bool bKnown =
                i < it->second.size() && CGameContentMgr::FindDef<CItemDef>(it->second[i].nItemID) != nullptr;
            EXPECT_EQ(bKnown, Visible(pPanel->GetPrize(i))) << test.range << " prize " << i;
            nShown += bKnown ? 1 : 0;
        }
        // Without this the loop would also pass if all the slots were hidden and no candidate were
        // known.
        EXPECT_GT(nShown, 0u) << test.range;
        pPanel->Release();
    }
}

// The boost warning shows when the bench lifts the line-up's strength above 1.05 times its own, not before.
TEST_F(CDuelRewardsGLTest, ABenchLiftingTheTeamAboveFivePercentShowsTheBoostWarning)
{
    CTeamData* pTeam = Player()->GetSelectedTeam();
    ASSERT_NE(nullptr, pTeam);
    // The player's team may come with a bench, so it is emptied first; only then is the warning
    // sure to be off at the start.
    duel_test::ClearBench(pTeam);
    duel_test::SPlayedDuel duel = duel_test::MakeSetUpDuel(CDuelData::kTypeDirect, 40, "u-boost");
    ASSERT_NE(nullptr, duel.duel);
    CDuelRewards* pPanel = Panel(duel.duel.get());
    ASSERT_NE(nullptr, pPanel);
    EXPECT_FALSE(Visible(pPanel->GetNode("warnNode")));

    // The strongest card of each kind on the bench, one by one, until the line-up counts as boosted.
    std::vector<std::unique_ptr<CCardData>> cards;
    // The callback runs as the bench fills and compares the warning with the boost both ways, so
    // one that comes too early fails as well as one that never comes. The vector holds the benched
    // cards and must last until the bench is cleared below.
    const int nBenched = duel_test::BenchUntilBoosted(pTeam, cards,
                                                      [pPanel](bool bBoosted)
                                                      {
                                                          pPanel->Refresh();
                                                          EXPECT_EQ(bBoosted, Visible(pPanel->GetNode("warnNode")));
                                                      });
    ASSERT_GT(nBenched, 0) << "the strongest bench lifts the team";
    EXPECT_TRUE(Visible(pPanel->GetNode("warnNode"))) << "the strongest bench lifts the team";
    EXPECT_EQ(Localize("##IDS_DUEL_SHORT_WARNING_BENCH_CHEATING##"), LabelText(pPanel->GetLabel("warnLbl")));
    duel_test::ClearBench(pTeam);
    // The panel works the warning out anew in Refresh, so it goes away again once the bench is
    // empty.
    pPanel->Refresh();
    EXPECT_FALSE(Visible(pPanel->GetNode("warnNode")));
    pPanel->Release();
}

TEST_F(CDuelReportRowGLTest, AFailedRevengeShowsTheErrorWithoutAWaitPopupLeft)
{
    (void)duel_test::AddReport("r0", "attacker", 3, 1, {{kCoins, 25}});
    CDuelReportSlot* pRow = OpenReports(0);
    ASSERT_NE(nullptr, pRow);
    pRow->OnRivalBlackBoard(true, 0);
    CDuelReportSlotInfo* pDetail = Detail(pRow);
    ASSERT_NE(nullptr, pDetail);
    // A success with shield 0 has enabled the button, so the failure that follows comes from the
    // attempt itself and not from a shield.
    ASSERT_TRUE(RevengeEnabled(pDetail));
    // Offline the attacker's profile cannot be read.
    pDetail->OnRevengePressed();
    // Loading lasts until the profile query has answered; only then can the error popup be
    // expected.
    ASSERT_TRUE(RunUntil([pDetail] { return !pDetail->IsLoading(); }));
    Frames(2);
    EXPECT_NE(nullptr, ErrorPopup());
    EXPECT_FALSE(WaitPopupShown());
    EXPECT_EQ(0, City()->GetInputBlockCount());
    EXPECT_TRUE(LinesWith("screen: push CMatchStatistics").empty());
}

// The application's trips to the foreground, as the system manager tells them.
class CForegroundOnly : public IGameLifecycle
{
public:
    // Null because this lifecycle reports no trips to the background.
    TEvent<CSystemMgr*>* GetBackgroundEvent() override { return nullptr; }
    TEvent<CSystemMgr*>* GetForegroundEvent() override { return &m_foreground; }
    TEvent<CSystemMgr*> m_foreground;
};

TEST_F(CDuelMainLayerGLTest, ReturningToTheForegroundSearchesTheDuelReportsAgain)
{
    CForegroundOnly lifecycle;
    IGameLifecycle::Register(&lifecycle);
    CDuelMgr* pDuels = CGameWorld::GetDuelMgr();
    CDuelMgrData* pBook = pDuels->GetDuelMgrData();
    // The duel manager set up again, as at the world's start, under this lifecycle.
    pDuels->Release();
    // The manager meets the new lifecycle only in Init, so it is released and set up again after
    // the registration. It gets its old data object back, so the book of duels and reports stays
    // the same.
    ASSERT_TRUE(pDuels->Init(CGameObject::TInitInfoBase(nullptr, pBook)));
    struct SSearches
    {
        int n = 0;
        // Every command added passes through here; the comparison gives 1 for a report search and
        // 0 for the rest.
        void OnAdded(CGameCommand* pCommand) { n += dynamic_cast<CGameCmdSearchDuelReports*>(pCommand) != nullptr; }
    } searches;
    TEventListener<CGameCommand*> added;
    added.Connect(CGameCmdMgr::OnCommandAdded, &searches, &SSearches::OnAdded);
    lifecycle.m_foreground.Fire(nullptr);
    EXPECT_EQ(1, searches.n);
    // One search at a time.
    if (pDuels->IsRefreshingReports())
    {
        // Reached only while the first search is still running, as it may also have ended at once.
        // A second return to the foreground must then not start another.
        lifecycle.m_foreground.Fire(nullptr);
        EXPECT_EQ(1, searches.n);
    }
    // The search is left to end before the manager is released under it.
    EXPECT_TRUE(RunUntil([pDuels] { return !pDuels->IsRefreshingReports(); }));
    pDuels->Release();
    // The manager has let go of the foreground event just before. That event is a member of a
    // local object, so nothing may stay connected to it once the test returns; the Init after this
    // sets the manager up again without it.
    IGameLifecycle::Register(nullptr);
    EXPECT_TRUE(pDuels->Init(CGameObject::TInitInfoBase(nullptr, pBook)));
}
} // namespace
