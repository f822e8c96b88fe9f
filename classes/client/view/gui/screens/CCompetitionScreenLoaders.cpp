/*
 * Makes the duel, challenge, league and stadium screens reachable by class. Those that need data
 * take a pointer to an event or a championship, put it in the screen's init struct and show it,
 * mostly by pushing it on the city. The stadium differs: it is made as a page under a parent node
 * that the caller supplies. The league's screens need no data from here and are registered by
 * class alone.
 */
#include "classes/client/view/gui/screens/CCompetitionScreenLoaders.h"

#include "classes/client/view/gui/challenge/CChallengeFinsihInfo.h"
#include "classes/client/view/gui/challenge/CMainChallenge.h"
#include "classes/client/view/gui/duel/CDuelFinishLayer.h"
#include "classes/client/view/gui/duel/CDuelMainLayer.h"
#include "classes/client/view/gui/duel/CDuelReportPopup.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/league/CFinishLeagueLayer.h"
#include "classes/client/view/gui/league/CFinishLeaguePointsPopup.h"
#include "classes/client/view/gui/league/CFinishLeaguePopup.h"
#include "classes/client/view/gui/league/CLeagueMainLayer.h"
#include "classes/client/view/gui/league/CSelectMatchHour.h"
#include "classes/client/view/gui/league/CStadiumLayer.h"

void CCompetitionScreenLoaders::Register()
{
    // The screens other families open by their class.
    ScreenOpeners::RegisterPage<CStadiumLayer, TBuildingPageArgs>(
        [](const TBuildingPageArgs&, sg2d::SGNode* pParent) -> CSceneLayer*
        { return ScreenKit::MakePage<CStadiumLayer>(CBaseSGBLayer::TSGBInitInfo(), pParent); });
    // OpeningInfo() is called inside the lambda, so the info is built afresh each time the duel
    // screen opens and not once at registration, when the game's data may still be different.
    Screens::Register<CDuelMainLayer>([](const TNoArgs&)
                                      { return CityScreens::Push<CDuelMainLayer>(CDuelMainLayer::OpeningInfo()); });
    Screens::Register<CDuelReportPopup>(
        [](const TNoArgs&) { return CityScreens::Push<CDuelReportPopup>(CDuelReportPopup::TPopupInitInfo()); });
    Screens::Register<CMainChallenge>(
        [](CEventData* const& pEvent)
        {
            // The event is the only field set here. The info then goes to the class's own static
            // Show, while the duel screens around it are pushed directly through CityScreens.
            CMainChallenge::TMCInitInfo info;
            info.event = pEvent;
            return CMainChallenge::Show(info);
        });
    // This opener and the next both take a CChampionship*, so the class named by the caller, not
    // the argument, decides whether the duel's or the challenge's result is shown. Swapping the
    // two classes would still compile.
    Screens::Register<CDuelFinishLayer>(
        [](CChampionship* const& pDuel)
        {
            CDuelFinishLayer::TLayerInitInfo info;
            info.championship = pDuel;
            return CityScreens::Push<CDuelFinishLayer>(info);
        });
    Screens::Register<CChallengeFinsihInfo>(
        [](CChampionship* const& pChallenge)
        {
            CChallengeFinsihInfo::TCFInitInfo info;
            info.championship = pChallenge;
            return CityScreens::Push<CChallengeFinsihInfo>(info);
        });
    // The league's screens and popups, opened by their class as the city's buttons push them.
    ScreenKit::RegisterCityPush<CFinishLeaguePopup>();
    // As with the other league classes, no init struct is filled in here, so a league screen that
    // comes to need arguments has to move to a Screens::Register entry with a lambda.
    ScreenKit::RegisterCityPush<CFinishLeaguePointsPopup>();
    ScreenKit::RegisterCityPush<CLeagueMainLayer>();
    ScreenKit::RegisterCityPush<CSelectMatchHour>();
    ScreenKit::RegisterCityPush<CFinishLeagueLayer>();
}
