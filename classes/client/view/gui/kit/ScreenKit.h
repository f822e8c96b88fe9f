#pragma once

#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CSceneLayer.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/common/data/CLeagueData.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class CEventMgrData;
class CGamePlayer;
class CGamePlayerData;
class CMainData;
class COffersMgr;
class CProfileNode;
class CQuestMgrData;

namespace sg2d
{
class SGNode;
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
// The screen or popup on the current scene's stack that holds the node; null when none does.
CSceneLayer* OwningLayer(sg2d::SGNode* pNode);
// Removes that screen or popup by reference (popped when on top, its queued push cancelled); false when none.
bool CloseOwningLayer(sg2d::SGNode* pNode);
// Marks a layer read fresh under a pooled name, so that its last release parks it for the next opening.
void Poolable(CBaseSGBLayer* pLayer, const char* szName);
// The layer taken from its pool or read from its layout under the parent (a page, not pushed), then initialised;
// null (logged) when either fails, a layer that did not initialise given back.
template <class T, class TInfo> T* MakePage(const char* szName, const TInfo& info, sg2d::SGNode* pParent)
{
    T* pPage = GetOrCreateLayer<T>(CGameViewDirector::Get(), szName, pParent);
    if (pPage != nullptr && pPage->Init(info))
        return pPage;
    g_pLogFunc("WARN", "ScreenKit: %s %s", szName, pPage == nullptr ? "cannot be had" : "did not initialise");
    CBaseSGBLayer::ReturnUnheld(pPage);
    return nullptr;
}
// The layer taken from its pool or read from its layout, then initialised; null (logged) when either fails. The info
// is the class's own (a class with a typed Init takes no other).
template <class T, class TInfo> T* Make(const char* szName, const TInfo& info)
{
    T* pLayer = MakePage<T>(szName, info, nullptr);
    Poolable(pLayer, szName);
    return pLayer;
}
// Made, initialised and pushed on the current city scene; null when any step fails, a layer that was not pushed
// given back.
template <class T, class TInfo> T* Open(const char* szName, const TInfo& info, bool bReplace = false)
{
    T* pLayer = Make<T>(szName, info);
    if (pLayer == nullptr || PushOnCity(pLayer, bReplace))
        return pLayer;
    CBaseSGBLayer::ReturnUnheld(pLayer);
    return nullptr;
}
// Make, Open and MakePage under the registered name of class T.
template <class T, class TInfo> T* Make(const TInfo& info)
{
    return Make<T>(TLayoutClassName<T>::kName, info);
}
template <class T, class TInfo> T* Open(const TInfo& info, bool bReplace = false)
{
    return Open<T>(TLayoutClassName<T>::kName, info, bReplace);
}
template <class T, class TInfo> T* MakePage(const TInfo& info, sg2d::SGNode* pParent)
{
    return MakePage<T>(TLayoutClassName<T>::kName, info, pParent);
}
// Registers the opener of class T for Screens::Open: made with its own info, initialised and pushed on the city.
template <class T> void RegisterOpener()
{
    Screens::Register<T>([](const TScreenInfo<T>& info) { return Open<T>(info); });
}
// Registers the opener of class T for Screens::Open as a city button pushes it: taken by its registered name,
// initialised with its own info (a plain layer's info for a screen that opens with nothing) only once a city scene
// is there, and pushed on it (CityScreens::Push, whose warnings name the class).
template <class T> void RegisterCityPush()
{
    if constexpr (std::is_same_v<TScreenInfo<T>, TNoArgs>)
        Screens::Register<T>([](const TNoArgs&) { return CityScreens::Push<T>(CBaseSGBLayer::TSGBInitInfo()); });
    else
        Screens::Register<T>([](const TScreenInfo<T>& info) { return CityScreens::Push<T>(info); });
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

// The league record of the world; null before a game or without a league record.
CLeagueData* League();
// A league row's nick and team name as screens show them: other clients write the league's rows, so each is cut to
// what a player can choose.
std::string RowNick(const CLeagueData::TLeaguePlayer& row);
std::string RowTeamName(const CLeagueData::TLeaguePlayer& row);
// The event manager's record, or null before a game is loaded.
CEventMgrData* Events();
// The player's own crest (its current profile and IDs) in the node.
void ShowOwnCrest(CProfileNode* pNode);
// The player's current team name; empty before a game is loaded.
std::string OwnTeamName();
// The text of a text id in the player's language, its one argument in place.
std::string LocalizeParam(const std::string& strTextId, const std::string& strArgument);
// A sprite of the frame, or null (logged) when the sheets lack it.
sg2d::SGSprite* MakeSprite(const std::string& strFrame);
// The city header of a screen over the city: in front, reduced, the boost footer hidden, with the title.
THeaderConfig CityHeaderConfig(const std::string& strTitle);
} // namespace ScreenKit
