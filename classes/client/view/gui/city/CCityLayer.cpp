/*
 * Lays out the city screen, with the map above the footer and below the header, and decides what
 * the player is told there. On entry it shows at most one popup from a fixed order of candidates,
 * then settles a duel left open earlier. CheckPendingPopups goes on with the remaining candidates,
 * one per call. Level-ups come in through two listeners and are held as a flag and a starting
 * level until CheckPendingPopups or the per-frame update finds a moment to announce them.
 */
#include "classes/client/view/gui/city/CCityLayer.h"

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CGlobalConfig.h"
#include "classes/client/system/CSecureURL.h"
#include "classes/client/system/CServersConfig.h"
#include "classes/client/system/CSoundMgr.h"
#include "classes/client/view/gui/city/CCityContent.h"
#include "classes/client/view/gui/city/CNonBuyersOfferPopup.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CAttentionPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/GameCmdActivateStarterPackOffer.h"
#include "classes/common/control/commands/GameCmdChangeLastNewShown.h"
#include "classes/common/control/commands/GameCmdCollectDuelReward.h"
#include "classes/common/control/commands/GameCmdFinishDuelMatch.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CDuelData.h"
#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/game/CDuelMgr.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CHintsMgr.h"
#include "classes/common/game/CTutorialMgr.h"
#include "sg2d/SGDirector.h"

#include <algorithm>

// These popups are only named as template arguments here, so a declaration is enough.
class CDailyBonusPopup;
class CDuelReportPopup;
class CLevelUpPopup;
class CNewsPopup;
class CStarterPackOfferPopup;

namespace
{
// The duel state in which RecoverDuel must first finish the match before it can ask for the
// reward.
constexpr int kDuelMatchStarted = 1;
// The attendance sent with the command when RecoverDuel finishes a match in the player's place.
constexpr int kDuelAttendance = 10;

// This helper and the ones below return null as soon as a link of the chain is missing, so callers
// test one pointer only.
CGameWorldData* WorldData()
{
    CGameDataMgr* pData = CGameDataMgr::GetInstance();
    return pData != nullptr ? pData->GetWorldData() : nullptr;
}

CGamePlayerData* PlayerData()
{
    CGameWorldData* pWorld = WorldData();
    return pWorld != nullptr ? pWorld->GetPlayerData() : nullptr;
}

CMainData* MainData()
{
    CGameDataMgr* pData = CGameDataMgr::GetInstance();
    return pData != nullptr ? pData->GetMainData() : nullptr;
}

// Points into the config singleton: callers borrow the settings and must not free them.
const CGlobalConfig::SGameSettings* Settings()
{
    CGlobalConfig* pConfig = CGlobalConfig::GetInstance();
    return pConfig != nullptr ? &pConfig->m_appConfig.game_settings : nullptr;
}
} // namespace

CCityLayer::~CCityLayer()
{
    CCityLayer::Release();
}

CCityLayer* CCityLayer::Create(const TCLInitInfo& info)
{
    // The result of Init is not passed on: a layer is returned either way, and IsInitialised tells
    // whether it can be used. Being autoreleased, it must be retained or added to a parent by
    // whoever keeps it.
    auto* pLayer = new CCityLayer();
    (void)pLayer->Init(info);
    pLayer->autorelease();
    return pLayer;
}

bool CCityLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CSceneLayer::Init(info))
        return false;
    m_bLevelUpPending = false;
    m_nUncoverCount = 0;
    // -1 stands for "no unannounced level-up"; OnRecordLevelUp stores a level only while this is
    // negative.
    m_nLevelBeforeUnannounced = -1;
    // The pointer form of the cast gives null for a plain TInitInfo, so the layer also accepts one
    // and then leaves no room for a header.
    const auto* pCityInfo = dynamic_cast<const TCLInitInfo*>(&info);
    const float fHeaderHeight =
        pCityInfo != nullptr && pCityInfo->header != nullptr ? pCityInfo->header->GetHeaderHeight() : 0.0f;
    const sg2d::SGSize window = sg2d::SGDirector::sharedDirector()->getWinSize();
    setContentSize(sg2d::SGSize(window.width, window.height - fHeaderHeight));
    // The footer comes first because its height sizes and places the map. With a window 768 high,
    // a header of 68 and a footer of 100, the layer is 700 high and the map gets 600, starting at
    // y = 100. Without a footer the map takes all 700 from y = 0.
    CreateFooter();
    const float fFooterHeight = m_pFooter != nullptr ? m_pFooter->getContentSize().height : 0.0f;
    m_pCityContent.reset(
        CCityContent::Create(sg2d::SGSize(getContentSize().width, getContentSize().height - fFooterHeight)));
    m_pCityContent->setPositionY(fFooterHeight);
    addChild(m_pCityContent);
    // Added after the map so that, at the same z-order, the footer is drawn over it.
    if (m_pFooter != nullptr)
        addChild(m_pFooter);
    if (CGamePlayer* pPlayer = CGameWorld::GetPlayer())
        m_levelUpListener.Connect(pPlayer->OnLevelUp, this, &CCityLayer::OnPlayerLevelUp);
    // The two level-up listeners share the work: this one notes the level the player came from,
    // the one above marks that a popup is due.
    m_recordLevelUpListener.Connect(CPlayerDataEvents::Get().OnLevelUp, this, &CCityLayer::OnRecordLevelUp);
    scheduleUpdate();
    return IsInitialised();
}

