#pragma once

#include "sg2d/sgTypes.h"

#include <string>

class CTaskData;

// The texts and colours of small game values shown on labels, kept in one place.
namespace GameUtils
{
// Localized; -1 "-", an unknown skill an empty text.
std::string GetCardSkillName(int nSkill);
// Localized, with the task's remaining time.
std::string GetFinishNowText(const CTaskData& task);
// A text key (the label localizes it); empty for a mood outside 0 to 3.
std::string GetSupportersMoodText(int nMood);
// White for a mood outside 0 to 3.
sg2d::sgColor3B GetSupportersMoodColor(int nMood);
} // namespace GameUtils
