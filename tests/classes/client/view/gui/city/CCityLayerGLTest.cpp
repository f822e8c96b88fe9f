/*
 * Drives the city layer inside a running city scene and checks which screens it pushes, read from
 * the "screen:" log lines and from the scene's top layer. Most tests first set the records (start
 * count, news id, reward time, XP), then add a second city layer to the scene's overlay node,
 * because entering runs the popup chain and the fixture's own layer has already entered. The log
 * is cleared before the step under test, so the lines counted belong to that step. The uncover
 * test calls CheckPendingPopups on the fixture's layer instead. The last tests cover the first
 * run, ending with a second start from a saved game.
 */
#include "classes/client/system/CGlobalConfig.h"
#include "classes/client/system/CServersConfig.h"
#include "classes/client/view/gui/city/CCityContent.h"
#include "classes/client/view/gui/city/CCityLayer.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/mail/CNewsPopup.h"
#include "classes/client/view/gui/rewards/CDailyBonusPopup.h"
#include "classes/client/view/gui/rewards/CLevelUpPopup.h"
#include "classes/client/view/gui/rewards/CStarterPackOfferPopup.h"
#include "classes/client/view/gui/widgets/CAttentionPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CDuelData.h"
#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CLevelDef.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CDuelMgr.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/COffersMgr.h"
#include "classes/common/game/CTutorialMgr.h"
#include "extensions/SGBReader/SGNodeLoaderLibrary.h"
#include "sg2d/SGDirector.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/city/CityGLTestSupport.h"
#include "tests/classes/client/view/gui/framework/FrameworkTestSupport.h"

using city_test::CCityGLTest;

namespace
{
// A footer for the tests that need one: counts its Init and Release.
class CProbeFooter : public CBaseSGBLayer
{
public:
    // The base goes first and its failure ends Init, so a footer that failed is neither sized nor
    // counted. The height of 60 is the number the map's position and view height are checked
    // against.
    bool Init(const CSceneLayer::TInitInfo& info) override
    {
        if (!CBaseSGBLayer::Init(info))
            return false;
        setContentSize(sg2d::SGSize(320, 60));
        ++nInits;
        return true;
    }
    void Release() override
    {
        // Asked before the base Release, so it sees the state the footer had when the call came
        // in. A Release of a footer that is not initialised is not counted.
        if (IsInitialised())
            ++nReleases;
        CBaseSGBLayer::Release();
    }
    // Static, because the layer creates the footer through the loader library: the test has no
    // instance to ask, and the counts must still be readable once the footer is gone.
    static inline int nInits = 0;
    static inline int nReleases = 0;
};

int StartsOf(const CMainData* pMain)
{
    return pMain->GetGameStats().nSessionsStarted;
}

// The XP the player needs more to reach the level.
int32_t XPTo(const CGamePlayerData* pPlayer, int nLevel)
{
    // GetExp is taken as the total XP of a level, not as the step from the level before: with 120
    // XP and a level at 200 the result is 80. A level without a definition gives 0, so the player
    // gains nothing and the level checks of the callers fail instead of a null being read.
    const CLevelDef* pDef = CGameContentMgr::GetInstance()->GetLevelDef(nLevel);
    return pDef != nullptr ? pDef->GetExp() - pPlayer->GetXP() : 0;
}
} // namespace

TEST_F(CCityGLTest, TheCityLayerIsPushedFirstAndNamedInTheLog)
{
    EXPECT_NE(nullptr, Layer());
    const std::vector<std::string> pushes = LinesWith("screen: push");
    // Stops the test here if nothing was pushed, since back() on an empty vector is undefined.
    ASSERT_FALSE(pushes.empty());
    EXPECT_EQ("INFO: screen: push CCityLayer", pushes.back());
    // The start-up's loading screen was pushed before it, on its own scene.
    EXPECT_NE(std::find(pushes.begin(), pushes.end(), "INFO: screen: push CSplashScreen"), pushes.end());
    // A popup over the city: a push and a pop, each with its class.
    CAttentionPopup::TBPInitInfo info;
    info.title = "t";
    (void)CAttentionPopup::Show(info);
    // Waits for the popup itself to be on top, because the pop that follows takes whatever layer
    // is there and must not hit the city layer.
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<CAttentionPopup*>(City()->GetTopLayer()) != nullptr; }));
    City()->PopTopLayer();
    ASSERT_TRUE(RunUntil([] { return IsCityIdle(); }));
    const std::vector<std::string> lines = LinesWith("screen: ");
    // The log still holds the start-up's lines, so just the last two are compared. The size is
    // unsigned: without this check size() - 2 would wrap round to a huge index on a shorter list.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ("INFO: screen: push CAttentionPopup", lines[lines.size() - 2]);
    EXPECT_EQ("INFO: screen: pop CAttentionPopup", lines.back());
}

