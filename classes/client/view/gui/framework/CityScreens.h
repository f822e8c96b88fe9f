#pragma once

#include "classes/client/view/gui/framework/CSceneLayer.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

class CBaseSGBLayer;

// How a button reaches its screen: get-or-create by registered name, Init, push on the current city scene.
namespace CityScreens
{
// The layer pushed, or null (logged: no city scene, a layout that cannot be had, or a screen that did not
// initialise).
CBaseSGBLayer* Push(const char* szName, const char* szClass, const CSceneLayer::TInitInfo& info);
// The screen of class T pushed, or null as above.
template <class T> T* Push(const CSceneLayer::TInitInfo& info)
{
    return dynamic_cast<T*>(Push(TLayoutClassName<T>::kName, TLayoutClassName<T>::kClass, info));
}
// Pushes a screen of another family, whose class is only declared here; false as Push's null.
template <class T> bool Open(const CSceneLayer::TInitInfo& info)
{
    return Push(TLayoutClassName<T>::kName, TLayoutClassName<T>::kClass, info) != nullptr;
}
// Whether the registered name has a game class (names the layouts only write have none).
bool IsBuilt(const char* szName);
} // namespace CityScreens
