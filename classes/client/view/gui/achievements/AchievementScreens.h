#pragma once

#include <string>

class CAchievementDef;
class CAchievementMgrData;

namespace sg2d
{
class SGNode;
}

// What the achievements screen and its rows share: the record, the definitions by id, the goal line and the
// progress bar.
namespace AchievementScreens
{
constexpr int kSecondsPerHour = 3600;
// The quest type that counts seconds: its goal and progress are shown in hours.
constexpr int kTimedQuestType = 5;

// The achievement record of the loaded game, or null before one is loaded.
const CAchievementMgrData* Record();
// The definition of an achievement id; null (logged with the caller's name) for an id the design data lacks.
const CAchievementDef* Definition(int nAchievementId, const char* szCaller);
// The amount its quest asks for; 0 without a quest definition.
int Goal(const CAchievementDef& achievement);
// The quest type of the achievement's quest; -1 without a quest definition.
int QuestType(const CAchievementDef& achievement);
// The description with its goal, in hours when bInHours.
std::string Description(const CAchievementDef& achievement, bool bInHours);
// "progress/total", each through the game's number format (nMode 1 abbreviates), or "-" when both are 0 or less.
std::string Count(int nProgress, int nTotal, int nMode);
// Shows the bar at ratio times its full width, only above 0; a total of 0 or less reads as ratio 1.
void SetBar(sg2d::SGNode* pBar, float fFullWidth, int nProgress, int nTotal);
// Replaces the holder's children by the achievement's icon.
void SetIcon(sg2d::SGNode* pHolder, const CAchievementDef& achievement, bool bAchieved);
// Empties an icon holder.
void ClearIcon(sg2d::SGNode* pHolder);
} // namespace AchievementScreens
