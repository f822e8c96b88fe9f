/*
 * Puts the shop screens' access to the current city scene and to the loaded game's data in one
 * place. Each helper looks its singleton up afresh on every call and keeps nothing, so results
 * follow the scene and game of the moment. The data getters need a null check by their caller.
 */
#include "classes/client/view/gui/shop/ShopScreens.h"

#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"

namespace ShopScreens
{
bool PushOnCity(CSceneLayer* pLayer, bool bReplace)
{
    CCityScene* pCity = CCityScene::GetCurrent();
    if (pCity == nullptr || pLayer == nullptr)
    {
        // The same message is logged for a null layer, even when a city scene exists.
        g_pLogFunc("WARN", "ShopScreens::PushOnCity(): no city scene to push on");
        return false;
    }
    pCity->PushLayer(pLayer, bReplace);
    return true;
}

bool RemoveFromCity(CSceneLayer* pLayer)
{
    CCityScene* pCity = CCityScene::GetCurrent();
    // Unlike PushOnCity, a missing scene or layer gives false without a log line.
    return pCity != nullptr && pLayer != nullptr && pCity->RemoveLayer(pLayer);
}

CGamePlayer* Player()
{
    return CGameWorld::GetPlayer();
}

CGamePlayerData* PlayerData()
{
    return RecordLookup::LocalPlayer();
}

CMainData* MainData()
{
    CGameDataMgr* pData = CGameDataMgr::GetInstance();
    return pData != nullptr ? pData->GetMainData() : nullptr;
}

COffersMgr* Offers()
{
    CGameDataMgr* pData = CGameDataMgr::GetInstance();
    return pData != nullptr ? pData->GetOffersMgr() : nullptr;
}

int32_t Now()
{
    return RecordLookup::Now();
}

void StandIn(const char* szClass)
{
    g_pLogFunc("INFO", "screen: stand-in %s", szClass);
}
} // namespace ShopScreens
