#pragma once

#include "classes/client/view/gui/framework/GameUtilsUI.h"

#include <cstdint>
#include <string>

class CEventData;

namespace sg2d
{
class SGSprite;
}

// What the challenge screens share: texts, the player's team name, pictures named by the design and the event's
// progress target.
namespace ChallengeScreens
{
// The text of a text id in the player's language.
using GameUtils::Localize;
// The player's team name; empty before a game.
std::string OwnTeamName();
// An autoreleased sprite of the frame; null (logged) for an empty name or a frame no loaded sheet holds.
sg2d::SGSprite* MakeSprite(const std::string& strFrame);
// The highest reward step threshold of the event's definition; 0 without one.
int32_t TopRewardStep(const CEventData* pEvent);
// "n/m" with decimal numbers.
std::string Fraction(int nValue, int nOf);
} // namespace ChallengeScreens
