#pragma once

#include "KeloFramework/classes/core/TEvent.h"

#include <memory>

class CCardData;
class CGamePlayerData;
class CItemDef;
class CShopPackDef;
class CTeamData;

// The process-wide notifications of the player record and the card records, which the live objects and the
// screens listen to. Dropping the block (when the player record leaves the registry) disconnects every listener.
class CPlayerDataEvents
{
public:
    struct SPackEvent
    {
        const CShopPackDef* pPack;
        int nCount;
    };
    struct SResourceEvent
    {
        // The resource's or item's definition; null when the content has none.
        const CItemDef* pItem;
        int nItemId;
        // A positive number, also for a loss.
        int nAmount;
    };

    static CPlayerDataEvents& Get();
    // Replaces the block with a new one without listeners.
    static void Reset();

    // Player record.
    TEvent<CGamePlayerData*> OnChanged;
    TEvent<CGamePlayerData*> OnLevelUp;
    TEvent<const SPackEvent&> OnPackUsed;
    TEvent<const SPackEvent&> OnPackAdded;
    TEvent<const SResourceEvent&> OnResourceLost;
    TEvent<const SResourceEvent&> OnResourceGained;
    TEvent<CCardData*> OnCardAdded;
    TEvent<CTeamData*> OnTeamSet;
    // Fired with null.
    TEvent<void*> OnMarketCleared;
    // Card records.
    TEvent<CCardData*> OnCardChanged;
    TEvent<CCardData*> OnCardInjured;
    TEvent<CCardData*> OnCardHealed;
    TEvent<CCardData*> OnCardNameChanged;

private:
    static std::unique_ptr<CPlayerDataEvents>& Block();
};