TEST_F(CCityGLTest, TheLayerFillsTheSpaceUnderTheHeaderAndConfiguresItForTheCity)
{
    const float fHeader = City()->GetHeader()->GetHeaderHeight();
    // Header, footer and map share a height of 480. With a header of 50 and a footer of 60, the
    // layer would be 430 high and the map's view 370.
    EXPECT_FLOAT_EQ(480.0f - fHeader, Layer()->getContentSize().height);
    // The city's footer at the bottom, the map in the space above it.
    ASSERT_NE(nullptr, Layer()->GetFooter());
    const float fFooter = Layer()->GetFooter()->getContentSize().height;
    EXPECT_GT(fFooter, 0.0f);
    EXPECT_FLOAT_EQ(480.0f - fHeader - fFooter, Map()->getViewSize().height);
    // A position equal to the footer's height puts the map's lower edge on the footer's upper
    // edge, so the two neither overlap nor leave a gap.
    EXPECT_FLOAT_EQ(fFooter, Map()->getPositionY());
    EXPECT_TRUE(LinesWith("CCityLayer::Init(): no footer").empty());
    const THeaderConfig config = Layer()->GetHeaderConfig();
    EXPECT_TRUE(config.bringToFront);
    EXPECT_TRUE(config.visible);
    EXPECT_EQ(1, config.mode);
    EXPECT_EQ(Player()->GetProfile().teamName, config.cityName);
    EXPECT_FALSE(config.boostFooterShown);
    EXPECT_FALSE(config.eventBadgeVisible);
}

TEST_F(CCityGLTest, ReleaseLetsGoOfTheMapAndTheFooter)
{
    // A registered footer under the map.
    m_pDirector->GetLoaderLibrary()->registerSGNodeLoader(CCityLayer::kFooterName,
                                                          CSceneLayerLoader<CProbeFooter>::loader());
    // The counters keep what an earlier use left in them, so they are reset before the layer
    // creates its footer.
    CProbeFooter::nInits = CProbeFooter::nReleases = 0;
    CCityLayer* pLayer = CCityLayer::Create(TCityLayerInitInfo(true, false, City()->GetHeader()));
    // The layer has no parent here, so this reference keeps it alive past Release(), whose effects
    // are read from it below. The lower-case release() at the end gives the reference back.
    pLayer->retain();
    ASSERT_NE(nullptr, pLayer->GetFooter());
    EXPECT_EQ(1, CProbeFooter::nInits);
    EXPECT_FLOAT_EQ(60.0f, pLayer->GetCityContent()->getPositionY());
    EXPECT_FLOAT_EQ(pLayer->getContentSize().height - 60.0f, pLayer->GetCityContent()->getViewSize().height);
    pLayer->Release();
    EXPECT_EQ(1, CProbeFooter::nReleases);
    EXPECT_EQ(nullptr, pLayer->GetFooter());
    EXPECT_EQ(nullptr, pLayer->GetCityContent());
    EXPECT_EQ(0u, pLayer->getChildrenCount());
    pLayer->release();
}

