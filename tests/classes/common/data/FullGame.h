#pragma once

#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CCitySlotDef.h"
#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/data/CEventDef.h"
#include "classes/common/data/CEventMgrData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CHintDef.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CMailMgrData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/CTransactionData.h"
#include "classes/common/data/championship/CChallengeData.h"
#include "classes/common/data/championship/CChallengeEpData.h"
#include "classes/common/data/championship/CChallengeMgrData.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/data/quest/CHintsMgrData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"

#include <cjson/cJSON.h>

#include <memory>
#include <string>

// A game holding every kind of record its save carries, built over the shipped content: every card owned, locker
// items, power-ups and improvements, buildings on the city's slots with their tasks, every quest the content offers
// and a daily set, tutorial and hints, events with their progress, challenge episodes with a played challenge, a
// prepared match, duels and the duel reports kept on the device, mail gifts granted and the newest world mail copied,
// transactions, blocked users and named properties.
namespace FullGame
{
// Two events of the content running now, with some progress; the event book has no way in for them but its refresh
// from the back end, so its stored form is loaded with them.
inline void AddEvents(CEventMgrData& events, const CGameContentMgr& content)
{
    const int32_t nNow = IGameServerInfo::Get().GetServerTime();
    CDataSnapshot::CObjectItemHandler book(events);
    cJSON* pList = cJSON_GetObjectItemCaseSensitive(book.GetJSON(), "eventDatas");
    int nAdded = 0;
    // A stage event with its own team and a counting one.
    for (int32_t nDefID : {1800, 1801})
    {
        const CEventDef* pEvent = content.GetDef<CEventDef>(nDefID);
        if (pEvent == nullptr)
            continue;
        CEventData::TEDInitInfo info;
        info.defID = pEvent->GetID();
        info.start = nNow - 3600;
        info.end = nNow + 86400;
        info.key = "event-" + std::to_string(pEvent->GetID());
        std::unique_ptr<CEventData> pRecord(CGameObjectData::Create<CEventData>(info));
        pRecord->AddAmount(7 + nAdded);
        pRecord->SetStageStars(0, 2);
        pRecord->SetSeen();
        CDataSnapshot::CObjectItemHandler record(*pRecord);
        cJSON* pItem = cJSON_CreateObject();
        cJSON_AddStringToObject(pItem, "eventID", info.key.c_str());
        cJSON_AddItemToObject(pItem, "eventData", cJSON_Duplicate(record.GetJSON(), true));
        cJSON_AddItemToArray(pList, pItem);
        ++nAdded;
    }
    (void)events.LoadFromSnapshot(book);
}

// Two reports of duels played against the player, kept on the device as the duel book keeps them.
inline void AddDuelReports(CDuelMgrData& duels, const std::string& strUser)
{
    for (int i = 0; i < 2; ++i)
    {
        CDuelReportData::TDRDInitInfo info;
        info.transient = true;
        info.visitorID = strUser;
        info.localResult = 2 + i;
        info.visitorResult = 1;
        info.duelTS = IGameServerInfo::Get().GetServerTime() - 600 * (i + 1);
        auto* pReport = CGameObjectData::Create<CDuelReportData>(info);
        pReport->id = "report-" + std::to_string(i);
        pReport->localNick = "attacker-" + std::to_string(i);
        pReport->SetReward(100, 150 + i);
        duels.AddReport(pReport);
    }
    duels.SaveReportsLocally();
}

inline void Fill(CGameDataMgr& data, const CGameContentMgr& content)
{
    CMainData& main = *data.GetMainData();
    CGamePlayerData& player = *data.GetWorldData()->GetPlayerData();
    CCityData& city = *data.GetWorldData()->GetCityData();

    for (const CCardDef* pCard : content.GetCardDefs())
        (void)player.AddCard(pCard->GetID(), false);
    for (const CItemDef* pItem : content.GetItemDefs())
        if (pItem->GetCategory() >= 4)
            player.ChangeResource(pItem->GetID(), 2);
    player.AddCoins(5000);
    for (const auto& [nAmbit, modifiers] : content.GetModifierDefsByAmbit())
        for (const CModifierDef* pModifier : modifiers)
        {
            const auto& powerups = content.GetPowerupsByModifier(pModifier);
            if (pModifier->GetProp() >= 27 && pModifier->GetProp() <= 32)
                player.AddImprovement(*pModifier);
            else if (!powerups.empty())
                player.ActivatePowerup(*powerups.front());
        }

    size_t nSlot = 0;
    const auto& slots = content.GetCitySlotDefs();
    for (const CBuildingDef* pBuilding : content.GetBuildingDefs())
    {
        if (nSlot + 1 >= slots.size())
            break;
        // A disabled building cannot be built.
        if (!pBuilding->IsEnabled() || city.GetBuildingsByDefId(pBuilding->GetID()))
            continue;
        const bool bFlipped = nSlot % 2 == 0;
        ++nSlot;
        (void)city.AddBuilding(slots[nSlot]->GetID(), pBuilding->GetID(), bFlipped);
    }

    if (CQuestMgrData* pQuests = city.GetQuestMgrData())
    {
        for (const auto& [nParent, quests] : content.GetQuestsByParent())
            for (const CQuestDef* pQuest : quests)
                (void)pQuests->ActivateQuest(pQuest);
        pQuests->CreateDailyQuest(0);
    }
    if (CTutorialMgrData* pTutorial = city.GetTutorialMgrData())
        pTutorial->SetActionDone(56000);
    if (CHintsMgrData* pHints = city.GetHintsMgrData())
        for (const CHintDef* pHint : content.GetHintDefs())
            pHints->CreateHint(*pHint);

    if (CEventMgrData* pEvents = city.GetEventMgrData())
        AddEvents(*pEvents, content);

    if (CChampionshipMgrData* pChampionships = city.GetChampionshipMgrData())
    {
        pChampionships->GetChallengeMgrData().AddEpisode(1);
        if (CChallengeEpData* pEpisode = pChampionships->GetChallengeMgrData().GetCurrentEpisode())
            if (!pEpisode->GetChallenges().empty())
            {
                CChallengeData* pChallenge = pEpisode->GetChallenges().begin()->second;
                pChallenge->SetResult(true, 2);
                pChallenge->MarkStarRewardCollected(1);
            }
        CMatchData::TMatchInitInfo match;
        match.localTeam = player.GetTeam();
        match.visitorTeam = player.GetTeam();
        (void)pChampionships->GetMatchMgrData().AddPendingMatch(match);
        AddDuelReports(pChampionships->GetDuelMgrData(), CGameDataMgr::GetLoggedUserId());
        CDuelData::TDDInitInfo duel;
        duel.type = 1;
        duel.rivalUserID = "rival";
        duel.rivalUserDataID = "rival-main";
        duel.rivalQuality = 300;
        (void)pChampionships->GetDuelMgrData().AddPendingDuel(duel);
    }

    for (int i = 0; i < 3; ++i)
    {
        auto* pTransaction = new CTransactionData();
        CTransactionData::TTransactionInitInfo info;
        info.transactionId = "tx-" + std::to_string(i);
        info.provider = 1;
        info.userId = "buyer";
        info.productId = "pack." + std::to_string(i);
        info.verified = i % 2 == 0;
        (void)pTransaction->Init(info);
        main.AddRecentTransaction(pTransaction);
    }
    // Gifts granted wait for their claims, which a refresh with the back end settles; the newest copied world mail
    // is kept however the refresh goes (it has no way in but its stored form).
    CMailMgrData& mail = *main.GetMailMgrData();
    mail.AddGiftGranted("gift-1");
    mail.AddGiftGranted("gift-2");
    CDataSnapshot::CObjectItemHandler mailItem(mail);
    (void)mailItem.EditProperty("lastInternalMailCloned", "17");
    (void)mail.LoadFromSnapshot(mailItem);
    main.AddBlockedUser("u-9", "troll");
    main.SetBoolProp("somePurchaseDone", true);
    main.SetIntProp("starterPackExpiration", 12345);
    main.SetNick("Full Game", true);
}
} // namespace FullGame
