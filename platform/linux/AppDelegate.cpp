/*
 * Starts the game, passes application events on to the system manager, and handles fatal framework
 * exceptions. Launch connects the exception signal first, then creates the system manager, then
 * builds and runs the first scene. A raised exception is stored, shown in a popup over a new
 * scene, and thrown again once the popup's result completes.
 */
#include "platform/linux/AppDelegate.h"

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CLocalizationMgr.h"
#include "classes/client/system/CSystemMgr.h"
#include "classes/client/system/platform/linux/AppController.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "sg2d/SGDirector.h"
#include "sg2d/SGScheduler.h"
#include "sg2d/platform/SGCommon.h"

#include <cstdio>

namespace
{
const char* const kFatalTextId = "##IDS_ERROR_GARRAFAL##";

// Falls back to the raw text id when there is no localization manager, so the popup still gets a
// text if the failure comes before that service exists.
std::string FatalText()
{
    CLocalizationMgr* pLocalization = CLocalizationMgr::GetInstance();
    return pLocalization ? pLocalization->Localize(kFatalTextId) : kFatalTextId;
}
} // namespace

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate()
{
    // Ends the connection so that the signal cannot call into a destroyed delegate.
    m_exceptionListener.Disconnect();
}

bool AppDelegate::applicationDidFinishLaunching()
{
    // Disconnecting first leaves one connection even if launch runs again. Connecting before
    // CSystemMgr::Create lets exceptions signalled during creation reach the handler.
    m_exceptionListener.Disconnect();
    m_exceptionListener.Connect(CKeloException::GetExceptionSignal(), this, &AppDelegate::OnFatalException);
    if (!CSystemMgr::Create())
    {
        // The services are gone: nothing may run on them. The failed steps are in the log above.
        m_bLaunchFailed = true;
        std::fprintf(stderr, "the game cannot start: the system manager failed (see the log)\n");
        if (AppController* pController = AppController::Ref())
            pController->RequestStop(1);
        return false;
    }
    CGameScene* pScene = CGameScene::create();
    if (pScene == nullptr)
        return false;
    // The layer is added before the scene starts running.
    if (m_firstLayer)
        m_firstLayer(pScene);
    if (CGameViewDirector* pDirector = CGameViewDirector::Get())
        pDirector->RunWithScene(pScene);
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    if (CSystemMgr* pMgr = CSystemMgr::GetInstance())
        pMgr->OnEnterBackground();
}

void AppDelegate::applicationWillEnterForeground()
{
    if (CSystemMgr* pMgr = CSystemMgr::GetInstance())
        pMgr->OnEnterForeground();
}

void AppDelegate::applicationDidReceiveMemoryWarning()
{
    if (CSystemMgr* pMgr = CSystemMgr::GetInstance())
        pMgr->ClearPools();
}

void AppDelegate::OnFatalException(const CKeloException& exception)
{
    sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirectorIfAny();
    // Pauses the system manager's scheduled callbacks while the popup waits; either object may be
    // absent this early or late.
    if (pDirector && CSystemMgr::GetInstance())
        pDirector->getScheduler()->pauseTarget(CSystemMgr::GetInstance());
    if (CGameViewDirector* pViews = CGameViewDirector::Get())
    {
        if (CGameScene* pScene = CGameScene::create())
            pViews->PushScene(pScene);
    }
    // Keeps a copy, because the popup may close long after the caller's exception object is gone.
    m_exception = exception;
    m_bFatal = true;
    sg2d::SGLog("%s", exception.what());
    // Logged before the popup: one accepted at once throws from here.
    CKeloLatentResult* pResult = m_errorPopup ? m_errorPopup(FatalText()) : nullptr;
    // With nothing to wait for, this throws and does not return, so the listener below is attached
    // only to a non-null, unfinished result.
    if (pResult == nullptr || pResult->IsReady())
        RethrowFatalException();
    AddListener(pResult, this, &AppDelegate::OnErrorPopupClosed);
}

void AppDelegate::OnErrorPopupClosed(CKeloLatentResult* pResult)
{
    (void)pResult;
    RethrowFatalException();
}

void AppDelegate::RethrowFatalException()
{
    // Throws a copy, leaving the stored exception intact.
    throw CKeloException(m_exception);
}
