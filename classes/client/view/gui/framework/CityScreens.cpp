/*
 * Opens a screen over the city in a fixed order: the layer is fetched by its registered name,
 * initialised with the caller's info and pushed last, so one whose Init fails never reaches the
 * city's stack. The header's templates take name and class from TLayoutClassName and go through
 * the same Push.
 */
#include "classes/client/view/gui/framework/CityScreens.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/ICityScene.h"
#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"

bool CityScreens::IsBuilt(const char* szName)
{
    const TLayoutClassRow* pRow = CLayoutClassTable::Find(szName);
    return pRow != nullptr && !pRow->strClass.empty();
}

CBaseSGBLayer* CityScreens::Push(const char* szName, const char* szClass, const CSceneLayer::TInitInfo& info)
{
    CGameScene* pCity = ICityScene::GetCurrent();
    CBaseSGBLayer* pLayer = GetOrCreateLayer<CBaseSGBLayer>(CGameViewDirector::Get(), szName, nullptr);
    if (pCity == nullptr || pLayer == nullptr)
    {
        g_pLogFunc("WARN", "CityScreens::Push(): %s cannot be opened", szClass);
        return nullptr;
    }
    if (!pLayer->Init(info))
    {
        g_pLogFunc("WARN", "CityScreens::Push(): %s did not initialise", szClass);
        // The layer was not pushed, so no scene took it over; it is handed back here.
        CBaseSGBLayer::ReturnUnheld(pLayer);
        return nullptr;
    }
    pCity->PushLayer(pLayer);
    return pLayer;
}
