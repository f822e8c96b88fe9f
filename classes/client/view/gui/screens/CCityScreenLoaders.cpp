/*
 * Connects the city, shop and reward screens to the callers that know them by class alone.
 * Register first adds the city layer's table row and loader, then sets the locator for the city's
 * plots, then hands over one opener for each pair of class and argument type. Plain openers give
 * back what the opening call returns, while the asks give a CKeloLatentResult, the handle for an
 * answer that comes later. The lambdas capture nothing: what a screen needs travels in the
 * arguments or is looked up at the call.
 */
#include "classes/client/view/gui/screens/CCityScreenLoaders.h"

#include "classes/client/view/gui/city/CBulletinPopup.h"
#include "classes/client/view/gui/city/CBuyResourcesPopUp.h"
#include "classes/client/view/gui/city/CCityContent.h"
#include "classes/client/view/gui/city/CCityLayer.h"
#include "classes/client/view/gui/city/CNonBuyersOfferPopup.h"
#include "classes/client/view/gui/city/CPremiumShopPopUp.h"
#include "classes/client/view/gui/framework/SceneLayers.h"
#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"
#include "classes/client/view/gui/kit/ICityPlots.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/rewards/CDailyBonusPopup.h"
#include "classes/client/view/gui/rewards/CDailyBoxNotifPopup.h"
#include "classes/client/view/gui/rewards/CDailyBoxPopup.h"
#include "classes/client/view/gui/rewards/CLevelRewardsPopup.h"
#include "classes/client/view/gui/rewards/CLevelUpPopup.h"
#include "classes/client/view/gui/rewards/COpportunityPopup.h"
#include "classes/client/view/gui/rewards/CPremiumBoxLayer.h"
#include "classes/client/view/gui/rewards/CSafetyBoxInfoPopup.h"
#include "classes/client/view/gui/rewards/CStarterPackOfferPopup.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/shop/CCardOfferPopup.h"
#include "classes/client/view/gui/shop/CListPopUp.h"
#include "classes/client/view/gui/shop/CShopBackList.h"
#include "classes/client/view/gui/shop/CShopLockerLayer.h"