namespace
{
// One state of the records before the layer enters, and the stand-in line (or none) it gives.
struct SEntryCase
{
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    // Run in the test's body, after the fixture has the city up. The lambdas of the table stand
    // outside the fixture, so they reach the records through the singletons.
    std::function<void()> arrange;
    const char* shown; // the screen line ("push CLASS" or "stand-in CLASS ..."); "" for none
};

class CCityEntryGLTest : public CCityGLTest, public testing::WithParamInterface<SEntryCase>
{
protected:
    // A second city layer entering the scene runs the entry chain over the records as the test left them.
    void Enter()
    {
        m_log.Clear();
        m_pEntering = CCityLayer::Create(TCityLayerInitInfo(true, false, City()->GetHeader()));
        // The overlay node belongs to the running scene, so addChild calls the layer's onEnter at
        // once, before any further frame. The node also holds the layer; m_pEntering is a plain
        // pointer to it.
        City()->GetOverlayNode()->addChild(m_pEntering);
    }
    void TearDown() override
    {
        // Null if the test stopped before Enter. The layer is taken out before the base TearDown,
        // while the scene it is a child of is still there.
        if (m_pEntering != nullptr)
            m_pEntering->removeFromParentAndCleanup(true);
        CCityGLTest::TearDown();
    }
    CCityLayer* m_pEntering = nullptr;
};

// The free-function way to the player's record, for the table's lambdas, which cannot call the
// fixture's Player().
CGamePlayerData* PlayerRecord()
{
    return CGameDataMgr::GetInstance()->GetWorldData()->GetPlayerData();
}

// Raises the count one session start at a time and never lowers it: from 1, SetStarts(4) loops
// three times, while from 5 it does nothing. The cases therefore need a game whose count is not
// already past the number asked for. The loop ends because each StartSessionStats adds a start.
void SetStarts(int nStarts)
{
    CMainData* pMain = CGameDataMgr::GetInstance()->GetMainData();
    while (StartsOf(pMain) < nStarts)
        pMain->StartSessionStats(0);
}

// The worlds list's entry of the player's world, with its news.
CServersConfig::SServerInfo* Universe()
{
    // The tests write newId and newURL straight into this entry, where the entering layer finds
    // them. They use the pointer unchecked, so the player's world must be in the worlds list.
    return CServersConfig::GetInstance()->FindServer(CGameDataMgr::GetInstance()->GetMainData()->GetGameWorld());
}
} // namespace

TEST_P(CCityEntryGLTest, ShowsAtMostOneWaitingPopup)
{
    // A player back the next day with nothing pending.
    Player()->SetRewardTime(Player()->GetRewardTime() + 86400 * 30);
    // With the reward time moved thirty days on (86400 seconds each), this check leaves no daily
    // bonus pending that could take the place of the popup under test. It runs before arrange(),
    // so that the bonus case can undo it.
    Player()->DailyRewardCheck();
    GetParam().arrange();
    Enter();
    Frames(3);
    std::vector<std::string> lines = LinesWith("screen: stand-in");
    for (const std::string& strPush : LinesWith("screen: push"))
        lines.push_back(strPush);
    // The message's lines.front() is safe to write for an empty list: gtest evaluates what is
    // streamed only when the expectation has failed, and then there is a line.
    if (GetParam().shown[0] == '\0')
        EXPECT_TRUE(lines.empty()) << lines.front();
    else
        EXPECT_EQ(std::vector<std::string>{std::string("INFO: screen: ") + GetParam().shown}, lines);
}

