#pragma once

#include "classes/client/view/gui/framework/CSceneLayer.h"

class CBaseSGBLayer;

// How a button reaches its screen: get-or-create by registered name, Init, push on the current city scene.
namespace CityScreens
{
// The layer pushed, or null (logged: no city scene, a layout that cannot be had, or a screen that did not
// initialise).
CBaseSGBLayer* Push(const char* szName, const char* szClass, const CSceneLayer::TInitInfo& info);
// Whether the registered name has a game class (names the layouts only write have none).
bool IsBuilt(const char* szName);
} // namespace CityScreens
