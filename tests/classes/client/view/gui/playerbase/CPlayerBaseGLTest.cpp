/*
 * Drives the academy's player search through a running game: picking a category, waiting for the
 * search or paying to skip it, then hiring, buying or dropping the players it offers. The shared
 * fixture builds the academy and puts a counter in place of the server clock; the tests open the
 * page, call the screens' handlers directly, run frames and read the result back from the page and
 * the player. A wait needs two things in order: the counter moved on, then frames in which the
 * game can react to it. Failures are forced by catching a command and completing its result as
 * failed. The layout tests reopen the page in one language after another and measure what is
 * drawn, while two small table tests check the mapping of progress to lights and status texts
 * without a game.
 */
#include "KeloFramework/classes/core/TEventListener.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/client/view/gui/building/BuildingScreens.h"
#include "classes/client/view/gui/building/CBuildingLayer.h"
#include "classes/client/view/gui/building/CFooterNode.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowSlot.h"
#include "classes/client/view/gui/kit/CRequisitesList.h"
#include "classes/client/view/gui/playerbase/CFindingPlayers.h"
#include "classes/client/view/gui/playerbase/CHirePlayerLayer.h"
#include "classes/client/view/gui/playerbase/CPBSearchingArrows.h"
#include "classes/client/view/gui/playerbase/CPlayerBase.h"
#include "classes/client/view/gui/playerbase/CPlayerBaseCard.h"
#include "classes/client/view/gui/playerbase/CSelectCategoryLayer.h"
#include "classes/client/view/gui/shop/CCardOfferPopup.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CCitySlotDef.h"
#include "classes/common/data/CSearchTaskData.h"
#include "classes/common/data/CTaskDef.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CCity.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/cocoa/SGRef.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "tests/classes/client/system/TextsInLanguage.h"
#include "tests/classes/client/view/gui/cards/CardTestSupport.h"
#include "tests/support/NodeBounds.h"
#include "tests/support/ScreenChecks.h"

using ScreenChecks::Enabled;
using ScreenChecks::Shown;

namespace
{
// The building definition that SetUp() passes to Build(); the resulting building is what the page
// and its layers are initialised with.
constexpr int32_t kAcademy = 404;
constexpr int kAcademyLevel = 5;

// Expected texts go through the same lookup as the game's, so the tests compare against the
// current language and not against fixed wording.
std::string Localized(const char* szKey)
{
    return IGameLocalization::Get().Localize(szKey);
}

std::string TextOf(CShadowLabel* pLabel)
{
    return pLabel != nullptr ? std::string(pLabel->GetMainLabel()->getString()) : std::string("<none>");
}

using city_test::CCommandCatcher;

// A fresh game whose city has the academy at level 5, its page shown on the building screen, and the server clock
// in the test's hands.
class CPlayerBaseGLTest : public cards_test::CCardGLTest
{
protected:
    // The order matters: the clock is replaced before the academy is built, so whatever the
    // building starts is timed by the counter from its first moment.
    void SetUp() override
    {
        cards_test::CCardGLTest::SetUp();
        // A failed ASSERT in the base SetUp() leaves that function alone and not this one, so the
        // failure has to be looked for before the game is used.
        if (HasFatalFailure())
            return;
        // Set before the clock function is installed; otherwise the game could read 0, or the time
        // an earlier test had reached.
        ms_nNow = static_cast<int32_t>(std::time(nullptr));
        // The function captures nothing and reads a static member, so it stays usable whichever
        // fixture object is alive.
        KeloServer::CKeloServer::SetLocalClock([]() -> int64_t { return ms_nNow; });
        m_pAcademy = Build(kAcademy, kAcademyLevel);
        ASSERT_NE(nullptr, m_pAcademy);
        // Enough of both currencies that searches and purchases do not fail for lack of funds: a
        // basic search, for one, takes 400 coins.
        Player()->AddCoins(100000);
        Player()->AddPremium(1000);
        // The academy's free first search is not part of these tests: it ends, and its offer goes.
        Frames(30);
        // Frames alone do not move the counter, so the free search is ended by this jump and
        // noticed in the 70 frames after it. The offer is cleared only then, because clearing it
        // earlier would leave the ending search to bring a new one.
        ms_nNow += 4000;
        Frames(70);
        Player()->SetMarketCards({}, nullptr);
        // The pending flag is separate from the market cards; left set, it could bring up a bonus
        // offer popup in a test that expects another top layer.
        Player()->SetOfferPending(false);
    }
    // Closes the screens while the game still exists, and gives the server its own clock back
    // before the base class takes the game down, so that the frozen counter does not reach later
    // tests.
    void TearDown() override
    {
        City()->PopToFirstLayer();
        Frames(40);
        KeloServer::CKeloServer::SetLocalClock(nullptr);
        cards_test::CCardGLTest::TearDown();
    }
    // Also stores the plot in m_nPlot, which OpenBase() needs together with the building. A second
    // call would overwrite the plot and part it from m_pAcademy.
    CBuilding* Build(int32_t nDefId, int nLevel) { return BuildOnFreePlot(nDefId, nLevel, &m_nPlot); }
    // Moves time in small steps, for waits in which several things follow one another: Seconds(3)
    // adds 3 to the counter and runs 180 frames. A direct jump of ms_nNow suits a single deadline.
    void Seconds(int nSeconds)
    {
        for (int i = 0; i < nSeconds; ++i)
        {
            ++ms_nNow;
            Frames(60);
        }
    }
    // The academy's building screen on its player search page.
    CPlayerBase* OpenBase()
    {
        // Returns null when the screen does not open, when it has no second page or when that page
        // is of another type, so callers assert on the result before using it. The call can be
        // repeated once the earlier screen has been popped.
        CBuildingLayer* pScreen = CBuildingLayer::Show(m_pAcademy, m_nPlot);
        if (pScreen == nullptr)
            return nullptr;
        Frames(30);
        // Tabs count from 0, so this is the second one; the page is read from the same index
        // below, after ten frames for the switch.
        pScreen->GetTabsContainer()->SelectTab(1);
        Frames(10);
        const auto& pages = pScreen->GetTabsContainer()->GetPages();
        return pages.size() > 1 ? dynamic_cast<CPlayerBase*>(pages[1]) : nullptr;
    }
    // Offered records of these definitions, each with the first hire task of its category.
    static void Offer(const std::vector<int32_t>& defs)
    {
        // Replaces the market cards as a whole and keeps the order of defs. The IDs must name
        // existing definitions, since the new record is used at once to find its category.
        std::vector<CCardData*> offer;
        for (int32_t nDef : defs)
        {
            CCardData* pCard = CGameObjectData::Create<CCardData>(CCardData::TCDInitInfo(nDef, false, false));
            const auto hires =
                CGameContentMgr::GetInstance()->GetTypeSevenTaskDefsByCardCategory(pCard->GetCardDef()->GetCategory());
            // The hire task decides how a player can be had: with one the hire button shows,
            // without one the player can only be bought. A category with no hire tasks leaves the
            // record as it was created.
            if (!hires.empty())
                pCard->SetPromoteTaskID(hires.front()->GetID());
            offer.push_back(pCard);
        }
        Player()->SetMarketCards(offer, nullptr);
    }
    // Takes the first match in definition order, or -1 when the player owns the whole category.
    // The hire and buy tests need an unowned card, because they prove success by finding it among
    // the player's cards afterwards.
    static int32_t UnownedDef(int nCategory)
    {
        for (const CCardDef* pDef : CGameContentMgr::GetInstance()->GetCardDefs())
            if (pDef->GetCategory() == nCategory && CGameWorld::GetPlayer()->GetCard(pDef->GetID()) == nullptr)
                return pDef->GetID();
        return -1;
    }
    // Ignores ownership, unlike UnownedDef(). The skip count goes down on matches alone, as the
    // category is tested first: with nSkip 1 the first match compares 1 with 0 and is passed over,
    // and the second compares 0 and is returned. Gives -1 when there are too few matches.
    static int32_t CardDefOfCategory(int nCategory, size_t nSkip = 0)
    {
        for (const CCardDef* pDef : CGameContentMgr::GetInstance()->GetCardDefs())
            if (pDef->GetCategory() == nCategory && nSkip-- == 0)
                return pDef->GetID();
        return -1;
    }

