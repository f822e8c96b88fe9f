/*
 * Opens the news, ranking, quest, mail, chat and achievement screens for callers that name only
 * the class. Where the caller has something to say, such as an address to load, an entity, a tab
 * or a recipient, the opener copies it into the init struct or applies it once the screen exists.
 * The footer's screens take no arguments and start from a default base struct. The news page is
 * the one ask here, so its caller gets a latent result in place of the screen.
 */
#include "classes/client/view/gui/screens/CSocialScreenLoaders.h"

#include "classes/client/view/gui/achievements/CAchievementLayer.h"
#include "classes/client/view/gui/chat/CChatLayer.h"
#include "classes/client/view/gui/chat/CChatMainLayer.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/mail/CMailMainLayer.h"
#include "classes/client/view/gui/mail/CMailNewPopup.h"
#include "classes/client/view/gui/mail/CMailOpenLayer.h"
#include "classes/client/view/gui/mail/CNewsPopup.h"
#include "classes/client/view/gui/quests/CCollectEventPopup.h"
#include "classes/client/view/gui/quests/CEventInfo.h"
#include "classes/client/view/gui/quests/CQuestEventTab.h"
#include "classes/client/view/gui/quests/CQuestInfo.h"
#include "classes/client/view/gui/ranking/CRankingEventLayer.h"
#include "classes/client/view/gui/ranking/CRankingMainLayer.h"

void CSocialScreenLoaders::Register()
{
    ScreenKit::RegisterOpener<CCollectEventPopup>();
    // What other families open or show by class.
    ScreenOpeners::RegisterAsk<CNewsPopup, TNewsArgs>(
        [](const TNewsArgs& args) -> CKeloLatentResult*
        {
            // The page's address goes in before Show, whose latent result is returned as it is, so
            // the caller can wait on the news page before going on.
            CNewsPopup::TNPInitInfo info;
            info.url = args.url;
            return CNewsPopup::Show(info);
        });
    Screens::Register<CRankingEventLayer>(
        [](const TEventRankingArgs& args)
        {
            // The entity id alone tells the layer which ranking is meant; it is copied without a
            // check, so a valid id is the caller's duty.
            CRankingEventLayer::TRELInitInfo info;
            info.entityId = args.entityId;
            return ScreenKit::Open<CRankingEventLayer>(info);
        });
    // Pushed on the city on one of its tabs (0 leaves the tab the screen opens on).
    Screens::Register<CQuestEventTab>(
        [](const int& nTab)
        {
            // The tab is chosen after Open because SelectTab needs the finished screen, and the
            // null test guards the case where none was made. With nTab 2 the screen opens and then
            // switches to tab 2. Only 0 means no choice, unlike the building layer, where 0 is a
            // tab and a negative page means none.
            auto* pScreen = ScreenKit::Open<CQuestEventTab>(CBaseSGBLayer::TSGBInitInfo());
            if (pScreen != nullptr && nTab != 0)
                pScreen->SelectTab(nTab);
            return pScreen;
        });
    Screens::Register<CMailNewPopup>(
        [](const TMailArgs& args)
        {
            // Recipient and subject are both copied as they come, so a caller can start a reply
            // with the two filled in or leave them empty for a new mail.
            CMailNewPopup::InitInfo info;
            info.recipient = args.recipient;
            info.subject = args.subject;
            return ScreenKit::Open<CMailNewPopup>(info);
        });

    // The screens the city's footer opens by their class.
    Screens::Register<CChatMainLayer>([](const TNoArgs&)
                                      { return ScreenKit::Open<CChatMainLayer>(CBaseSGBLayer::TSGBInitInfo()); });
    // The parameter has no name because there is nothing to read from it. The init struct is made
    // inside the lambda, so each opening starts from fresh defaults.
    Screens::Register<CMailMainLayer>([](const TNoArgs&)
                                      { return ScreenKit::Open<CMailMainLayer>(CBaseSGBLayer::TSGBInitInfo()); });
    Screens::Register<CRankingMainLayer>([](const TNoArgs&)
                                         { return ScreenKit::Open<CRankingMainLayer>(CBaseSGBLayer::TSGBInitInfo()); });
    Screens::Register<CAchievementLayer>([](const TNoArgs&)
                                         { return ScreenKit::Open<CAchievementLayer>(CBaseSGBLayer::TSGBInitInfo()); });
    // What the social screens open of their own, by class.
    ScreenKit::RegisterOpener<CMailOpenLayer>();
    // These four are registered by class alone; a caller's data reaches them through no lambda
    // here.
    ScreenKit::RegisterOpener<CChatLayer>();
    ScreenKit::RegisterOpener<CEventInfo>();
    ScreenKit::RegisterOpener<CQuestInfo>();
}
