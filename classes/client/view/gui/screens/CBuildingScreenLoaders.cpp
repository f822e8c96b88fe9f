/*
 * Lets a caller open a building screen by naming its class and passing plain arguments. The
 * openers that fill an init struct copy the caller's fields into it, open the screen through
 * ScreenKit or CityScreens and return the pointer they get back. The lambdas capture nothing, so
 * no state is kept here between two openings.
 */
#include "classes/client/view/gui/screens/CBuildingScreenLoaders.h"

#include "classes/client/view/gui/building/BuildingScreens.h"
#include "classes/client/view/gui/building/CBuildingGeneral.h"
#include "classes/client/view/gui/building/CBuildingLayer.h"
#include "classes/client/view/gui/building/CBuildingPowerUps.h"
#include "classes/client/view/gui/building/CMembersLostPopup.h"
#include "classes/client/view/gui/framework/CLoaderFactories.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"

void CBuildingScreenLoaders::Register()
{
    // What other families open or show by class.
    // The header's power-ups are no screen of their own: opening them shows the list in the header's boost footer.
    Screens::Register<CBuildingPowerUps>(
        [](const std::vector<int>& types)
        {
            // The pointer is looked up at each call and may be null. Then no list is set and the
            // caller gets the null back.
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
            // Any page from 0 up is a tab to select, so page 0 does call SelectTab(0), while -1
            // leaves the layer on the tab it opened with. The tab is chosen after Open because it
            // needs the finished layer, and a null layer skips it.
            if (pLayer != nullptr && args.page >= 0)
                pLayer->SelectTab(args.page);
            return pLayer;
        });
    Screens::Register<CBuildingGeneral>(
        [](const TBuildingPanelArgs& args)
        {
            // The panel gets the task and the definition id besides the building and its plot, and
            // is pushed through CityScreens, where the layer above goes through ScreenKit.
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
