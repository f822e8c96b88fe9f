#pragma once

#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CSceneLayer.h"
#include "classes/client/view/gui/scenes/ICityHeaderConfigurator.h"

#include <cstdint>
#include <string>
#include <vector>

class CGamePlayer;
class CGamePlayerData;
class CMainData;
class COffersMgr;
class CQuestMgrData;

namespace sg2d
{
class SGSprite;
} // namespace sg2d

// How the screens of every family reach each other: a layer made under its registered name and initialised, pushed
// on the current city scene, and closed by reference; and the loaded game's parts they read.
namespace ScreenKit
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
        g_pLogFunc("WARN", "ScreenKit::Make(): %s %s", szName,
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

// The loaded game's parts; null before a game is loaded.
CGamePlayer* Player();
CGamePlayerData* PlayerData();
CMainData* MainData();
COffersMgr* Offers();
int32_t Now();
CQuestMgrData* QuestBook();

// The text of a text id in the player's language, its one argument in place.
std::string LocalizeParam(const std::string& strTextId, const std::string& strArgument);
// A sprite of the frame, or null (logged) when the sheets lack it.
sg2d::SGSprite* MakeSprite(const std::string& strFrame);
// The city header of a screen over the city: in front, reduced, the boost footer hidden, with the title.
THeaderConfig CityHeaderConfig(const std::string& strTitle);
} // namespace ScreenKit
