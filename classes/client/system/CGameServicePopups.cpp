/*
 * Steers the game through lost connections, expired sessions, maintenance, pausing and resuming.
 * One popup state decides what may be shown, and m_bUpdatesSuspended is set while the game has to
 * wait. Popups that are not allowed yet leave a pending flag, which SetConnectionPopupsAllowed
 * acts on later. Resuming with a session token leads to its validation, whose answer either
 * continues the game, asks for a restart or falls back to the connection popup.
 */
#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/CKeloWriteFailures.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CGameService.h"
#include "classes/client/system/CGameSession.h"
#include "classes/client/system/IGameServiceView.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameMetrics.h"
#include "classes/common/SGameMetricDataEndSession.h"
#include "classes/common/SGameMetricDataInitSession.h"
#include "classes/common/data/CGameDataMgr.h"

using KeloServer::CKeloServer;

namespace
{
std::string Localized(const char* szKey)
{
    return IGameLocalization::Get().Localize(szKey);
}
} // namespace

void CGameService::SetPopupState(int nState)
{
    // Only the steps from no popup to some popup and back do work; a change between two popups
    // just stores the state. With two input blocks active, showing lifts both so that the popup
    // can be used, and hiding sets two again, so their holders can still lift them. The events
    // fire before m_nPopupState changes, so listeners see the old state.
    IGameServiceView& view = IGameServiceView::Get();
    if (nState != kPopupNone && m_nPopupState == kPopupNone)
    {
        PopupShownEvent().Fire(0);
        m_nReleasedInputBlocks = view.GetInputBlockCount();
        for (int i = 0; i < m_nReleasedInputBlocks; ++i)
            view.UnblockInput();
    }
    else if (nState == kPopupNone && m_nPopupState != kPopupNone)
    {
        m_evPopupHidden.Fire(0);
        for (int i = 0; i < m_nReleasedInputBlocks; ++i)
            view.BlockInput();
        m_nReleasedInputBlocks = 0;
    }
    m_nPopupState = nState;
}

void CGameService::OnConnectionLost(CKeloServer*)
{
    // Updates stop even if the popup has to wait for permission.
    m_bUpdatesSuspended = true;
    if (m_bPopupsAllowed)
        ShowConnectionLostPopup();
    else
        m_bConnectionLostPopupPending = true;
}

void CGameService::ShowConnectionLostPopup()
{
    IGameServiceView& view = IGameServiceView::Get();
    // The wait popup gives way: its state must return to none, or the check below would keep the
    // connection popup from showing. Any other popup stays up and this one is not shown.
    if (m_nPopupState == kPopupRestoringSession)
    {
        RemoveWaitPopup();
        SetPopupState(kPopupNone);
    }
    // The news page lies over everything, the connection popup included: it goes, by itself (after the wait popup
    // that may lie over it).
    if (view.IsNewsPopupCreated())
        view.RemoveNewsPopup();
    if (m_nPopupState != kPopupNone)
        return;
    SetPopupState(kPopupConnectionLost);
    CKeloLatentResult* pClosed =
        view.ShowErrorPopup("##IDS_CONNECTION_RETRY##", Localized("##IDS_CONNECTION_LOST##"), false);
    m_awaitedPopup.Listen(pClosed, this, &CGameService::OnConnectionRetry);
}

void CGameService::OnConnectionRetry(CKeloLatentResult* pResult)
{
    m_awaitedPopup.Answered(pResult);
    if (CKeloServer* pServer = CKeloServer::GetInstance())
        pServer->ClearConnectionLost();
    m_bConnectionLostPopupPending = false;
    // With popups allowed, the state goes straight from connection lost to restoring inside
    // RestoreSession, so no hidden or shown event fires in between and the input blocks stay
    // lifted.
    if (m_bSessionRestorePending)
    {
        // A deferred restore shows nothing: the popup that ended must not keep the state.
        if (!m_bPopupsAllowed)
            SetPopupState(kPopupNone);
        RestoreSession();
        return;
    }
    m_bUpdatesSuspended = false;
    SetPopupState(kPopupNone);
}

void CGameService::SetConnectionPopupsAllowed(bool bAllowed)
{
    m_bPopupsAllowed = bAllowed;
    if (!bAllowed)
        return;
    // The lost connection goes first; if a restore is pending too, OnConnectionRetry continues
    // with it. The flag stays set until that retry, and the popup state prevents a second popup
    // meanwhile.
    if (m_bConnectionLostPopupPending)
    {
        m_bUpdatesSuspended = true;
        ShowConnectionLostPopup();
    }
    else if (m_bSessionRestorePending)
        RestoreSession();
}

// The restart itself is requested in OnServicePopupClosed, which recognizes the popup by the state
// set here.
void CGameService::ShowRestartPopup(int nState, const char* szText)
{
    SetPopupState(nState);
    if (CGameDataMgr* pData = GetDataMgr(); pData && pData->GetStorageMgr())
        pData->GetStorageMgr()->Reset();
    IGameServiceView::Get().ShowBasicImagePopup(Localized("##IDS_CONNECTION_ERROR##"), Localized(szText),
                                                Localized("##IDS_CONNECTION_RESTART##"));
}

void CGameService::OnSessionError(CKeloServer*)
{
    ResetResults();
    m_bLoggedIn = false;
    ClearUserCache();
    // A failed write is only logged; the player is still told that the session is over.
    if (GetKeyValueStore() && !GetKeyValueStore()->SaveToFile())
        g_pLogFunc("ERROR", "CGameService::OnSessionError(): the key-value store could not be written");
    // A popup already up is not replaced. OnSessionRestoreValidated therefore sets the state to
    // none before it calls this method.
    if (m_nPopupState == kPopupNone)
        ShowRestartPopup(kPopupSessionError, "##IDS_CONNECTION_EXP##");
}

