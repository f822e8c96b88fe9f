#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/challenge/CMainChallenge.h"
#include "classes/client/view/gui/city/CCityFooter.h"
#include "classes/client/view/gui/city/CCityFooterSlot.h"
#include "classes/client/view/gui/city/CCityLayer.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/components/CTimerComponent.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/kit/CResourceSlot.h"
#include "classes/client/view/gui/quests/CCollectEventPopup.h"
#include "classes/client/view/gui/quests/CEventInfo.h"
#include "classes/client/view/gui/quests/CEventList.h"
#include "classes/client/view/gui/quests/CEventRewardSlot.h"
#include "classes/client/view/gui/quests/CEventSlot.h"
#include "classes/client/view/gui/quests/CQuestAmbitSlot.h"
#include "classes/client/view/gui/quests/CQuestEventTab.h"
#include "classes/client/view/gui/quests/CQuestList.h"
#include "classes/client/view/gui/quests/EventScreens.h"
#include "classes/client/view/gui/quests/QuestScreens.h"
#include "classes/client/view/gui/ranking/CRankingEventLayer.h"
#include "classes/client/view/gui/ranking/CRankingSlot.h"
#include "classes/client/view/gui/tabs/CTabsContainer.h"
#include "classes/client/view/gui/team/CTeamLayer.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/client/view/gui/widgets/CHList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/IContentSettings.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CEventDef.h"
#include "classes/common/data/CEventMgrData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/data/event/CRankingEventData.h"
#include "classes/common/game/CEventMgr.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CRankingMgr.h"
#include "classes/common/game/CTeam.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <set>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/components/GuiGLTestSupport.h"
#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"
#include "tests/classes/common/data/RecordTestSupport.h"
#include "tests/support/ScreenChecks.h"

using ScreenChecks::Enabled;
using ScreenChecks::Shown;

