/*
 * Builds the list of named screens that a test can open one after another, and can fill a city so
 * that the building screens have something to show. Each entry pairs a name and a class name with
 * a closure that opens the screen, a short script of timed steps, or both. The closures look up
 * the city, player and data when they run, not when the list is made, so they act on the game
 * current at that moment. All() makes the list once and keeps it. BuildEverything() changes the
 * game data directly and has to run before the openers that need a building the city lacks.
 */
#include "tests/classes/client/view/gui/screens/LookScreens.h"

#include "classes/client/system/CTerms.h"
#include "classes/client/view/gui/account/CAccountAssociatePopup.h"
#include "classes/client/view/gui/account/CAccountCreatePopup.h"
#include "classes/client/view/gui/account/CAccountMailConfirmPopup.h"
#include "classes/client/view/gui/account/CAccountManagePopup.h"
#include "classes/client/view/gui/account/CChangePasswordPopup.h"
#include "classes/client/view/gui/account/CChangePasswordWithCodePopup.h"
#include "classes/client/view/gui/account/CChangePopup.h"
#include "classes/client/view/gui/account/CConfirmRegisterPopup.h"
#include "classes/client/view/gui/account/CForgotPasswordPopup.h"
#include "classes/client/view/gui/account/CMyAccountPopup.h"
#include "classes/client/view/gui/building/CMembersLostPopup.h"
#include "classes/client/view/gui/building/CTaskListShop.h"
#include "classes/client/view/gui/cards/CCardsFussionLayer.h"
#include "classes/client/view/gui/cards/CChangeCardNamePopup.h"
#include "classes/client/view/gui/cards/CPlayerCardsLayer.h"
#include "classes/client/view/gui/cards/CSellCardsPopup.h"
#include "classes/client/view/gui/cards/CTeamCardsLayer.h"
#include "classes/client/view/gui/challenge/CMainChallenge.h"
#include "classes/client/view/gui/city/CBulletinPopup.h"
#include "classes/client/view/gui/city/CCityFooter.h"
#include "classes/client/view/gui/city/CCityFooterSlot.h"
#include "classes/client/view/gui/city/CNonBuyersOfferPopup.h"
#include "classes/client/view/gui/duel/CDuelReportPopup.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/league/CFinishLeaguePointsPopup.h"
#include "classes/client/view/gui/league/CFinishLeaguePopup.h"
#include "classes/client/view/gui/league/CSelectMatchHour.h"
#include "classes/client/view/gui/mail/CMailNewPopup.h"
#include "classes/client/view/gui/match/CMatchPausePopup.h"
#include "classes/client/view/gui/profile/CChangeNamePopup.h"
#include "classes/client/view/gui/profile/CTrophiesLayer.h"
#include "classes/client/view/gui/quests/CCollectEventPopup.h"
#include "classes/client/view/gui/quests/CQuestEventTab.h"
#include "classes/client/view/gui/rewards/CDailyBoxPopup.h"
#include "classes/client/view/gui/rewards/CLevelRewardsPopup.h"
#include "classes/client/view/gui/rewards/CLevelUpPopup.h"
#include "classes/client/view/gui/rewards/CStarterPackOfferPopup.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/scenes/CScreenOpeners.h"
#include "classes/client/view/gui/shop/CListPopUp.h"
#include "classes/client/view/gui/tutorial/CHintPopup.h"
#include "classes/client/view/gui/widgets/CAttentionPopup.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CBasicPopupImage.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CCitySlotDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CHintDef.h"
#include "classes/common/data/CLevelDef.h"
#include "classes/common/data/CTaskMgrData.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/championship/CChallengeData.h"
#include "classes/common/data/championship/CChallengeEpData.h"
#include "classes/common/data/championship/CChallengeMgrData.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "sg2d/sprite_nodes/SGSpriteFrame.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

#include <map>
#include <set>

#include "tests/support/NodeBounds.h"

class CDuelMainLayer;
class CMatchStatistics;
class CPremiumShopPopUp;
class CSettingsPopup;