// The start count selects the offer: 1 gives none, 2 the starter pack, 3 the starter pack again if
// just its first showing is recorded, and 4 the gems offer unless a purchase is recorded. The news
// and bonus cases stay at one start, so that no offer mixes with what they check.
const SEntryCase kEntryCases[] = {
    {"OneStartShowsNoOffer", [] { SetStarts(1); }, ""},
    {"TwoStartsShowTheStarterPack", [] { SetStarts(2); }, "push CStarterPackOfferPopup"},
    {"ThreeStartsAfterOneOfferShowTheReminder",
     []
     {
         // The reminder has the same class as the first offer, so its log line is the same too.
         // What sets this case apart is the recorded first showing.
         SetStarts(3);
         CGameDataMgr::GetInstance()->GetMainData()->SetBoolProp("starterPackPopupShown", true);
     },
     "push CStarterPackOfferPopup"},
    {"AfterBothOffersNothing",
     []
     {
         SetStarts(3);
         CMainData* pMain = CGameDataMgr::GetInstance()->GetMainData();
         pMain->SetBoolProp("starterPackPopupShown", true);
         pMain->SetBoolProp("starterPackPopupShownTwice", true);
     },
     ""},
    {"FourStartsOfANonBuyerShowTheGemsOfferFirst", [] { SetStarts(4); }, "push CNonBuyersOfferPopup"},
    {"ABuyerGetsNoGemsOffer",
     []
     {
         // The purchase flag rules out the gems offer, and the chain goes on to the starter pack,
         // for which no showing is recorded yet.
         SetStarts(4);
         CGameDataMgr::GetInstance()->GetMainData()->SetBoolProp("somePurchaseDone", true);
     },
     "push CStarterPackOfferPopup"},
    {"NewerNewsOverHttps",
     []
     {
         SetStarts(1);
         // One above the last id shown is the smallest id that counts as newer: after 6, the news
         // 7 is shown.
         Universe()->newId = CGameDataMgr::GetInstance()->GetMainData()->GetLastNewShown() + 1;
         Universe()->newURL = "https://news.example/1";
     },
     "push CNewsPopup"},
    {"NewsAlreadyShown",
     []
     {
         SetStarts(1);
         // The boundary of the comparison: an id equal to the last one shown is not newer, even
         // with a good address.
         Universe()->newId = CGameDataMgr::GetInstance()->GetMainData()->GetLastNewShown();
         Universe()->newURL = "https://news.example/1";
     },
     ""},
    {"NewsWithoutAnAddress",
     []
     {
         SetStarts(1);
         Universe()->newId = CGameDataMgr::GetInstance()->GetMainData()->GetLastNewShown() + 1;
         Universe()->newURL = "";
     },
     ""},
    {"APendingDailyBonus",
     []
     {
         SetStarts(1);
         // Takes back the thirty days the test body has just added. The check has to run again
         // after it, since that is what makes the bonus pending.
         PlayerRecord()->SetRewardTime(0);
         PlayerRecord()->DailyRewardCheck();
     },
     "push CDailyBonusPopup"},
};

// The lambda puts the case's name in place of an index, which gives names such as
// Records/CCityEntryGLTest.ShowsAtMostOneWaitingPopup/NewsAlreadyShown.
INSTANTIATE_TEST_SUITE_P(Records, CCityEntryGLTest, testing::ValuesIn(kEntryCases),
                         [](const testing::TestParamInfo<SEntryCase>& info) { return info.param.name; });

TEST_F(CCityGLTest, NewsOutsideHttpsAreSkippedAndLogged)
{
    const int32_t nLast = Main()->GetLastNewShown();
    // The id is newer, so the address's scheme is the one reason left for not showing the news.
    Universe()->newId = nLast + 1;
    Universe()->newURL = "http://news.example/1";
    Player()->SetRewardTime(Player()->GetRewardTime() + 86400 * 30);
    Player()->DailyRewardCheck();
    m_log.Clear();
    CCityLayer* pLayer = CCityLayer::Create(TCityLayerInitInfo(true, false, City()->GetHeader()));
    City()->GetOverlayNode()->addChild(pLayer);
    // Read without drawing a frame, because onEnter writes its warning while addChild is still
    // running.
    EXPECT_TRUE(LinesWith("screen: stand-in").empty());
    EXPECT_EQ(std::vector<std::string>{"WARN: CCityLayer::onEnter(): the news " + std::to_string(nLast + 1) + " of " +
                                       Main()->GetGameWorld() + " is not an https page: not shown"},
              LinesWith("https"));
    Frames(5);
    // Skipped news are not recorded as shown: the id stays at nLast, so the same news still count
    // as newer at a later entry.
    EXPECT_EQ(nLast, Main()->GetLastNewShown());
    pLayer->removeFromParentAndCleanup(true);
}

