/*
 * Opens each screen that Screens::Registered() lists from a player's first city, checks what ends
 * up on top of the city's stack, takes it off again and checks that the city is left idle without
 * an input block. The registry drives the loop, and the table of cases only says how to open a
 * class and what to expect. A newly registered opener therefore fails until it has a case, while a
 * case whose class isn't registered is just not run. All passes share one city, so each has to
 * leave the stack as it found it for the next to start right.
 */
#include "classes/client/view/gui/account/CLoginBasicPopup.h"
#include "classes/client/view/gui/building/CPowerupsPopup.h"
#include "classes/client/view/gui/cards/CCardsFussionLayer.h"
#include "classes/client/view/gui/cards/CCardsTrainingLayer.h"
#include "classes/client/view/gui/cards/CChangeCardNamePopup.h"
#include "classes/client/view/gui/cards/CPlayerCardsLayer.h"
#include "classes/client/view/gui/cards/CSellCardsPopup.h"
#include "classes/client/view/gui/chat/CChatLayer.h"
#include "classes/client/view/gui/city/CBulletinPopup.h"
#include "classes/client/view/gui/city/CCityLayer.h"
#include "classes/client/view/gui/city/CNonBuyersOfferPopup.h"
#include "classes/client/view/gui/framework/CScreenLog.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/league/CFinishLeaguePointsPopup.h"
#include "classes/client/view/gui/league/CFinishLeaguePopup.h"
#include "classes/client/view/gui/league/CLeagueMainLayer.h"
#include "classes/client/view/gui/league/CSelectMatchHour.h"
#include "classes/client/view/gui/mail/CMailOpenLayer.h"
#include "classes/client/view/gui/match/CMatchFinish.h"
#include "classes/client/view/gui/match/CMatchMainLayer.h"
#include "classes/client/view/gui/match/CMatchPausePopup.h"
#include "classes/client/view/gui/match/CMatchPreviousInfo.h"
#include "classes/client/view/gui/match/CMatchTeamLayer.h"
#include "classes/client/view/gui/profile/CChangeNamePopup.h"
#include "classes/client/view/gui/profile/CProfileColorMatrix.h"
#include "classes/client/view/gui/profile/CProfileEditShieldItem.h"
#include "classes/client/view/gui/profile/CProfileKitLayer.h"
#include "classes/client/view/gui/profile/CProfileTabs.h"
#include "classes/client/view/gui/profile/CPublicProfileLayer.h"
#include "classes/client/view/gui/profile/CTrophiesLayer.h"
#include "classes/client/view/gui/quests/CCollectEventPopup.h"
#include "classes/client/view/gui/quests/CEventInfo.h"
#include "classes/client/view/gui/quests/CQuestInfo.h"
#include "classes/client/view/gui/rewards/CDailyBoxPopup.h"
#include "classes/client/view/gui/rewards/CLevelRewardsPopup.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/shop/CShopBackList.h"
#include "classes/client/view/gui/team/CStrategyFormationPopup.h"
#include "classes/client/view/gui/tutorial/CHintPopup.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CSafetyBoxDef.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CGameWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/city/CityGLTestSupport.h"