void CCityLayer::CreateFooter()
{
    CGameViewDirector* pDirector = CGameViewDirector::Get();
    // The footer is made by its registered name, so this code does not depend on its class.
    // Without a director or a registration the pointer is null, and the city runs on without a
    // footer.
    m_pFooter.reset(pDirector != nullptr && pDirector->HasClass(kFooterName)
                        ? pDirector->GetOrCreateNode(kFooterName, nullptr)
                        : nullptr);
    if (m_pFooter == nullptr)
    {
        g_pLogFunc("WARN", "CCityLayer::Init(): no footer: %s is not registered", kFooterName);
        return;
    }
    if (!m_pFooter->Init(CBaseSGBLayer::TSGBInitInfo()))
        g_pLogFunc("WARN", "CCityLayer::Init(): the footer did not initialise");
}

void CCityLayer::Release()
{
    // Makes repeated calls harmless, such as the one from the destructor after an explicit
    // Release.
    if (!IsInitialised())
        return;
    unscheduleUpdate();
    m_levelUpListener.Disconnect();
    m_recordLevelUpListener.Disconnect();
    // A finishing command may still be running. Without this its completion would call
    // OnFinishDuelMatchDone on a layer that has been released.
    if (m_pFinishDuelResult != nullptr)
        m_pFinishDuelResult->RemoveListenersOf(this);
    m_pFinishDuelResult = nullptr;
    GameUtils::DropHeldLayer(m_pCityContent);
    // The footer goes with the map: no registration or listener of it outlives the layer.
    GameUtils::DropHeldLayer(m_pFooter);
    m_disabledBuildings.clear();
    CSceneLayer::Release();
}

std::vector<sg2d::SGNode*> CCityLayer::GetScriptRoots()
{
    std::vector<sg2d::SGNode*> roots;
    if (m_pFooter != nullptr)
        roots.push_back(m_pFooter);
    if (m_pCityContent != nullptr)
        roots.push_back(m_pCityContent);
    return roots;
}

sg2d::SGNode* CCityLayer::GetCityMap()
{
    return m_pCityContent;
}

// Without player data the city name keeps its default, but replaceCityName is set all the same.
THeaderConfig CCityLayer::GetHeaderConfig()
{
    THeaderConfig config;
    config.bringToFront = true;
    config.visible = true;
    config.mode = THeaderConfig::kModeMain;
    if (const CGamePlayerData* pPlayer = PlayerData())
        config.cityName = pPlayer->GetProfile().teamName;
    config.replaceCityName = true;
    config.title.clear();
    config.boostFooterShown = false;
    config.boostFooterAnimated = false;
    config.eventBadgeVisible = false;
    return config;
}

bool CCityLayer::IsTutorialRunning()
{
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    return pTutorial != nullptr && pTutorial->IsSequenceRunning();
}

// The list of disabled buildings must be ready before the popups are tried, since one of them
// takes its entry from it.
void CCityLayer::onEnter()
{
    if (CSoundMgr* pSound = CSoundMgr::GetInstance())
        pSound->PlayMusic("MUS_001", true, false);
    m_disabledBuildings.clear();
    // A copy, because ShowDisabledBuilding removes entries as it reports them and the city's own
    // list must stay whole. The buildings still belong to the city data.
    if (CGameWorldData* pWorld = WorldData(); pWorld != nullptr && pWorld->GetCityData() != nullptr)
        m_disabledBuildings.assign(pWorld->GetCityData()->GetDisabledBuildings().begin(),
                                   pWorld->GetCityData()->GetDisabledBuildings().end());
    // Sorting by data ID makes the order of the reports independent of the order in the city's
    // list.
    std::sort(m_disabledBuildings.begin(), m_disabledBuildings.end(),
              [](const CBuildingData* a, const CBuildingData* b) { return a->GetDataID() < b->GetDataID(); });
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    // When the first tutorial starts, no entry popup is tried, so nothing covers it. The duel
    // recovery below runs in either case.
    if (pTutorial == nullptr || !pTutorial->StartFirstTutorial())
        (void)ShowEntryPopup();
    RecoverDuel();
    CSceneLayer::onEnter();
}

