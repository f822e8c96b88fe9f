#pragma once

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

// How a popup of the running game scene is opened: got from its pool or its layout by registered name, initialised
// and pushed.
namespace SceneLayers
{
// The layer pushed; null, logged under szWho, when there is no game scene or the layer cannot be had or initialised.
template <class T> T* Show(const char* szName, const char* szWho, const CSceneLayer::TInitInfo& info)
{
    CGameScene* pScene = CGameViewDirector::CurrentGameScene();
    T* pLayer = pScene != nullptr ? GetOrCreateLayer<T>(CGameViewDirector::Get(), szName, nullptr) : nullptr;
    if (pLayer == nullptr)
    {
        g_pLogFunc("WARN", "%s: %s", szWho, pScene == nullptr ? "no game scene" : "its layout cannot be had");
        return nullptr;
    }
    if (!pLayer->Init(info))
    {
        g_pLogFunc("WARN", "%s: it did not initialise", szWho);
        CBaseSGBLayer::ReturnUnheld(pLayer);
        return nullptr;
    }
    pScene->PushLayer(pLayer);
    return pLayer;
}
// The same for the registered name of class T.
template <class T> T* Show(const char* szWho, const CSceneLayer::TInitInfo& info)
{
    return Show<T>(TLayoutClassName<T>::kName, szWho, info);
}
} // namespace SceneLayers
