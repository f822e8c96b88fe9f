/*
 * Small helpers for the event screens that work on records, item ids and nodes without keeping any
 * state. The two item helpers look the definition up again on every call, log an item they cannot
 * use and hand back null or an empty string. The other two accept null arguments and do nothing
 * with them.
 */
#include "classes/client/view/gui/quests/EventScreens.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/quests/QuestScreens.h"
#include "classes/common/IGameGraphics.h"
#include "classes/common/data/CEventMgrData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/game/CEventMgr.h"
#include "classes/common/game/CGameWorld.h"
#include "sg2d/sprite_nodes/SGSprite.h"

bool EventScreens::Holds(const CEventData* pEvent)
{
    const CEventMgrData* pEvents = Events();
    if (pEvent == nullptr || pEvents == nullptr)
        return false;
    // Compares addresses and never reads through pEvent, so the question can be asked about a
    // record that may already be freed.
    for (const auto& [strKey, pHeld] : pEvents->GetEvents())
        if (pHeld == pEvent)
            return true;
    return false;
}

sg2d::SGSprite* EventScreens::ItemIcon(int32_t nItemId)
{
    const CItemDef* pItem = CGameContentMgr::FindDef<CItemDef>(nItemId);
    if (pItem == nullptr || pItem->GetGrafic().empty())
    {
        g_pLogFunc("WARN", "EventScreens::ItemIcon(): item %d %s: no icon", static_cast<int>(nItemId),
                   pItem == nullptr ? "has no definition" : "has no \"grafic\"");
        return nullptr;
    }
    auto* pSprite = dynamic_cast<sg2d::SGSprite*>(IGameGraphics::Get().CreateSprite(pItem->GetGrafic()));
    // Null here also covers a created node that is not an SGSprite, because of the cast above.
    if (pSprite == nullptr)
        g_pLogFunc("WARN", "EventScreens::ItemIcon(): no frame \"%s\"", pItem->GetGrafic().c_str());
    return pSprite;
}

std::string EventScreens::PrizeText(int32_t nItemId, int32_t nAmount)
{
    const CItemDef* pItem = CGameContentMgr::FindDef<CItemDef>(nItemId);
    if (pItem == nullptr)
    {
        g_pLogFunc("WARN", "EventScreens::PrizeText(): item %d has no definition", static_cast<int>(nItemId));
        return std::string();
    }
    // An amount of 3 for an item whose name localizes to "Ball" gives "x3 Ball".
    return "x" + std::to_string(nAmount) + " " + QuestScreens::Localize(pItem->GetName());
}

void EventScreens::PutIn(sg2d::SGNode* pHolder, sg2d::SGNode* pNode)
{
    if (pHolder == nullptr)
        return;
    // The old children go first, so pNode must not already sit in this holder.
    pHolder->removeAllChildrenWithCleanup(true);
    if (pNode != nullptr)
        pHolder->addChild(pNode);
}