// A newer news page opens the news popup with the universe's address and records its id, so the next entry shows
// it no more.
TEST_F(CCityGLTest, NewerNewsOpenTheNewsPopupOnceAndRecordTheirId)
{
    const int32_t nNews = Main()->GetLastNewShown() + 1;
    Universe()->newId = nNews;
    Universe()->newURL = "https://news.example/7";
    Player()->SetRewardTime(Player()->GetRewardTime() + 86400 * 30);
    Player()->DailyRewardCheck();
    m_log.Clear();
    CCityLayer* pLayer = CCityLayer::Create(TCityLayerInitInfo(true, false, City()->GetHeader()));
    City()->GetOverlayNode()->addChild(pLayer);
    Frames(5);
    auto* pNews = dynamic_cast<CNewsPopup*>(City()->GetTopLayer());
    ASSERT_NE(nullptr, pNews);
    // A find result of 0 means the full address starts with the universe's address followed by the
    // language parameter. The language itself is left open.
    EXPECT_EQ(0u, pNews->GetFullURL().find("https://news.example/7?lang="));
    EXPECT_EQ(nNews, Main()->GetLastNewShown());
    pNews->OnAccept();
    Frames(5);
    pLayer->removeFromParentAndCleanup(true);
    m_log.Clear();
    pLayer = CCityLayer::Create(TCityLayerInitInfo(true, false, City()->GetHeader()));
    City()->GetOverlayNode()->addChild(pLayer);
    Frames(5);
    // The universe still offers the same id, but it now equals the recorded one, so the second
    // entry finds nothing newer.
    EXPECT_TRUE(LinesWith("INFO: screen: push CNewsPopup").empty());
    pLayer->removeFromParentAndCleanup(true);
}

// The reminder starts the starter pack's limited offer, then shows the popup, which records its second showing.
TEST_F(CCityGLTest, TheReminderStartsTheStarterOfferThenShowsItsPopup)
{
    SetStarts(3);
    Main()->SetBoolProp("starterPackPopupShown", true);
    // The pointer is taken before the entry and read after it, so endTime shows what the entry did
    // to this very offer.
    const COffersMgr::SOffer* pOffer = CGameDataMgr::GetInstance()->GetOffersMgr()->FindOffer(5450);
    ASSERT_NE(nullptr, pOffer);
    m_log.Clear();
    // The server clock runs on while the frames are drawn: the offer ends 36 hours after a time within them.
    const auto nBefore = IGameServerInfo::Get().GetServerTime();
    CCityLayer* pLayer = CCityLayer::Create(TCityLayerInitInfo(true, false, City()->GetHeader()));
    City()->GetOverlayNode()->addChild(pLayer);
    Frames(5);
    EXPECT_TRUE(Main()->GetBoolProp("starterPackPopupShownTwice"));
    EXPECT_GE(pOffer->endTime, nBefore + 129600);
    EXPECT_LE(pOffer->endTime, IGameServerInfo::Get().GetServerTime() + 129600);
    EXPECT_EQ(std::vector<std::string>{"INFO: screen: push CStarterPackOfferPopup"}, LinesWith("screen: push"));
    EXPECT_NE(nullptr, dynamic_cast<CStarterPackOfferPopup*>(City()->GetTopLayer()));
    pLayer->removeFromParentAndCleanup(true);
}

TEST_F(CCityGLTest, AnEntryPopupStillRecoversAnUnfinishedDuel)
{
    CDuelMgrData* pBook = CGameWorld::GetDuelMgr()->GetDuelMgrData();
    ASSERT_NE(nullptr, pBook);
    CDuelData::TDDInitInfo duel;
    duel.type = 0;
    duel.rivalUserID = "rival-1";
    duel.rivalQuality = 30;
    CDuelData* pDuel = pBook->AddPendingDuel(duel);
    ASSERT_NE(nullptr, pDuel);
    ASSERT_TRUE(pBook->StartDuel(pDuel->GetDataID()));
    // The duel has been started and is left in state 1 without a result, which is the record the
    // entering layer has to settle.
    pDuel->SetState(1);
    // Two starts make the starter pack popup due, so the entry has both a popup to show and a duel
    // to recover.
    SetStarts(2);
    m_log.Clear();
    CCityLayer* pLayer = CCityLayer::Create(TCityLayerInitInfo(true, false, City()->GetHeader()));
    City()->GetOverlayNode()->addChild(pLayer);
    // The popup's push and the duel's finish command both have to go through within these frames.
    Frames(10);
    EXPECT_EQ(1u, LinesWith("screen: push CStarterPackOfferPopup").size());
    // The finish command settled the duel as lost (0 to 3) for the match never played.
    EXPECT_EQ(0, pDuel->GetLocalResult());
    EXPECT_EQ(3, pDuel->GetVisitorResult());
    pLayer->removeFromParentAndCleanup(true);
}

