#include "classes/client/view/gui/screens/CBuildingScreenLoaders.h"

#include "classes/client/view/gui/building/BuildingScreens.h"
#include "classes/client/view/gui/building/CBuildingGeneral.h"
#include "classes/client/view/gui/building/CBuildingLayer.h"
#include "classes/client/view/gui/building/CBuildingPowerUps.h"
#include "classes/client/view/gui/building/CMembersLostPopup.h"
#include "classes/client/view/gui/framework/CLoaderFactories.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"

void CBuildingScreenLoaders::Register()
{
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
    Screens::Register<CMembersLostPopup>([](const TMembersLostArgs& args)
                                         { return CMembersLostPopup::Show(args.membersLost, args.fromDuel); });
    Screens::Register<CBuildingLayer>(
        [](const TBuildingArgs& args)
        {
            CBuildingLayer* pLayer = CBuildingLayer::Show(args.building, args.plotId);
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
}
