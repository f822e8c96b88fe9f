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
#include "classes/client/view/gui/framework/CLoaderFactories.h"
#include "classes/client/view/gui/framework/CityScreens.h"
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
    CLoaderFactories::Add("CChatMainLayer", &MakeGenericLoader<CChatMainLayer>);
    CLoaderFactories::Add("CChatLayer", &MakeGenericLoader<CChatLayer>);
    CLoaderFactories::Add("CChatSlot", &MakeGenericLoader<CChatSlot>);
    CLoaderFactories::Add("CChatPrivateSlot", &MakeGenericLoader<CChatPrivateSlot>);
    CLoaderFactories::Add("CMailMainLayer", &MakeGenericLoader<CMailMainLayer>);
    CLoaderFactories::Add("CMailInboxLayer", &MakeGenericLoader<CMailInboxLayer>);
    CLoaderFactories::Add("CMailInboxSlot", &MakeGenericLoader<CMailInboxSlot>);
    CLoaderFactories::Add("CMailOpenLayer", &MakeGenericLoader<CMailOpenLayer>);
    CLoaderFactories::Add("CMailTextSlot", &MakeGenericLoader<CMailTextSlot>);
    CLoaderFactories::Add("CMailGiftSlot", &MakeGenericLoader<CMailGiftSlot>);
    CLoaderFactories::Add("CMailNewPopup", &MakeGenericLoader<CMailNewPopup>);
    CLoaderFactories::Add("CRankingMainLayer", &MakeGenericLoader<CRankingMainLayer>);
    CLoaderFactories::Add("CRankingSlot", &MakeGenericLoader<CRankingSlot>);
    CLoaderFactories::Add("CEventList", &MakeGenericLoader<CEventList>);
    CLoaderFactories::Add("CEventSlot", &MakeGenericLoader<CEventSlot>);
    CLoaderFactories::Add("CEventInfo", &MakeGenericLoader<CEventInfo>);
    CLoaderFactories::Add("CEventRewardSlot", &MakeGenericLoader<CEventRewardSlot>);
    CLoaderFactories::Add("CCollectEventPopup", &MakeGenericLoader<CCollectEventPopup>);
    CLoaderFactories::Add("CRankingEventLayer", &MakeGenericLoader<CRankingEventLayer>);
    CLoaderFactories::Add("CAchievementLayer", &MakeGenericLoader<CAchievementLayer>);
    CLoaderFactories::Add("CAchievementPendingList", &MakeGenericLoader<CAchievementPendingList>);
    CLoaderFactories::Add("CAchievementGottenList", &MakeGenericLoader<CAchievementGottenList>);
    CLoaderFactories::Add("CAchievementCatSlot", &MakeGenericLoader<CAchievementCatSlot>);
    CLoaderFactories::Add("CAchievementSlot", &MakeGenericLoader<CAchievementSlot>);
    CLoaderFactories::Add("CAchievementCompletedSlot", &MakeGenericLoader<CAchievementCompletedSlot>);
    CLoaderFactories::Add("CQuestEventTab", &MakeGenericLoader<CQuestEventTab>);
    CLoaderFactories::Add("CQuestList", &MakeGenericLoader<CQuestList>);
    CLoaderFactories::Add("CQuestSlot", &MakeGenericLoader<CQuestSlot>);
    CLoaderFactories::Add("CQuestInfo", &MakeGenericLoader<CQuestInfo>);
    CLoaderFactories::Add("CDailyQuestSlot", &MakeGenericLoader<CDailyQuestSlot>);
    CLoaderFactories::Add("CCompactQuestSlot", &MakeGenericLoader<CCompactQuestSlot>);
    CLoaderFactories::Add("CQuestAmbitSlot", &MakeGenericLoader<CQuestAmbitSlot>);
    CLoaderFactories::Add("CRecomendedQuestSlot", &MakeGenericLoader<CRecomendedQuestSlot>);
    CLoaderFactories::Add("CRecomendedQuestSlotTitle", &MakeGenericLoader<CRecomendedQuestSlotTitle>);
    CLoaderFactories::Add("CRecommendedMissionIcon", &MakeGenericLoader<CRecommendedMissionIcon>);
    CLoaderFactories::Add("CRecommendedMissionIconDetail", &MakeGenericLoader<CRecommendedMissionIconDetail>);
    // The notice and the news over the city.
    CLoaderFactories::Add("CAchievementNotify", &MakeGenericLoader<CAchievementNotify>);
    CLoaderFactories::Add("CNewsPopup", &MakeGenericLoader<CNewsPopup>);
    CLoaderFactories::Add("CNewsQuestsSlot", &MakeGenericLoader<CNewsQuestsSlot>);
    CLoaderFactories::Add("CNewsFussionSlot", &MakeGenericLoader<CNewsFussionSlot>);
    CLoaderFactories::Add("CNewsProfileSlot", &MakeGenericLoader<CNewsProfileSlot>);
    // What other families open or show by class.
    ScreenOpeners::RegisterAsk<CNewsPopup, TNewsArgs>(
        [](const TNewsArgs& args) -> CKeloLatentResult*
        {
            CNewsPopup::TNPInitInfo info;
            info.url = args.url;
            return CNewsPopup::Show(info);
        });
    ScreenOpeners::Register<CRankingEventLayer, TEventRankingArgs>(
        [](const TEventRankingArgs& args)
        {
            CRankingEventLayer::TRELInitInfo info;
            info.entityId = args.entityId;
            return ScreenKit::Open<CRankingEventLayer>(CRankingEventLayer::kName, info) != nullptr;
        });
    ScreenOpeners::Register<CQuestEventTab, int>([](const int& nTab) { return CQuestEventTab::Show(nTab) != nullptr; });
    ScreenOpeners::Register<CMailNewPopup, TMailArgs>(
        [](const TMailArgs& args)
        {
            CMailNewPopup::InitInfo info;
            info.recipient = args.recipient;
            info.subject = args.subject;
            return CityScreens::Push(CMailNewPopup::kName, "CMailNewPopup", info) != nullptr;
        });
}
