#include "classes/client/view/gui/screens/CScreenLoaders.h"

#include "classes/client/view/gui/building/CBuildingGeneral.h"
#include "classes/client/view/gui/building/CBuildingImageContainer.h"
#include "classes/client/view/gui/building/CBuildingLayer.h"
#include "classes/client/view/gui/building/CBuildingList.h"
#include "classes/client/view/gui/building/CBuildingListSlot.h"
#include "classes/client/view/gui/building/CBuildingPowerUps.h"
#include "classes/client/view/gui/building/CBuildingReward.h"
#include "classes/client/view/gui/building/CCityTaskList.h"
#include "classes/client/view/gui/building/CExchanger.h"
#include "classes/client/view/gui/building/CFanClub.h"
#include "classes/client/view/gui/building/CFanClubSlot.h"
#include "classes/client/view/gui/building/CGiftShop.h"
#include "classes/client/view/gui/building/CLevelIcon.h"
#include "classes/client/view/gui/building/CMemberOffice.h"
#include "classes/client/view/gui/building/CPowerupDisplaySlot.h"
#include "classes/client/view/gui/building/CPowerupSelectionSlot.h"
#include "classes/client/view/gui/building/CPowerupSpark.h"
#include "classes/client/view/gui/building/CPowerupsPopup.h"
#include "classes/client/view/gui/building/CProcessSlot.h"
#include "classes/client/view/gui/building/CRequisitesList.h"
#include "classes/client/view/gui/building/CResourceSlot.h"
#include "classes/client/view/gui/building/CShopList.h"
#include "classes/client/view/gui/building/CTaskList.h"
#include "classes/client/view/gui/building/CTaskListShop.h"
#include "classes/client/view/gui/building/CTaskSlot.h"
#include "classes/client/view/gui/city/CBulletinSlot.h"
#include "classes/client/view/gui/city/CBulletinTicker.h"
#include "classes/client/view/gui/city/CBuyResourceSlot.h"
#include "classes/client/view/gui/city/CBuyResourcesPopUp.h"
#include "classes/client/view/gui/city/CCityFooter.h"
#include "classes/client/view/gui/city/CCityFooterSlot.h"
#include "classes/client/view/gui/city/CCityLayer.h"
#include "classes/client/view/gui/city/CFooterHeader.h"
#include "classes/client/view/gui/city/CFooterNode.h"
#include "classes/client/view/gui/city/CHeaderCityFxTickets.h"
#include "classes/client/view/gui/city/CHeaderCitySlot.h"
#include "classes/client/view/gui/city/CHeaderCompCity.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CLoaderFactories.h"
#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"
#include "classes/client/view/gui/scenes/CScreenOpeners.h"
#include "classes/client/view/gui/scenes/ICityPendingPopups.h"
#include "classes/client/view/gui/shop/CListPopUp.h"
#include "classes/client/view/gui/shop/CPopupItemSlot.h"

namespace
{
struct SMaker
{
    const char* szClass;
    CLoaderFactories::TFactory factory;
};

// One row per class, by family; a layout-bound class takes MakeGenericLoader, a layer laid out in code
// MakeSceneLayerLoader.
const SMaker kMakers[] = {
    // building/
    {"CBuildingImageContainer", &MakeGenericLoader<CBuildingImageContainer>},
    {"CBuildingReward", &MakeGenericLoader<CBuildingReward>},
    {"CLevelIcon", &MakeGenericLoader<CLevelIcon>},
    {"CTaskList", &MakeGenericLoader<CTaskList>},
    {"CTaskListShop", &MakeGenericLoader<CTaskListShop>},
    {"CCityTaskList", &MakeGenericLoader<CCityTaskList>},
    {"CProcessSlot", &MakeGenericLoader<CProcessSlot>},
    // city/
    {"CCityLayer", &MakeSceneLayerLoader<CCityLayer>},
    {"CHeaderCompCity", &MakeGenericLoader<CHeaderCompCity>},
    {"CHeaderCitySlot", &MakeGenericLoader<CHeaderCitySlot>},
    {"CHeaderCityFxTickets", &MakeGenericLoader<CHeaderCityFxTickets>},
    {"CBulletinTicker", &MakeGenericLoader<CBulletinTicker>},
    {"CBulletinSlot", &MakeGenericLoader<CBulletinSlot>},
    {"CCityFooter", &MakeGenericLoader<CCityFooter>},
    {"CCityFooterSlot", &MakeGenericLoader<CCityFooterSlot>},
    {"CFooterNode", &MakeGenericLoader<CFooterNode>},
    {"CFooterHeader", &MakeGenericLoader<CFooterHeader>},
    // building/ (the building screens)
    {"CBuildingLayer", &MakeGenericLoader<CBuildingLayer>},
    {"CBuildingGeneral", &MakeGenericLoader<CBuildingGeneral>},
    {"CRequisitesList", &MakeGenericLoader<CRequisitesList>},
    {"CResourceSlot", &MakeGenericLoader<CResourceSlot>},
    {"CTaskSlot", &MakeGenericLoader<CTaskSlot>},
    {"CBuildingList", &MakeGenericLoader<CBuildingList>},
    {"CShopList", &MakeGenericLoader<CShopList>},
    {"CBuildingListSlot", &MakeGenericLoader<CBuildingListSlot>},
    {"CFanClub", &MakeGenericLoader<CFanClub>},
    {"CFanClubSlot", &MakeGenericLoader<CFanClubSlot>},
    {"CExchanger", &MakeGenericLoader<CExchanger>},
    {"CGiftShop", &MakeGenericLoader<CGiftShop>},
    {"CMemberOffice", &MakeGenericLoader<CMemberOffice>},
    {"CBuildingPowerUps", &MakeGenericLoader<CBuildingPowerUps>},
    {"CPowerupDisplaySlot", &MakeGenericLoader<CPowerupDisplaySlot>},
    {"CPowerupSelectionSlot", &MakeGenericLoader<CPowerupSelectionSlot>},
    {"CPowerupsPopup", &MakeGenericLoader<CPowerupsPopup>},
    {"CPowerupSpark", &MakeGenericLoader<CPowerupSpark>},
    // city/ (the missing resources)
    {"CBuyResourcesPopUp", &MakeGenericLoader<CBuyResourcesPopUp>},
    {"CBuyResourceSlot", &MakeGenericLoader<CBuyResourceSlot>},
    // shop/ (the item lists)
    {"CListPopUp", &MakeGenericLoader<CListPopUp>},
    {"CPopupItemSlot", &MakeGenericLoader<CPopupItemSlot>},
};

// The screens a script opens by class name until their openers in the game are built.
struct SOpener
{
    const char* szClass;
    std::string (*open)(const std::vector<std::string>& args);
};

const SOpener kOpeners[] = {
    {"CPowerupsPopup", &CPowerupsPopup::OpenFromScript},
};
} // namespace

void CScreenLoaders::Register()
{
    for (const SMaker& maker : kMakers)
        CLoaderFactories::Add(maker.szClass, maker.factory);
    for (const SOpener& opener : kOpeners)
        CScreenOpeners::Add(opener.szClass, opener.open);
    // Screens laid out in code have no row of the registry's: the name the city scene makes its layer by.
    CLayoutClassTable::AddExecutableRows({{ICityPendingPopups::kLayerName, "CCityLayer"}});
}
