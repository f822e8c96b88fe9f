#pragma once

#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CChampionshipMgrData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CCitySlotDef.h"
#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CHintDef.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/CTransactionData.h"
#include "classes/common/data/championship/CChallengeMgrData.h"
#include "classes/common/data/quest/CHintsMgrData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"

#include <string>

// A game holding every kind of record its save carries, built over the shipped content: every card owned, locker
// items, buildings on the city's slots with their tasks, every quest the content offers and a daily set, tutorial
// and hints, challenge episodes, duels and duel reports, transactions, blocked users and named properties.
namespace FullGame
{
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

    size_t nSlot = 0;
    const auto& slots = content.GetCitySlotDefs();
    for (const CBuildingDef* pBuilding : content.GetBuildingDefs())
    {
        if (nSlot + 1 >= slots.size())
            break;
        // A disabled building cannot be built.
        if (pBuilding->IsEnabled() && !city.GetBuildingsByDefId(pBuilding->GetID()))
            (void)city.AddBuilding(slots[++nSlot]->GetID(), pBuilding->GetID(), nSlot % 2 == 0);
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

    if (CChampionshipMgrData* pChampionships = city.GetChampionshipMgrData())
    {
        pChampionships->GetChallengeMgrData().AddEpisode(1);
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
    main.AddBlockedUser("u-9", "troll");
    main.SetBoolProp("somePurchaseDone", true);
    main.SetIntProp("starterPackExpiration", 12345);
    main.SetNick("Full Game", true);
}
} // namespace FullGame
