/*
 * Connects layout class names with the C++ widgets of the shop, offer and reward screens. Register
 * passes one factory per class to CLoaderFactories, and the layout system can then create the node
 * that a layout asks for by name. It has to run before a layout that uses one of these names is
 * loaded.
 */
#include "classes/client/view/gui/shop/ShopLoaders.h"

#include "classes/client/view/gui/city/CNonBuyersOfferPopup.h"
#include "classes/client/view/gui/city/CPremiumBoxSlot.h"
#include "classes/client/view/gui/city/CPremiumShopPopUp.h"
#include "classes/client/view/gui/rewards/CDailyBonusPopup.h"
#include "classes/client/view/gui/rewards/CDailyBoxNotifPopup.h"
#include "classes/client/view/gui/rewards/CDailyBoxPopup.h"
#include "classes/client/view/gui/rewards/COpportunityPopup.h"
#include "classes/client/view/gui/rewards/CPremiumBoxGroup.h"
#include "classes/client/view/gui/rewards/CPremiumBoxLayer.h"
#include "classes/client/view/gui/rewards/CPremiumBoxMain.h"
#include "classes/client/view/gui/rewards/CSafetyBoxInfoPopup.h"
#include "classes/client/view/gui/rewards/CSafetyBoxInfoPopupSlot.h"
#include "classes/client/view/gui/rewards/CSafetyBoxInfoPopupTitleSlot.h"
#include "classes/client/view/gui/rewards/CSafetyBoxSlot.h"
#include "classes/client/view/gui/rewards/CStarterPackOfferPopup.h"
#include "classes/client/view/gui/shop/CCardOfferPopup.h"
#include "classes/client/view/gui/shop/CCounterNotifierOffers.h"
#include "classes/client/view/gui/shop/COfferPopupPrize.h"
#include "classes/client/view/gui/shop/CPremiumShopButton.h"
#include "classes/client/view/gui/shop/CShopBackList.h"
#include "classes/client/view/gui/shop/CShopCardPackSlot.h"
#include "classes/client/view/gui/shop/CShopCardPacksList.h"
#include "classes/client/view/gui/shop/CShopCategorySlot.h"
#include "classes/client/view/gui/shop/CShopLockerItemList.h"
#include "classes/client/view/gui/shop/CShopLockerLayer.h"
#include "classes/client/view/gui/shop/CShopLockerTab.h"
#include "classes/client/view/gui/shop/CShopLockerTabsheader.h"
#include "classes/client/view/gui/shop/CShopPackSlot.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CLoaderFactories.h"

namespace
{
// Registers a factory for T under szClass. The lambda captures nothing, because T is already fixed
// by the template, so every instantiation has its own function; the node name arrives later, when
// a node is created.
template <class T> void Add(const char* szClass)
{
    CLoaderFactories::Add(szClass, [](const char* szNodeName) -> sg2d::extension::SGNodeLoader*
                          { return CGenericLoader<T>::loader(szNodeName); });
}
} // namespace

void ShopLoaders::Register()
{
    // The template argument picks the class that is built and the string is the name it is found
    // under. The compiler does not compare the two, so a wrong pairing would build and then create
    // the wrong widget; rename both together, along with the layouts that use the name.
    Add<CPremiumShopButton>("CPremiumShopButton");
    Add<CNonBuyersOfferPopup>("CNonBuyersOfferPopup");
    Add<CStarterPackOfferPopup>("CStarterPackOfferPopup");
    Add<COfferPopupPrize>("COfferPopupPrize");
    Add<CCounterNotifierOffers>("CCounterNotifierOffers");
    Add<CPremiumBoxMain>("CPremiumBoxMain");
    Add<CPremiumBoxGroup>("CPremiumBoxGroup");
    Add<CPremiumBoxSlot>("CPremiumBoxSlot");
    Add<CPremiumBoxLayer>("CPremiumBoxLayer");
    Add<CDailyBoxNotifPopup>("CDailyBoxNotifPopup");
    Add<CDailyBoxPopup>("CDailyBoxPopup");
    Add<CCardOfferPopup>("CCardOfferPopup");
    Add<COpportunityPopup>("COpportunityPopup");
    Add<CShopBackList>("CShopBackList");
    Add<CShopLockerItemList>("CShopLockerItemList");
    // CShopLockerTab takes its header from the layout through a slot of this type, so the header
    // needs a loader of its own beside the page's.
    Add<CShopLockerTabsheader>("CShopLockerTabsheader");
    Add<CShopCardPacksList>("CShopCardPacksList");
    Add<CShopLockerTab>("CShopLockerTab");
    Add<CDailyBonusPopup>("CDailyBonusPopup");
    Add<CPremiumShopPopUp>("CPremiumShopPopUp");
    // Rows are registered separately from the lists that show them, since a row is a layout class
    // of its own.
    Add<CShopPackSlot>("CShopPackSlot");
    Add<CShopCategorySlot>("CShopCategorySlot");
    Add<CShopCardPackSlot>("CShopCardPackSlot");
    Add<CShopLockerLayer>("CShopLockerLayer");
    Add<CSafetyBoxSlot>("CSafetyBoxSlot");
    Add<CSafetyBoxInfoPopup>("CSafetyBoxInfoPopup");
    Add<CSafetyBoxInfoPopupSlot>("CSafetyBoxInfoPopupSlot");
    // A further widget needs its header included above as well as a line here, because Add
    // instantiates CGenericLoader for the full class.
    Add<CSafetyBoxInfoPopupTitleSlot>("CSafetyBoxInfoPopupTitleSlot");
}