namespace
{
using city_test::CCityGLTest;

// What a case expects once the city has settled. The two outcomes besides kOnTop both require an
// unchanged stack and differ only in the opener's result: false for kRefused, true for kNotPushed.
enum EOutcome
{
    kOnTop,     // pushed on the city and on top once settled
    kRefused,   // the info a first city gives is not enough (a match just played): nothing opens
    kNotPushed, // opened in place: the header's power-ups show in its boost footer, nothing is pushed
};

// Each screen with a registered opener, opened by its class with an info a player's first city gives it.
struct SOpenCase
{
    // Compared as text with the registry's names and with what CScreenLog::ClassName() gives for
    // the top layer, so it must match the class name letter by letter, odd spellings included.
    const char* szClass;
    // Runs inside the test's loop and not while the table is built, so the cards, buildings and
    // definitions it needs are looked up just before its own screen opens. True means that
    // Screens::Open gave a non-null pointer, which alone doesn't prove that a layer was pushed.
    std::function<bool()> open;
    // Cases that end on top leave this out and keep the default; a case names an outcome only when
    // it expects something else.
    EOutcome outcome = kOnTop;
};

// Adds the table of cases and the condition to wait for to the city fixture. Both are static and
// reach the city through static accessors, which lets IsSettled be handed to RunUntil as a plain
// function.
class CScreensOpenGLTest : public CCityGLTest
{
protected:
    // Takes the first entry of the building data and asks the city for the building with the same
    // data id, so that the building screens get an object of the live city and not its data entry.
    // What the city's lookup returns is passed on unchecked.
    static CBuilding* FirstBuilding()
    {
        const auto& buildings = CityData()->GetBuildings();
        // The empty check must come before begin(), which can't be dereferenced in an empty
        // container; without any building data the result is null.
        return buildings.empty() ? nullptr
                                 : CGameWorld::GetCity()->GetBuildingByDataId(buildings.begin()->second->GetDataID());
    }