TEST_F(CCityGLTest, TheUncoverChainShowsTheDailyBonusFirstThenTheLevelUpWithTheLevelBeforeBothRuns)
{
    // A popup over the city keeps the level-up for the uncover chain.
    CAttentionPopup::TBPInitInfo popup;
    (void)CAttentionPopup::Show(popup);
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<CAttentionPopup*>(City()->GetTopLayer()) != nullptr; }));
    const int nLevel = Player()->GetLevel();
    // Two level-ups before any popup: the popup gives what both gave.
    Player()->AddXP(XPTo(Player(), nLevel + 1));
    // XPTo is worked out again from the XP the first call left. With 40 XP and levels at 100 and
    // 250, the first call adds 60 and this one 150.
    Player()->AddXP(XPTo(Player(), nLevel + 2));
    ASSERT_EQ(nLevel + 2, Player()->GetLevel());
    // The same number of frames brings up the popup in the next test, where the city is on top.
    // Here the attention popup covers it, so the level-up must stay pending.
    Frames(70);
    ASSERT_TRUE(Layer()->IsLevelUpPending());
    EXPECT_TRUE(LinesWith("CLevelUpPopup").empty());
    Player()->SetRewardTime(0);
    // Makes the bonus pending beside the level-up, so the chain has two popups to choose from.
    Player()->DailyRewardCheck();
    m_log.Clear();
    Layer()->CheckPendingPopups();
    Frames(2);
    // A single line proves both the order and the limit: the bonus comes first, and the level-up
    // waits for another call.
    EXPECT_EQ(std::vector<std::string>{"INFO: screen: push CDailyBonusPopup"}, LinesWith("screen: push"));
    auto* pBonus = dynamic_cast<CDailyBonusPopup*>(City()->GetTopLayer());
    ASSERT_NE(nullptr, pBonus);
    EXPECT_EQ(Player()->GetConsecutiveDays(), pBonus->GetDay());
    ASSERT_TRUE(City()->RemoveLayer(pBonus));
    Frames(2);
    // With the reward time set to now, the check leaves no bonus pending, and the next call gets
    // past it to the level-up.
    Player()->SetRewardTime(IGameServerInfo::Get().GetServerTime());
    Player()->DailyRewardCheck();
    m_log.Clear();
    Layer()->CheckPendingPopups();
    Frames(2);
    EXPECT_EQ(std::vector<std::string>{"INFO: screen: push CLevelUpPopup"}, LinesWith("screen: push"));
    auto* pLevelUp = dynamic_cast<CLevelUpPopup*>(City()->GetTopLayer());
    ASSERT_NE(nullptr, pLevelUp);
    // The two level-ups are merged: starting from level 3 the popup must read 3 and 5, not 4 and
    // 5.
    EXPECT_EQ(nLevel, pLevelUp->GetPreviousLevel());
    EXPECT_EQ(nLevel + 2, pLevelUp->GetNewLevel());
    EXPECT_FALSE(Layer()->IsLevelUpPending());
    m_log.Clear();
    Layer()->CheckPendingPopups();
    Frames(2);
    EXPECT_TRUE(LinesWith("screen: push").empty());
    // The three direct calls of CheckPendingPopups make up the whole count. The attention popup
    // stayed below the others, so taking the bonus popup away did not uncover the city.
    EXPECT_EQ(3, Layer()->GetUncoverCount());
    // Two pops, one for the level-up and one for the attention popup that has been under it since
    // the start.
    City()->PopTopLayer();
    City()->PopTopLayer();
    ASSERT_TRUE(RunUntil([] { return IsCityIdle(); }));
}

TEST_F(CCityGLTest, ALevelUpWithTheCityOnTopShowsAtTheNextFrame)
{
    const int nLevel = Player()->GetLevel();
    m_log.Clear();
    Player()->AddXP(XPTo(Player(), nLevel + 1));
    // No CheckPendingPopups call here: with nothing over the city, the frames alone have to bring
    // the popup up.
    Frames(70);
    EXPECT_EQ(std::vector<std::string>{"INFO: screen: push CLevelUpPopup"}, LinesWith("screen: push"));
    auto* pLevelUp = dynamic_cast<CLevelUpPopup*>(City()->GetTopLayer());
    ASSERT_NE(nullptr, pLevelUp);
    EXPECT_EQ(nLevel, pLevelUp->GetPreviousLevel());
    EXPECT_EQ(nLevel + 1, pLevelUp->GetNewLevel());
    EXPECT_FALSE(Layer()->IsLevelUpPending());
}