    // The server's time in seconds. Static, because the clock function has no fixture pointer to
    // read it through; SetUp() resets it for each test.
    static inline int32_t ms_nNow = 0;
    CBuilding* m_pAcademy = nullptr;
    // Filled by Build(); -1 until then.
    int32_t m_nPlot = -1;
};

// The selected category is recognisable by two signs together: its arrow is shown and its own
// button is disabled, so that it cannot be picked again.
TEST_F(CPlayerBaseGLTest, TheAcademysSecondTabIsThePlayerSearchOnItsCategories)
{
    CPlayerBase* pBase = OpenBase();
    ASSERT_NE(nullptr, pBase);
    EXPECT_TRUE(LinesWith("screen: stand-in").empty());
    EXPECT_EQ(m_pAcademy, pBase->GetBuilding());
    EXPECT_EQ(CPlayerBase::kCategories, pBase->GetState());
    CSelectCategoryLayer* pCategories = pBase->GetCategoryLayer();
    ASSERT_NE(nullptr, pCategories);
    EXPECT_EQ(pBase, pCategories->getParent());
    // The basic category first: its arrow, its button off, its search's price.
    EXPECT_EQ(0, pCategories->GetCategory());
    EXPECT_TRUE(Shown(pCategories->GetArrow(0)));
    EXPECT_FALSE(Shown(pCategories->GetArrow(1)));
    EXPECT_FALSE(Enabled(pCategories->GetCategoryButton(0)));
    EXPECT_TRUE(Enabled(pCategories->GetCategoryButton(1)));
    ASSERT_NE(nullptr, pCategories->GetSearchTask());
    EXPECT_EQ(0, pCategories->GetSearchTask()->GetTaskDef()->GetCardCat());
    EXPECT_EQ("10", TextOf(pCategories->GetPriceLabel()));
    EXPECT_TRUE(Enabled(pCategories->GetSearchButton()));
    // Category 2. The search task and the price must both follow the selection, so a refresh that
    // updated just one of them would fail here.
    pCategories->OnCategorySilver();
    EXPECT_EQ(2, pCategories->GetSearchTask()->GetTaskDef()->GetCardCat());
    EXPECT_TRUE(Shown(pCategories->GetArrow(2)));
    EXPECT_EQ("30", TextOf(pCategories->GetPriceLabel()));
}

// What the game holds when the page opens, and the state the page must choose from it.
struct EntryCase
{
    const char* name;
    bool bSearching;
    bool bOffered;
    int nState;
};

// The last case sets both conditions to fix their priority: a running search comes before an
// offer, and an offer before the categories.
const EntryCase kEntryCases[] = {
    {"nothing_shows_the_categories", false, false, CPlayerBase::kCategories},
    {"an_offer_shows_the_players", false, true, CPlayerBase::kCardSelection},
    {"a_running_search_wins_over_an_offer", true, true, CPlayerBase::kFinding},
};

// The fixture is already a gtest test class, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class CPlayerBaseEntryTest : public CPlayerBaseGLTest, public ::testing::WithParamInterface<EntryCase>
{
};

TEST_P(CPlayerBaseEntryTest, OpensOnWhatTheGameHolds)
{
    const EntryCase& c = GetParam();
    // When both flags are set this offer does not last: it is cleared to start the search and a
    // new one is made once the search runs.
    if (c.bOffered)
        Offer({CardDefOfCategory(0), CardDefOfCategory(0, 1)});
    if (c.bSearching)
    {
        // With an offer present this first page opens on the offered players, which is why the
        // offer is removed and the state set by hand before searching.
        CPlayerBase* pFirst = OpenBase();
        ASSERT_NE(nullptr, pFirst);
        // Searching needs no offer left: the search starts from the categories.
        const std::vector<CCardData*> kept = Player()->GetMarketCards();
        Player()->SetMarketCards({}, nullptr);
        pFirst->SetState(CPlayerBase::kCategories);
        pFirst->GetCategoryLayer()->OnSearch();
        Frames(10);
        // Put back while the search is running, so that both conditions hold when the page opens
        // again.
        Offer({CardDefOfCategory(0)});
        // The entry state is chosen on opening, so the first screen has to go before OpenBase()
        // can show the choice being made afresh.
        City()->PopToFirstLayer();
        Frames(40);
    }
    CPlayerBase* pBase = OpenBase();
    ASSERT_NE(nullptr, pBase);
    EXPECT_EQ(c.nState, pBase->GetState());
}

// The case's name becomes the end of the test's name, so names must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(States, CPlayerBaseEntryTest, ::testing::ValuesIn(kEntryCases),
                         [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

struct ReleaseCase
{
    const char* name;
    int nState;
};

class CPlayerBaseReleaseTest : public CPlayerBaseGLTest, public ::testing::WithParamInterface<ReleaseCase>
{
protected:
    // The state's screen, made and initialised on its own, with the parts it initialises.
    CBaseSGBLayer* Made(int nState, std::vector<CBaseSGBLayer*>& parts)
    {
        // Builds the layer without the page around it, so that nothing but the layer's own
        // Release() can let its parts go. On failure it returns null and leaves the parts list
        // empty.
        CGameViewDirector* pDirector = CGameViewDirector::Get();
        if (nState == CPlayerBase::kCategories)
        {
            CSelectCategoryLayer* pLayer = CSelectCategoryLayer::GetOrCreate(pDirector, nullptr);
            CSelectCategoryLayer::TSCTLInitInfo info;
            info.building = m_pAcademy;
            if (pLayer == nullptr || !pLayer->Init(info))
                return nullptr;
            parts = {pLayer->GetSearchButton(), pLayer->GetSearchNowButton()};
            // This kCategories is the layer's number of categories; the one compared with nState
            // above is a state of the page. Each category adds its button and its card to the
            // list.
            for (int i = 0; i < CSelectCategoryLayer::kCategories; ++i)
                parts.insert(parts.end(), {pLayer->GetCategoryButton(i), pLayer->GetCard(i)});
            return pLayer;
        }
        if (nState == CPlayerBase::kFinding)
        {
            CFindingPlayers* pLayer = CFindingPlayers::GetOrCreate(pDirector, nullptr);
            if (pLayer == nullptr || !pLayer->Init(CFindingPlayers::TFPInitInfo()))
                return nullptr;
            parts = {pLayer->GetAccelerateButton()};
            for (int i = 0; i < 4; ++i)
                parts.push_back(pLayer->GetRow(i));
            return pLayer;
        }
        // Reached for the remaining state, the offered players. SetUp() has emptied the market, so
        // the layer is initialised with no player on offer.
        CHirePlayerLayer* pLayer = CHirePlayerLayer::GetOrCreate(pDirector, nullptr);
        CHirePlayerLayer::TSCLInitInfo info;
        info.building = m_pAcademy;
        if (pLayer == nullptr || !pLayer->Init(info))
            return nullptr;
        parts = {pLayer->GetHireButton(), pLayer->GetBuyButton(), pLayer->GetSearchAgainButton()};
        return pLayer;
    }
};

// A screen of the search goes back to its pool with its buttons, rows and cards let go as well.
TEST_P(CPlayerBaseReleaseTest, ReleaseLetsGoOfTheScreensParts)
{
    std::vector<CBaseSGBLayer*> parts;
    // Holds a reference over the Release() below, so the layer is not destroyed while its parts
    // are still being looked at.
    sg2d::SGRef<CBaseSGBLayer> pLayer(Made(GetParam().nState, parts));
    ASSERT_NE(nullptr, pLayer);
    ASSERT_FALSE(parts.empty());
    // Checked beforehand, because a part that was never initialised would pass the check after the
    // release without proving anything.
    for (CBaseSGBLayer* pPart : parts)
    {
        ASSERT_NE(nullptr, pPart);
        EXPECT_TRUE(pPart->IsInitialised());
    }
    // Release() with a capital undoes Init(); it is not the engine's release(), which drops a
    // reference.
    pLayer->Release();
    for (size_t i = 0; i < parts.size(); ++i)
        EXPECT_FALSE(parts[i]->IsInitialised()) << "part " << i;
}

const ReleaseCase kReleaseCases[] = {{"Categories", CPlayerBase::kCategories},
                                     {"Finding", CPlayerBase::kFinding},
                                     {"CardSelection", CPlayerBase::kCardSelection}};
INSTANTIATE_TEST_SUITE_P(States, CPlayerBaseReleaseTest, ::testing::ValuesIn(kReleaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows a timed search from payment to offer. The counter stands still while frames run, so
// progress is exactly what the test sets.
TEST_F(CPlayerBaseGLTest, ASearchRunsOnTheClockAndEndsOnTheOfferedPlayers)
{
    CPlayerBase* pBase = OpenBase();
    ASSERT_NE(nullptr, pBase);
    const int32_t nCoins = Player()->GetCoins();
    pBase->GetCategoryLayer()->OnSearch();
    Frames(10);
    EXPECT_EQ(nCoins - 400, Player()->GetCoins());
    ASSERT_EQ(CPlayerBase::kFinding, pBase->GetState());
    CFindingPlayers* pFinding = pBase->GetFindingLayer();
    ASSERT_NE(nullptr, pFinding);
    ASSERT_TRUE(pFinding->HasSearch());
    EXPECT_EQ(Localized("##IDS_MERCADO_ESTADO_1##"), TextOf(pFinding->GetStatusLabel()));
    // Half the 1,800 seconds: the first two rows lit, the others dark.
    ms_nNow += 900;
    // 900 of 1,800 seconds is a progress of 0.5, which is where the third status text begins.
    Frames(70);
    EXPECT_EQ(Localized("##IDS_MERCADO_ESTADO_3##"), TextOf(pFinding->GetStatusLabel()));
    // Light state 4 is that of full progress and 0 that of none. With four rows sharing the
    // search, half of it completes rows 0 and 1 and has not begun rows 2 and 3.
    EXPECT_EQ((std::vector<int>{4, 4, 0, 0}),
              (std::vector<int>{pFinding->GetRow(0)->GetLightState(), pFinding->GetRow(1)->GetLightState(),
                                pFinding->GetRow(2)->GetLightState(), pFinding->GetRow(3)->GetLightState()}));
    // Together with the 900 before, this makes 1,801 seconds, one past the end.
    ms_nNow += 901;
    Frames(70);
    EXPECT_EQ(CPlayerBase::kCardSelection, pBase->GetState());
    ASSERT_NE(nullptr, pBase->GetHireLayer());
    EXPECT_FALSE(Player()->GetMarketCards().empty());
    // The hire layer must hold one card for each offered record, with none dropped.
    EXPECT_EQ(Player()->GetMarketCards().size(), pBase->GetHireLayer()->GetCards().size());
    // A block left behind would keep the screens from taking touches after the search, so several
    // tests end on this count.
    EXPECT_EQ(0, City()->GetInputBlockCount());
}

// The popup has to be on top during the wait and gone after it, both from the categories layer's
// own pointer and from the city's layers.
TEST_F(CPlayerBaseGLTest, AnImmediateSearchWaitsUnderItsPopupThenShowsThePlayers)
{
    CPlayerBase* pBase = OpenBase();
    ASSERT_NE(nullptr, pBase);
    CSelectCategoryLayer* pCategories = pBase->GetCategoryLayer();
    pCategories->OnSearchNow();
    Frames(20);
    ASSERT_NE(nullptr, pCategories->GetWaitPopup());
    EXPECT_EQ(pCategories->GetWaitPopup(), City()->GetTopLayer());
    // The wait is stepped second by second, so that the command, the popup's removal and the
    // change of state can follow one another.
    Seconds(3);
    EXPECT_EQ(nullptr, pCategories->GetWaitPopup());
    EXPECT_EQ(nullptr, dynamic_cast<CWaitPopup*>(City()->GetTopLayer()));
    EXPECT_EQ(CPlayerBase::kCardSelection, pBase->GetState());
    EXPECT_EQ(3u, pBase->GetHireLayer()->GetCards().size());
    EXPECT_EQ(0, City()->GetInputBlockCount());
}

// Two things are kept apart here: the bonus card, which stays with the player, and the pending
// flag, which is cleared once the card has been shown.
TEST_F(CPlayerBaseGLTest, ASearchsBonusCardIsOfferedOnceOnEnteringTheOfferedPlayers)
{
    CPlayerBase* pBase = OpenBase();
    ASSERT_NE(nullptr, pBase);
    // An immediate search of the basic category always draws a bonus card of the next category.
    pBase->GetCategoryLayer()->OnSearchNow();
    Frames(20);
    Seconds(3);
    ASSERT_EQ(CPlayerBase::kCardSelection, pBase->GetState());
    ASSERT_NE(nullptr, Player()->GetOfferCard());
    // The popup comes after the change of state, so it is given some frames before the top layer
    // is read.
    Frames(10);
    auto* pOffer = dynamic_cast<CCardOfferPopup*>(City()->GetTopLayer());
    ASSERT_NE(nullptr, pOffer);
    EXPECT_EQ(Player()->GetOfferCard(), pOffer->GetCard()->GetCardData());
    EXPECT_FALSE(Player()->IsOfferPending());
    pOffer->OnClose();
    Frames(30);

    // Back on the categories and on the offered players again: the card is not offered a second time.
    pBase->SetState(CPlayerBase::kCategories);
    // Leaving and entering the state again is what could show the popup twice; changing to the
    // state already held would not test that.
    Frames(10);
    pBase->SetState(CPlayerBase::kCardSelection);
    Frames(30);
    EXPECT_EQ(nullptr, dynamic_cast<CCardOfferPopup*>(City()->GetTopLayer()));
    // The card is still there, so it is the cleared flag that keeps the popup away and not a lack
    // of anything to offer.
    EXPECT_NE(nullptr, Player()->GetOfferCard());
}

TEST_F(CPlayerBaseGLTest, AFailedImmediateSearchTakesItsPopupAwayAndStays)
{
    CPlayerBase* pBase = OpenBase();
    ASSERT_NE(nullptr, pBase);
    CSelectCategoryLayer* pCategories = pBase->GetCategoryLayer();
    // Must exist before OnSearchNow(), so that the command sent by that call ends up in
    // catcher.pCommand and waits for the test to complete it.
    CCommandCatcher catcher;
    pCategories->OnSearchNow();
    ASSERT_NE(nullptr, catcher.pCommand);
    // The failure can only be supplied while the result is open; one that had already ended would
    // make the rest of the test meaningless.
    ASSERT_EQ(CKeloLatentObject::STATE_PENDING, catcher.pCommand->GetLatentResult().GetState());
    catcher.pCommand->GetLatentResult().Complete(false, -1);
    Frames(30);
    EXPECT_EQ(nullptr, pCategories->GetWaitPopup());
    EXPECT_EQ(nullptr, dynamic_cast<CWaitPopup*>(City()->GetTopLayer()));
    // A failed search leaves the player where the search was started, with no popup and no input
    // block, ready to try again.
    EXPECT_EQ(CPlayerBase::kCategories, pBase->GetState());
    EXPECT_EQ(0, City()->GetInputBlockCount());
}

TEST_F(CPlayerBaseGLTest, ACategoryBeyondTheSearchesOffersNoSearch)
{
    CPlayerBase* pBase = OpenBase();
    ASSERT_NE(nullptr, pBase);
    CSelectCategoryLayer* pCategories = pBase->GetCategoryLayer();
    // Opening the page may log lines of its own; clearing them makes the exact comparison below
    // cover this selection alone.
    m_log.Clear();
    pCategories->SelectCategory(7);
    EXPECT_EQ(nullptr, pCategories->GetSearchTask());
    // With no task there is nothing to start, so both search buttons are hidden and not merely
    // disabled.
    EXPECT_FALSE(Shown(pCategories->GetSearchButton()));
    EXPECT_FALSE(Shown(pCategories->GetSearchNowButton()));
    EXPECT_EQ(
        std::vector<std::string>{"WARN: CSelectCategoryLayer::Refresh(): category 7 has no search: no requirements"},
        LinesWith("CSelectCategoryLayer::"));
}

TEST_F(CPlayerBaseGLTest, WithoutARunningSearchTheFindingStepShowsTheCategories)
{
    CPlayerBase* pBase = OpenBase();
    ASSERT_NE(nullptr, pBase);
    m_log.Clear();
    // Asks for a state that the game cannot back up. The page must end on the categories and log
    // the reason, not stay on an empty search.
    pBase->SetState(CPlayerBase::kFinding);
    EXPECT_EQ(CPlayerBase::kCategories, pBase->GetState());
    EXPECT_EQ(std::vector<std::string>{"WARN: CFindingPlayers::Init(): no search runs"},
              LinesWith("CFindingPlayers::"));
    // Checks the layer as well as the state: the categories must be attached to the page again, or
    // the page would be blank.
    EXPECT_EQ(pBase, pBase->GetCategoryLayer()->getParent());
}

// Guards against keying the offered cards by definition: the two equal IDs would then fall
// together and leave two entries where three are expected.
TEST_F(CPlayerBaseGLTest, TwoOffersOfOneDefinitionBothStayInTheirOrder)
{
    const int32_t nTwice = CardDefOfCategory(0);
    const int32_t nOther = CardDefOfCategory(0, 1);
    Offer({nTwice, nOther, nTwice});
    CPlayerBase* pBase = OpenBase();
    ASSERT_NE(nullptr, pBase);
    ASSERT_EQ(CPlayerBase::kCardSelection, pBase->GetState());
    const std::map<int, CCard*>& cards = pBase->GetHireLayer()->GetCards();
    ASSERT_EQ(3u, cards.size());
    const std::vector<CCardData*>& offer = Player()->GetMarketCards();
    int nKey = 0;
    // A std::map runs through its keys in ascending order, so this expects the keys 0, 1 and 2,
    // each leading to the very record at that place in the offer.
    for (const auto& [nIndex, pCard] : cards)
    {
        EXPECT_EQ(nKey, nIndex);
        EXPECT_EQ(offer[static_cast<size_t>(nKey)], pCard->GetCardData());
        ++nKey;
    }
}

TEST_F(CPlayerBaseGLTest, AHireBlocksInputForItsTaskThenReturnsToTheCategories)
{
    // Asserted first, because -1 would mean that the player already owns the whole category and
    // there is nobody to hire.
    const int32_t nDef = UnownedDef(0);
    ASSERT_NE(-1, nDef);
    Offer({nDef});
    CPlayerBase* pBase = OpenBase();
    ASSERT_NE(nullptr, pBase);
    CHirePlayerLayer* pHire = pBase->GetHireLayer();
    ASSERT_NE(nullptr, pHire);
    ASSERT_NE(nullptr, pHire->GetCurrentCard());
    // Offer() gave the record a hire task, so hiring is the way shown and buying is hidden.
    EXPECT_TRUE(Shown(pHire->GetHireButton()));
    EXPECT_FALSE(Shown(pHire->GetBuyButton()));
    ASSERT_TRUE(Enabled(pHire->GetHireButton()));
    pHire->OnHire();
    Frames(60);
    EXPECT_EQ(CPlayerBase::kCategories, pBase->GetState());
    // Success shows in three places: the card belongs to the player, the market is empty and the
    // page is back on its categories.
    EXPECT_NE(nullptr, CGameWorld::GetPlayer()->GetCard(nDef));
    EXPECT_TRUE(Player()->GetMarketCards().empty());
    EXPECT_EQ(0, City()->GetInputBlockCount());
}

TEST_F(CPlayerBaseGLTest, AFailedHireGivesInputBackAndSaysSo)
{
    Offer({UnownedDef(0)});
    CPlayerBase* pBase = OpenBase();
    ASSERT_NE(nullptr, pBase);
    CHirePlayerLayer* pHire = pBase->GetHireLayer();
    ASSERT_NE(nullptr, pHire);
    CCommandCatcher catcher;
    pHire->OnHire();
    ASSERT_NE(nullptr, catcher.pCommand);
    // A result can be completed from here only while it is pending. If the command finished on its
    // own there is no failure to observe, so the test is skipped and not failed.
    if (catcher.pCommand->GetLatentResult().GetState() == CKeloLatentObject::STATE_PENDING)
        catcher.pCommand->GetLatentResult().Complete(false, -1);
    else
        GTEST_SKIP() << "the hire ended inside its command";
    Frames(30);
    // The layer's own flag and the city's count are checked separately, since one could be reset
    // without the other.
    EXPECT_FALSE(pHire->IsBlockingInput());
    EXPECT_EQ(0, City()->GetInputBlockCount());
    // The offer stays usable after the error, so the player can try the hire again.
    EXPECT_TRUE(Enabled(pHire->GetHireButton()));
    CErrorPopup* pError = ShownError();
    ASSERT_NE(nullptr, pError);
    EXPECT_EQ(Localized("##IDS_ERROR_GARRAFAL##"), pError->GetInfo().text);
}

TEST_F(CPlayerBaseGLTest, ABuyPaysTheOfferPriceAndReturnsToTheCategories)
{
    const int32_t nDef = UnownedDef(0);
    Offer({nDef});
    CPlayerBase* pBase = OpenBase();
    ASSERT_NE(nullptr, pBase);
    CHirePlayerLayer* pHire = pBase->GetHireLayer();
    ASSERT_NE(nullptr, pHire);
    const int32_t nGems = Player()->GetPremium();
    // Read from the definition and not written as a number, so the test holds when the content's
    // prices change.
    const int32_t nPrice = CGameContentMgr::FindDef<CCardDef>(nDef)->GetOfferPrice();
    pHire->OnBuyNow();
    Frames(90);
    EXPECT_EQ(CPlayerBase::kCategories, pBase->GetState());
    EXPECT_EQ(nGems - nPrice, Player()->GetPremium());
    EXPECT_NE(nullptr, CGameWorld::GetPlayer()->GetCard(nDef));
    EXPECT_EQ(0, City()->GetInputBlockCount());
}

// Completes the purchase as failed and expects the offered players to stay, with the general error
// text on the popup.
TEST_F(CPlayerBaseGLTest, AFailedBuyStaysOnTheOfferAndSaysSo)
{
    Offer({UnownedDef(0)});
    CPlayerBase* pBase = OpenBase();
    ASSERT_NE(nullptr, pBase);
    CHirePlayerLayer* pHire = pBase->GetHireLayer();
    ASSERT_NE(nullptr, pHire);
    CCommandCatcher catcher;
    pHire->OnBuyNow();
    ASSERT_NE(nullptr, catcher.pCommand);
    if (catcher.pCommand->GetLatentResult().GetState() != CKeloLatentObject::STATE_PENDING)
        GTEST_SKIP() << "the purchase ended inside its command";
    catcher.pCommand->GetLatentResult().Complete(false, -1);
    Frames(90);
    EXPECT_EQ(CPlayerBase::kCardSelection, pBase->GetState());
    CErrorPopup* pError = ShownError();
    ASSERT_NE(nullptr, pError);
    EXPECT_EQ(Localized("##IDS_ERROR_GARRAFAL##"), pError->GetInfo().text);
}

TEST_F(CPlayerBaseGLTest, SearchingAgainClearsTheOfferAfterConfirming)
{
    Offer({CardDefOfCategory(0)});
    CPlayerBase* pBase = OpenBase();
    ASSERT_NE(nullptr, pBase);
    pBase->GetHireLayer()->OnSearchAgain();
    Frames(30);
    // The request alone must not drop the offer silently: a confirmation popup has to be on top
    // before the test answers it.
    auto* pConfirm = dynamic_cast<CConfirmationPopup*>(City()->GetTopLayer());
    ASSERT_NE(nullptr, pConfirm);
    // The second button goes on.
    CConfirmationPopup::GetResult()->Complete(true, false, 0);
    (void)City()->RemoveLayer(pConfirm);
    // The popup was answered through its shared result and removed by hand, as no button was
    // pressed; these frames let the answer take effect.
    Frames(30);
    EXPECT_EQ(CPlayerBase::kCategories, pBase->GetState());
    EXPECT_TRUE(Player()->GetMarketCards().empty());
}

// A progress value and the light state it must give.
struct ArrowCase
{
    const char* name;
    float fProgress;
    int nState;
};

const ArrowCase kArrowCases[] = {
    {"below_zero", -0.5f, 0}, {"zero", 0.0f, 0},        {"just_below_a_third", 0.329f, 1},
    {"a_third", 0.33f, 2},    {"two_thirds", 0.66f, 3}, {"almost_full", 0.99f, 3},
    {"full", 1.0f, 4},        {"beyond", 3.0f, 4},
};

// Needs no game: StateOf() is static and depends on its argument alone, so the cases run without
// the fixture's set-up.
class CArrowStateTest : public ::testing::TestWithParam<ArrowCase>
{
};

TEST_P(CArrowStateTest, MapsProgressToALightState)
{
    EXPECT_EQ(GetParam().nState, CPBSearchingArrows::StateOf(GetParam().fProgress));
}

INSTANTIATE_TEST_SUITE_P(Progress, CArrowStateTest, ::testing::ValuesIn(kArrowCases),
                         [](const ::testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

// A progress value and the localization key of the status text it must give.
struct StatusCase
{
    const char* name;
    float fProgress;
    const char* szKey;
};

// The values lie exactly on the limits, which shows that a quarter already belongs to the step it
// opens: 0.25 gives the second text, not the first. The fifth is for a finished search.
const StatusCase kStatusCases[] = {
    {"start", 0.0f, "##IDS_MERCADO_ESTADO_1##"}, {"quarter", 0.25f, "##IDS_MERCADO_ESTADO_2##"},
    {"half", 0.5f, "##IDS_MERCADO_ESTADO_3##"},  {"three_quarters", 0.75f, "##IDS_MERCADO_ESTADO_4##"},
    {"done", 1.0f, "##IDS_MERCADO_ESTADO_5##"},
};

class CSearchStatusTest : public ::testing::TestWithParam<StatusCase>
{
};

TEST_P(CSearchStatusTest, NamesTheStepOfTheSearch)
{
    // Compares the characters of the keys; comparing the pointers would depend on where the
    // literals are stored.
    EXPECT_STREQ(GetParam().szKey, CFindingPlayers::StatusKey(GetParam().fProgress));
}

INSTANTIATE_TEST_SUITE_P(Progress, CSearchStatusTest, ::testing::ValuesIn(kStatusCases),
                         [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });
} // namespace
namespace
{
using NodeBounds::SBox;

// The academy's pages in each language: nothing cut, off the screen, under the boosts' footer or over another.
class CPlayerBaseLayoutGLTest : public CPlayerBaseGLTest
{
protected:
    // Finds a part by the name it has in its layer, for parts that the layers offer no getter for.
    static sg2d::SGNode* Member(const CBaseSGBLayer* pLayer, const std::string& strName)
    {
        return ScreenChecks::NamedMember(pLayer, strName);
    }
    // Gives 0 when there is no footer, which turns the checks against it into checks against the
    // bottom of the screen.
    static float FooterTop()
    {
        CFooterNode* pFooter = BuildingScreens::BoostFooter();
        return pFooter != nullptr ? NodeBounds::BoxOf(pFooter).fTop : 0.0f;
    }
    // Every shown text under the node is whole, on the screen and above the footer.
    static void ExpectTextsShown(sg2d::SGNode* pNode, const std::string& strWhere)
    {
        // Read once for the whole walk, as the footer does not change while the texts are
        // measured.
        const float fFooter = FooterTop();
        NodeBounds::ForEachShownText(
            pNode,
            [&](sg2d::SGNode* pLabel)
            {
                const std::string strText = dynamic_cast<sg2d::SGLabelProtocol*>(pLabel)->getString();
                const SBox box = NodeBounds::BoxOf(pLabel);
                EXPECT_TRUE(box.Inside(NodeBounds::ScreenBox())) << strWhere << " \"" << strText << "\" " << box;
                // Half a point of tolerance for rounding: with the footer's top at 50, a text may
                // begin at 49.5 but not at 49.
                EXPECT_GE(box.fBottom, fFooter - 0.5f) << strWhere << " \"" << strText << "\" " << box;
                // Whether a text is cut can be checked on TTF labels; other kinds are held to
                // their position alone.
                if (auto* pTTF = dynamic_cast<sg2d::SGLabelTTF*>(pLabel))
                {
                    EXPECT_TRUE(NodeBounds::ShowsWholeText(pTTF)) << strWhere << " cuts \"" << strText << "\"";
                }
            });
    }
    // The shown buttons stand above the footer and apart, and their texts stand apart.
    static void ExpectApart(const std::vector<sg2d::SGNode*>& nodes, const std::string& strWhere)
    {
        // Missing and hidden nodes are passed over, so callers may hand in buttons that exclude
        // one another. With fewer than two shown nodes there is no pair to compare.
        std::vector<SBox> boxes;
        for (sg2d::SGNode* pNode : nodes)
            if (pNode != nullptr && pNode->isVisible(true))
            {
                const SBox box = NodeBounds::DrawnBox(pNode);
                EXPECT_GE(box.fBottom, FooterTop() - 0.5f) << strWhere << " " << box;
                boxes.push_back(box);
            }
        // Starting j after i compares each pair once and no box with itself: three boxes give 0-1,
        // 0-2 and 1-2.
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxes[i].Overlaps(boxes[j])) << strWhere << " " << boxes[i] << " over " << boxes[j];
    }
};

// Member names of the category captions, indexed by category. There must be at least
// CSelectCategoryLayer::kCategories of them, in that order, because the layout test uses the same
// index for cards and buttons.
const char* const kCategoryNames[] = {"estandar_txt_v2", "bronce_txt_v2", "plata_txt_v2", "oro_txt_v2",
                                      "diamante_txt_v2"};
} // namespace

TEST_F(CPlayerBaseLayoutGLTest, TheCategoriesStandWholeInTheirButtonsWithTheirNamesBelow)
{
    for (const TextsInLanguage::SLanguage& language : TextsInLanguage::kLanguages)
    {
        TextsInLanguage::CTextsIn texts(language.nSystemCode);
        // The language is put in place before the page opens, so that the page's labels are made
        // and sized with its texts.
        ASSERT_TRUE(texts.Show()) << language.szName;
        CPlayerBase* pBase = OpenBase();
        ASSERT_NE(nullptr, pBase) << language.szName;
        Frames(30);
        CSelectCategoryLayer* pPage = pBase->GetCategoryLayer();
        ASSERT_NE(nullptr, pPage);
        ExpectTextsShown(pPage, language.szName);
        for (int i = 0; i < CSelectCategoryLayer::kCategories; ++i)
        {
            const std::string strWhere = std::string(language.szName) + " category " + std::to_string(i);
            const SBox card = NodeBounds::DrawnBox(pPage->GetCard(i));
            const SBox button = NodeBounds::BoxOf(pPage->GetCategoryButton(i)->GetControlButton());
            EXPECT_TRUE(card.Inside(NodeBounds::ScreenBox())) << strWhere << " " << card;
            // The chosen card is raised out of its button, the others stand inside theirs.
            if (pPage->GetCard(i) != pPage->GetCardOut())
            {
                EXPECT_TRUE(card.Inside(button)) << strWhere << " " << card << " out of " << button;
            }
            // Cards stand in a row, so comparing each with its right neighbour is enough; the last
            // one has none.
            if (i + 1 < CSelectCategoryLayer::kCategories)
            {
                EXPECT_FALSE(card.Overlaps(NodeBounds::DrawnBox(pPage->GetCard(i + 1)))) << strWhere << " " << card;
            }
            sg2d::SGNode* pName = Member(pPage, kCategoryNames[i]);
            ASSERT_NE(nullptr, pName) << strWhere;
            const SBox name = NodeBounds::TextBox(pName);
            // An empty box has to be ruled out first, since a caption that draws nothing says
            // nothing about where it stands.
            ASSERT_FALSE(name.IsEmpty()) << strWhere;
            EXPECT_TRUE(name.Inside(button)) << strWhere << " " << name << " out of " << button;
            EXPECT_FALSE(name.Overlaps(card)) << strWhere << " " << name << " under " << card;
        }
        // The page is closed at the end of the round, so the next language gets a newly opened
        // one.
        City()->PopToFirstLayer();
        Frames(40);
    }
}

TEST_F(CPlayerBaseLayoutGLTest, TheRunningSearchShowsItsTextsAndItsButtonAboveTheFooter)
{
    for (const TextsInLanguage::SLanguage& language : TextsInLanguage::kLanguages)
    {
        TextsInLanguage::CTextsIn texts(language.nSystemCode);
        ASSERT_TRUE(texts.Show()) << language.szName;
        CPlayerBase* pBase = OpenBase();
        ASSERT_NE(nullptr, pBase) << language.szName;
        pBase->GetCategoryLayer()->OnSearch();
        Frames(40);
        ASSERT_EQ(CPlayerBase::kFinding, pBase->GetState()) << language.szName;
        CFindingPlayers* pPage = pBase->GetFindingLayer();
        // FooterTop() gives 0 without a footer, and the checks below would then pass too easily;
        // this makes sure that they measure against a real one.
        ASSERT_GT(FooterTop(), 20.0f) << "the boosts' footer stands at the bottom";
        ExpectTextsShown(pPage, language.szName);
        for (const char* szRow : {"SGBFileFlechas1", "SGBFileFlechas2", "SGBFileFlechas3", "SGBFileFlechas4"})
        {
            const SBox row = NodeBounds::DrawnBox(Member(pPage, szRow));
            EXPECT_TRUE(row.Inside(NodeBounds::ScreenBox())) << language.szName << " " << szRow << " " << row;
        }
        ExpectApart({Member(pPage, "btn_accelerar"), pPage->GetRequirements()}, language.szName);
        // The search ends on its offer, which the next language's page does not need.
        City()->PopToFirstLayer();
        Frames(40);
        // 4,000 seconds is well past the 1,800 of this search. It must end within this round,
        // because a search still running would open the next page on the finding state, where the
        // categories are needed.
        ms_nNow += 4000;
        Frames(70);
        // Done after the search has ended, since it is the ending that fills the market; an offer
        // left here would open the next page on the offered players.
        Player()->SetMarketCards({}, nullptr);
        Player()->SetOfferPending(false);
    }
}

TEST_F(CPlayerBaseLayoutGLTest, TheOfferedPlayersStandCentredOverButtonsThatShowOneCaptionEach)
{
    for (const TextsInLanguage::SLanguage& language : TextsInLanguage::kLanguages)
    {
        TextsInLanguage::CTextsIn texts(language.nSystemCode);
        ASSERT_TRUE(texts.Show()) << language.szName;
        // A player to hire and a player only bought with gems.
        Offer({CardDefOfCategory(0), CardDefOfCategory(1)});
        // Takes the hire task away from the second record, so that card 0 shows the hire button
        // and card 1 the buy button.
        Player()->GetMarketCards().back()->SetPromoteTaskID(-1);
        CPlayerBase* pBase = OpenBase();
        ASSERT_NE(nullptr, pBase) << language.szName;
        Frames(30);
        CHirePlayerLayer* pPage = pBase->GetHireLayer();
        ASSERT_NE(nullptr, pPage) << language.szName;
        for (int nCard = 0; nCard < 2; ++nCard)
        {
            const std::string strWhere = std::string(language.szName) + " card " + std::to_string(nCard);
            pPage->GetCardFlow()->SelectIndex(nCard, 0.0f);
            // Gives the flow time to come to rest, as the position is measured next.
            Frames(120);
            CCardFlowSlot* pSelected = pPage->GetCardFlow()->GetList().GetSelectedSlot();
            ASSERT_NE(nullptr, pSelected) << strWhere;
            const SBox card = NodeBounds::BoxOf(pSelected);
            // The middle of the card must lie within a point of x = 160: edges at 100 and 220 give
            // (100 + 220) / 2 = 160.
            EXPECT_NEAR(160.0f, (card.fLeft + card.fRight) / 2, 1.0f) << strWhere << " " << card;
            ExpectTextsShown(Member(pPage, "text"), strWhere);
            ExpectApart({pPage->GetHireButton(), pPage->GetBuyButton(), pPage->GetSearchAgainButton()}, strWhere);
            // The buy caption shows with the buy button alone.
            EXPECT_EQ(pPage->GetBuyButton()->isVisible(), pPage->GetBuyLabel()->isVisible()) << strWhere;
            // Comparing the two flags for inequality demands exactly one of the buttons; both
            // shown or both hidden would fail.
            EXPECT_NE(pPage->GetBuyButton()->isVisible(), pPage->GetHireButton()->isVisible()) << strWhere;
            const SBox hire = NodeBounds::TextBox(pPage->GetHireButton());
            const SBox buy = NodeBounds::TextBox(pPage->GetBuyLabel());
            // Overlap matters only while both texts are visible, since a hidden one may share the
            // other's place.
            EXPECT_FALSE(pPage->GetHireButton()->isVisible() && pPage->GetBuyLabel()->isVisible() && hire.Overlaps(buy))
                << strWhere;
        }
        City()->PopToFirstLayer();
        Frames(40);
        Player()->SetMarketCards({}, nullptr);
    }
}