    // Wraps each typed Screens::Open<T> in a lambda, because the registry gives only names and a
    // template argument has to be known at compile time. Comparing with null turns the different
    // pointer types into one bool, so that all cases fit in one vector.
    static std::vector<SOpenCase> Cases()
    {
        // The order of the entries has no effect, as the loop follows the registry and searches
        // here by name. If a class were entered twice, only its first entry would be used.
        return {
            {"CDailyBoxNotifPopup", [] { return Screens::Open<CDailyBoxNotifPopup>({}) != nullptr; }},
            {"CPremiumShopPopUp", [] { return Screens::Open<CPremiumShopPopUp>({}) != nullptr; }},
            {"CListPopUp",
             [] {
                 // The braces fill the class's own argument type by position, here and in the
                 // other braced cases, so reordering the fields of such a type can change what
                 // these values mean without a compile error.
                 return Screens::Open<CListPopUp>({"##IDS_SHOP##", CItemDef::kCategoryResources, 0, 2}) != nullptr;
             }},
            {"CShopLockerLayer", [] { return Screens::Open<CShopLockerLayer>({1}) != nullptr; }},
            {"CSafetyBoxInfoPopup",
             [] {
                 // 1202 is an id in the game content, so this case depends on the content still
                 // having a CSafetyBoxDef under it.
                 return Screens::Open<CSafetyBoxInfoPopup>({CGameContentMgr::FindDef<CSafetyBoxDef>(1202), true}) !=
                        nullptr;
             }},
            {"CPremiumBoxLayer", [] { return Screens::Open<CPremiumBoxLayer>({}) != nullptr; }},
            {"CStarterPackOfferPopup", [] { return Screens::Open<CStarterPackOfferPopup>({true}) != nullptr; }},
            {"CDailyBonusPopup", [] { return Screens::Open<CDailyBonusPopup>({2}) != nullptr; }},
            {"CLevelUpPopup",
             [] {
                 return Screens::Open<CLevelUpPopup>({1, 2}) != nullptr;
             }},
            {"CCardOfferPopup",
             []
             {
                 // Needs a player who owns at least one card, since the first entry is read
                 // directly. Which card that is doesn't matter to the case.
                 CCardData* pCard = Player()->GetCards().begin()->second;
                 return Screens::Open<CCardOfferPopup>(pCard) != nullptr;
             }},
            {"CRankingEventLayer", [] { return Screens::Open<CRankingEventLayer>({"event"}) != nullptr; }},
            {"CQuestEventTab", [] { return Screens::Open<CQuestEventTab>(0) != nullptr; }},
            {"CMailNewPopup",
             [] {
                 return Screens::Open<CMailNewPopup>({"Rival", "Hola"}) != nullptr;
             }},
            {"CDuelMainLayer", [] { return Screens::Open<CDuelMainLayer>({}) != nullptr; }},
            {"CDuelReportPopup", [] { return Screens::Open<CDuelReportPopup>({}) != nullptr; }},
            {"CMainChallenge", [] { return Screens::Open<CMainChallenge>(nullptr) != nullptr; }},
            {"CDuelFinishLayer", [] { return Screens::Open<CDuelFinishLayer>(nullptr) != nullptr; }, kRefused},
            {"CChallengeFinsihInfo", [] { return Screens::Open<CChallengeFinsihInfo>(nullptr) != nullptr; }, kRefused},
            {"CTeamCardsLayer", [] { return Screens::Open<CTeamCardsLayer>({}) != nullptr; }},
            {"CCardsLevelUpPopup", [] { return Screens::Open<CCardsLevelUpPopup>({}) != nullptr; }},
            {"CTeamLayer", [] { return Screens::Open<CTeamLayer>(nullptr) != nullptr; }},
            {"CBuildingPowerUps", [] { return Screens::Open<CBuildingPowerUps>({0}) != nullptr; }, kNotPushed},
            {"CMembersLostPopup",
             [] {
                 return Screens::Open<CMembersLostPopup>({3, false}) != nullptr;
             }},
            {"CBuildingLayer",
             [] {
                 return Screens::Open<CBuildingLayer>({FirstBuilding(), -1, -1}) != nullptr;
             }},
            {"CBuildingGeneral",
             [] {
                 return Screens::Open<CBuildingGeneral>({FirstBuilding(), nullptr, -1, -1}) != nullptr;
             }},
            {"CMatchStatistics", [] { return Screens::Open<CMatchStatistics>(nullptr) != nullptr; }},
            {"CAccountManagePopup", [] { return Screens::Open<CAccountManagePopup>({true}) != nullptr; }},
            {"CMyAccountPopup",
             [] {
                 return Screens::Open<CMyAccountPopup>({"player@example.com", "Nick", false}) != nullptr;
             }},
            {"CSettingsPopup", [] { return Screens::Open<CSettingsPopup>({}) != nullptr; }},
            {"CNonBuyersOfferPopup", [] { return Screens::Open<CNonBuyersOfferPopup>({}) != nullptr; }},
            {"CDailyBoxPopup", [] { return Screens::Open<CDailyBoxPopup>({}) != nullptr; }},
            {"CTrophiesLayer", [] { return Screens::Open<CTrophiesLayer>({}) != nullptr; }},
            {"CCardsFussionLayer", [] { return Screens::Open<CCardsFussionLayer>({}) != nullptr; }},
            {"CCollectEventPopup",
             []
             {
                 // Filled by field name, so the fields not set here stay as the type itself
                 // initialises them.
                 CCollectEventPopup::TCEPInitInfo info;
                 info.itemId = 101;
                 info.amount = 25;
                 return Screens::Open<CCollectEventPopup>(info) != nullptr;
             }},
            {"CFinishLeaguePopup", [] { return Screens::Open<CFinishLeaguePopup>({}) != nullptr; }},
            {"CFinishLeaguePointsPopup", [] { return Screens::Open<CFinishLeaguePointsPopup>({}) != nullptr; }},
            {"CLeagueMainLayer", [] { return Screens::Open<CLeagueMainLayer>({}) != nullptr; }},
            {"CSelectMatchHour", [] { return Screens::Open<CSelectMatchHour>({}) != nullptr; }},
            {"CFinishLeagueLayer", [] { return Screens::Open<CFinishLeagueLayer>({}) != nullptr; }},
            {"CMatchMainLayer", [] { return Screens::Open<CMatchMainLayer>({}) != nullptr; }},
            {"CMatchTeamLayer", [] { return Screens::Open<CMatchTeamLayer>({}) != nullptr; }},
            {"CMatchPausePopup", [] { return Screens::Open<CMatchPausePopup>({}) != nullptr; }},
            {"CMatchFinish", [] { return Screens::Open<CMatchFinish>({}) != nullptr; }},
            {"CMatchPreviousInfo", [] { return Screens::Open<CMatchPreviousInfo>({}) != nullptr; }},
            {"CProfileTabs", [] { return Screens::Open<CProfileTabs>({}) != nullptr; }},
            {"CChangeCardNamePopup",
             []
             {
                 CChangeCardNamePopup::TCCNInitInfo info;
                 // The same precondition as in the card offer case: the player must have a card,
                 // and the first one is taken. The sell popup further down relies on it too.
                 info.card = Player()->GetCards().begin()->second;
                 return Screens::Open<CChangeCardNamePopup>(info) != nullptr;
             }},
            {"CCardAlbum", [] { return Screens::Open<CCardAlbum>({}) != nullptr; }},
            {"CPlayerCardsLayer", [] { return Screens::Open<CPlayerCardsLayer>({}) != nullptr; }},
            {"CCardsTrainingLayer", [] { return Screens::Open<CCardsTrainingLayer>({}) != nullptr; }},
            {"CSellCardsPopup",
             []
             {
                 CSellCardsPopup::TPopupInitInfo info;
                 info.card = Player()->GetCards().begin()->second;
                 return Screens::Open<CSellCardsPopup>(info) != nullptr;
             }},
            {"CStrategyFormationPopup",
             [] { return Screens::Open<CStrategyFormationPopup>(CStrategyFormationPopup::Strategies("")) != nullptr; }},
            {"CPowerupsPopup",
             []
             {
                 CPowerupsPopup::TPPInitInfo info;
                 // Tied to the game content by the id 3000, as the safety box case is by its own
                 // id.
                 info.modifier = CGameContentMgr::GetInstance()->GetModifierDef(3000);
                 return Screens::Open<CPowerupsPopup>(info) != nullptr;
             }},
            {"CBulletinPopup", [] { return Screens::Open<CBulletinPopup>({}) != nullptr; }},
            {"CShopBackList",
             []
             {
                 CShopBackList::TInfo list;
                 list.category = CItemDef::kCategoryAccelerators;
                 list.isShop = true;
                 return Screens::Open<CShopBackList>(list) != nullptr;
             }},
            {"CChatMainLayer", [] { return Screens::Open<CChatMainLayer>({}) != nullptr; }},
            {"CMailMainLayer", [] { return Screens::Open<CMailMainLayer>({}) != nullptr; }},
            {"CRankingMainLayer", [] { return Screens::Open<CRankingMainLayer>({}) != nullptr; }},
            {"CAchievementLayer", [] { return Screens::Open<CAchievementLayer>({}) != nullptr; }},
            {"CMailOpenLayer", [] { return Screens::Open<CMailOpenLayer>({}) != nullptr; }},
            {"CChatLayer", [] { return Screens::Open<CChatLayer>({}) != nullptr; }},
            {"CEventInfo", [] { return Screens::Open<CEventInfo>({}) != nullptr; }},
            {"CQuestInfo", [] { return Screens::Open<CQuestInfo>({}) != nullptr; }},
            {"CPublicProfileLayer",
             []
             {
                 CPublicProfileLayer::SPPInitInfo info;
                 // Made-up ids: the case asks only that the layer opens and stays on top, not that
                 // a profile is found to fill it.
                 info.userId = "nobody";
                 info.mainDataId = "nothing";
                 return Screens::Open<CPublicProfileLayer>(info) != nullptr;
             }},
            {"CChangeNamePopup", [] { return Screens::Open<CChangeNamePopup>({}) != nullptr; }},
            {"CProfileKitLayer", [] { return Screens::Open<CProfileKitLayer>({}) != nullptr; }},
            {"CProfileEditShieldItem", [] { return Screens::Open<CProfileEditShieldItem>({}) != nullptr; }},
            {"CProfileColorMatrix", [] { return Screens::Open<CProfileColorMatrix>({}) != nullptr; }},
            {"CLevelRewardsPopup",
             []
             {
                 CLevelRewardsPopup::TLRInitInfo info;
                 info.previousLevel = 1;
                 info.newLevel = 2;
                 return Screens::Open<CLevelRewardsPopup>(info) != nullptr;
             }},
            {"CHintPopup",
             []
             {
                 // With no hints, && stops before front(), which is undefined on an empty
                 // container. The case then returns false, and the test reports a failed opening
                 // instead of crashing.
                 const auto& hints = CGameContentMgr::GetInstance()->GetHintDefs();
                 return !hints.empty() && Screens::Open<CHintPopup>(CHintPopup::InfoFor(*hints.front())) != nullptr;
             }},
            {"CLoginBasicPopup",
             []
             {
                 CLoginBasicPopup::TBPInitInfo info;
                 info.text = "Hola";
                 return Screens::Open<CLoginBasicPopup>(info) != nullptr;
             }},
        };
    }

