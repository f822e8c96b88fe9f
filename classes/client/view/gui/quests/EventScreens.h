#pragma once

#include "classes/client/view/gui/kit/ScreenKit.h"
#include "sg2d/sgTypes.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

class CEventData;
class CEventMgrData;

namespace sg2d
{
class SGNode;
class SGSprite;
} // namespace sg2d

// What the event screens share: the player's event records, whether a record is still one of them, and the
// pictures and texts of a reward item.
namespace EventScreens
{
// The colours of an event by its state: counted and running, ranked and running, reward waiting, over.
constexpr sg2d::sgColor3B kRunningColour = {45, 145, 240};
constexpr sg2d::sgColor3B kRankedColour = {245, 179, 61};
constexpr sg2d::sgColor3B kReadyColour = {109, 173, 22};
constexpr sg2d::sgColor3B kOverColour = {223, 222, 222};

using ScreenKit::Events;
// Whether the record is one the manager holds now (a refresh or a load frees the records it drops).
bool Holds(const CEventData* pEvent);
// The item's icon made from its "grafic" frame; null (logged) for an unknown item or one without "grafic".
sg2d::SGSprite* ItemIcon(int32_t nItemId);
// "x" amount, a blank and the item's localized name; empty (logged) for an unknown item.
std::string PrizeText(int32_t nItemId, int32_t nAmount);
// Replaces the holder's children by the node (null: just empties it).
void PutIn(sg2d::SGNode* pHolder, sg2d::SGNode* pNode);
} // namespace EventScreens
