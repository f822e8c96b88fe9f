#include "classes/client/view/gui/screens/CScreenLoaders.h"

#include "classes/client/view/gui/building/CBuildingImageContainer.h"
#include "classes/client/view/gui/building/CBuildingReward.h"
#include "classes/client/view/gui/building/CCityTaskList.h"
#include "classes/client/view/gui/building/CLevelIcon.h"
#include "classes/client/view/gui/building/CProcessSlot.h"
#include "classes/client/view/gui/building/CTaskList.h"
#include "classes/client/view/gui/building/CTaskListShop.h"
#include "classes/client/view/gui/city/CBulletinSlot.h"
#include "classes/client/view/gui/city/CBulletinTicker.h"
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
};

// The screens a script opens by class name until their openers in the game are built.
struct SOpener
{
    const char* szClass;
    std::string (*open)(const std::vector<std::string>& args);
};

const SOpener kOpeners[] = {
    {"CTaskListShop", &CTaskListShop::OpenFromScript},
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
