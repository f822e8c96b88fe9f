#pragma once

#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CSceneLayer.h"

#include <cstdint>
#include <string>
#include <vector>

class CGamePlayer;
class CGamePlayerData;
class CMainData;
class COffersMgr;

// How the shop's screens reach each other: a layer made under its registered name and initialised, pushed on the
// current city scene, and closed by reference.
namespace ShopScreens
{
// Pushes the layer on the current city scene; false (logged) without one.
bool PushOnCity(CSceneLayer* pLayer, bool bReplace = false);
// Pops the layer from the current city scene when it is, or will be, on top.
bool RemoveFromCity(CSceneLayer* pLayer);
// Marks a layer read fresh under a pooled name, so that its last release parks it for the next opening.
void Poolable(CBaseSGBLayer* pLayer, const char* szName);
// The layer taken from its pool or read from its layout, then initialised; null (logged) when either fails.
template <class T> T* Make(const char* szName, const CSceneLayer::TInitInfo& info)
{
    T* pLayer = GetOrCreateLayer<T>(CGameViewDirector::Get(), szName, nullptr);
    if (pLayer == nullptr || !pLayer->Init(info))
    {
        g_pLogFunc("WARN", "ShopScreens::Make(): %s %s", szName,
                   pLayer == nullptr ? "cannot be had" : "did not initialise");
        return nullptr;
    }
    Poolable(pLayer, szName);
    return pLayer;
}
// Made, initialised and pushed on the current city scene; null when any step fails.
template <class T> T* Open(const char* szName, const CSceneLayer::TInitInfo& info, bool bReplace = false)
{
    T* pLayer = Make<T>(szName, info);
    return pLayer != nullptr && PushOnCity(pLayer, bReplace) ? pLayer : nullptr;
}

// A script's numeric arguments: at most as many as the defaults, each a whole number of at least 0; the
// defaults stand for those left out. False when an argument is not such a number or there are too many.
bool ScriptNumbers(const std::vector<std::string>& args, std::vector<int>& numbers);

// The loaded game's parts the shop reads; null before a game is loaded.
CGamePlayer* Player();
CGamePlayerData* PlayerData();
CMainData* MainData();
COffersMgr* Offers();
int32_t Now();
} // namespace ShopScreens
