/*
 * Runs the player's logged-in span. Start drops the previous notification manager, checks that the
 * server object has a logged-in user with an id, and then asks it to synchronise time.
 * OnTimeSynchronized turns that outcome into the validity flag and completes the result handed out
 * by Start. End clears both the flag and the manager, and Update polls the manager only while one
 * exists.
 */
#include "classes/client/system/CGameSession.h"

#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/client/system/CGameService.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/game/CSocialNotificationMgr.h"

using KeloServer::CKeloServer;

namespace
{
const int kNoLoggedUser = 1;
const int kUserWithoutID = 1002;
const int kDefaultMaxDiscrepancy = 3800;
} // namespace

CGameSession::~CGameSession()
{
    CSocialNotificationMgr::Destroy();
}

CGameSession* CGameSession::GetInstance()
{
    CGameService* pService = CGameService::GetInstance();
    return pService ? pService->GetSession() : nullptr;
}

CKeloLatentResult* CGameSession::Start()
{
    // A second call during a pending start gets the shared failure, so the first caller's result
    // and the session state stay untouched.
    if (m_startResult.GetState() == CKeloLatentObject::STATE_PENDING)
        return CKeloLatentResult::FailShared();
    (void)m_startResult.Start();
    m_bValid = false;
    CSocialNotificationMgr::Destroy();
    CKeloServer* pServer = CKeloServer::GetInstance();
    if (pServer == nullptr || !pServer->IsLoggedIn())
    {
        m_startResult.Complete(false, kNoLoggedUser);
        return &m_startResult;
    }
    CSocialNotificationMgr::Create();
    KeloServer::CUserInfo* pUser = pServer->GetLoggedUser();
    if (pUser == nullptr || pUser->id.empty())
    {
        m_startResult.Complete(false, kUserWithoutID);
        return &m_startResult;
    }
    // The fallback of 3800 applies only if the settings do not know the name.
    const int nLimit =
        static_cast<int>(IGameSettings::Get().GetNumber("maxServerTimeDiscrepancy", kDefaultMaxDiscrepancy));
    CKeloLatentResult* pSync = pServer->SynchronizeTimestamp(nLimit);
    // A synchronisation that is already finished is handled on the spot; otherwise the listener
    // finishes the start later.
    if (pSync->IsReady())
        OnTimeSynchronized(pSync);
    else
        AddListener(pSync, this, &CGameSession::OnTimeSynchronized);
    return &m_startResult;
}

void CGameSession::OnTimeSynchronized(CKeloLatentResult* pResult)
{
    m_bValid = pResult->GetState() == CKeloLatentObject::STATE_DONE;
    if (m_startResult.GetState() == CKeloLatentObject::STATE_PENDING)
        m_startResult.Complete(m_bValid, m_bValid ? 0 : pResult->GetError());
}

void CGameSession::End()
{
    m_bValid = false;
    CSocialNotificationMgr::Destroy();
}

void CGameSession::Update()
{
    if (CSocialNotificationMgr* pMgr = CSocialNotificationMgr::GetInstance())
        (void)pMgr->Poll();
}

int32_t CGameSession::GetServerTime()
{
    CKeloServer* pServer = CKeloServer::GetInstance();
    return pServer ? pServer->GetServerTime() : 0;
}