bool CCityLayer::ShowEntryPopup()
{
    const CMainData* pMain = MainData();
    const int nStarts = pMain != nullptr ? pMain->GetGameStats().nSessionsStarted : 0;
    // The || chain stops at the first popup that opens, so the order is the priority and later
    // candidates are not even asked. Disabled buildings, the daily bonus and duel reports get
    // another chance in CheckPendingPopups; the two offers and the news are tried only here, on
    // entry. A candidate that fails to open returns false and lets the next one try.
    return ShowGemsOffer(nStarts) || ShowStarterPack(nStarts) || ShowNews() || ShowDisabledBuilding() ||
           ShowDailyBonus() || ShowDuelReports();
}

bool CCityLayer::ShowGemsOffer(int nStarts)
{
    const auto* pSettings = Settings();
    // The threshold counts as reached when equal: with a setting of 5, the fourth start shows
    // nothing and the fifth can show the offer.
    if (!CNonBuyersOfferPopup::ShouldShow() || pSettings == nullptr ||
        nStarts < pSettings->numSessionsForNonBuyerOfferPopup)
        return false;
    CNonBuyersOfferPopup::TNPInitInfo info;
    info.openShopOnAccept = true;
    return Screens::Open<CNonBuyersOfferPopup>(info) != nullptr;
}

bool CCityLayer::ShowStarterPack(int nStarts)
{
    const CMainData* pMain = MainData();
    const auto* pSettings = Settings();
    if (pMain == nullptr || pSettings == nullptr)
        return false;
    const bool bShown = pMain->GetBoolProp("starterPackPopupShown");
    TStarterPackArgs info;
    // With thresholds of 3 and 6, start 3 gives the first offer if it was never shown. Start 6
    // gives the reminder if the first was shown and the second was not. If neither case fits, the
    // next popup gets its turn. The two flags are only read here.
    if (nStarts >= pSettings->numSessionsForStarterPackOffer && !bShown)
        info.firstOffer = true;
    else if (nStarts >= pSettings->numSessionsForStarterPackOfferReminder && bShown &&
             !pMain->GetBoolProp("starterPackPopupShownTwice"))
    {
        // The reminder starts the limited offer first.
        info.firstOffer = false;
        (void)ScreenCommands::Issue<CGameCmdActivateStarterPackOffer>(CGameCmdActivateStarterPackOffer::SCUInitInfo());
    }
    else
        return false;
    return Screens::Open<CStarterPackOfferPopup>(info) != nullptr;
}

bool CCityLayer::ShowNews()
{
    const CMainData* pMain = MainData();
    CServersConfig* pServers = CServersConfig::GetInstance();
    const CServersConfig::SServerInfo* pUniverse =
        pMain != nullptr && pServers != nullptr ? pServers->FindServer(pMain->GetGameWorld()) : nullptr;
    // Only an ID above the last one shown counts as news: with 7 recorded, 7 is skipped and 8 is
    // offered.
    if (pUniverse == nullptr || pUniverse->newId <= pMain->GetLastNewShown() || pUniverse->newURL.empty())
        return false;
    // News come from the worlds list: only an https page is opened.
    if (!CSecureURL::IsSecure(pUniverse->newURL))
    {
        g_pLogFunc("WARN", "CCityLayer::onEnter(): the news %d of %s is not an https page: not shown", pUniverse->newId,
                   pMain->GetGameWorld().c_str());
        return false;
    }
    TNewsArgs info;
    info.url = pUniverse->newURL;
    // A pending result means that the popup is open and waiting for the player. Any other state
    // counts as not shown, so the news is not recorded and the next candidate may try.
    if (ScreenOpeners::Ask<CNewsPopup, TNewsArgs>(info)->GetState() != CKeloLatentObject::STATE_PENDING)
        return false;
    // Each news page is offered once.
    CGameCmdChangeLastNewShown::TInitInfo shown;
    shown.newsId = pUniverse->newId;
    // Recorded only after the popup is up; doing it earlier would lose a page that failed to open.
    // If recording fails the method still returns true, because a popup is on screen and the chain
    // has to stop.
    if (ScreenCommands::Issue<CGameCmdChangeLastNewShown>(shown) == nullptr)
        g_pLogFunc("WARN", "CCityLayer::ShowNews(): the news %d was not recorded as shown", pUniverse->newId);
    return true;
}