namespace LookScreens
{
namespace
{
// The first episode of the challenges.
constexpr int32_t kFirstEpisode = 760;

CLevelRewardsPopup::TLRInitInfo LevelRewards(int32_t nPrevious, int32_t nNew)
{
    // Just the two levels are set here; other fields stay as the type's own initialisation leaves
    // them. LevelRewards(1, 2) gives previousLevel 1 and newLevel 2.
    CLevelRewardsPopup::TLRInitInfo info;
    info.previousLevel = nPrevious;
    info.newLevel = nNew;
    return info;
}

// Searches the current city scene for a node of type T and returns null when there is no city or
// no match. The caller gets a borrowed pointer into the live scene, so it should be used at once
// and not kept across frames.
template <class T> T* Find()
{
    T* pFound = nullptr;
    if (CCityScene* pCity = CCityScene::GetCurrent())
        NodeBounds::ForEachNode(pCity,
                                [&pFound](sg2d::SGNode* pNode)
                                {
                                    // The walk can't be stopped from inside the callback, so this
                                    // test keeps the first match and lets later nodes pass. The
                                    // dynamic_cast also accepts classes derived from T.
                                    if (pFound == nullptr)
                                        pFound = dynamic_cast<T*>(pNode);
                                });
    return pFound;
}

// The terms of a player whose age is verified.
class CVerifiedTerms : public CTerms
{
public:
    // Queries answer with fixed values and actions do nothing. The object therefore holds no
    // state, and one instance can serve repeated runs of the Chat entry.
    void SetPauseCallback(PauseCallback) override {}
    bool Init() override { return true; }
    bool IsOk() override { return true; }
    bool IsAgeVerificationPending() override { return false; }
    bool IsAgeVerified() override { return true; }
    bool IsNameRealSensitive() override { return false; }
    void OpenTermsOfService() override {}
    void OpenPrivacyPolicy() override {}
    void OpenEula() override {}
    bool AreOffersActive() override { return false; }
    bool IsShowingOffer() override { return false; }
    void ShowOffers(bool) override {}
    void SetNameRealSensitive() override {}
    void ShowVerifyAgePopup() override {}
};

// A button of the city's footer, pressed.
std::function<bool()> Footer(void (CCityFooterSlot::*handler)(sg2d::SGObject*, unsigned int))
{
    // Only the member pointer is captured. The footer is searched for at each call, because the
    // list may be made before a city exists and a stored footer could be gone by the time the
    // entry runs.
    return [handler]
    {
        CCityFooterSlot* pFooter = Find<CCityFooterSlot>();
        // The handler gets a null sender and event 0, so this suits handlers that don't need the
        // button that was pressed.
        if (pFooter != nullptr)
            (pFooter->*handler)(nullptr, 0);
        // True means that the footer was found and its handler called. It doesn't tell whether the
        // screen came up, as the handler's own outcome isn't seen here.
        return pFooter != nullptr;
    };
}

// A button of the main header, pressed.
std::function<bool()> Header(void (CHeaderCompMain::*handler)(sg2d::SGObject*, unsigned int))
{
    return [handler]
    {
        // Works as Footer does, but needs the main header in the city's node tree; without it the
        // opener reports false and calls nothing.
        CHeaderCompMain* pHeader = Find<CHeaderCompMain>();
        if (pHeader != nullptr)
            (pHeader->*handler)(nullptr, 0);
        return pHeader != nullptr;
    };
}

// A script's opener, as a script line "open CLASS ARGS" runs it.
std::function<bool()> Script(const char* szClass, std::vector<std::string> args = {})
{
    // The arguments are copied into the closure, but szClass is kept as a bare pointer, so it must
    // outlive the list. The string literals passed in this table do.
    return [szClass, args]
    {
        const CScreenOpeners::TOpener* pOpener = CScreenOpeners::Find(szClass);
        // An opener signals success with an empty result, so anything it returns counts as a
        // failure here. An unknown class name gives a null opener, and the && stops before it is
        // called.
        return pOpener != nullptr && (*pOpener)(args).empty();
    };
}

// Returns the first building of the type as the city lists it, or null when there is no city, the
// lookup fails or the list comes back empty. The conditional operator binds weaker than &&, so
// front() is reached only after all three checks pass.
CBuilding* BuildingOfType(int nType)
{
    std::vector<CBuilding*> buildings;
    const CCity* pCity = CGameWorld::GetCity();
    return pCity != nullptr && pCity->GetBuildingsOfType(nType, &buildings) && !buildings.empty() ? buildings.front()
                                                                                                  : nullptr;
}

// A building's screen on one of its pages (0 its panel, 1 its own page), as a tap on its plot opens it.
std::function<bool()> Building(int nType, int nPage)
{
    return [nType, nPage]
    {
        CBuilding* pBuilding = BuildingOfType(nType);
        // A city that lacks this type makes the opener report false. BuildEverything() adds
        // buildings for the types a city doesn't have yet.
        if (pBuilding == nullptr)
            return false;
        // The plot is read from the building's own record, so the screen gets the right slot
        // wherever the building stands, including the plots that BuildEverything() picks.
        return Screens::Open<CBuildingLayer>({pBuilding, pBuilding->GetBuildingData()->GetSlot(), nPage}) != nullptr;
    };
}

template <class T> std::function<bool()> Plain()
{
    // For screens that need nothing beyond the base layer's default arguments. T is fixed at
    // compile time and the lambda captures nothing.
    return [] { return ScreenKit::Open<T>(CBaseSGBLayer::TSGBInitInfo()) != nullptr; };
}

// Turns a text id into the text of the current language. Entries call it inside their closures, so
// the language is the one in use when the popup opens, not when the list was made.
std::string L(const char* szId)
{
    return IGameLocalization::Get().Localize(szId);
}

// Gives the data of the first card in the player's collection, in the container's own order, or
// null when there is no player or no card. Callers have to test for null before they open a card
// screen.
CCardData* FirstCard()
{
    const CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    return pPlayer != nullptr && !pPlayer->GetCards().empty() ? pPlayer->GetCards().begin()->second->GetCardData()
                                                              : nullptr;
}

// Wins every challenge of the episode and opens its screen, which gives the episode's prize card once.
std::function<bool()> CompleteEpisode(int32_t nEpisode)
{
    // The closure changes the player's challenge records and not just what is on screen, and
    // nothing here undoes it. Entries run later in the same game see the episode as won.
    return [nEpisode]
    {
        CChallengeEpData* pEpisode = CityLookup::Challenges()->GetEpisodeData(nEpisode);
        if (pEpisode == nullptr)
            return false;
        // Unlocking comes first, so that no record is still locked when the loop below marks it as
        // won.
        pEpisode->UnlockAllChallenges();
        for (const auto& [nID, pRecord] : pEpisode->GetChallenges())
            pRecord->SetResult(true, 1);
        CMainChallenge::TMCInitInfo info;
        info.episode = pEpisode;
        // This checks the challenge screen only. The EpisodeCompleted entry names another class,
        // the popup that follows from it, and leaves the waiting for that popup to its script.
        return CMainChallenge::Show(info) != nullptr;
    };
}

// Makes the whole list: first the hand-written entries, then two for each building type. It only
// creates closures and strings and reads no game state, so it can run before a game is loaded.
std::vector<SScreen> MakeScreens()
{
    // A row holds the entry's name, the class expected to show, the opener, the script and two
    // flags. A null opener leaves the opening to the script, whose steps carry a time, with "+"
    // counting on from the step before. The building rows at the end set the first flag for a
    // built game; ShopCardPacks sets the second for a fresh one. Rows that leave out the tail take
    // the defaults.
    std::vector<SScreen> screens = {
        // The city and what its footer and header open.
        {"City", "CCityLayer", [] { return true; }},
        {"Settings", "CSettingsPopup", Footer(&CCityFooterSlot::OnSettingsPressed)},
        {"Shop", "CShopLockerLayer", Footer(&CCityFooterSlot::OnShopPressed)},
        // The card-pack page dragged to its last tiles; on a fresh game (in a built one the script finds no pack list
        // on top to drag).
        {"ShopCardPacks", "CShopLockerLayer", Footer(&CCityFooterSlot::OnShopPressed),
         "1 wait CShopLockerLayer\n+30 drag packList -400 0\n+30 drag packList -400 0\n+60 wait CShopLockerLayer",
         false, true},
        {"Bonus", "CPremiumBoxLayer", Footer(&CCityFooterSlot::OnBonusPressed)},
        {"Quests", "CQuestEventTab", Footer(&CCityFooterSlot::OnQuestsPressed)},
        {"Events", "CQuestEventTab", [] { return Screens::Open<CQuestEventTab>(1) != nullptr; }},
        {"Play", "CBuildingLayer", Footer(&CCityFooterSlot::OnPlayPressed)},
        {"Album", "CCardAlbum", Footer(&CCityFooterSlot::OnAlbumPressed)},
        {"Mail", "CMailMainLayer", Footer(&CCityFooterSlot::OnMailPressed)},
        {"Achievements", "CAchievementLayer", Footer(&CCityFooterSlot::OnAchievementsPressed)},
        {"Ranking", "CRankingMainLayer", Footer(&CCityFooterSlot::OnRankingPressed)},
        {"Bulletin", "CBulletinPopup", Footer(&CCityFooterSlot::OnBulletinPressed)},
        {"Chat", "CChatMainLayer",
         []
         {
             // The chat opens to a player whose age is verified.
             static CVerifiedTerms terms;
             // Looked up before the terms are swapped, so the replacement is in force for nothing
             // but the OnChat call.
             CCityFooter* pFooter = Find<CCityFooter>();
             // The instance in place is remembered so that it can be put back below; without this
             // the rest of the run would keep the test's terms.
             CTerms* pShipped = CTerms::GetInstance();
             CTerms::SetInstance(&terms);
             if (pFooter != nullptr)
                 pFooter->OnChat();
             // Restored whether or not a footer was found. The swap therefore covers only checks
             // that OnChat makes before it returns; a check made in a later frame would see the
             // usual terms again.
             CTerms::SetInstance(pShipped);
             return pFooter != nullptr;
         }},
        {"PremiumShop", "CPremiumShopPopUp", Header(&CHeaderCompMain::OnPremiumPressed)},
        {"Profile", "CProfileTabs", Header(&CHeaderCompMain::OnProfilePressed)},
        // The stadium, the empty plot and the stadium's information.
        {"Stadium", "CBuildingLayer", Building(0, 0)},
        {"StadiumInfo", "CListPopUp", nullptr, "1 tap stadium\n+1 wait CBuildingLayer\n+30 tap btn_info"},
        {"EmptyPlot", "CBuildingLayer", nullptr, "1 tap slot0"},
        {"Boosts", "CBuildingLayer", nullptr, "1 tap stadium\n+1 wait CBuildingLayer\n+30 tap arrowDetail"},
        // Rewards and offers.
        {"DailyBoxNotif", "CDailyBoxNotifPopup", Script("CDailyBoxNotifPopup")},
        {"DailyBonus", "CDailyBonusPopup", Script("CDailyBonusPopup")},
        {"DailyBox", "CDailyBoxPopup", [] { return Screens::Open<CDailyBoxPopup>({}) != nullptr; }},
        {"LevelUp", "CLevelUpPopup",
         [] {
             // The same 1 and 2 that the next entry passes as previous and new level.
             return Screens::Open<CLevelUpPopup>({1, 2}) != nullptr;
         }},
        {"LevelRewards", "CLevelRewardsPopup",
         [] { return Screens::Open<CLevelRewardsPopup>(LevelRewards(1, 2)) != nullptr; }},
        {"CardOffer", "CCardOfferPopup", Script("CCardOfferPopup")},
        {"Opportunity", "COpportunityPopup", Script("COpportunityPopup")},
        {"Powerups", "CPowerupsPopup", Script("CPowerupsPopup", {"3000"})},
        {"MembersLost", "CMembersLostPopup", [] { return CMembersLostPopup::Show(120, false) != nullptr; }},
        {"MembersLostDuel", "CMembersLostPopup", [] { return CMembersLostPopup::Show(120, true) != nullptr; }},
        // The offers the city makes at a start.
        {"GemsOffer", "CNonBuyersOfferPopup",
         [] { return ScreenKit::Open<CNonBuyersOfferPopup>(CNonBuyersOfferPopup::TNPInitInfo()) != nullptr; }},
        {"StarterPack", "CStarterPackOfferPopup",
         [] { return Screens::Open<CStarterPackOfferPopup>(TStarterPackArgs()) != nullptr; }},
        {"EventReward", "CCollectEventPopup",
         []
         {
             CCollectEventPopup::TCEPInitInfo info;
             info.itemId = 101;
             info.amount = 25;
             return ScreenKit::Open<CCollectEventPopup>(info) != nullptr;
         }},
        {"Hint", "CHintPopup",
         []
         {
             const auto& hints = CGameContentMgr::GetInstance()->GetHintDefs();
             // The empty check must stand first, because front() on an empty list is undefined.
             // With no hints defined the entry reports false.
             return !hints.empty() && Screens::Open<CHintPopup>(CHintPopup::InfoFor(*hints.front())) != nullptr;
         }},
        // Cards and the squad.
        {"CardsLevelUp", "CCardsLevelUpPopup", Script("CCardsLevelUpPopup")},
        // Once the first card has risen, the next stands in the middle and the first goes aside.
        {"CardsLevelUpNext", "CCardsLevelUpPopup", nullptr,
         "1 open CCardsLevelUpPopup\n+1 wait CCardsLevelUpPopup\n+240 wait CCardsLevelUpPopup"},
        {"SellCards", "CSellCardsPopup",
         []
         {
             CSellCardsPopup::TPopupInitInfo info;
             // A player without cards gives null here, and the return below then reports false
             // without calling Show.
             info.card = FirstCard();
             return info.card != nullptr && CSellCardsPopup::Show(info) != nullptr;
         }},
        {"ChangeCardName", "CChangeCardNamePopup",
         [] { return FirstCard() != nullptr && CChangeCardNamePopup::Open(FirstCard()) != nullptr; }},
        {"Fusion", "CCardsFussionLayer", [] { return CCardsFussionLayer::Open() != nullptr; }},
        {"TeamCards", "CTeamCardsLayer",
         [] { return CTeamCardsLayer::Show(CTeamCardsLayer::SMCInitInfo()) != nullptr; }},
        {"PlayerCards", "CPlayerCardsLayer",
         [] { return CPlayerCardsLayer::Show(CPlayerCardsLayer::SPCInitInfo()) != nullptr; }},
        {"Team", "CTeamLayer", Script("CTeamLayer")},
        {"TeamBench", "CTeamLayer", nullptr, "1 open CTeamLayer\n+1 wait CTeamLayer\n+30 tap benchBtn"},
        {"TeamTactics", "CTeamLayer", nullptr, "1 open CTeamLayer\n+1 wait CTeamLayer\n+30 tap tacticBtn"},
        {"Formations", "CStrategyFormationPopup", nullptr,
         "1 open CTeamLayer\n+1 wait CTeamLayer\n+30 tap tacticBtn\n+1 wait CTeamLayer\n+30 tap "
         "listSelector#1/alineacion_btn"},
        {"Strategies", "CStrategyFormationPopup", nullptr,
         "1 open CTeamLayer\n+1 wait CTeamLayer\n+30 tap tacticBtn\n+1 wait CTeamLayer\n+30 tap "
         "listSelector#1/strategy_btn"},
        // Competitions.
        {"ChallengeStatistics", "CMatchStatistics", Script("CMatchStatistics", {"challenge"})},
        {"Duels", "CDuelMainLayer", Script("CDuelMainLayer")},
        {"DuelReports", "CDuelMainLayer", nullptr,
         "1 open CDuelMainLayer\n+1 wait CDuelMainLayer\n+30 tap cabeceraTabs/tab2Btn"},
        {"DuelReport", "CDuelReportPopup", [] { return CDuelReportPopup::Show() != nullptr; }},
        // The league opens as a player signs in from the stadium's play page.
        {"League", "CLeagueMainLayer", nullptr,
         "1 tap ligue_btn\n+1 wait CBuildingLayer\n+60 tap list#3/playLeagueButton\n+1 wait CLeagueMainLayer\n+90 wait "
         "CLeagueMainLayer",
         false, true},
        {"LeagueMatchdays", "CLeagueMainLayer", nullptr,
         "1 tap ligue_btn\n+1 wait CBuildingLayer\n+60 tap list#3/playLeagueButton\n+1 wait CLeagueMainLayer\n+90 tap "
         "cabeceraTabs/tab2Btn\n+60 wait CLeagueMainLayer",
         false, true},
        {"LeagueStatistics", "CMatchStatistics", nullptr,
         "1 tap ligue_btn\n+1 wait CBuildingLayer\n+60 tap list#3/playLeagueButton\n+1 wait CLeagueMainLayer\n+90 open "
         "CMatchStatistics league\n+1 wait CMatchStatistics",
         false, true},
        {"SeasonEnd", "CFinishLeaguePopup", [] { return CFinishLeaguePopup::Show(7) != nullptr; }, nullptr, true},
        {"SeasonEndFirst", "CFinishLeaguePopup", [] { return CFinishLeaguePopup::Show(0) != nullptr; }, nullptr, true},
        {"SeasonPoints", "CFinishLeaguePointsPopup", [] { return CFinishLeaguePointsPopup::Show(2) != nullptr; },
         nullptr, true},
        {"MatchHour", "CSelectMatchHour",
         [] { return CSelectMatchHour::Show(CSelectMatchHour::TSHInitInfo()) != nullptr; }},
        {"PlayerPause", "CMatchPausePopup",
         []
         {
             CMatchPausePopup::TMPInitInfo info;
             // This flag is all that sets the entry apart from TimeUp below, which opens the same
             // class with default arguments.
             info.playerPaused = true;
             return CMatchPausePopup::Show(info) != nullptr;
         }},
        {"TimeUp", "CMatchPausePopup",
         [] { return CMatchPausePopup::Show(CMatchPausePopup::TMPInitInfo()) != nullptr; }},
        // Profile and social.
        {"Trophies", "CTrophiesLayer", [] { return Screens::Open<CTrophiesLayer>({}) != nullptr; }},
        {"ClubName", "CChangeNamePopup", Plain<CChangeNamePopup>()},
        {"NewMail", "CMailNewPopup", [] { return Screens::Open<CMailNewPopup>({}) != nullptr; }},
        // The first episode's challenges all won: its screen gives the episode's prize card and shows it, looked at
        // once the card's reveal (its flashes over the whole panel) has played.
        {"EpisodeCompleted", "CEpisodeCompletedPopup", CompleteEpisode(kFirstEpisode),
         "1 wait CEpisodeCompletedPopup\n+150 wait CEpisodeCompletedPopup"},
        // Accounts.
        {"MyAccount", "CMyAccountPopup",
         []
         {
             (void)Screens::Open<CMyAccountPopup>({});
             // The result of Open is dropped on purpose by the cast, so true says only that the
             // call was made. Whether the popup is there has to be judged from the class name in
             // the entry.
             return true;
         }},
        {"AccountManage", "CAccountManagePopup",
         []
         {
             (void)Screens::Open<CAccountManagePopup>({});
             // As with MyAccount, a null result from Open isn't reported as a failure.
             return true;
         }},
        {"AccountCreate", "CAccountCreatePopup",
         [] { return CAccountCreatePopup::Show(CAccountCreatePopup::TPopupInitInfo()) != nullptr; }},
        {"AccountAssociate", "CAccountAssociatePopup",
         [] { return CAccountAssociatePopup::Show(CAccountAssociatePopup::TPopupInitInfo()) != nullptr; }},
        {"AccountMailConfirm", "CAccountMailConfirmPopup",
         [] { return CAccountMailConfirmPopup::Show(CAccountMailConfirmPopup::TPopupInitInfo()) != nullptr; }},
        {"AccountLoginPassword", "CAccountCreateLoginPasswordPopup", Script("CAccountCreateLoginPasswordPopup")},
        {"ChangePassword", "CChangePasswordPopup",
         [] { return CChangePasswordPopup::Show(CChangePasswordPopup::TPopupInitInfo()) != nullptr; }},
        {"ChangeNick", "CChangePopup",
         []
         {
             CChangePopup::TPopupInitInfo info;
             // The three texts go in as ids, without L(), unlike those of the common popups
             // further down.
             info.title = "##IDS_CHANGENICK_TITLE##";
             info.firstLabel = "##IDS_CHANGENICK_NICKLABEL##";
             info.secondLabel = "##IDS_CHANGENICK_DESCRIPTION##";
             return CChangePopup::Show(info) != nullptr;
         }},
        {"ForgotPassword", "CForgotPasswordPopup",
         []
         {
             CForgotPasswordPopup::Show(CForgotPasswordPopup::TPopupInitInfo());
             // Nothing about the popup is tested here, so this entry can't report a failure by
             // itself.
             return true;
         }},
        {"ConfirmRegister", "CConfirmRegisterPopup",
         []
         {
             CConfirmRegisterPopup::TPopupInitInfo info;
             // The domain is reserved for examples, so the address can't belong to a real player.
             info.email = "player@example.com";
             return CConfirmRegisterPopup::Show(info) != nullptr;
         }},
        {"PasswordWithCode", "CChangePasswordWithCodePopup",
         []
         {
             CChangePasswordWithCodePopup::TPopupInitInfo info;
             info.email = "player@example.com";
             return CChangePasswordWithCodePopup::Show(info) != nullptr;
         }},
        // The common popups, with texts the game shows in them.
        {"Wait", "CWaitPopup",
         []
         {
             CWaitPopup::TPopupInitInfo info;
             // The building's name is localised first and then put into the outer text as its
             // parameter, so both parts come out in the same language.
             info.text = IGameLocalization::Get().LocalizeParam("##IDS_PROCANDNOT_TEXT_UPGRADING_B##",
                                                                L("##IDS_BLD_TRAINING##"));
             return CWaitPopup::Show(info) != nullptr;
         }},
        {"Basic", "CBasicPopup",
         []
         {
             CBasicPopup::TBPInitInfo info;
             info.title = L("##IDS_WTT_INFO##");
             info.text = L("##IDS_NOT_PREMIUM##");
             return CBasicPopup::Show(info) != nullptr;
         }},
        {"Attention", "CAttentionPopup",
         []
         {
             CAttentionPopup::TBPInitInfo info;
             info.title = L("##IDS_STARTUP_ENV_MISMATCH_TITLE##");
             info.text = L("##IDS_POPUP_MATCH_LATE##");
             return CAttentionPopup::Show(info) != nullptr;
         }},
        {"Confirmation", "CConfirmationPopup",
         []
         {
             CConfirmationPopup::TBPInitInfo info;
             info.title = L("##IDS_WARNING_HEADER##");
             info.text = L("##IDS_WARNING_PLAYER_POSITION##");
             // The captions of the two buttons are passed as ids, while the title and text above
             // are already localised.
             info.acceptText = "##IDS_BT_CANCEL##";
             info.cancelText = "##IDS_BT_CONTINUE##";
             return CConfirmationPopup::Show(info) != nullptr;
         }},
        {"ImagePopup", "CBasicPopupImage",
         []
         {
             CBasicPopupImage::TBPInitInfo info;
             info.title = L("##IDS_NOTIFS_POPUP_HEADER##");
             info.text = L("##IDS_NOTIFS_POPUP_QUESTION##");
             info.acceptText = L("##IDS_NOTIFS_POPUP_YES##");
             info.cancelText = L("##IDS_NOTIFS_POPUP_NO##");
             info.twoButtons = true;
             return CBasicPopupImage::Show(info) != nullptr;
         }},
        {"Error", "CErrorPopup",
         []
         {
             CErrorPopup::TBPInitInfo info;
             info.text = L("##IDS_ERROR_GARRAFAL##");
             return CErrorPopup::Show(info) != nullptr;
         }},
    };
    // Every building's panel and page in a built game.
    const char* const kBuildings[] = {"Stadium", "Management", "Research", "Training", "Academy",  "FanClub",  "Shops",
                                      "Lab",     "Office",     "Museum",   "Members",  "GiftShop", "Exchanger"};
    // The entries below receive bare c_str() pointers into these strings, so the strings must
    // outlive this function; hence static storage.
    static std::vector<std::string> names;
    // Clearing ends the life of strings that an earlier list would still point to, so this
    // function must not run again while such a list is in use. All() calls it just once.
    names.clear();
    // All 26 names are stored before the next loop takes a pointer to one. Joining the loops would
    // break this: a growing vector moves its strings, and a short string keeps its characters
    // inside the object, so earlier pointers would dangle.
    for (int nType = 0; nType < 13; ++nType)
        for (int nPage = 0; nPage < 2; ++nPage)
            names.push_back(std::string(kBuildings[nType]) + (nPage == 0 ? "Panel" : "Page"));
    // The index repeats the order in which the names were pushed: type times two plus page. Type 3
    // with page 1 gives 7, which is "TrainingPage". The type number is also what Building() looks
    // up, so the order of kBuildings has to match the game's building types.
    for (int nType = 0; nType < 13; ++nType)
        for (int nPage = 0; nPage < 2; ++nPage)
            screens.push_back({names[static_cast<size_t>(nType * 2 + nPage)].c_str(), "CBuildingLayer",
                               Building(nType, nPage), nullptr, true});
    return screens;
}
} // namespace

const std::vector<SScreen>& All()
{
    // Made at the first call and kept until the program ends, so references to the list and the
    // name pointers inside it stay valid between calls.
    static const std::vector<SScreen> screens = MakeScreens();
    return screens;
}

namespace
{
// Whether the building's pictures are drawn for plots of this one's kind: as wide as its footprint.
bool DrawnFor(const CBuildingDef* pDef, const CCitySlotDef* pSlot)
{
    // The picture of level 0 stands for the whole building. The frame must already be in the
    // shared cache; if it isn't, the result is false and the building counts as not drawn for any
    // plot.
    const sg2d::SGSpriteFrame* pFrame =
        sg2d::SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(pDef->GetLevelVisualID(0).c_str());
    // The footprint's width is twice the plot's vertical offset and the match must be exact: an
    // offset of 100 accepts a picture 200 wide and rejects one of 198.
    return pFrame != nullptr && pFrame->getOriginalSize().width == 2 * pSlot->GetVerticalOffset();
}
} // namespace

// Adds buildings for the types the city lacks, finishes their construction and raises the player's
// experience. It works on the data of the current world, which must already be loaded, and leaves
// existing buildings as they are.
void BuildEverything()
{
    CGameWorldData* pWorld = CGameDataMgr::GetInstance()->GetWorldData();
    CCityData* pCity = pWorld->GetCityData();
    // One set holds the occupied plots and grows as buildings are added; the other holds the types
    // the city had at the start.
    std::set<int32_t> taken, types;
    for (const auto& [nId, pBuilding] : pCity->GetBuildings())
    {
        taken.insert(pBuilding->GetSlot());
        types.insert(pBuilding->GetBuildingDef()->GetType());
    }
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    for (const CBuildingDef* pDef : pContent->GetBuildingDefs())
    {
        // A type that already stands is skipped, so a second call doesn't add those buildings
        // again.
        if (types.count(pDef->GetType()) != 0)
            continue;
        // A plot of the kind the building is drawn for, else any free plot.
        const CCitySlotDef* pFree = nullptr;
        // The first free plot is taken as a fallback and is replaced only by one that fits when
        // the current choice doesn't. With free plots A (no fit), B and C (both fit), A is chosen,
        // then B replaces it, and C changes nothing.
        for (const CCitySlotDef* pSlot : pContent->GetCitySlotDefs())
            if (taken.count(pSlot->GetID()) == 0 &&
                (pFree == nullptr || (!DrawnFor(pDef, pFree) && DrawnFor(pDef, pSlot))))
                pFree = pSlot;
        // With no plot left the building is passed over without an error, and its entries in the
        // list will report false when opened.
        if (pFree == nullptr)
            continue;
        // Marked at once, so that the next building in the loop can't choose the same plot.
        taken.insert(pFree->GetID());
        CBuildingData* pRecord = pCity->AddBuilding(pFree->GetID(), pDef->GetID(), false);
        // A new building may come with a construction task. Finishing it here leaves the building
        // complete, so its screens show their normal content and not work in progress. A building
        // without such a task needs nothing more.
        if (CTaskData* pWorks = pRecord->FindTaskOfType(CTaskDef::kConstruction))
            pCity->GetTaskMgrData()->FinishTask(pWorks);
    }
    CGamePlayerData* pPlayer = pWorld->GetPlayerData();
    // AddXP takes an amount to add, not a new total, so the experience already held is subtracted.
    // If level 20 needs 5000 and the player has 1200, 3800 is added. When the content defines no
    // level 20, the player is left unchanged.
    if (const CLevelDef* pLevel = pContent->GetLevelDef(20))
        pPlayer->AddXP(pLevel->GetExp() - pPlayer->GetXP());
}
} // namespace LookScreens