    // No change running, and no wait popup over what opened (a screen that fetches first shows one meanwhile).
    static bool IsSettled()
    {
        // City() is tested first because the other conditions call through it. Pending requests
        // and the wait popup are both looked at, so the wait ends neither while an answer is due
        // nor while the popup shown for it still covers the screen.
        return City() != nullptr && !City()->HasPendingRequests() && !City()->IsTransitionRunning() &&
               CScreenLog::ClassName(City()->GetTopLayer()) != "CWaitPopup";
    }
};

// Every screen the families register an opener for opens by its class from the city and is then on top; removed,
// the city is on top again, and the input block the opening and the closing took is given back. One that the info a
// first city gives is not enough for opens nothing and leaves no block behind.
TEST_F(CScreensOpenGLTest, EveryRegisteredOpenerOpensItsScreenOnTopAndItCloses)
{
    // The iterator found in each pass points into this vector, so it has to stay alive and
    // unchanged for the whole loop.
    const std::vector<SOpenCase> cases = Cases();
    // The openers must be registered before the test starts, as an empty registry would give the
    // loop nothing to check.
    for (const std::string& strClass : Screens::Registered())
    {
        // The checks below are the same for all screens, so the class name is added to each
        // failure message of its pass.
        SCOPED_TRACE(strClass);
        const auto it =
            std::find_if(cases.begin(), cases.end(), [&strClass](const SOpenCase& c) { return strClass == c.szClass; });
        // An ASSERT, because it leaves the test here: the end iterator must not be dereferenced by
        // the opening that follows.
        ASSERT_NE(it, cases.end()) << "a registered opener without a case here";
        // Only remembered for now, since false is the right result for a refused screen; it is
        // judged after the wait, together with the outcome.
        const bool bOpened = it->open();
        // Also waits after a refusal, so that whatever the attempt started is over before layers
        // and input blocks are counted.
        ASSERT_TRUE(RunUntil(IsSettled));
        if (it->outcome != kOnTop)
        {
            // CDuelFinishLayer gives false and is kRefused, so both sides are false;
            // CBuildingPowerUps gives true and is kNotPushed, so both are true. A refused screen
            // that did return a layer would give true against false and fail.
            EXPECT_EQ(bOpened, it->outcome == kNotPushed);
            EXPECT_TRUE(IsCityIdle());
            // The one layer left is the city's own, so a count of 1 means that nothing was pushed
            // over it.
            EXPECT_EQ(City()->GetStackSize(), 1u);
            EXPECT_EQ(City()->GetInputBlockCount(), 0);
            // There is no layer to close in this pass; the removal below would be aimed at the
            // city's own layer.
            continue;
        }
        // Has to stop the test here: after a failed opening the top layer would be the city's own,
        // and the steps below would try to remove that one.
        ASSERT_TRUE(bOpened);
        CSceneLayer* pTop = City()->GetTopLayer();
        ASSERT_NE(pTop, nullptr);
        // Compared by name with the layer really on top, so another popup opened over the screen
        // shows up as a wrong class. A mismatch is only noted, and the pass still goes on to
        // remove the layer.
        EXPECT_EQ(CScreenLog::ClassName(pTop), strClass);
        // An ASSERT, because a layer that stays would lie under all the screens that follow and
        // spoil their stack counts as well.
        ASSERT_TRUE(ScreenKit::RemoveFromCity(pTop));
        // The closing may still be running when RemoveFromCity() returns, so layers and blocks are
        // counted only once the city reports that it is idle.
        ASSERT_TRUE(RunUntil([] { return IsCityIdle(); }));
        // Back to the single layer the pass began with, which the next pass relies on.
        EXPECT_EQ(City()->GetStackSize(), 1u);
        EXPECT_EQ(City()->GetInputBlockCount(), 0);
    }
}
} // namespace
