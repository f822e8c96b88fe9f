/*
 * Takes a game from loading or creation through running to its stop, and builds the support
 * address. Loading is a chain of listeners: the session starts, then the data manager loads, and
 * m_loadResult gives one answer for the whole chain, which a new game also uses. CreateWorld runs
 * the game only if that chain has set m_bGameLoaded; StopGame clears the flag, so a load is needed
 * before the next run. Saves are the data manager's work, with the tutorial deciding whether
 * SaveGame may ask for one.
 */
#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/CKeloNativeUIMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/system/CGameSession.h"
#include "classes/client/system/CGameTimeMgr.h"
#include "classes/client/system/CSecureURL.h"
#include "classes/client/system/CSystemMgr.h"
#include "classes/client/system/CTerms.h"
#include "classes/common/IGameMetrics.h"
#include "classes/common/SGameMetricDataInitSession.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdChangeUniverse.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMailMgrData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CChatMgr.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/COffersMgr.h"
#include "classes/common/game/CPrivateChatMgr.h"
#include "classes/common/game/CTutorialMgr.h"

using KeloServer::CKeloServer;

namespace
{
// The largest int32_t value: the end time of an offer whose expiration is 0, since 0 itself would
// read as a time long past.
const int32_t kNever = 2147483647;

// Text that cannot be escaped becomes an empty value, so the address keeps its parameter.
std::string Escaped(const std::string& strText)
{
    return EscapeURLText(strText.c_str()).value_or("");
}

// Without a tutorial manager the answer is false, so SaveGame and KeepGameOnDevice then do nothing
// and StopGame skips its save.
bool IsTutorialSaveOn()
{
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    return pTutorial && pTutorial->IsSaveGame();
}

// A new game's first run plays the tutorial from the city: until it has, the device keeps the game only where the
// tutorial saves it, as a first run always has. A first run skipped marks the tutorial done before the world opens.
bool IsFirstTutorialAhead()
{
    // A missing manager or record counts as "not ahead": only a record that shows the action
    // undone holds the game back.
    const CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    const CTutorialMgrData* pRecord = pTutorial != nullptr ? pTutorial->GetTutorialMgrData() : nullptr;
    return pRecord != nullptr && !pRecord->IsActionDone(CTutorialMgr::kFirstTutorial);
}
} // namespace

CKeloLatentResult* CGameService::LoadGame()
{
    // A second call during a load gets the same result, so both callers hear one answer and the
    // session is started once.
    if (m_loadResult.GetState() == CKeloLatentObject::STATE_PENDING)
        return &m_loadResult;
    // The refusal goes through the shared failure, which leaves m_loadResult as the last load left
    // it.
    if (m_bGameLoaded || GetSession() == nullptr)
        return CKeloLatentResult::FailShared();
    (void)m_loadResult.Start();
    AddListener(GetSession()->Start(), this, &CGameService::OnSessionStarted);
    return &m_loadResult;
}

void CGameService::OnSessionStarted(CKeloLatentResult* pResult)
{
    if (!CKeloLatentResult::IsDone(pResult))
    {
        m_loadResult.Complete(false, pResult->GetError());
        return;
    }
    // The login state is read here, once the session has started, and not when LoadGame was
    // called.
    AddListener(GetDataMgr()->LoadGame(m_bLoggedIn ? 1 : 0), this, &CGameService::OnGameLoaded);
}

void CGameService::OnGameLoaded(CKeloLatentResult* pResult)
{
    // A failure passes its error on and leaves m_bGameLoaded false, so LoadGame can be called
    // again.
    if (!CKeloLatentResult::IsDone(pResult))
    {
        m_loadResult.Complete(false, pResult->GetError());
        return;
    }
    m_bGameLoaded = true;
    AddStarterPackOffer();
    CMainData* pMain = GetDataMgr()->GetMainData();
    CMailMgrData* pMail = pMain ? pMain->GetMailMgrData() : nullptr;
    if (pMail && pMail->IsDirty())
    {
        // This save goes straight to the data manager: it passes by the tutorial check and the
        // save events of SaveGame, and nobody listens to it, so its failure does not fail the
        // load.
        pMail->SetDirty(false);
        (void)GetDataMgr()->SaveGame(true);
    }
    m_loadResult.Complete(true, 0);
}

TKeloLatentResult<bool>* CGameService::NewGame(const std::string& strUniverse)
{
    TKeloLatentResult<bool>* pResult = GetDataMgr()->NewGame(strUniverse);
    // A load still pending keeps its result, and the new game will complete it; otherwise the
    // result is started again so that OnNewGameCreated has one to complete. The caller gets the
    // data manager's own result instead.
    if (m_loadResult.GetState() != CKeloLatentObject::STATE_PENDING)
        (void)m_loadResult.Start();
    AddListener(pResult, this, &CGameService::OnNewGameCreated);
    return pResult;
}

