#include "classes/client/view/gui/screens/CSocialScreenLoaders.h"

#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/mail/CMailNewPopup.h"
#include "classes/client/view/gui/mail/CNewsPopup.h"
#include "classes/client/view/gui/quests/CCollectEventPopup.h"
#include "classes/client/view/gui/quests/CQuestEventTab.h"
#include "classes/client/view/gui/ranking/CRankingEventLayer.h"

void CSocialScreenLoaders::Register()
{
    ScreenKit::RegisterOpener<CCollectEventPopup>();
    // What other families open or show by class.
    ScreenOpeners::RegisterAsk<CNewsPopup, TNewsArgs>(
        [](const TNewsArgs& args) -> CKeloLatentResult*
        {
            CNewsPopup::TNPInitInfo info;
            info.url = args.url;
            return CNewsPopup::Show(info);
        });
    Screens::Register<CRankingEventLayer>(
        [](const TEventRankingArgs& args)
        {
            CRankingEventLayer::TRELInitInfo info;
            info.entityId = args.entityId;
            return ScreenKit::Open<CRankingEventLayer>(info);
        });
    Screens::Register<CQuestEventTab>([](const int& nTab) { return CQuestEventTab::Show(nTab); });
    Screens::Register<CMailNewPopup>(
        [](const TMailArgs& args)
        {
            CMailNewPopup::InitInfo info;
            info.recipient = args.recipient;
            info.subject = args.subject;
            return CityScreens::Push<CMailNewPopup>(info);
        });

    // The screens the city's footer opens by their class.
    Screens::Register<CChatMainLayer>([](const TNoArgs&)
                                      { return ScreenKit::Open<CChatMainLayer>(CBaseSGBLayer::TSGBInitInfo()); });
    Screens::Register<CMailMainLayer>([](const TNoArgs&)
                                      { return ScreenKit::Open<CMailMainLayer>(CBaseSGBLayer::TSGBInitInfo()); });
    Screens::Register<CRankingMainLayer>([](const TNoArgs&)
                                         { return ScreenKit::Open<CRankingMainLayer>(CBaseSGBLayer::TSGBInitInfo()); });
    Screens::Register<CAchievementLayer>([](const TNoArgs&)
                                         { return ScreenKit::Open<CAchievementLayer>(CBaseSGBLayer::TSGBInitInfo()); });
}
