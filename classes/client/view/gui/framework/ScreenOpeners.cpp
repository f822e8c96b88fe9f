/*
 * Opens a screen on the city scene by registered name. The name's table row is checked first, then
 * the layer is fetched, initialised and pushed, and each way of failing is logged and gives null.
 */
#include "classes/client/view/gui/framework/ScreenOpeners.h"

#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"
#include "classes/client/view/gui/scenes/CCityScene.h"

#include "KeloFramework/classes/core/KeloLog.h"

bool ScreenOpeners::IsBuilt(const char* szName)
{
    const TLayoutClassRow* pRow = CLayoutClassTable::Find(szName);
    return pRow != nullptr && !pRow->strClass.empty();
}

CBaseSGBLayer* ScreenOpeners::PushOnCity(const char* szName, const char* szClass, const CSceneLayer::TInitInfo& info)
{
    // Answered before any layer is created. It is logged as INFO, since a name without a class is
    // an expected case and not an error.
    if (!IsBuilt(szName))
    {
        g_pLogFunc("INFO", "screen: stand-in %s", szClass);
        return nullptr;
    }
    CCityScene* pCity = CCityScene::GetCurrent();
    CBaseSGBLayer* pLayer = GetOrCreateLayer<CBaseSGBLayer>(CGameViewDirector::Get(), szName, nullptr);
    if (pCity == nullptr || pLayer == nullptr)
    {
        g_pLogFunc("WARN", "ScreenOpeners::PushOnCity(): %s cannot be opened", szClass);
        return nullptr;
    }
    if (!pLayer->Init(info))
    {
        g_pLogFunc("WARN", "ScreenOpeners::PushOnCity(): %s did not initialise", szClass);
        // The layer is on no stack yet, so it goes back to the pool here instead of through the
        // scene.
        CBaseSGBLayer::ReturnToPool(pLayer);
        return nullptr;
    }
    pCity->PushLayer(pLayer);
    return pLayer;
}
