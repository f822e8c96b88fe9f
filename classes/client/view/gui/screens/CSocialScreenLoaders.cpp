#include "classes/client/view/gui/screens/CSocialScreenLoaders.h"

#include "classes/client/view/gui/achievements/CAchievementCatSlot.h"
#include "classes/client/view/gui/achievements/CAchievementCompletedSlot.h"
#include "classes/client/view/gui/achievements/CAchievementGottenList.h"
#include "classes/client/view/gui/achievements/CAchievementLayer.h"
#include "classes/client/view/gui/achievements/CAchievementNotify.h"
#include "classes/client/view/gui/achievements/CAchievementPendingList.h"
#include "classes/client/view/gui/achievements/CAchievementSlot.h"
#include "classes/client/view/gui/chat/CChatLayer.h"
#include "classes/client/view/gui/chat/CChatMainLayer.h"
#include "classes/client/view/gui/chat/CChatPrivateSlot.h"
#include "classes/client/view/gui/chat/CChatSlot.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/kit/CMailTextSlot.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/mail/CMailGiftSlot.h"
#include "classes/client/view/gui/mail/CMailInboxLayer.h"
#include "classes/client/view/gui/mail/CMailInboxSlot.h"
#include "classes/client/view/gui/mail/CMailMainLayer.h"
#include "classes/client/view/gui/mail/CMailNewPopup.h"
#include "classes/client/view/gui/mail/CMailOpenLayer.h"
#include "classes/client/view/gui/mail/CNewsFussionSlot.h"
#include "classes/client/view/gui/mail/CNewsPopup.h"
#include "classes/client/view/gui/mail/CNewsProfileSlot.h"
#include "classes/client/view/gui/mail/CNewsQuestsSlot.h"
#include "classes/client/view/gui/quests/CCollectEventPopup.h"
#include "classes/client/view/gui/quests/CCompactQuestSlot.h"
#include "classes/client/view/gui/quests/CDailyQuestSlot.h"
#include "classes/client/view/gui/quests/CEventInfo.h"
#include "classes/client/view/gui/quests/CEventList.h"
#include "classes/client/view/gui/quests/CEventRewardSlot.h"
#include "classes/client/view/gui/quests/CEventSlot.h"
#include "classes/client/view/gui/quests/CQuestAmbitSlot.h"
#include "classes/client/view/gui/quests/CQuestEventTab.h"
#include "classes/client/view/gui/quests/CQuestInfo.h"
#include "classes/client/view/gui/quests/CQuestList.h"
#include "classes/client/view/gui/quests/CQuestSlot.h"
#include "classes/client/view/gui/quests/CRecomendedQuestSlot.h"
#include "classes/client/view/gui/quests/CRecomendedQuestSlotTitle.h"
#include "classes/client/view/gui/quests/CRecommendedMissionIcon.h"
#include "classes/client/view/gui/quests/CRecommendedMissionIconDetail.h"
#include "classes/client/view/gui/ranking/CRankingEventLayer.h"
#include "classes/client/view/gui/ranking/CRankingMainLayer.h"
#include "classes/client/view/gui/ranking/CRankingSlot.h"

void CSocialScreenLoaders::Register()
{
    AddGenericLoader<CChatMainLayer>();
    AddGenericLoader<CChatLayer>();
    AddGenericLoader<CChatSlot>();
    AddGenericLoader<CChatPrivateSlot>();
    AddGenericLoader<CMailMainLayer>();
    AddGenericLoader<CMailInboxLayer>();
    AddGenericLoader<CMailInboxSlot>();
    AddGenericLoader<CMailOpenLayer>();
    AddGenericLoader<CMailTextSlot>();
    AddGenericLoader<CMailGiftSlot>();
    AddGenericLoader<CMailNewPopup>();
    AddGenericLoader<CRankingMainLayer>();
    AddGenericLoader<CRankingSlot>();
    AddGenericLoader<CEventList>();
    AddGenericLoader<CEventSlot>();
    AddGenericLoader<CEventInfo>();
    AddGenericLoader<CEventRewardSlot>();
    AddGenericLoader<CCollectEventPopup>();
    ScreenKit::RegisterOpener<CCollectEventPopup>();
    AddGenericLoader<CRankingEventLayer>();
    AddGenericLoader<CAchievementLayer>();
    AddGenericLoader<CAchievementPendingList>();
    AddGenericLoader<CAchievementGottenList>();
    AddGenericLoader<CAchievementCatSlot>();
    AddGenericLoader<CAchievementSlot>();
    AddGenericLoader<CAchievementCompletedSlot>();
    AddGenericLoader<CQuestEventTab>();
    AddGenericLoader<CQuestList>();
    AddGenericLoader<CQuestSlot>();
    AddGenericLoader<CQuestInfo>();
    AddGenericLoader<CDailyQuestSlot>();
    AddGenericLoader<CCompactQuestSlot>();
    AddGenericLoader<CQuestAmbitSlot>();
    AddGenericLoader<CRecomendedQuestSlot>();
    AddGenericLoader<CRecomendedQuestSlotTitle>();
    AddGenericLoader<CRecommendedMissionIcon>();
    AddGenericLoader<CRecommendedMissionIconDetail>();
    // The notice and the news over the city.
    AddGenericLoader<CAchievementNotify>();
    AddGenericLoader<CNewsPopup>();
    AddGenericLoader<CNewsQuestsSlot>();
    AddGenericLoader<CNewsFussionSlot>();
    AddGenericLoader<CNewsProfileSlot>();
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
    // Pushed on the city on one of its tabs (0 leaves the tab the screen opens on).
    Screens::Register<CQuestEventTab>(
        [](const int& nTab)
        {
            auto* pScreen = ScreenKit::Open<CQuestEventTab>(CBaseSGBLayer::TSGBInitInfo());
            if (pScreen != nullptr && nTab != 0)
                pScreen->SelectTab(nTab);
            return pScreen;
        });
    Screens::Register<CMailNewPopup>(
        [](const TMailArgs& args)
        {
            CMailNewPopup::InitInfo info;
            info.recipient = args.recipient;
            info.subject = args.subject;
            return ScreenKit::Open<CMailNewPopup>(info);
        });

    // What the social screens open of their own, by class.
    ScreenKit::RegisterOpener<CMailOpenLayer>();
    ScreenKit::RegisterOpener<CChatLayer>();
    ScreenKit::RegisterOpener<CEventInfo>();
    ScreenKit::RegisterOpener<CQuestInfo>();
}