void CGameService::OnNewGameCreated(CKeloLatentResult* pResult)
{
    if (!CKeloLatentResult::IsDone(pResult))
    {
        m_loadResult.Complete(false, pResult->GetError());
        return;
    }
    AddStarterPackOffer();
    m_bGameLoaded = true;
    m_loadResult.Complete(true, 0);
}

void CGameService::AddStarterPackOffer()
{
    CMainData* pMain = GetDataMgr()->GetMainData();
    COffersMgr* pOffers = GetDataMgr()->GetOffersMgr();
    CKeloServer* pServer = CKeloServer::GetInstance();
    if (pMain == nullptr || pOffers == nullptr)
        return;
    const int32_t nExpiration = pMain->GetIntProp("starterPackExpiration");
    // An expiration of 1000 adds the offer at server time 999 and leaves it out at 1000. With 0
    // there is no limit, and without a server the time is not checked, so the offer is added with
    // its stored end.
    if (nExpiration != 0 && pServer && pServer->GetServerTime() >= nExpiration)
        return;
    CGlobalConfig* pConfig = CGlobalConfig::GetInstance();
    COffersMgr::SOffer offer;
    offer.itemId = pConfig ? pConfig->m_appConfig.game_settings.starterPackId : 0;
    offer.offerPrice = pConfig ? pConfig->m_appConfig.game_settings.starterPackOffer : 0;
    offer.startTime = 0;
    offer.endTime = nExpiration != 0 ? nExpiration : kNever;
    offer.universe = pMain->GetGameWorld();
    pOffers->GetOffers().push_back(offer);
}

const std::string& CGameService::GetUniverse() const
{
    // The method returns a reference, so the fallback must outlive the call; a local string would
    // leave it dangling.
    static const std::string s_empty;
    return GetDataMgr() ? GetDataMgr()->GetGameWorld() : s_empty;
}

bool CGameService::CreateWorld()
{
    // The flag is read before the old world goes and the new one is set up, so the outcome rests
    // on the state at entry. An unloaded game still gets a world, but nothing is started and the
    // answer is false.
    const bool bLoaded = m_bGameLoaded;
    // This class owns the world: it is deleted here before a new one replaces it, or in StopGame.
    delete m_pWorld;
    m_pWorld = new CGameWorld();
    CGameWorldData* pData = GetDataMgr()->GetWorldData();
    CGameObject::TInitInfoBase info(pData ? pData->GetDef() : nullptr, pData);
    (void)m_pWorld->Init(info);
    m_bGameRunning = bLoaded;
    if (!m_bGameRunning)
        return false;
    GetDataMgr()->StartSessionStats();
    m_bUpdatesSuspended = false;
    IGameMetrics::Get().TrackMetric(SGameMetricDataInitSession(""));
    m_pTimeMgr->Start();
    m_pCmdMgr->Start();
    m_nLastSaveTime = 0;
    // Fired last, so that listeners find the clock and the command manager already started.
    m_evGameStarted.Fire(0);
    return true;
}

// The two chats are independent: one that is missing or fails to initialize does not hold back the
// other. The return value is true in either case and tells nothing about them.
bool CGameService::StartChats()
{
    CGameObject::TInitInfoBase info;
    if (m_pChatMgr && m_pChatMgr->Init(info))
        m_pChatMgr->JoinChat();
    if (m_pPrivateChatMgr && m_pPrivateChatMgr->Init(info))
        (void)m_pPrivateChatMgr->RefreshPrivateChats();
    return true;
}

CKeloLatentResult* CGameService::ChangeUniverse(const std::string& strUniverse)
{
    CGameCmdChangeUniverse::SCUInitInfo info;
    info.mode = CGameCommand::kModeLocal;
    info.blockInput = false;
    info.universe = strUniverse;
    CKeloLatentResult* pResult = m_pCmdMgr ? m_pCmdMgr->AddCommand<CGameCmdChangeUniverse>(info) : nullptr;
    // Callers get a result they can listen to even when there is no command manager or it takes no
    // command.
    if (pResult == nullptr)
        pResult = CKeloLatentResult::FailShared();
    return pResult;
}

TKeloLatentResult<bool>* CGameService::SaveGame(bool bImmediate)
{
    // A null return means that no save began, and then neither save event fires. Otherwise
    // m_evSaveStarted fires here and OnGameSaved later fires m_evSaveFinished.
    if (!IsTutorialSaveOn() || GetDataMgr() == nullptr)
        return nullptr;
    TKeloLatentResult<bool>* pSave = GetDataMgr()->SaveGame(bImmediate);
    if (pSave == nullptr)
        return nullptr;
    AddListener(pSave, this, &CGameService::OnGameSaved);
    m_evSaveStarted.Fire(bImmediate);
    return pSave;
}

