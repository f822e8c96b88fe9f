#pragma once

#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/headers/HeaderScreens.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CBuilding;
class CCard;
class CCardData;
class CChampionship;
class CEventData;
class CSafetyBoxDef;
class CShopPackDef;
class CTaskData;
class CTrainingTaskData;

namespace sg2d
{
class SGNode;
}

// The arguments of screens that other families open through the kit's openers, by the owner's class alone, and each
// such screen's info for Screens::Open (at the end).

// A list popup of shop packs: a category, its subcategory and the kind of row the packs show in.
struct TShopListArgs
{
    std::string title;
    int category = -1;
    int subcategory = -1;
    int slotType = 0;
};

// A list popup that shows an information text under its title.
struct TInfoListArgs
{
    std::string title;
    std::string text;
};

// The popup that tells how many club members left after a lost competition.
struct TMembersLostArgs
{
    int membersLost = 0;
    bool fromDuel = false;
};

// The popup that offers a pack the player lacks, for a watched video or for gems: 0 or less as the price and quantity
// take the pack's; the zone is the ads manager's.
struct TOpportunityArgs
{
    const CShopPackDef* pack = nullptr;
    int price = 0;
    int quantity = 0;
    int zone = 0;
};

// The video offer of an accelerator for a task of that many seconds.
struct TAcceleratorOfferArgs
{
    int seconds = 0;
};

// The account popups. Managing the account: sliding in over the layer below, or not.
struct TAccountManageArgs
{
    bool slideIn = true;
};

// The player's own account: its name and the player's nick.
struct TMyAccountArgs
{
    std::string accountName;
    std::string nick;
    bool slideIn = false;
};

// Confirming a registration by the code mailed to the address.
struct TConfirmRegisterArgs
{
    std::string email;
    bool noCommercial = false;
    bool reopenCreate = false;
    bool slideBoth = false;
};

// A new password with the code mailed to the address.
struct TPasswordCodeArgs
{
    std::string email;
    bool slide = false;
};

// The popup the player's account opens in (managing, confirming or the account itself, as the account stands),
// from the settings or from elsewhere.
struct TAccountPopupArgs
{
    bool fromSettings = false;
};

// A building's screen for the building on its plot (-1: the building's own), on one of its pages (-1: the first).
struct TBuildingArgs
{
    CBuilding* building = nullptr;
    int plotId = -1;
    int page = -1;
};

// A page of a building's screen that another family shows: the building the screen is of.
struct TBuildingPageArgs
{
    CBuilding* building = nullptr;
};

// A building's panel: a building and one of its tasks, or a building to build (its definition) on a plot.
struct TBuildingPanelArgs
{
    CBuilding* building = nullptr;
    CTaskData* task = nullptr;
    int plotId = -1;
    int buildingDefId = -1;
};

// The starter pack's offer: its first showing, or the reminder that comes with the limited offer.
struct TStarterPackArgs
{
    bool firstOffer = true;
};

// The daily bonus on today's day of the run, from 0.
struct TDailyBonusArgs
{
    int day = 0;
};

// The level reached, after the one before it.
struct TLevelUpArgs
{
    int32_t previousLevel = 0;
    int32_t newLevel = 0;
};

// The training screen of a training building, on its running task (null: none runs).
struct TTrainingArgs
{
    CBuilding* building = nullptr;
    CTrainingTaskData* task = nullptr;
};

// The squad's cards shown one by one, by their place in the line-up; the event squad's or the club's.
struct TTeamCardsArgs
{
    std::map<int, CCard*> cards;
    bool eventTeam = false;
};

// A live match's effort slider, waited on until the player drags it to attack (or else to defence).
struct TEffortDirectionArgs
{
    sg2d::SGNode* slider = nullptr;
    bool attack = true;
};

// A news page of the game's world, by its https address.
struct TNewsArgs
{
    std::string url;
};

// The shop's locker on one of its category tabs (0 card packs, 1 safety boxes).
struct TShopLockerArgs
{
    int initialTab = 0;
};

// A safety box's content, with or without the way to open it.
struct TSafetyBoxInfoArgs
{
    const CSafetyBoxDef* safetyBox = nullptr;
    bool infoOnly = true;
};

// The ranking of a ranked event, by the event's entity id.
struct TEventRankingArgs
{
    std::string entityId;
};

// The settings on one of their pages (0: the main page, else the page of the settings row of that id).
struct TSettingsArgs
{
    int page = 0;
};

// The briefcases' game: won by the daily bonus (in the bonus popup's place), and then offering a guest to make an
// account on closing; or opened on its own.
struct TPremiumBoxArgs
{
    bool fromDailyBonus = false;
    bool offerAccount = false;
};

// A new mail, its recipient and subject filled in (empty leaves a field empty).
struct TMailArgs
{
    std::string recipient;
    std::string subject;
};

// Each screen other families open, with the info it opens with.
class CCardOfferPopup;
class CDailyBonusPopup;
class CDailyBoxNotifPopup;
class CLevelUpPopup;
class CListPopUp;
class CPremiumBoxLayer;
class CSafetyBoxInfoPopup;
class CShopLockerLayer;
class CStarterPackOfferPopup;