bool CCityLayer::ShowDisabledBuilding()
{
    if (m_disabledBuildings.empty())
        return false;
    const CBuildingData* pBuilding = m_disabledBuildings.front();
    // Taken off the list before the popup, so each building is reported once per entry; onEnter
    // fills the list again. The pointer stays usable because only the list's entry is erased, not
    // the building.
    m_disabledBuildings.erase(m_disabledBuildings.begin());
    const CBuildingDef* pDef = pBuilding->GetBuildingDef();
    IGameLocalization& texts = IGameLocalization::Get();
    // Uses the name of level index 0, whatever level the building has. Without a definition or
    // levels the name is empty and the message is still shown.
    const std::string strName =
        pDef != nullptr && pDef->GetLevelCount() > 0 ? texts.Localize(pDef->GetLevelName(0)) : std::string();
    CAttentionPopup::TBPInitInfo info;
    info.title = texts.Localize("##IDS_WTT_INFO##");
    info.text = texts.LocalizeParam("##IDS_POPUP_BUILDINGERROR##", strName);
    (void)CAttentionPopup::Show(info);
    return true;
}

bool CCityLayer::ShowDailyBonus()
{
    const CGamePlayerData* pPlayer = PlayerData();
    if (pPlayer == nullptr || !pPlayer->IsDailyRewardAvailable())
        return false;
    TDailyBonusArgs info;
    info.day = pPlayer->GetConsecutiveDays();
    // Returns false when the popup does not open, so the callers move on to their next candidate.
    return Screens::Open<CDailyBonusPopup>(info) != nullptr;
}

bool CCityLayer::ShowDuelReports()
{
    CDuelMgr* pDuels = CGameWorld::GetDuelMgr();
    if (pDuels == nullptr || !pDuels->HasPendingReports())
        return false;
    return Screens::Open<CDuelReportPopup>({}) != nullptr;
}

// Settles a current duel that was not closed. A started match is finished first and its reward
// collected when that command is done; in any other state the reward is asked for at once. Nothing
// happens without a current duel or while commands are unavailable.
void CCityLayer::RecoverDuel()
{
    CDuelMgr* pDuels = CGameWorld::GetDuelMgr();
    const CDuelMgrData* pBook = pDuels != nullptr ? pDuels->GetDuelMgrData() : nullptr;
    const CDuelData* pDuel = pBook != nullptr && pDuels->HasCurrentDuel() ? pBook->GetCurrentDuel() : nullptr;
    if (pDuel == nullptr || !ScreenCommands::Available())
        return;
    if (pDuel->GetState() == kDuelMatchStarted)
    {
        CGameCmdFinishDuelMatch::TInitInfo info;
        info.mode = CGameCommand::kModeSaveNow;
        info.duelDataID = pDuel->GetDataID();
        info.matchDataID = -1;
        info.attendance = kDuelAttendance;
        CGameCommand::TResult* pResult = ScreenCommands::Issue<CGameCmdFinishDuelMatch>(info);
        if (pResult == nullptr)
            return;
        // The command may be complete by the time it returns. The handler is then called directly,
        // and no result is stored for Release to clean up.
        if (pResult->IsReady())
        {
            OnFinishDuelMatchDone(pResult);
            return;
        }
        // Stored so that Release can take this layer's listener off the result while the command
        // is still running.
        m_pFinishDuelResult = pResult;
        AddListener(pResult, this, &CCityLayer::OnFinishDuelMatchDone);
        return;
    }
    CGameCmdCollectDuelReward::TInitInfo info;
    info.mode = CGameCommand::kModeSaveNow;
    info.duelDataID = pDuel->GetDataID();
    (void)ScreenCommands::IssueIfAllowed<CGameCmdCollectDuelReward>(info);
}