void CCityScreenLoaders::Register()
{
    // The city screen, laid out in code: the row the city scene makes it by, and its loader.
    CLayoutClassTable::AddExecutableRows({{TLayoutClassName<CCityLayer>::kName, TLayoutClassName<CCityLayer>::kClass}});
    AddSceneLayerLoader<CCityLayer>();
    // No lambda is given for the classes registered this way, since there are no arguments to turn
    // into an init struct here. A screen that needs fields filled in has a Screens::Register entry
    // with its own lambda instead.
    ScreenKit::RegisterOpener<CNonBuyersOfferPopup>();
    ScreenKit::RegisterOpener<CDailyBoxPopup>();
    // The screens other families open by their class.
    ICityPlots::SetLocator(
        []() -> ICityPlots*
        {
            // The city is looked up at every call and not kept, so the locator follows the current
            // scene. It gives null when there is no current city scene, and also when the first
            // layer is null or of another class, since dynamic_cast yields null for both. Users of
            // the locator have to expect null whenever the city is not on show.
            CCityScene* pCity = CCityScene::GetCurrent();
            auto* pLayer = pCity != nullptr ? dynamic_cast<CCityLayer*>(pCity->GetFirstLayer()) : nullptr;
            return pLayer != nullptr ? pLayer->GetCityContent() : nullptr;
        });
    Screens::Register<CDailyBoxNotifPopup>(
        [](const TNoArgs&) { return ScreenKit::Open<CDailyBoxNotifPopup>(CBaseSGBLayer::TSGBInitInfo()); });
    Screens::Register<CPremiumShopPopUp>(
        [](const TNoArgs&)
        {
            // Both flags are set before Open, which receives the filled struct; setting them on
            // the returned popup would come after it was opened.
            CPremiumShopPopUp::SPSInitInfo info;
            info.initLayer = false;
            info.touchEnabled = true;
            return ScreenKit::Open<CPremiumShopPopUp>(info);
        });
    // CListPopUp has three asks, told apart by argument type alone: TShopListArgs for a shop list,
    // TInfoListArgs for a title with text, and CTaskData* for accelerators. A new kind of list
    // therefore needs an argument type of its own.
    ScreenOpeners::RegisterAsk<CListPopUp, TShopListArgs>(
        [](const TShopListArgs& args) -> CKeloLatentResult*
        { return CListPopUp::Show(args.title, args.category, args.subcategory, args.slotType); });
    // Takes the same four values as the ask above but goes through PushShopList, for callers that
    // want the list opened and have no answer to wait for. A field added to TShopListArgs has to
    // be passed on in both places.
    Screens::Register<CListPopUp>(
        [](const TShopListArgs& args)
        { return CListPopUp::PushShopList(args.title, args.category, args.subcategory, args.slotType); });
    ScreenOpeners::RegisterAsk<CListPopUp, TInfoListArgs>([](const TInfoListArgs& args) -> CKeloLatentResult*
                                                          { return CListPopUp::ShowInfo(args.title, args.text); });
    // The argument type is itself a pointer, so the lambda takes a const reference to it: the
    // opener cannot make it point to another task, yet the task it points to stays changeable.
    ScreenOpeners::RegisterAsk<CListPopUp, CTaskData*>([](CTaskData* const& pTask) -> CKeloLatentResult*
                                                       { return CListPopUp::ShowAccelerators(pTask); });
    // Two asks lead to this popup. This one is for a caller that already knows the pack, price,
    // quantity and zone, and the four are copied over unchanged; the next one passes only a number
    // of seconds and leaves the offer to OfferForDuration.
    ScreenOpeners::RegisterAsk<COpportunityPopup, TOpportunityArgs>(
        [](const TOpportunityArgs& args) -> CKeloLatentResult*
        {
            COpportunityPopup::TOPInitInfo offer;
            offer.pack = args.pack;
            offer.price = args.price;
            offer.quantity = args.quantity;
            offer.zone = args.zone;
            return COpportunityPopup::Show(offer);
        });
    ScreenOpeners::RegisterAsk<COpportunityPopup, TAcceleratorOfferArgs>(
        [](const TAcceleratorOfferArgs& args) -> CKeloLatentResult*
        { return COpportunityPopup::OfferForDuration(args.seconds); });
    // The first const makes the list read-only for the popup, the second belongs to the reference
    // through which the opener takes its argument. Only the pointer is passed on here; the opener
    // makes no copy of the list.
    ScreenOpeners::RegisterAsk<CBuyResourcesPopUp, const CRequisitesList*>(
        [](const CRequisitesList* const& pRequirements) -> CKeloLatentResult*
        { return CBuyResourcesPopUp::Show(pRequirements); });
    Screens::Register<CShopLockerLayer>(
        [](const TShopLockerArgs& args)
        {
            // Only initialTab is taken from the caller; the other fields, if the struct has any,
            // keep the values it starts with. The same holds for the openers below that fill in
            // one or two fields.
            CShopLockerLayer::TSLLInitInfo info;
            info.initialTab = args.initialTab;
            return ScreenKit::Open<CShopLockerLayer>(info);
        });
    Screens::Register<CSafetyBoxInfoPopup>(
        [](const TSafetyBoxInfoArgs& args)
        {
            CSafetyBoxInfoPopup::SSBIPInitInfo info;
            info.safetyBox = args.safetyBox;
            info.infoOnly = args.infoOnly;
            return ScreenKit::Open<CSafetyBoxInfoPopup>(info);
        });
    Screens::Register<CPremiumBoxLayer>(
        [](const TPremiumBoxArgs& args)
        {
            CPremiumBoxLayer::SPBInitInfo info;
            info.fromDailyBonus = args.fromDailyBonus;
            info.offerAccount = args.offerAccount;
            // The daily bonus flag is used twice, in the init struct that the layer receives and
            // as an extra argument to Open. Both are read from the same field, so they cannot
            // disagree; a change to one should keep the other in step.
            return ScreenKit::Open<CPremiumBoxLayer>(info, args.fromDailyBonus);
        });
    Screens::Register<CStarterPackOfferPopup>(
        [](const TStarterPackArgs& args)
        {
            CStarterPackOfferPopup::TNPInitInfo info;
            info.firstOffer = args.firstOffer;
            return ScreenKit::Open<CStarterPackOfferPopup>(info);
        });
    Screens::Register<CDailyBonusPopup>(
        [](const TDailyBonusArgs& args)
        {
            CDailyBonusPopup::TDBUPInitInfo info;
            info.day = args.day;
            return ScreenKit::Open<CDailyBonusPopup>(info);
        });
    Screens::Register<CLevelUpPopup>(
        [](const TLevelUpArgs& args)
        {
            // The two levels are passed on without being compared. A call with previousLevel 4 and
            // newLevel 6 makes one popup that covers the whole step, not one for each level
            // gained.
            CLevelUpPopup::TLPInitInfo info;
            info.previousLevel = args.previousLevel;
            info.newLevel = args.newLevel;
            return ScreenKit::Open<CLevelUpPopup>(info);
        });
    Screens::Register<CCardOfferPopup>(
        [](CCardData* const& pCard)
        {
            CCardOfferPopup::InitInfo info;
            info.card = pCard;
            // This popup goes through SceneLayers::Show, not ScreenKit, and the text in front
            // names a method of another class. It is a plain string, so renaming that method does
            // not update it and the compiler will not notice.
            return SceneLayers::Show<CCardOfferPopup>("CHirePlayerLayer::ShowPendingOffer()", info);
        });

    // The city's screens opened by their class.
    ScreenKit::RegisterOpener<CBulletinPopup>();
    ScreenKit::RegisterOpener<CShopBackList>();
    // What the rewards' screens open of their own, by class.
    ScreenKit::RegisterOpener<CLevelRewardsPopup>();
}
