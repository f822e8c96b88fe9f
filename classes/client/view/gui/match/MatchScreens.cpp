/*
 * Turns a text key or a whole number into a string for the match screens.
 */
#include "classes/client/view/gui/match/MatchScreens.h"

#include "classes/common/IGameLocalization.h"

namespace MatchScreens
{
std::string Localize(const char* szKey)
{
    return IGameLocalization::Get().Localize(szKey);
}

std::string Number(int nValue)
{
    return std::to_string(nValue);
}
} // namespace MatchScreens
