#pragma once

#include "classes/client/view/gui/framework/CSceneLayer.h"

class CBaseSGBLayer;

// How a button reaches its screen: get-or-create by registered name, Init, push on the current city scene. A
// screen whose class is not built yet writes "screen: stand-in CLASS" and pushes nothing.
namespace CityScreens
{
// The layer pushed, or null (a stand-in, no city scene, or a screen that did not initialise).
CBaseSGBLayer* Push(const char* szName, const char* szClass, const CSceneLayer::TInitInfo& info);
// Whether the registered name has a class of its own yet.
bool IsBuilt(const char* szName);
} // namespace CityScreens