CKeloLatentResult* CGameService::KeepGameOnDevice()
{
    // Stricter than SaveGame: the game must also be loaded, the player logged in and the first
    // tutorial done. Null means nothing was kept.
    if (!m_bGameLoaded || !IsTutorialSaveOn() || IsFirstTutorialAhead() || !IsLoggedIn() || GetDataMgr() == nullptr)
        return nullptr;
    return GetDataMgr()->KeepOnDevice();
}

void CGameService::OnGameSaved(CKeloLatentResult* pResult)
{
    const bool bOk = CKeloLatentResult::IsDone(pResult);
    // Only a successful save moves the time, so after a failure it still marks the last good one.
    if (bOk && m_pTimeMgr)
        m_nLastSaveTime = static_cast<int>(m_pTimeMgr->GetTime());
    // Called after a success too, because that is how the "already shown" mark is cleared once no
    // failure is left.
    TellSaveFailure();
    m_evSaveFinished.Fire(bOk);
}

void CGameService::StopGame()
{
    // A game loaded but never run is not saved here; only its flag is cleared. A second call in a
    // row finds both flags false and does nothing more.
    if (m_bGameRunning)
    {
        if (m_bGameLoaded)
        {
            EndSessionStats();
            if (GetSession())
                GetSession()->End();
            // Asked for while the world still stands, since IsTutorialSaveOn gets the tutorial
            // manager through CGameWorld. The call goes directly to the data manager, so no save
            // events fire and OnGameSaved does not run.
            if (IsTutorialSaveOn() && IsLoggedIn())
                (void)GetDataMgr()->SaveGame(false);
            // The game going is on the device now, while the store still names its player: a batch ending after a
            // switch of account would write it over the next player's.
            GetDataMgr()->FlushKeep();
            delete m_pWorld;
            m_pWorld = nullptr;
            (void)m_pCmdMgr->Stop();
            m_pTimeMgr->Stop();
        }
        m_bGameRunning = false;
    }
    m_bGameLoaded = false;
}

void CGameService::StartSessionStats()
{
    if (GetDataMgr())
        GetDataMgr()->StartSessionStats();
}

void CGameService::EndSessionStats()
{
    CKeloServer* pServer = CKeloServer::GetInstance();
    // The end of a session is recorded only when the server time is synchronized;
    // StartSessionStats makes no such check.
    if (pServer && pServer->IsTimeSyncOk() && GetDataMgr())
        GetDataMgr()->EndSessionStats();
}

// The base must not carry a query of its own, as "?id=" is appended to it. User 7 with nick Ann
// and team Reds gives "?id=7&nick=Ann&team=Reds" and so on; a value that cannot be found is sent
// empty, its name still present.
std::string CGameService::MakeSupportURL(const std::string& strBase)
{
    CKeloServer* pServer = CKeloServer::GetInstance();
    KeloServer::CUserInfo* pUser = pServer ? pServer->GetLoggedUser() : nullptr;
    std::string strNick, strTeam, strUniverse;
    CGameDataMgr* pData = CGameDataMgr::GetInstance();
    if (CMainData* pMain = pData ? pData->GetMainData() : nullptr)
    {
        strNick = pMain->GetNick();
        CGameWorldData* pWorld = pData->GetWorldData();
        if (pWorld && pWorld->GetPlayerData())
            strTeam = pWorld->GetPlayerData()->GetProfile().teamName;
        strUniverse = pMain->GetGameWorld();
    }
    CGlobalConfig* pConfig = CGlobalConfig::GetInstance();
    const std::string strVersion = pConfig ? FormatVersion(pConfig->m_localConfig.client_version) : "";
    std::string strURL = strBase + "?id=" + Escaped(pUser ? pUser->id : "") + "&nick=" + Escaped(strNick) +
                         "&team=" + Escaped(strTeam) + "&universe=" + Escaped(strUniverse) +
                         "&version=" + Escaped(strVersion);
    // "false" needs both a finished verification and a verified age; a pending one is reported as
    // "true". Without a CTerms instance the parameter is left out.
    if (CTerms* pTerms = CTerms::GetInstance())
        strURL += std::string("&underage=") +
                  (!pTerms->IsAgeVerificationPending() && pTerms->IsAgeVerified() ? "false" : "true");
    return strURL;
}

void CGameService::OpenSupportPage()
{
    CGlobalConfig* pConfig = CGlobalConfig::GetInstance();
    OpenURL(MakeSupportURL(pConfig ? pConfig->m_appConfig.game_settings.supportLink : ""), "the support page");
}

void CGameService::OpenURL(const std::string& strAddress, const char* szWho)
{
    CSystemMgr* pSystem = CSystemMgr::GetInstance();
    (void)CSecureURL::Open(pSystem ? pSystem->GetNativeUI() : nullptr, strAddress, szWho);
}
