/*
 * Finds the city scene by the interface it implements: the first match in the view director's
 * list, so the city is found even when another scene is running.
 */
#include "classes/client/view/gui/framework/ICityScene.h"

#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"

CGameScene* ICityScene::GetCurrent()
{
    CGameViewDirector* pDirector = CGameViewDirector::Get();
    if (pDirector == nullptr)
    {
        CGameScene* pRunning = CGameScene::GetRunning();
        return dynamic_cast<ICityScene*>(pRunning) != nullptr ? pRunning : nullptr;
    }
    for (sg2d::SGScene* pScene : pDirector->GetScenes())
        if (dynamic_cast<ICityScene*>(pScene) != nullptr)
            return dynamic_cast<CGameScene*>(pScene);
    return nullptr;
}

bool ICityScene::IsCityOnTop()
{
    CGameScene* pCity = GetCurrent();
    // The one layer is the city's own; a pushed screen makes it more.
    return pCity && pCity->GetStackSize() == 1;
}