// The city's, the rewards' and the shop's screens.
template <> struct TScreenInfoOf<CCardOfferPopup>
{
    using Type = CCardData*;
};
template <> struct TScreenInfoOf<CDailyBonusPopup>
{
    using Type = TDailyBonusArgs;
};
template <> struct TScreenInfoOf<CDailyBoxNotifPopup>
{
    using Type = TNoArgs;
};
template <> struct TScreenInfoOf<CLevelUpPopup>
{
    using Type = TLevelUpArgs;
};
template <> struct TScreenInfoOf<CListPopUp>
{
    using Type = TShopListArgs;
};
template <> struct TScreenInfoOf<CPremiumBoxLayer>
{
    using Type = TPremiumBoxArgs;
};
template <> struct TScreenInfoOf<CSafetyBoxInfoPopup>
{
    using Type = TSafetyBoxInfoArgs;
};
template <> struct TScreenInfoOf<CShopLockerLayer>
{
    using Type = TShopLockerArgs;
};
template <> struct TScreenInfoOf<CStarterPackOfferPopup>
{
    using Type = TStarterPackArgs;
};

class CMailNewPopup;
class CQuestEventTab;
class CRankingEventLayer;

// The social screens (a quest event's tab by its number).
template <> struct TScreenInfoOf<CMailNewPopup>
{
    using Type = TMailArgs;
};
template <> struct TScreenInfoOf<CQuestEventTab>
{
    using Type = int;
};
template <> struct TScreenInfoOf<CRankingEventLayer>
{
    using Type = TEventRankingArgs;
};

class CChallengeFinsihInfo;
class CDuelFinishLayer;
class CDuelMainLayer;
class CDuelReportPopup;
class CMainChallenge;

// The competitions' screens (a challenge of an event, or of none).
template <> struct TScreenInfoOf<CChallengeFinsihInfo>
{
    using Type = CChampionship*;
};
template <> struct TScreenInfoOf<CDuelFinishLayer>
{
    using Type = CChampionship*;
};
template <> struct TScreenInfoOf<CDuelMainLayer>
{
    using Type = TNoArgs;
};
template <> struct TScreenInfoOf<CDuelReportPopup>
{
    using Type = TNoArgs;
};
template <> struct TScreenInfoOf<CMainChallenge>
{
    using Type = CEventData*;
};

class CFinishLeagueLayer;

// The league match's result screen, opened once the match is over.
template <> struct TScreenInfoOf<CFinishLeagueLayer>
{
    using Type = TNoArgs;
};

class CCardAlbum;
class CCardsLevelUpPopup;
class CTeamCardsLayer;
class CTeamLayer;

// The squad's screens (the cards that levelled up by their place; the team of an event, or of none).
template <> struct TScreenInfoOf<CCardsLevelUpPopup>
{
    using Type = std::map<int, CCard*>;
};
template <> struct TScreenInfoOf<CTeamCardsLayer>
{
    using Type = TTeamCardsArgs;
};
template <> struct TScreenInfoOf<CTeamLayer>
{
    using Type = CEventData*;
};
// The album, opened from the city's footer.
template <> struct TScreenInfoOf<CCardAlbum>
{
    using Type = TNoArgs;
};

class CAchievementLayer;
class CChatMainLayer;
class CMailMainLayer;
class CRankingMainLayer;

// The social screens the city's footer opens with nothing to tell them.
template <> struct TScreenInfoOf<CAchievementLayer>
{
    using Type = TNoArgs;
};
template <> struct TScreenInfoOf<CChatMainLayer>
{
    using Type = TNoArgs;
};
template <> struct TScreenInfoOf<CMailMainLayer>
{
    using Type = TNoArgs;
};
template <> struct TScreenInfoOf<CRankingMainLayer>
{
    using Type = TNoArgs;
};

class CBuildingGeneral;
class CBuildingLayer;
class CBuildingPowerUps;
class CMembersLostPopup;

// The buildings' screens (the header's power-ups by their types).
template <> struct TScreenInfoOf<CBuildingGeneral>
{
    using Type = TBuildingPanelArgs;
};
template <> struct TScreenInfoOf<CBuildingLayer>
{
    using Type = TBuildingArgs;
};
template <> struct TScreenInfoOf<CBuildingPowerUps>
{
    using Type = std::vector<int>;
};
template <> struct TScreenInfoOf<CMembersLostPopup>
{
    using Type = TMembersLostArgs;
};

class CMatchStatistics;

// The match's screens (the statistics of a competition's match).
template <> struct TScreenInfoOf<CMatchStatistics>
{
    using Type = CChampionship*;
};

class CAccountManagePopup;
class CMyAccountPopup;
class CSettingsPopup;

// The account's and the settings' screens.
template <> struct TScreenInfoOf<CAccountManagePopup>
{
    using Type = TAccountManageArgs;
};
template <> struct TScreenInfoOf<CMyAccountPopup>
{
    using Type = TMyAccountArgs;
};
template <> struct TScreenInfoOf<CSettingsPopup>
{
    using Type = TSettingsArgs;
};