void CCityLayer::OnFinishDuelMatchDone(CKeloLatentResult* pResult)
{
    // Forgotten whatever the outcome, so Release does not reach for a result that has already
    // reported. In the direct call from RecoverDuel nothing was stored.
    if (pResult == m_pFinishDuelResult)
        m_pFinishDuelResult = nullptr;
    // A failed finish asks for no reward. The next onEnter runs RecoverDuel again and can retry.
    if (pResult == nullptr || pResult->GetState() != CKeloLatentObject::STATE_DONE)
        return;
    CDuelMgr* pDuels = CGameWorld::GetDuelMgr();
    const CDuelMgrData* pBook = pDuels != nullptr ? pDuels->GetDuelMgrData() : nullptr;
    // The duel is looked up again instead of being kept from RecoverDuel, because the command ran
    // in between and the current duel may be gone.
    const CDuelData* pDuel = pBook != nullptr ? pBook->GetCurrentDuel() : nullptr;
    if (pDuel == nullptr)
        return;
    CGameCmdCollectDuelReward::TInitInfo info;
    info.mode = CGameCommand::kModeSaveNow;
    info.duelDataID = pDuel->GetDataID();
    (void)ScreenCommands::IssueIfAllowed<CGameCmdCollectDuelReward>(info);
}

void CCityLayer::onExit()
{
    if (CGamePlayer* pPlayer = CGameWorld::GetPlayer())
        pPlayer->ClearPendingNewCards();
    CSceneLayer::onExit();
}

// Shows at most one announcement per call, in a fixed order: daily bonus, disabled building, duel
// report, level-up, hint. A running tutorial holds back only the daily bonus here.
void CCityLayer::CheckPendingPopups()
{
    if (CDuelMgr* pDuels = CGameWorld::GetDuelMgr())
        pDuels->StampOpponentCache();
    ++m_nUncoverCount;
    if (!IsTutorialRunning() && ShowDailyBonus())
        return;
    if (ShowDisabledBuilding() || ShowDuelReports())
        return;
    if (m_bLevelUpPending)
    {
        ShowLevelUp();
        return;
    }
    CHintsMgr* pHints = CGameWorld::GetHintsMgr();
    // The counter goes up on every call, including those that end early with a popup, and goes
    // back to 0 only in Init. Hints are therefore possible from the fourth call on, and only when
    // nothing else was due.
    if (m_nUncoverCount >= 4 && pHints != nullptr && pHints->CanShowHint())
        pHints->ShowNextHint();
}

void CCityLayer::OnRecordLevelUp(CGamePlayerData* pPlayer)
{
    // The level before the first level-up the player has not been shown yet: a second run before the popup keeps
    // the first one's rewards in what the popup gives.
    if (m_nLevelBeforeUnannounced < 0 && pPlayer != nullptr)
        m_nLevelBeforeUnannounced = pPlayer->GetPreviousLevel();
}

void CCityLayer::OnPlayerLevelUp(CGamePlayer*)
{
    // Only marks the popup as due; opening it here could cover whatever the player is doing at
    // that moment.
    m_bLevelUpPending = true;
}

void CCityLayer::ShowLevelUp()
{
    // Cleared before the popup is opened and whatever comes of it; otherwise update would try
    // again on every frame.
    m_bLevelUpPending = false;
    const CGamePlayerData* pPlayer = PlayerData();
    const int nLevel = pPlayer != nullptr ? pPlayer->GetLevel() : 0;
    // Going from 4 to 5 and then to 6 before any popup stores 4 at the first step and keeps it at
    // the second, so the popup gets 4 and 6. If nothing was stored, the player's own previous
    // level is used, and without player data both numbers are 0.
    const int nPrevious = m_nLevelBeforeUnannounced >= 0 ? m_nLevelBeforeUnannounced
                                                         : (pPlayer != nullptr ? pPlayer->GetPreviousLevel() : nLevel);
    // Reset once read, so that the next level-up can store its own starting level.
    m_nLevelBeforeUnannounced = -1;
    (void)Screens::Open<CLevelUpPopup>({nPrevious, nLevel});
}

// Runs every frame, but does nothing until a level-up is due and no tutorial is running. While the
// conditions below do not hold the flag stays set, so the popup is put off, not lost.
void CCityLayer::update(float)
{
    if (!m_bLevelUpPending || IsTutorialRunning())
        return;
    CCityScene* pScene = CCityScene::GetCurrent();
    CHeaderCompMain* pHeader = pScene != nullptr ? pScene->GetHeader() : nullptr;
    CSceneLayer* pTop = pScene != nullptr ? pScene->GetTopLayer() : nullptr;
    // Waits for a quiet moment: header visible, no requests pending, and a full screen on top that
    // does not hold announcements back. The scene needs no test of its own, since a null scene
    // leaves pHeader null and the first condition already returns.
    if (pHeader == nullptr || !pHeader->isVisible(false) || pScene->HasPendingRequests() || pTop == nullptr ||
        pTop->GetLayerInfo().kind != CSceneLayer::kKindScreen || pTop->HoldsAnnouncements())
        return;
    ShowLevelUp();
}