namespace
{
// An event record the tests put in the player's event manager: ends this many seconds from now (started an hour
// ago), with its amount, ranking place and flags.
struct SEvent
{
    std::string key;
    int32_t def = 1801;
    int32_t endsIn = 3600;
    int32_t amount = 0;
    int position = 0;
    bool collected = false;
    bool isNew = false;
    bool teamSaved = false;
};

bool SameColour(const sg2d::sgColor3B& a, const sg2d::sgColor3B& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

class CEventScreensGLTest : public shop_test::ShopGLTest
{
protected:
    static CEventMgrData& Events() { return *EventScreens::Events(); }
    static CEventData* Event(const std::string& strKey) { return Events().GetEventData(strKey); }

    void Hold(const std::vector<SEvent>& events)
    {
        std::string strItems;
        for (const SEvent& e : events)
        {
            if (e.position > 0)
            {
                CKeloKeyValueStore* pStore = IContentSettings::Get().GetKeyValueStore();
                ASSERT_NE(pStore, nullptr);
                pStore->SetInt(std::string(CEventData::kPositionKey) + e.key, e.position);
                pStore->SetInt(std::string(CEventData::kPositionTimeKey) + e.key, Clock());
            }
            CEventData::TEDInitInfo info;
            info.defID = e.def;
            info.start = Clock() - 3600;
            info.end = Clock() + e.endsIn;
            info.key = e.key;
            std::unique_ptr<CEventData> pEvent(CGameObjectData::Create<CEventData>(info));
            CJson::Ptr json = CJson::Parse(RecordTest::SaveText(*pEvent));
            cJSON_DeleteItemFromObject(json.get(), "amount");
            cJSON_AddNumberToObject(json.get(), "amount", e.amount);
            for (const auto& [szName, bValue] :
                 {std::pair<const char*, bool>{"collec", e.collected}, {"isNew", e.isNew}, {"teamSaved", e.teamSaved}})
            {
                cJSON_DeleteItemFromObject(json.get(), szName);
                cJSON_AddBoolToObject(json.get(), szName, bValue);
            }
            char* szText = cJSON_PrintUnformatted(json.get());
            strItems += std::string(strItems.empty() ? "" : ",") + R"({"eventID":")" + e.key + R"(","eventData":)" +
                        szText + "}";
            cJSON_free(szText);
        }
        ASSERT_TRUE(RecordTest::LoadText(Events(), R"({"dataID":)" + std::to_string(Events().GetDataID()) +
                                                       R"(,"eventDatas":[)" + strItems + "]}"));
        Events().SortEvents();
        Events().OnEventsChanged.Fire(&Events());
    }

    // Gives the event definition other reward steps, each {threshold, {item, amount}...}.
    static void SetSteps(int32_t nDef, const std::string& strSteps, const char* szExtra = nullptr)
    {
        CEventDef* pDef = CGameContentMgr::FindDef<CEventDef>(nDef);
        ASSERT_NE(pDef, nullptr);
        cJSON* pJson = pDef->Save();
        cJSON_DeleteItemFromObject(pJson, "rewardsStep");
        cJSON_AddItemToObject(pJson, "rewardsStep", cJSON_Parse(strSteps.c_str()));
        if (szExtra != nullptr)
        {
            cJSON* pExtra = cJSON_Parse(szExtra);
            for (cJSON* pItem = pExtra->child; pItem != nullptr; pItem = pItem->next)
            {
                cJSON_DeleteItemFromObject(pJson, pItem->string);
                cJSON_AddItemToObject(pJson, pItem->string, cJSON_Duplicate(pItem, true));
            }
            cJSON_Delete(pExtra);
        }
        (void)pDef->Load(pJson);
        cJSON_Delete(pJson);
    }

    CEventList* OpenEvents()
    {
        CQuestEventTab* pTab =
            Open<CQuestEventTab>(TLayoutClassName<CQuestEventTab>::kName, CBaseSGBLayer::TSGBInitInfo());
        if (pTab == nullptr)
            return nullptr;
        pTab->SelectTab(1);
        Settle();
        return pTab->GetEventList();
    }
    CEventInfo* OpenInfo(const std::string& strKey)
    {
        CEventInfo::EIInitInfo info;
        info.event = Event(strKey);
        CEventInfo* pInfo = Open<CEventInfo>(TLayoutClassName<CEventInfo>::kName, info);
        Settle();
        return pInfo;
    }

    // The list's rows as they stand on screen, top first.
    static std::vector<CBaseSGBSlot*> Rows(CVList* pList)
    {
        std::vector<CBaseSGBSlot*> rows;
        if (pList == nullptr || pList->GetList() == nullptr)
            return rows;
        for (int i = 0; i < pList->GetList()->GetSlotCount(); ++i)
            rows.push_back(pList->GetSlot(i));
        std::stable_sort(
            rows.begin(), rows.end(),
            [](CBaseSGBSlot* pA, CBaseSGBSlot* pB)
            { return pA->convertToWorldSpace(sg2d::SGPointZero).y > pB->convertToWorldSpace(sg2d::SGPointZero).y; });
        return rows;
    }
    // Each row read as "header:TEXT" or "event:KEY".
    static std::vector<std::string> Read(CVList* pList)
    {
        std::vector<std::string> read;
        for (CBaseSGBSlot* pRow : Rows(pList))
        {
            if (auto* pHeader = dynamic_cast<CQuestAmbitSlot*>(pRow))
                read.push_back("header:" + Text(pHeader->GetTitle()));
            else if (auto* pEvent = dynamic_cast<CEventSlot*>(pRow))
                read.push_back("event:" + pEvent->GetEvent()->GetKey());
        }
        return read;
    }
    static CEventSlot* RowOf(CVList* pList, const std::string& strKey)
    {
        for (CBaseSGBSlot* pRow : Rows(pList))
            if (auto* pEvent = dynamic_cast<CEventSlot*>(pRow);
                pEvent != nullptr && pEvent->GetEvent()->GetKey() == strKey)
                return pEvent;
        return nullptr;
    }
    static std::vector<CEventRewardSlot*> Rewards(CVList* pList)
    {
        std::vector<CEventRewardSlot*> rewards;
        for (CBaseSGBSlot* pRow : Rows(pList))
            if (auto* pReward = dynamic_cast<CEventRewardSlot*>(pRow))
                rewards.push_back(pReward);
        return rewards;
    }
    // Presses collect on an event short of its goal and answers the warning; false when no warning came.
    bool CollectPastTheWarning(CEventInfo* pInfo, bool bAccept)
    {
        pInfo->OnCollectPressed();
        Settle();
        auto* pWarning = TopAs<CConfirmationPopup>();
        if (pWarning == nullptr)
            return false;
        EXPECT_EQ(Text(pWarning->GetText()), L("##IDS_EV_PRIZE_WARNING##"));
        if (bAccept)
            pWarning->OnAccept();
        else
            pWarning->OnCancel();
        Settle();
        return StepUntil([pInfo] { return !pInfo->IsWaiting(); });
    }
    template <class T> static int Count()
    {
        int n = 0;
        for (sg2d::SGNode* pNode = City()->GetTopLayer(); pNode != nullptr;)
        {
            n += dynamic_cast<T*>(pNode) != nullptr ? 1 : 0;
            pNode = City()->GetLayerBelow(dynamic_cast<CSceneLayer*>(pNode));
        }
        return n;
    }
};

// ---- The event list ----

TEST_F(CEventScreensGLTest, WithoutEventsTheListHasNoHeaders)
{
    CEventList* pList = OpenEvents();
    ASSERT_NE(pList, nullptr);
    EXPECT_TRUE(Read(pList->GetList()).empty());
    EXPECT_EQ(Text(pList->GetDescription()), L("##IDS_EV_DESC##"));
}

// Sections run running, to collect, past, each under its header only when it has events; each row takes its
// section's colour and the ranked badge only for ranked events.
TEST_F(CEventScreensGLTest, SectionsComeInOrderWithTheirColours)
{
    Hold({{"a-past", 1801, -60, 0},
          {"b-ranked", 1802, 3600},
          {"c-ready", 1801, 3600, 50},
          {"d-running", 1801, 3600, 5}});
    CEventList* pList = OpenEvents();
    ASSERT_NE(pList, nullptr);
    const std::vector<std::string> expected = {"header:" + L("##IDS_EV_LABEL_ACTIVE##"),
                                               "event:b-ranked",
                                               "event:d-running",
                                               "header:" + L("##IDS_EV_LABEL_COMPLETED##"),
                                               "event:c-ready",
                                               "header:" + L("##IDS_EV_LABEL_PAST##"),
                                               "event:a-past"};
    EXPECT_EQ(Read(pList->GetList()), expected);
    struct SRow
    {
        const char* key;
        sg2d::sgColor3B colour;
        bool badge;
    };
    for (const SRow& row : {SRow{"b-ranked", {245, 179, 61}, true}, SRow{"d-running", {45, 145, 240}, false},
                            SRow{"c-ready", {109, 173, 22}, false}, SRow{"a-past", {255, 255, 255}, false}})
    {
        SCOPED_TRACE(row.key);
        CEventSlot* pRow = RowOf(pList->GetList(), row.key);
        ASSERT_NE(pRow, nullptr);
        EXPECT_TRUE(SameColour(pRow->GetBackground()->getColor(), row.colour));
        EXPECT_EQ(Shown(pRow->GetBadge()), row.badge);
        EXPECT_EQ(Text(pRow->GetTitle()), L(Event(row.key)->GetEventDef()->GetTitle()));
        EXPECT_EQ(Text(pRow->GetDescription()), L(Event(row.key)->GetEventDef()->GetDescSlot()));
    }
    // A past event's countdown reads as used up.
    EXPECT_EQ(RowOf(pList->GetList(), "a-past")->GetTimer()->GetRemainingSeconds(), 0);
    EXPECT_EQ(RowOf(pList->GetList(), "a-past")->GetTimer()->GetTimeLabel()->getString(),
              L("##IDS_GEN_LAB_COMPLETED##"));
}

// The rows as drawn: a point of the panel between the title and the badge takes the section's colour; a past row
// is drawn grey.
TEST_F(CEventScreensGLTest, RowsAreDrawnInTheirSectionsColour)
{
    Hold({{"a-past", 1801, -60, 0},
          {"b-ranked", 1802, 3600},
          {"c-ready", 1801, 3600, 50},
          {"d-running", 1801, 3600, 5}});
    CEventList* pList = OpenEvents();
    ASSERT_NE(pList, nullptr);
    struct SProbe
    {
        const char* key;
        gui_test::Rgba colour;
    };
    for (const SProbe& probe : {SProbe{"b-ranked", {245, 179, 61, 255}}, SProbe{"d-running", {45, 145, 240, 255}},
                                SProbe{"c-ready", {109, 173, 22, 255}}})
    {
        SCOPED_TRACE(probe.key);
        CEventSlot* pRow = RowOf(pList->GetList(), probe.key);
        ASSERT_NE(pRow, nullptr);
        const sg2d::SGPoint position = pRow->getPosition();
        pRow->setPosition(sg2d::SGPointZero);
        const gui_test::CPicture picture(pRow, 320, 64);
        pRow->setPosition(position);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(picture.At(250, 40)[static_cast<size_t>(i)], probe.colour[static_cast<size_t>(i)], 3) << i;
    }
    CEventSlot* pPast = RowOf(pList->GetList(), "a-past");
    ASSERT_NE(pPast, nullptr);
    pPast->setPosition(sg2d::SGPointZero);
    const gui_test::CPicture past(pPast, 320, 64);
    const gui_test::Rgba grey = past.At(250, 40);
    EXPECT_EQ(grey[0], grey[1]);
    EXPECT_EQ(grey[1], grey[2]);
}

// The page shows the "new" markers as they were and marks every event seen once; a rebuild then drops the markers.
TEST_F(CEventScreensGLTest, ShowingThePageMarksTheEventsSeen)
{
    Hold({{"fresh", 1801, 3600, 0, 0, false, true}});
    CEventList* pList = OpenEvents();
    ASSERT_NE(pList, nullptr);
    EXPECT_TRUE(Shown(RowOf(pList->GetList(), "fresh")->GetNewMarker()));
    Settle();
    EXPECT_FALSE(Event("fresh")->IsNew());
    EXPECT_FALSE(Events().HasActiveEvent());
    pList->Refresh();
    EXPECT_FALSE(Shown(RowOf(pList->GetList(), "fresh")->GetNewMarker()));
}

// A page given back hears no more changes: a change of the records after its release builds no row.
TEST_F(CEventScreensGLTest, AReleasedPageHearsNothing)
{
    Hold({{"one", 1801}});
    CEventList* pList = OpenEvents();
    ASSERT_NE(pList, nullptr);
    pList->retain();
    ASSERT_FALSE(Read(pList->GetList()).empty());
    pList->Release();
    Events().OnEventsChanged.Fire(&Events());
    EXPECT_EQ(pList->GetList()->GetList()->GetSlotCount(), 0);
    pList->release();
}

// The event screen listens to its record while it is shown and lets it go when it is released (a parked screen would
// otherwise keep hearing the last event it showed); the next opening listens to its own event only.
TEST_F(CEventScreensGLTest, AReleasedEventScreenHearsItsRecordNoMore)
{
    Hold({{"one", 1801, 3600, 5}, {"two", 1801, 3600, 7}});
    const size_t nBefore = Event("one")->OnChanged.GetListenerCount();
    CEventInfo* pInfo = OpenInfo("one");
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(Event("one")->OnChanged.GetListenerCount(), nBefore + 1);
    // Kept alive past its release, as a parked screen is.
    pInfo->retain();
    (void)ScreenKit::RemoveFromCity(pInfo);
    Settle();
    pInfo->Release();
    EXPECT_EQ(Event("one")->OnChanged.GetListenerCount(), nBefore);
    pInfo->release();

    pInfo = OpenInfo("two");
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(Event("one")->OnChanged.GetListenerCount(), nBefore);
    EXPECT_EQ(Event("two")->OnChanged.GetListenerCount(), nBefore + 1);
    EXPECT_EQ(Text(pInfo->GetLabel("numLbl")), "7/50");
}

// ---- The footer's quest button ----

struct STabCase
{
    const char* name;
    bool newEvent;
    int pendingQuests;
    bool events;
    int level;
    bool tutorial;
    int tab;
};

class CQuestTabRuleTest : public ::testing::TestWithParam<STabCase>
{
};

// The events tab while an event is new; otherwise only with no quest waiting, events held and level 21 reached;
// never while a tutorial runs.
TEST_P(CQuestTabRuleTest, TheButtonPicksTheTab)
{
    const STabCase& c = GetParam();
    EXPECT_EQ(CCityFooterSlot::QuestScreenTab(c.newEvent, c.pendingQuests, c.events, c.level, c.tutorial), c.tab);
}

const STabCase kTabCases[] = {
    {"NewEvent", true, 3, true, 1, false, 1},
    {"NewEventDuringATutorial", true, 0, true, 30, true, 0},
    {"LevelTwenty", false, 0, true, 20, false, 0},
    {"LevelTwentyOne", false, 0, true, 21, false, 1},
    {"AQuestWaits", false, 1, true, 30, false, 0},
    {"NoEvents", false, 0, false, 30, false, 0},
    {"TutorialAtLevelThirty", false, 0, true, 30, true, 0},
};
INSTANTIATE_TEST_SUITE_P(Rule, CQuestTabRuleTest, ::testing::ValuesIn(kTabCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Pressed while an event is new, the button opens the quest screen on its events and the footer's event icon
// gives way to the quest badge; with the events seen it opens on the missions.
TEST_F(CEventScreensGLTest, TheQuestButtonOpensTheEventsWhileAnEventIsNew)
{
    Hold({{"fresh", 1801, 3600, 0, 0, false, true}});
    auto* pLayer = dynamic_cast<CCityLayer*>(City()->GetFirstLayer());
    ASSERT_NE(pLayer, nullptr);
    auto* pFooter = dynamic_cast<CCityFooter*>(pLayer->GetFooter());
    ASSERT_NE(pFooter, nullptr);
    auto* pSlot = dynamic_cast<CCityFooterSlot*>(pFooter->GetIconsList()->GetSlot(0));
    ASSERT_NE(pSlot, nullptr);
    ASSERT_NE(pSlot->GetMember("nodeIconEventos"), nullptr);
    pSlot->GetMember("nodeIconEventos")->setVisible(true);
    pSlot->GetMember("questNotifier")->setVisible(false);

    pSlot->OnQuestsPressed(nullptr, 0);
    Settle();
    CQuestEventTab* pScreen = TopAs<CQuestEventTab>();
    ASSERT_NE(pScreen, nullptr);
    const sg2d::SGNode* pPages = pScreen->GetTabs();
    EXPECT_EQ(pScreen->GetEventList()->getParent(), pPages);
    EXPECT_NE(pScreen->GetQuestList()->getParent(), pPages);
    EXPECT_FALSE(pSlot->GetMember("nodeIconEventos")->isVisible());
    EXPECT_TRUE(pSlot->GetMember("questNotifier")->isVisible());
    EXPECT_FALSE(Events().HasActiveEvent());

    ScreenKit::RemoveFromCity(pScreen);
    Settle();
    pSlot->OnQuestsPressed(nullptr, 0);
    Settle();
    pScreen = TopAs<CQuestEventTab>();
    ASSERT_NE(pScreen, nullptr);
    EXPECT_EQ(pScreen->GetQuestList()->getParent(), static_cast<const sg2d::SGNode*>(pScreen->GetTabs()));
}

// A tap on a row opens the event's screen; a row whose record the manager let go opens nothing.
TEST_F(CEventScreensGLTest, ARowOpensItsEvent)
{
    Hold({{"one", 1801}});
    CEventList* pList = OpenEvents();
    ASSERT_NE(pList, nullptr);
    RowOf(pList->GetList(), "one")->OnTapped();
    Settle();
    CEventInfo* pInfo = TopAs<CEventInfo>();
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->GetEvent(), Event("one"));
    EXPECT_EQ(CGameWorld::GetEventMgr()->GetEditedEvent(), Event("one"));
    (void)ScreenKit::RemoveFromCity(pInfo);
    Settle();
    EXPECT_EQ(CGameWorld::GetEventMgr()->GetEditedEvent(), nullptr);
}

// ---- The event screen ----

struct SLookCase
{
    const char* name;
    SEvent event;
    sg2d::sgColor3B header;
    const char* counter; // "numLbl" text, or null when not a counted look
    bool collect;        // the look's collect button on
};

class CEventLookGLTest : public CEventScreensGLTest, public ::testing::WithParamInterface<SLookCase>
{
};

// The header's colour, the progress counter (capped at the last step) and the collect button by the record.
TEST_P(CEventLookGLTest, TheLookFollowsTheRecord)
{
    const SLookCase& c = GetParam();
    Hold({c.event});
    CEventInfo* pInfo = OpenInfo(c.event.key);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_TRUE(SameColour(pInfo->GetHeaderBackground()->getColor(), c.header));
    const bool bRanked = Event(c.event.key)->IsRanked();
    if (c.counter != nullptr)
    {
        EXPECT_EQ(Text(pInfo->GetLabel("numLbl")), c.counter);
    }
    EXPECT_EQ(Enabled(pInfo->GetButton(bRanked ? "cobrarRankedBtn" : "cobrarBtn")), c.collect);
    EXPECT_EQ(Shown(pInfo->GetMember("nodeEventoRanked")), bRanked);
    EXPECT_EQ(Shown(pInfo->GetMember("nodeBtn")), !bRanked);
}

const SLookCase kLookCases[] = {
    {"CountedRunning", {"e", 1801, 3600, 5}, {45, 145, 240}, "5/50", false},
    {"CountedStepReached", {"e", 1801, 3600, 25}, {45, 145, 240}, "25/50", true},
    {"CountedPastTheGoal", {"e", 1801, 3600, 65}, {109, 173, 22}, "50/50", true},
    {"CountedOverWithAStep", {"e", 1801, -60, 12}, {223, 222, 222}, "12/50", true},
    {"CountedCollected", {"e", 1801, 3600, 50, 0, true}, {223, 222, 222}, "50/50", false},
    {"RankedRunning", {"e", 1802, 3600, 7, 4}, {245, 179, 61}, nullptr, false},
    {"RankedOverPlaced", {"e", 1802, -60, 7, 4}, {223, 222, 222}, nullptr, true},
    {"RankedOverUnplaced", {"e", 1802, -60, 7, 0}, {223, 222, 222}, nullptr, false},
};
INSTANTIATE_TEST_SUITE_P(Looks, CEventLookGLTest, ::testing::ValuesIn(kLookCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A ranked event not yet ranked shows "-" as its place, the player's score and the rewards by place.
TEST_F(CEventScreensGLTest, ARankedEventWithoutPlaceShowsADash)
{
    Hold({{"r", 1802, 3600, 9}});
    CEventInfo* pInfo = OpenInfo("r");
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(Text(pInfo->GetLabel("playerPositionLbl")), "-");
    EXPECT_EQ(Text(pInfo->GetLabel("contadorNumLbl")), "9");
    EXPECT_EQ(Rewards(pInfo->GetList("vlist")).size(), 3u);
    EXPECT_TRUE(Rewards(pInfo->GetList("vlistRecompensa")).empty());
}

// Every member of the screen is found by its name, and each typed look-up answers only for members of its kind.
TEST_F(CEventScreensGLTest, TheScreenFindsItsMembersByNameAndKind)
{
    Hold({{"r", 1802, 3600, 9}});
    CEventInfo* pInfo = OpenInfo("r");
    ASSERT_NE(pInfo, nullptr);
    for (const char* szName :
         {"titleLbl", "textLbl", "reglasLbl", "recompensaLbl", "estrellasNumLbl", "numLbl", "rankingLbl", "posicionLbl",
          "contadorLbl", "playerPositionLbl", "nickLbl", "teamLbl", "contadorNumLbl"})
    {
        ASSERT_NE(pInfo->GetLabel(szName), nullptr) << szName;
        EXPECT_EQ(pInfo->GetMember(szName), static_cast<sg2d::SGNode*>(pInfo->GetLabel(szName))) << szName;
        EXPECT_EQ(pInfo->GetButton(szName), nullptr) << szName;
        EXPECT_EQ(pInfo->GetList(szName), nullptr) << szName;
    }
    for (const char* szName : {"cobrarBtn", "cobrarRankedBtn", "verRankingBtn"})
    {
        ASSERT_NE(pInfo->GetButton(szName), nullptr) << szName;
        EXPECT_EQ(pInfo->GetLabel(szName), nullptr) << szName;
        EXPECT_EQ(pInfo->GetList(szName), nullptr) << szName;
    }
    for (const char* szName : {"vlistReglas", "vlistRecompensa", "vlist"})
    {
        ASSERT_NE(pInfo->GetList(szName), nullptr) << szName;
        EXPECT_EQ(pInfo->GetButton(szName), nullptr) << szName;
    }
    for (const char* szName : {"nodeIcon", "nodeBtn", "node2Btn", "nodeEventoRanked", "nodeEventoCompeticion",
                               "azulCompeticionNode", "nodeEstrellas", "nodeEscudo", "headerBackSGB"})
        EXPECT_NE(pInfo->GetMember(szName), nullptr) << szName;
    EXPECT_EQ(pInfo->GetMember("cabeceraFondo"), static_cast<sg2d::SGNode*>(pInfo->GetHeaderBackground()));
    EXPECT_EQ(pInfo->GetMember("timerSGB"), static_cast<sg2d::SGNode*>(pInfo->GetTimer()));
    EXPECT_NE(pInfo->GetTimer(), nullptr);
    EXPECT_EQ(pInfo->GetMember("titleLbl_v2"), nullptr);
    EXPECT_EQ(pInfo->GetMember(""), nullptr);
    EXPECT_EQ(pInfo->GetMember(nullptr), nullptr);
    EXPECT_EQ(pInfo->GetLabel(nullptr), nullptr);
}

// The rule row: an event without requirement reads "no requirements" and ignores taps; one with a tooltip shows it.
TEST_F(CEventScreensGLTest, TheRuleRowShowsTheRequirement)
{
    SetSteps(1803, "[[3,[[100,500]]],[10,[[101,5]]]]", R"({"limit":-1})");
    Hold({{"free", 1803}, {"req", 1801}});
    CEventInfo* pInfo = OpenInfo("free");
    ASSERT_NE(pInfo, nullptr);
    std::vector<CBaseSGBSlot*> rules = Rows(pInfo->GetList("vlistReglas"));
    ASSERT_EQ(rules.size(), 1u);
    auto* pRule = dynamic_cast<CResourceSlot*>(rules[0]);
    ASSERT_NE(pRule, nullptr);
    EXPECT_TRUE(pRule->GetTooltipText().empty());
    pInfo->GetList("vlistReglas")->GetList()->OnSlotTouched.Fire(pRule);
    EXPECT_EQ(pInfo->GetTooltip().Get(), nullptr);
    (void)ScreenKit::RemoveFromCity(pInfo);
    Settle();

    pInfo = OpenInfo("req");
    ASSERT_NE(pInfo, nullptr);
    rules = Rows(pInfo->GetList("vlistReglas"));
    ASSERT_EQ(rules.size(), 1u);
    pRule = dynamic_cast<CResourceSlot*>(rules[0]);
    ASSERT_NE(pRule, nullptr);
    EXPECT_FALSE(pRule->GetTooltipText().empty());
    pInfo->GetList("vlistReglas")->GetList()->OnSlotTouched.Fire(pRule);
    EXPECT_NE(pInfo->GetTooltip().Get(), nullptr);
}

// A challenge event without a saved team opens the line-up, with one the challenge screen; each press makes the
// event team the player's override, and leaving the screen lets it go.
TEST_F(CEventScreensGLTest, TheChallengeButtonOpensTheLineUpThenTheChallenge)
{
    for (bool bSaved : {false, true})
    {
        SCOPED_TRACE(bSaved ? "saved" : "unsaved");
        Hold({{"cup", 1800, 3600, 0, 0, false, false, bSaved}});
        CEventInfo* pInfo = OpenInfo("cup");
        ASSERT_NE(pInfo, nullptr);
        ASSERT_NE(Event("cup")->GetTeam(), nullptr);
        const CTeam* pOwn = PlayerObject().GetActiveTeam();
        pInfo->OnEnterPressed();
        Settle();
        EXPECT_NE(pInfo->GetEventTeam(), nullptr);
        EXPECT_EQ(PlayerObject().GetActiveTeam(), pInfo->GetEventTeam());
        if (bSaved)
            EXPECT_NE(TopAs<CMainChallenge>(), nullptr);
        else
            EXPECT_NE(TopAs<CTeamLayer>(), nullptr);
        (void)ScreenKit::RemoveFromCity(Top());
        Settle();
        ASSERT_EQ(Top(), pInfo);
        (void)ScreenKit::RemoveFromCity(pInfo);
        Settle();
        // The event team is freed with the override (the leak check sees one left behind).
        EXPECT_EQ(PlayerObject().GetActiveTeam(), pOwn);
        EXPECT_EQ(CGameWorld::GetEventMgr()->GetEditedEvent(), nullptr);
    }
}

// ---- Rewards and collection ----

TEST_F(CEventScreensGLTest, RankedStepsReadAsRangesOfPlaces)
{
    std::vector<CEventDef::TRewardStep> steps(4);
    const int32_t thresholds[] = {1, 2, 4, 11};
    for (size_t i = 0; i < steps.size(); ++i)
        steps[i].nStep = thresholds[i];
    const std::vector<std::string> expected = {"1", "2 - 3", "4 - 10", L("##IDS_RANK_EVENT_REST_REWARD##")};
    EXPECT_EQ(CEventInfo::StepTexts(steps, true), expected);
    const std::vector<std::string> counted = {"1", "2", "4", "11"};
    EXPECT_EQ(CEventInfo::StepTexts(steps, false), counted);
    EXPECT_TRUE(CEventInfo::StepTexts({}, true).empty());
}

// Amount 25 on steps 10, 20 and 30 marks the rows of step 20 only; an item without definition adds no row and a
// step with two rewards two.
TEST_F(CEventScreensGLTest, TheReachedStepIsMarked)
{
    SetSteps(1801, "[[10,[[100,5]]],[20,[[100,7],[101,2],[999999,1]]],[30,[[101,9]]]]");
    Hold({{"e", 1801, 3600, 25}});
    CEventInfo* pInfo = OpenInfo("e");
    ASSERT_NE(pInfo, nullptr);
    std::vector<std::string> marked;
    std::vector<std::string> steps;
    for (CEventRewardSlot* pRow : Rewards(pInfo->GetList("vlistRecompensa")))
    {
        steps.push_back(Text(pRow->GetStepLabel()));
        if (pRow->IsReached())
            marked.push_back(Text(pRow->GetStepLabel()));
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"10", "20", "20", "30"}));
    EXPECT_EQ(marked, (std::vector<std::string>{"20", "20"}));
}

// Collecting before the goal asks first: cancelling collects nothing, accepting pays both rewards of the step and
// the popup names the first; the wait popup and the input block are gone at the end.
TEST_F(CEventScreensGLTest, CollectingBeforeTheGoalAsksFirst)
{
    SetSteps(1801, "[[10,[[100,700],[101,3]]],[50,[[101,15]]]]");
    Hold({{"e", 1801, 3600, 12}});
    CEventInfo* pInfo = OpenInfo("e");
    ASSERT_NE(pInfo, nullptr);
    const int32_t nCoins = Player().GetCoins();
    const int32_t nPremium = Player().GetPremium();
    ASSERT_TRUE(CollectPastTheWarning(pInfo, false));
    EXPECT_FALSE(Event("e")->IsCollected());
    EXPECT_EQ(Top(), pInfo);
    ASSERT_TRUE(CollectPastTheWarning(pInfo, true));
    // The collection saves to the server at once: its answer comes some frames later.
    EXPECT_TRUE(StepUntil([] { return TopAs<CCollectEventPopup>() != nullptr; }));
    EXPECT_TRUE(Event("e")->IsCollected());
    EXPECT_EQ(Player().GetCoins(), nCoins + 700);
    EXPECT_EQ(Player().GetPremium(), nPremium + 3);
    auto* pPopup = TopAs<CCollectEventPopup>();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(Text(pPopup->GetPrize()).rfind("x700 ", 0), 0u);
    EXPECT_FALSE(pInfo->IsWaiting());
    EXPECT_EQ(Blocks(), 0);
    EXPECT_TRUE(SameColour(pInfo->GetHeaderBackground()->getColor(), {223, 222, 222}));
    EXPECT_FALSE(Enabled(pInfo->GetButton("cobrarBtn")));
    pPopup->OnAccept();
    Settle();
    EXPECT_EQ(Top(), pInfo);
}

// A collection the command refuses (a ranked event still running) takes its wait popup down at once, logged.
TEST_F(CEventScreensGLTest, ARefusedCollectionLeavesNoWaitPopup)
{
    Hold({{"r", 1802, 3600, 7, 4}});
    CEventInfo* pInfo = OpenInfo("r");
    ASSERT_NE(pInfo, nullptr);
    EXPECT_FALSE(Enabled(pInfo->GetButton("cobrarRankedBtn")));
    CLogCapture log;
    ASSERT_TRUE(CollectPastTheWarning(pInfo, true));
    EXPECT_EQ(Top(), pInfo);
    EXPECT_EQ(Blocks(), 0);
    EXPECT_FALSE(Event("r")->IsCollected());
    EXPECT_TRUE(log.Contains("WARN: CEventInfo::Collect(): the collection of r was refused"));
}

// A reached step without rewards is collected without a congratulation for item -1 (logged); an item without
// "grafic" gives rows and popup no icon.
TEST_F(CEventScreensGLTest, RewardsWithoutItemsOrIconsShowNothingForThem)
{
    SetSteps(1801, "[[10,[]],[50,[[101,15]]]]");
    Hold({{"empty", 1801, -60, 12}});
    CEventInfo* pInfo = OpenInfo("empty");
    ASSERT_NE(pInfo, nullptr);
    CLogCapture log;
    // Short of the goal: the warning comes first.
    ASSERT_TRUE(CollectPastTheWarning(pInfo, true));
    EXPECT_TRUE(Event("empty")->IsCollected());
    EXPECT_EQ(Top(), pInfo);
    EXPECT_EQ(Blocks(), 0);
    EXPECT_TRUE(log.Contains("WARN: CEventInfo::OnCollectDone(): the reached step has no reward to show"));

    CCollectEventPopup::TCEPInitInfo popup;
    popup.itemId = -1;
    auto* pPopup = Open<CCollectEventPopup>(TLayoutClassName<CCollectEventPopup>::kName, popup);
    ASSERT_NE(pPopup, nullptr);
    EXPECT_EQ(pPopup->GetIconHolder()->getChildrenCount(), 0u);
    EXPECT_EQ(Text(pPopup->GetPrize()), "");
}
} // namespace

namespace
{
// ---- The event ranking ----

// On the REST back end against the loopback peer, which keeps the rankings the client builds.
class CEventRankingGLTest : public CEventScreensGLTest
{
protected:
    static void SetUpTestSuite()
    {
        ms_pLoopback = std::make_unique<CLoopbackServer>();
        ASSERT_TRUE(ms_pLoopback->Start()) << ms_pLoopback->Error();
    }
    static void TearDownTestSuite() { ms_pLoopback.reset(); }
    void ChooseBackEnd() override { CStartupRestGLTest::UseLoopback(*ms_pLoopback, m_config); }
    void TearDown() override
    {
        if (City() != nullptr)
        {
            if (auto* pLayer = TopAs<CRankingEventLayer>())
                (void)StepUntil([pLayer] { return !pLayer->IsLoading(); });
            City()->PopToFirstLayer();
            Settle();
        }
        CStartupRestGLTest::LeaveLoopback();
        CEventScreensGLTest::TearDown();
    }

    CRankingEventLayer* OpenRanking(const std::string& strKey)
    {
        CRankingEventLayer::TRELInitInfo info;
        info.entityId = strKey;
        CRankingEventLayer* pLayer = Open<CRankingEventLayer>(TLayoutClassName<CRankingEventLayer>::kName, info);
        if (pLayer != nullptr)
        {
            EXPECT_TRUE(StepUntil([pLayer] { return !pLayer->IsLoading(); }));
        }
        Settle();
        return pLayer;
    }
    static int Queries(const CLogCapture& log, const std::string& strKey)
    {
        const std::string strLine = "INFO: CRankingEventLayer::Query(): asking for the ranking of " + strKey;
        return static_cast<int>(log.Count(strLine));
    }
    static const CRankingEventData* Ranking(const std::string& strKey)
    {
        return CGameWorld::GetRankingMgr()->GetEventRanking(strKey);
    }
    static int64_t ServerNow() { return IGameServerInfo::Get().GetServerTime64(); }

    static std::unique_ptr<CLoopbackServer> ms_pLoopback;
};
std::unique_ptr<CLoopbackServer> CEventRankingGLTest::ms_pLoopback;

// The ranked event's screen opens the ranking; it loads with the wait popup, shows the player's box and counts
// down to the next refresh.
TEST_F(CEventRankingGLTest, TheRankingLoadsAndCountsDown)
{
    Hold({{"r", 1802, 100000, 12}});
    CEventInfo* pInfo = OpenInfo("r");
    ASSERT_NE(pInfo, nullptr);
    pInfo->OnEnterPressed();
    ASSERT_TRUE(
        StepUntil([] { return TopAs<CRankingEventLayer>() != nullptr && !TopAs<CRankingEventLayer>()->IsLoading(); }));
    Settle();
    CRankingEventLayer* pLayer = TopAs<CRankingEventLayer>();
    ASSERT_NE(pLayer, nullptr);
    EXPECT_EQ(Blocks(), 0);
    EXPECT_TRUE(pLayer->IsTicking());
    ASSERT_NE(Ranking("r"), nullptr);
    EXPECT_EQ(pLayer->GetList()->GetList()->GetSlotCount(), static_cast<int>(Ranking("r")->GetRows().size()));
    EXPECT_EQ(Text(pLayer->GetLabel("playerContadorLbl")), "12");
    EXPECT_EQ(Text(pLayer->GetLabel("playerposition")), "-");
    Advance(100);
    const int64_t nRemaining = int64_t{Ranking("r")->GetUpdateTime()} + 900 - ServerNow();
    ASSERT_GT(nRemaining, 0);
    EXPECT_EQ(
        Text(pLayer->GetLabel("actualizacionLbl")),
        QuestScreens::LocalizeParam("##IDS_RANK_EVENT_NEXT_UPDATE##", FormatSecondsDHMS(static_cast<int>(nRemaining))));
}

// The screen answers each of its labels by name from the table that binds them; its list and crest are no labels, and
// a name it does not bind, or none, answers nothing.
TEST_F(CEventRankingGLTest, AnswersEachLabelByNameFromItsBindings)
{
    Hold({{"r", 1802, 100000, 12}});
    CRankingEventLayer* pLayer = OpenRanking("r");
    ASSERT_NE(pLayer, nullptr);
    const char* const kLabels[] = {"descripcionRanking", "playerposition",    "playername",
                                   "playerclub",         "playerContadorLbl", "ranking",
                                   "usuarioclub",        "contadorLbl",       "actualizacionLbl"};
    std::set<CShadowLabel*> distinct;
    for (const char* szName : kLabels)
    {
        EXPECT_NE(pLayer->GetLabel(szName), nullptr) << szName;
        distinct.insert(pLayer->GetLabel(szName));
    }
    EXPECT_EQ(distinct.size(), std::size(kLabels));
    EXPECT_NE(pLayer->GetList(), nullptr);
    EXPECT_NE(pLayer->GetOwnCrest(), nullptr);
    for (const char* szName : {"vlist", "nodeescudoplayer", "rankingTitle"})
        EXPECT_EQ(pLayer->GetLabel(szName), nullptr) << szName;
    EXPECT_EQ(pLayer->GetLabel(nullptr), nullptr);
}

// When the refresh is due the screen asks once; the manager's answer at that very second leaves the ranking as it
// was, and the screen then waits the event's interval before it asks again. Closed, it asks nothing more.
TEST_F(CEventRankingGLTest, ADueRefreshIsAskedOnceAndAStaleAnswerWaitsAnInterval)
{
    Hold({{"r", 1802, 100000, 3}});
    CRankingEventLayer* pLayer = OpenRanking("r");
    ASSERT_NE(pLayer, nullptr);
    ASSERT_NE(Ranking("r"), nullptr);
    const int32_t nUpdate = Ranking("r")->GetUpdateTime();
    CLogCapture log;
    // The server's clock stands one second before the refresh is due.
    Clock() += static_cast<int32_t>(int64_t{nUpdate} + 899 - ServerNow()) - 1;
    Advance(1);
    EXPECT_EQ(Queries(log, "r"), 0);
    Advance(1);
    EXPECT_EQ(Queries(log, "r"), 1);
    EXPECT_EQ(Ranking("r")->GetUpdateTime(), nUpdate);
    EXPECT_EQ(pLayer->GetQuietUntil(), ServerNow() + 900);
    Advance(450);
    Advance(449);
    EXPECT_EQ(Queries(log, "r"), 1);
    Advance(1);
    EXPECT_TRUE(StepUntil([pLayer] { return !pLayer->IsLoading(); }));
    EXPECT_EQ(Queries(log, "r"), 2);
    EXPECT_EQ(Blocks(), 0);
    EXPECT_FALSE(pLayer->IsWaiting());

    (void)ScreenKit::RemoveFromCity(pLayer);
    Settle();
    Advance(5000);
    EXPECT_EQ(Queries(log, "r"), 2);
}

// Reopened within the event's interval, the screen shows the kept rows at once: the back end is not asked again.
TEST_F(CEventRankingGLTest, ReopenedWithinTheIntervalItShowsTheKeptRankingWithoutAsking)
{
    Hold({{"r", 1802, 100000, 3}});
    const std::string strRanking =
        R"({"update":)" + std::to_string(ServerNow()) + R"(,"universe":")" + Main().GetGameWorld() +
        R"(","version":1,"eventDataID":"r","rankingDatas":[)"
        R"({"teamName":"First","nick":"first","userID":"u1","userDataID":"m1","amount":20},)"
        R"({"teamName":"Second","nick":"second","userID":"u2","userDataID":"m2","amount":7}]})";
    ASSERT_TRUE(ms_pLoopback->Seed("occ", "rankingEvent", strRanking));
    auto asked = []
    {
        int nAsked = 0;
        for (const CLoopbackServer::SRequest& request : ms_pLoopback->Requests())
            if (request.target.find("rankingEvent") != std::string::npos ||
                request.body.find("rankingEvent") != std::string::npos)
                ++nAsked;
        return nAsked;
    };
    CRankingEventLayer* pLayer = OpenRanking("r");
    ASSERT_NE(pLayer, nullptr);
    ASSERT_EQ(Rows(pLayer->GetList()).size(), 2u);
    const int nAsked = asked();
    ASSERT_GT(nAsked, 0);
    const int32_t nUpdate = Ranking("r")->GetUpdateTime();
    (void)ScreenKit::RemoveFromCity(pLayer);
    Settle();
    Advance(600);

    CRankingEventLayer::TRELInitInfo info;
    info.entityId = "r";
    pLayer = Open<CRankingEventLayer>(TLayoutClassName<CRankingEventLayer>::kName, info);
    ASSERT_NE(pLayer, nullptr);
    EXPECT_FALSE(pLayer->IsLoading());
    EXPECT_EQ(Rows(pLayer->GetList()).size(), 2u);
    EXPECT_EQ(Ranking("r")->GetUpdateTime(), nUpdate);
    EXPECT_EQ(asked(), nAsked);
    EXPECT_EQ(Blocks(), 0);
}

// With the usual interval of 1200 s, a ranking refreshed 1199 s ago shows one second left, and the next tick asks for
// a refresh, once.
TEST_F(CEventRankingGLTest, ARankingRefreshed1199SecondsAgoIsAskedForASecondLater)
{
    Hold({{"d", 1806, 100000, 3}});
    ASSERT_EQ(CGameContentMgr::FindDef<CEventDef>(1806)->GetRankingUpdateTime(), 1200);
    const std::string strRanking =
        R"({"update":)" + std::to_string(ServerNow() - 1199) + R"(,"universe":")" + Main().GetGameWorld() +
        R"(","version":1,"eventDataID":"d","rankingDatas":[)"
        R"({"teamName":"First","nick":"first","userID":"u1","userDataID":"m1","amount":20}]})";
    ASSERT_TRUE(ms_pLoopback->Seed("occ", "rankingEvent", strRanking));
    CLogCapture log;
    CRankingEventLayer* pLayer = OpenRanking("d");
    ASSERT_NE(pLayer, nullptr);
    ASSERT_NE(Ranking("d"), nullptr);
    ASSERT_EQ(int64_t{Ranking("d")->GetUpdateTime()}, ServerNow() - 1199);
    EXPECT_EQ(Queries(log, "d"), 1);
    EXPECT_EQ(Text(pLayer->GetLabel("actualizacionLbl")),
              QuestScreens::LocalizeParam("##IDS_RANK_EVENT_NEXT_UPDATE##", FormatSecondsDHMS(1)));
    Advance(1);
    EXPECT_TRUE(StepUntil([pLayer] { return !pLayer->IsLoading(); }));
    EXPECT_EQ(Queries(log, "d"), 2);
    EXPECT_EQ(Blocks(), 0);
}

// Rows come from other players' records: names and clubs are shown as they stand, never read as formats or markup,
// and crests made of unknown or mistyped parts draw what they can; the points go through the number format.
TEST_F(CEventRankingGLTest, OtherPlayersRowsAreShownAsPlainText)
{
    Hold({{"r", 1802, 100000, 3}});
    const std::string strRanking =
        R"({"update":)" + std::to_string(ServerNow()) + R"(,"universe":")" + Main().GetGameWorld() +
        R"(","version":1,"eventDataID":"r","rankingDatas":[)"
        R"({"teamName":"<b>Club %s</b>","nick":"%s%n%x","userID":"u1","userDataID":"m1","amount":15000,)"
        R"("shield":["nonsense",12,"999999:0:0"]},)"
        R"({"teamName":"Second","nick":"second","userID":"u2","userDataID":"m2","amount":7,"shield":"no list"}]})";
    ASSERT_TRUE(ms_pLoopback->Seed("occ", "rankingEvent", strRanking));
    CRankingEventLayer* pLayer = OpenRanking("r");
    ASSERT_NE(pLayer, nullptr);
    std::vector<CBaseSGBSlot*> rows = Rows(pLayer->GetList());
    ASSERT_EQ(rows.size(), 2u);
    auto* pFirst = dynamic_cast<CRankingSlot*>(rows[0]);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(Text(pFirst->GetPositionLabel()), "1");
    EXPECT_EQ(Text(pFirst->GetNickLabel()), "%s%n%x");
    EXPECT_EQ(Text(pFirst->GetClubLabel()), "<b>Club %s</b>");
    EXPECT_EQ(Text(pFirst->GetPointsLabel()), GameUtils::FormatNumber(15000, 0));
    EXPECT_EQ(pFirst->GetUserId(), "u1");
    EXPECT_EQ(Text(dynamic_cast<CRankingSlot*>(rows[1])->GetNickLabel()), "second");
}

// Once the event is over the countdown stops and nothing more is asked.
TEST_F(CEventRankingGLTest, AnEventOverAsksNothingMore)
{
    Hold({{"r", 1802, 30, 3}});
    CRankingEventLayer* pLayer = OpenRanking("r");
    ASSERT_NE(pLayer, nullptr);
    CLogCapture log;
    Advance(60);
    Advance(5000);
    EXPECT_EQ(Queries(log, "r"), 0);
    EXPECT_TRUE(pLayer->GetLabel("actualizacionLbl")->isVisible());
}
} // namespace
