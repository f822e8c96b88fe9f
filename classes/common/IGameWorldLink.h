#pragma once

#include "classes/common/TGameServiceSlot.h"

#include <cstdint>

class CCardData;
class CItemDef;
class CModifierDef;

// What the player's records ask of the live game objects: the player object's selected team, its notice of new
// items, the quest manager and the city's running tasks. The game world registers itself while it exists; the
// default stands for a game without live objects.
class IGameWorldLink
{
public:
    virtual ~IGameWorldLink() = default;

    // The record data ID of the live player's selected team; -1 when there is no player or no selected team.
    virtual int32_t GetSelectedTeamDataID() = 0;
    // The live player is told of items of categories 4 to 7 that the player received.
    virtual void OnNewItems(const CItemDef& item, int nAmount) = 0;
    // The quest manager activates the quests that became available.
    virtual void ActivateAvailableQuests() = 0;
    // The quest manager updates the quests of a type.
    virtual void UpdateQuests(int nQuestType) = 0;
    // The quest manager updates the quests of a type with the one value their update carries (the bench flag of a
    // line-up change, the kind of a formation change, the value of a profile change).
    virtual void UpdateQuestsWithValue(int nQuestType, int nValue)
    {
        (void)nQuestType;
        (void)nValue;
    }
    // Applies a time modifier to the city's running tasks of a task type (-1: every task).
    virtual void ApplyTimeModifier(int nTaskType, const CModifierDef& modifier, int32_t nNow, int32_t nDuration) = 0;

    // The one transient card of a definition that the rival teams of challenges share; null without them.
    virtual CCardData* GetRivalCard(int32_t nCardDefID)
    {
        (void)nCardDefID;
        return nullptr;
    }

    class CDefault;
    static IGameWorldLink& Get();
    static void Register(IGameWorldLink* pLink);
};

class IGameWorldLink::CDefault final : public IGameWorldLink
{
public:
    int32_t GetSelectedTeamDataID() override { return -1; }
    void OnNewItems(const CItemDef&, int) override {}
    void ActivateAvailableQuests() override {}
    void UpdateQuests(int) override {}
    void ApplyTimeModifier(int, const CModifierDef&, int32_t, int32_t) override {}
};

inline IGameWorldLink& IGameWorldLink::Get()
{
    return TGameServiceSlot<IGameWorldLink, CDefault>::Get();
}

inline void IGameWorldLink::Register(IGameWorldLink* pLink)
{
    TGameServiceSlot<IGameWorldLink, CDefault>::Register(pLink);
}