namespace
{
// A fresh game whose first run is not skipped.
class CFirstRunGLTest : public CCityGLTest
{
protected:
    // Leaves the first tutorial to run at the city, whereas the game of CCityGLTest has it marked
    // as done.
    bool SkipsFirstRun() const override { return false; }
};
} // namespace

TEST_F(CFirstRunGLTest, AFreshGameStartsItsFirstTutorialAtTheCityWithSavingOff)
{
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    ASSERT_NE(nullptr, pTutorial);
    EXPECT_TRUE(pTutorial->IsSequenceRunning());
    EXPECT_EQ(1u, pTutorial->GetSequences().count(CTutorialMgr::kFirstTutorial));
    EXPECT_FALSE(pTutorial->IsSaveGame());
    // The tutorial gate ends the entry chain: no popup besides it.
    EXPECT_TRUE(LinesWith("screen: stand-in").empty());
    // The first run names the club.
    EXPECT_EQ("", Player()->GetProfile().teamName);
}

TEST_F(CCityGLTest, ASkippedFirstRunStartsNothingAtTheCityAndKeepsSaving)
{
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    ASSERT_NE(nullptr, pTutorial);
    EXPECT_FALSE(pTutorial->IsSequenceRunning());
    EXPECT_TRUE(pTutorial->IsSaveGame());
    // The skipped tutorial is recorded as done, which is why the city finds nothing to start.
    EXPECT_TRUE(CityData()->GetTutorialMgrData()->IsActionDone(CTutorialMgr::kFirstTutorial));
    // Named as a new player's club, as the skipped first run would have had it named.
    EXPECT_EQ(IGameLocalization::Get().Localize("##IDS_INIT_TEAM_NAME##"), Player()->GetProfile().teamName);
    // The comparison before this would also hold if the localization gave an empty text, so the
    // name is checked for being filled as well.
    EXPECT_NE("", Player()->GetProfile().teamName);
}

TEST_F(CFirstRunGLTest, TheOptionLeavesAnExistingGameAsItIs)
{
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    // Saving is off while the first tutorial runs, so the sequence is ended before the game is
    // saved.
    pTutorial->AbortSequence(CTutorialMgr::kFirstTutorial);
    // A copy, because the restart below loads the records anew and the two states are compared at
    // the end.
    const std::set<int> done = CityData()->GetTutorialMgrData()->GetDone();
    TKeloLatentResult<bool>* pSave = m_service.SaveGame(true);
    ASSERT_NE(nullptr, pSave);
    // The save completes over the following frames. Shutting the service down before it is done
    // would leave the second start without that game.
    ASSERT_TRUE(RunUntil([pSave] { return pSave->IsReady(); }));
    ASSERT_EQ(CKeloLatentObject::STATE_DONE, pSave->GetState());
    (void)m_service.Shutdown();
    ASSERT_TRUE(m_service.Init());
    // The configuration is given the store again, because the service has been shut down and
    // initialised since it was last handed over.
    m_config.SetKeyValueStore(m_service.GetKeyValueStore());
    // The next start loads that game with the option on.
    CStartupScene::SetSkipFirstRun(true);
    CStartupScene* pScene = CStartupScene::Create(CGameScene::TInitInfo());
    m_pDirector->ReplaceScene(pScene);
    ASSERT_TRUE(RunUntil([pScene] { return pScene->isRunning(); }, 5));
    // The second start's city shows the starter pack offer over it.
    ASSERT_TRUE(RunUntil(
        []
        {
            CCityScene* pCity = CCityScene::GetCurrent();
            // Waits for more than the popup: with requests pending or a transition running, the
            // second start would not have settled yet.
            return pCity != nullptr && dynamic_cast<CStarterPackOfferPopup*>(pCity->GetTopLayer()) != nullptr &&
                   !pCity->HasPendingRequests() && !pCity->IsTransitionRunning();
        }));
    // Although the option is on, the loaded game keeps its done set and its empty club name. A
    // fresh game would have had the tutorial marked as done and the club named.
    EXPECT_EQ(done, CityData()->GetTutorialMgrData()->GetDone());
    EXPECT_EQ("", Player()->GetProfile().teamName);
}
