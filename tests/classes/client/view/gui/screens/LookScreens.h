#pragma once

#include <functional>
#include <string>
#include <vector>

// Every screen the game's openers reach, and how each opens: a call to its opener (a button's handler, the screen
// kit's opener, the screen's own Show) or the lines of a script that a player's taps would play.
namespace LookScreens
{
enum class EState
{
    // A fresh game past the first lessons.
    Fresh,
    // Every building built, at the level its pages need, and the player at the level that opens every screen.
    Built,
};

struct SScreen
{
    // The name the test reports; a screen opened in several ways or on several pages has one name for each.
    const char* szName;
    // The class on top once it is open.
    const char* szClass;
    // The opener; or else the script that reaches the screen.
    std::function<bool()> open;
    const char* szScript = nullptr;
    // The screen only opens in a built game.
    bool bBuiltOnly = false;
    // The screen is reached on a fresh game only (in a built game the level-up popup stands over the city).
    bool bFreshOnly = false;
};

const std::vector<SScreen>& All();

// Builds every building on a free plot, raised to its last level, and raises the player to the last level.
void BuildEverything();
} // namespace LookScreens