void CGameService::OnMaintenance(CKeloServer*)
{
    // Unlike a session error, maintenance leaves the login and the user cache alone.
    ResetResults();
    if (m_nPopupState == kPopupNone)
        ShowRestartPopup(kPopupMaintenance, "##IDS_STARTUP_CLIENT_BLOQUED##");
}

void CGameService::OnServicePopupClosed(int)
{
    // Must be checked before the state is reset below, since the state alone tells which popup
    // asked for a restart.
    if (m_nPopupState == kPopupSessionError || m_nPopupState == kPopupMaintenance)
        m_bRestartRequested = true;
    // Another popup's closing leaves the restoring wait popup (and its input state) as it is.
    if (m_nPopupState != kPopupRestoringSession)
        SetPopupState(kPopupNone);
}

void CGameService::Pause()
{
    m_evApplicationPaused.Fire(this);
    if (CKeloServer::GetInstance())
        EndSessionStats();
    // Updates already suspended, by an earlier pause or a lost connection, mean no further
    // end-of-session metric.
    if (m_bUpdatesSuspended)
        return;
    m_bUpdatesSuspended = true;
    if (IsLoggedIn())
        IGameMetrics::Get().TrackMetric(SGameMetricDataEndSession(""));
}

void CGameService::Resume()
{
    m_evApplicationResumed.Fire(this);
    CKeloServer* pServer = CKeloServer::GetInstance();
    if (pServer && !pServer->GetSessionToken().empty())
    {
        // The connection popup stays up and the restore is only noted; OnConnectionRetry starts
        // it. In both cases updates stay suspended for now, as the method returns before releasing
        // them.
        if (m_nPopupState == kPopupConnectionLost)
            m_bSessionRestorePending = true;
        else if (m_nPopupState == kPopupNone)
            RestoreSession();
        return;
    }
    if (m_nPopupState == kPopupSessionError)
    {
        // Given no layer, RemoveLayer takes the top screen, which here is meant to be the session
        // error popup.
        IGameServiceView::Get().RemoveLayer(nullptr);
        m_bRestartRequested = true;
    }
    m_bUpdatesSuspended = false;
}

void CGameService::RestoreSession()
{
    // Set before any early return, so a restore put off here is taken up by
    // SetConnectionPopupsAllowed. Until then the game goes on updating.
    m_bSessionRestorePending = true;
    if (!m_bPopupsAllowed)
    {
        m_bUpdatesSuspended = false;
        return;
    }
    CKeloServer* pServer = CKeloServer::GetInstance();
    if (pServer == nullptr)
        return;
    SetPopupState(kPopupRestoringSession);
    m_pPopupLayer = IGameServiceView::Get().ShowWaitPopup(Localized("##IDS_RESTORING_SESSION##"));
    AddListener(pServer->ValidateSessionToken(), this, &CGameService::OnSessionRestoreValidated);
}

void CGameService::OnSessionRestoreValidated(CKeloLatentResult* pResult)
{
    // The connection popup may have replaced the wait popup while the validation was out. The late
    // answer is then dropped, and since the restore is still pending, the retry validates again.
    if (m_nPopupState != kPopupRestoringSession)
        return;
    RemoveWaitPopup();
    SetPopupState(kPopupNone);
    if (pResult->GetState() == CKeloLatentObject::STATE_DONE)
    {
        m_bSessionRestorePending = false;
        if (*static_cast<TKeloLatentResult<bool>*>(pResult)->GetResult())
        {
            m_bLoggedIn = true;
            OnSessionRestored();
        }
        else
        {
            m_bLoggedIn = false;
            OnSessionError(CKeloServer::GetInstance());
        }
        return;
    }
    // No answer came, which says nothing about the token: it is handled as a lost connection, and
    // m_bSessionRestorePending stays set so that the retry repeats the validation.
    m_bUpdatesSuspended = true;
    if (m_bPopupsAllowed)
        ShowConnectionLostPopup();
    else
        m_bConnectionLostPopupPending = true;
}

void CGameService::RemoveWaitPopup()
{
    // No layer means no popup is up: popping "no layer" would take the top screen.
    if (m_pPopupLayer != nullptr)
        IGameServiceView::Get().RemoveLayer(m_pPopupLayer);
    m_pPopupLayer = nullptr;
}

void CGameService::OnSessionRestored()
{
    if (GetDataMgr())
        GetDataMgr()->StartSessionStats();
    // Without a running game there is no metric to send, as CreateWorld sends its own when the
    // game starts.
    if (m_bGameRunning)
        IGameMetrics::Get().TrackMetric(SGameMetricDataInitSession(""));
    m_bUpdatesSuspended = false;
}

void CGameService::TellSaveFailure()
{
    // The game's own save, or the last write of another file the session keeps (the offline back end's user
    // defaults among them): either leaves the device behind what the player saw.
    const CGameDataMgr* pData = GetDataMgr();
    const bool bFailed =
        (pData != nullptr && !pData->GetLocalSaveFailure().empty()) || !CKeloWriteFailures::GetFirst().empty();
    // Shown only when a failure follows a state without one: for checks that find failed, failed,
    // fine, failed, the popup appears at the first and the fourth.
    if (bFailed && !m_bSaveFailureShown)
        (void)IGameServiceView::Get().ShowErrorPopup("##IDS_BT_ACCEPT##", Localized("##IDS_ERROR_SAVE_FAILED##"),
                                                     false);
    m_bSaveFailureShown = bFailed;
}
