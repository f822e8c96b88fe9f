#pragma once

#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/kit/ScreenKit.h"

#include <string>
#include <utility>
#include <vector>

class CBuildingPowerUps;
class CFooterNode;
class CGamePlayer;
class CGamePlayerData;
class CModifierDef;
class CPowerupDef;
class CSceneLayer;
class CShadowLabel;
class CShopPackDef;

namespace sg2d
{
class SGNode;
}

// What the building screens share: their way back to the city, the header's boost footer and power-up list, and
// small text helpers.
namespace BuildingScreens
{
using GameUtils::Localize;
using ScreenKit::LocalizeParam;
using ScreenKit::Player;
// The player record of the loaded game's player; null before a game is loaded.
CGamePlayerData* PlayerData();

using ScreenKit::CloseOwningLayer;
using ScreenKit::OwningLayer;
// Pops every screen above the city layer.
void BackToCity();

// The main header's boost footer and the power-up list it holds; null when the city shows none.
CFooterNode* BoostFooter();
CBuildingPowerUps* HeaderPowerUps();

// Puts the value 5 points right of its caption's text.
void PlaceAfterCaption(CShadowLabel* pCaption, CShadowLabel* pValue);

// The power-ups of the modifier with the packs that sell them, in content order; a power-up no pack sells is left
// out (with a log line when asked).
std::vector<std::pair<const CPowerupDef*, const CShopPackDef*>> SoldPowerups(const CModifierDef* pModifier, bool bLog);
// Seconds the modifier stays active on the player, or else on the player's selected team; 0 when it is not.
int ModifierTimeLeft(const CModifierDef* pModifier);

// Whole days since the account was made, for the metrics.
int DaysSinceInstall();
} // namespace BuildingScreens
