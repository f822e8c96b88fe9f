#include "classes/client/view/gui/screens/CBuildingScreenLoaders.h"

#include "classes/client/view/gui/building/BuildingScreens.h"
#include "classes/client/view/gui/building/CBuildingGeneral.h"
#include "classes/client/view/gui/building/CBuildingLayer.h"
#include "classes/client/view/gui/building/CBuildingList.h"
#include "classes/client/view/gui/building/CBuildingListSlot.h"
#include "classes/client/view/gui/building/CBuildingPowerUps.h"
#include "classes/client/view/gui/building/CExchanger.h"
#include "classes/client/view/gui/building/CFanClub.h"
#include "classes/client/view/gui/building/CFanClubSlot.h"
#include "classes/client/view/gui/building/CGiftShop.h"
#include "classes/client/view/gui/building/CMemberOffice.h"
#include "classes/client/view/gui/building/CMembersLostPopup.h"
#include "classes/client/view/gui/building/CPowerupDisplaySlot.h"
#include "classes/client/view/gui/building/CPowerupSelectionSlot.h"
#include "classes/client/view/gui/building/CPowerupsPopup.h"
#include "classes/client/view/gui/building/CShopList.h"
#include "classes/client/view/gui/building/CTaskList.h"
#include "classes/client/view/gui/building/CTaskListShop.h"
#include "classes/client/view/gui/city/CCityTaskList.h"
#include "classes/client/view/gui/city/CProcessSlot.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CLoaderFactories.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/kit/CBuildingImageContainer.h"
#include "classes/client/view/gui/kit/CBuildingReward.h"
#include "classes/client/view/gui/kit/CLevelIcon.h"
#include "classes/client/view/gui/kit/CRequisitesList.h"
#include "classes/client/view/gui/kit/CResourceSlot.h"
#include "classes/client/view/gui/kit/CTaskSlot.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"

void CBuildingScreenLoaders::Register()
{
    AddGenericLoader<CBuildingImageContainer>();
    AddGenericLoader<CBuildingReward>();
    AddGenericLoader<CLevelIcon>();
    AddGenericLoader<CTaskList>();
    AddGenericLoader<CTaskListShop>();
    AddGenericLoader<CCityTaskList>();
    AddGenericLoader<CProcessSlot>();
    AddGenericLoader<CMembersLostPopup>();
    AddGenericLoader<CBuildingLayer>();
    AddGenericLoader<CBuildingGeneral>();
    AddGenericLoader<CRequisitesList>();
    AddGenericLoader<CResourceSlot>();
    AddGenericLoader<CTaskSlot>();
    AddGenericLoader<CBuildingList>();
    AddGenericLoader<CShopList>();
    AddGenericLoader<CBuildingListSlot>();
    AddGenericLoader<CFanClub>();
    AddGenericLoader<CFanClubSlot>();
    AddGenericLoader<CExchanger>();
    AddGenericLoader<CGiftShop>();
    AddGenericLoader<CMemberOffice>();
    AddGenericLoader<CBuildingPowerUps>();
    AddGenericLoader<CPowerupDisplaySlot>();
    AddGenericLoader<CPowerupSelectionSlot>();
    AddGenericLoader<CPowerupsPopup>();
    // What other families open or show by class.
    // The header's power-ups are no screen of their own: opening them shows the list in the header's boost footer.
    Screens::Register<CBuildingPowerUps>(
        [](const std::vector<int>& types)
        {
            CBuildingPowerUps* pPowerUps = BuildingScreens::HeaderPowerUps();
            if (pPowerUps != nullptr)
                pPowerUps->SetPowerupList(types);
            return pPowerUps;
        });
    Screens::Register<CMembersLostPopup>(
        [](const TMembersLostArgs& args)
        {
            CMembersLostPopup::TPopupInitInfo info;
            info.membersLost = args.membersLost;
            info.fromDuel = args.fromDuel;
            return ScreenKit::Open<CMembersLostPopup>(info);
        });
    Screens::Register<CBuildingLayer>(
        [](const TBuildingArgs& args)
        {
            CBuildingLayer::TBLInitInfo info;
            info.building = args.building;
            info.plotId = args.plotId;
            CBuildingLayer* pLayer = ScreenKit::Open<CBuildingLayer>(info);
            if (pLayer != nullptr && args.page >= 0)
                pLayer->SelectTab(args.page);
            return pLayer;
        });
    Screens::Register<CBuildingGeneral>(
        [](const TBuildingPanelArgs& args)
        {
            CBuildingGeneral::TBGInitInifo panel;
            panel.building = args.building;
            panel.task = args.task;
            panel.plotId = args.plotId;
            panel.buildingDefId = args.buildingDefId;
            return CityScreens::Push<CBuildingGeneral>(panel);
        });

    // The buildings' screens opened by their class.
    ScreenKit::RegisterOpener<CPowerupsPopup>();
}
