/*
 * Gives screens one place to push and remove layers on the running scene, to reach the loaded
 * game's records, and to prepare small pieces such as sprites, cut names and header settings.
 * Nothing is cached here: scene, managers and records are looked up again on each call, so a
 * pointer from one call should not be kept across a change of scene or game. The lookups that go
 * through a manager test it first and pass a missing one on as null, which callers have to check.
 * The templates in the header build on PushOnCity and Poolable to make and open whole screens.
 */
#include "classes/client/view/gui/kit/ScreenKit.h"

#include "classes/client/view/gui/components/CProfileNode.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/IGameGraphics.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/PlayerTexts.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/game/CEventMgr.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CLeagueMgr.h"
#include "classes/common/game/CQuestMgr.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <charconv>

namespace ScreenKit
{
// On failure the layer is left untouched and stays with the caller; Open relies on this when it
// gives back a layer that was not pushed.
bool PushOnCity(CSceneLayer* pLayer, bool bReplace)
{
    CCityScene* pCity = CCityScene::GetCurrent();
    if (pCity == nullptr || pLayer == nullptr)
    {
        g_pLogFunc("WARN", "ScreenKit::PushOnCity(): no city scene to push on");
        return false;
    }
    pCity->PushLayer(pLayer, bReplace);
    return true;
}

bool RemoveFromCity(CSceneLayer* pLayer)
{
    CCityScene* pCity = CCityScene::GetCurrent();
    return pCity != nullptr && pLayer != nullptr && pCity->RemoveLayer(pLayer);
}

CSceneLayer* OwningLayer(sg2d::SGNode* pNode)
{
    CGameScene* pScene = CGameViewDirector::CurrentGameScene();
    // The walk starts at the node itself, so a stacked layer passed in is its own answer. A page
    // inside a screen is a layer too but was never pushed, so the stack test skips it and the walk
    // goes on up to the screen that holds it.
    for (sg2d::SGNode* pAt = pNode; pScene != nullptr && pAt != nullptr; pAt = pAt->getParent())
        if (auto* pLayer = dynamic_cast<CSceneLayer*>(pAt); pLayer != nullptr && pScene->IsInStack(pLayer))
            return pLayer;
    return nullptr;
}

bool CloseOwningLayer(sg2d::SGNode* pNode)
{
    CSceneLayer* pLayer = OwningLayer(pNode);
    CGameScene* pScene = CGameViewDirector::CurrentGameScene();
    return pLayer != nullptr && pScene != nullptr && pScene->RemoveLayer(pLayer);
}

// A layer is marked only when the director has a pool under that name; otherwise its setting is
// left alone. Make calls this even when MakePage failed, which is why a null layer has to be
// accepted.
void Poolable(CBaseSGBLayer* pLayer, const char* szName)
{
    CGameViewDirector* pDirector = CGameViewDirector::Get();
    if (pLayer != nullptr && szName != nullptr && pDirector != nullptr && pDirector->GetPools().count(szName) != 0)
        pLayer->SetPooled(true);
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

CLeagueData* League()
{
    CLeagueMgr* pLeagues = CGameWorld::GetLeagueMgr();
    return pLeagues != nullptr ? pLeagues->m_league.GetLeagueData() : nullptr;
}

std::string RowNick(const CLeagueData::TLeaguePlayer& row)
{
    // The cut is made on a copy, so the league row keeps the full nick for other readers.
    std::string strNick = row.pNc;
    (void)GameUtils::CutUtf8(strNick, PlayerTexts::kMaxNickChars, false);
    return strNick;
}

std::string RowTeamName(const CLeagueData::TLeaguePlayer& row)
{
    std::string strName = row.tN;
    (void)GameUtils::CutUtf8(strName, PlayerTexts::kMaxTeamNameChars, false);
    return strName;
}

CEventMgrData* Events()
{
    const CEventMgr* pManager = CGameWorld::GetEventMgr();
    return pManager != nullptr ? pManager->GetEventMgrData() : nullptr;
}

void ShowOwnCrest(CProfileNode* pNode)
{
    const CGamePlayer* pPlayer = Player();
    const CGamePlayerData* pRecord = pPlayer != nullptr ? pPlayer->GetPlayerData() : nullptr;
    IGameServerInfo& server = IGameServerInfo::Get();
    // Without a player record the crest is still requested, with the logged user's IDs and an
    // empty list of shield layers.
    CProfileNode::ShowCrest(pNode, server.GetLoggedUserId(), server.GetLoggedUserProperty("mainDataID"),
                            pRecord != nullptr ? pRecord->GetProfile().shieldLayers : std::vector<TProfileItem>());
}

std::string OwnTeamName()
{
    const CGamePlayer* pPlayer = Player();
    const CGamePlayerData* pRecord = pPlayer != nullptr ? pPlayer->GetPlayerData() : nullptr;
    return pRecord != nullptr ? pRecord->GetProfile().teamName : std::string();
}

CQuestMgrData* QuestBook()
{
    const CQuestMgr* pQuests = CGameWorld::GetQuestMgr();
    return pQuests != nullptr ? pQuests->GetQuestMgrData() : nullptr;
}

std::string LocalizeParam(const std::string& strTextId, const std::string& strArgument)
{
    return IGameLocalization::Get().LocalizeParam(strTextId, strArgument);
}

sg2d::SGSprite* MakeSprite(const std::string& strFrame)
{
    // The cast also gives null for an object that is not an SGSprite, so callers must test the
    // result whichever way it failed.
    auto* pSprite = dynamic_cast<sg2d::SGSprite*>(IGameGraphics::Get().CreateSprite(strFrame));
    if (pSprite == nullptr)
        g_pLogFunc("WARN", "ScreenKit::MakeSprite(): no frame \"%s\"", strFrame.c_str());
    return pSprite;
}

THeaderConfig CityHeaderConfig(const std::string& strTitle)
{
    // Fields not set below keep the defaults of THeaderConfig. A screen that needs something else
    // can change the returned copy without affecting others.
    THeaderConfig config;
    config.bringToFront = true;
    config.visible = true;
    config.mode = THeaderConfig::kModeReduced;
    config.cityName = strTitle;
    config.boostFooterShown = false;
    config.boostFooterAnimated = true;
    config.eventBadgeVisible = false;
    return config;
}

// The vector arrives holding the defaults, and its size is the largest number of arguments
// accepted. Values are overwritten one by one, so after a false return it may be half changed:
// defaults {1, 2} with arguments "7" and "x" leave {7, 2}. Use the numbers only when the call
// returned true.
bool ScriptNumbers(const std::vector<std::string>& args, std::vector<int>& numbers)
{
    if (args.size() > numbers.size())
        return false;
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& strArg = args[i];
        int nValue = 0;
        // from_chars skips no leading blanks, accepts no plus sign and ignores the locale, so the
        // text must begin with the number itself.
        const auto [pEnd, error] = std::from_chars(strArg.data(), strArg.data() + strArg.size(), nValue);
        // Parsing stops at the first foreign character without an error, so the end pointer is
        // compared too: "12a" yields 12 but stops one short and is refused. A number too big for
        // int sets the error, and "-1" parses well but fails the last test.
        if (strArg.empty() || error != std::errc() || pEnd != strArg.data() + strArg.size() || nValue < 0)
            return false;
        numbers[i] = nValue;
    }
    return true;
}
} // namespace ScreenKit
