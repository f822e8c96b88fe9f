#pragma once

#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/kit/ScreenKit.h"

#include <string>

class CDailyQuestData;
class CQuestData;
class CQuestList;
class CQuestMgrData;

namespace sg2d
{
class SGNode;
class SGProgressTimer;
class SGSprite;
} // namespace sg2d

// What the quest screens share: the quest book, whether a record is still one it holds, the ring drawn over a
// layout's image and the information popup their rows open.
namespace QuestScreens
{
using GameUtils::Localize;
using ScreenKit::LocalizeParam;
std::string LocalizeTwoParams(const std::string& strTextId, const std::string& strFirst, const std::string& strSecond);
// The quest manager's record, or null before a game is loaded.
inline CQuestMgrData* Book()
{
    return ScreenKit::QuestBook();
}
// Whether the record is one the book holds now: active, completed or a step of the current daily set. A record
// the book dropped (collected, or a day that turned) is freed, so nothing may read it then.
bool Holds(const CQuestData* pQuest);
// The radial ring that draws the image in its place; null without an image in a tree.
sg2d::SGProgressTimer* MakeRing(sg2d::SGSprite* pImage);
// The progress ring's percentage of a record: amount over target, a target of 0 or less reading as complete.
float Percentage(const CQuestData& quest);
// Opens the information popup of a quest the book holds; false (logged) otherwise.
bool OpenInfo(CQuestData* pQuest, CQuestList* pList, bool bFromHeader);
// The quest's description line: the name key with the target and the localized name parameter.
std::string Description(const CQuestData& quest);
} // namespace QuestScreens
