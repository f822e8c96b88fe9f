/*
 * Forwards the game service's requests to the running scene, the widget popups and the view
 * director. The scene is looked up afresh on each call, and without one the block count is zero
 * and the other scene requests do nothing. Layers cross the interface as untyped pointers, so what
 * ShowWaitPopup hands out is in the form RemoveLayer expects back. Install puts the view in place
 * for the service and Uninstall takes it away.
 */
#include "classes/client/view/gui/scenes/CGameServiceView.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CSceneLayer.h"
#include "classes/client/view/gui/scenes/CStartupScene.h"
#include "classes/client/view/gui/widgets/CBasicPopupImage.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/TGameServiceInstance.h"

#include <algorithm>

namespace
{
using TInstance = TGameServiceInstance<IGameServiceView, CGameServiceView>;
} // namespace

void CGameServiceView::Install()
{
    TInstance::Install();
}

void CGameServiceView::Uninstall()
{
    TInstance::Uninstall();
}

int CGameServiceView::GetInputBlockCount()
{
    // The blocks the scene's own queued pushes and pops hold end with them: only the others are lifted.
    CGameScene* pScene = CGameScene::GetRunning();
    // With 3 blocks and 2 queued requests the answer is 1; the clamp keeps it at 0 if the requests
    // outnumber the blocks.
    return pScene ? std::max(0, pScene->GetInputBlockCount() - pScene->GetQueuedRequestCount()) : 0;
}

void CGameServiceView::BlockInput()
{
    if (CGameScene* pScene = CGameScene::GetRunning())
        (void)pScene->BlockInput();
}

void CGameServiceView::UnblockInput()
{
    if (CGameScene* pScene = CGameScene::GetRunning())
        pScene->UnblockInput();
}

void CGameServiceView::RemoveLayer(void* pLayer)
{
    if (CGameScene* pScene = CGameScene::GetRunning())
        (void)pScene->RemoveLayer(static_cast<CSceneLayer*>(pLayer));
}

CGameServiceView::TNewsPopupFinder& CGameServiceView::NewsPopupFinder()
{
    // Built at first use, so a finder can be registered at any point of start-up.
    // SetNewsPopupFinder assigns through the returned reference.
    static TNewsPopupFinder s_find;
    return s_find;
}

CSceneLayer* CGameServiceView::FindNewsPopup()
{
    // Calling an empty std::function throws, so having no registered finder is answered as no
    // popup.
    return NewsPopupFinder() ? NewsPopupFinder()() : nullptr;
}

bool CGameServiceView::IsNewsPopupCreated()
{
    return FindNewsPopup() != nullptr;
}

void CGameServiceView::RemoveNewsPopup()
{
    // By the popup itself: the top layer may be another one, which stays.
    CSceneLayer* pNews = FindNewsPopup();
    CGameScene* pScene = CGameScene::GetRunning();
    if (pNews != nullptr && pScene != nullptr && !pScene->RemoveLayer(pNews))
        g_pLogFunc("WARN", "CGameServiceView::RemoveNewsPopup(): another layer lies over the news popup: it stays");
}

CKeloLatentResult* CGameServiceView::ShowErrorPopup(const std::string& strButton, const std::string& strText,
                                                    bool bReport)
{
    CErrorPopup::TBPInitInfo info;
    info.buttonText = strButton;
    info.text = strText;
    info.showReport = bReport;
    return CErrorPopup::Show(info);
}

void CGameServiceView::ShowBasicImagePopup(const std::string& strTitle, const std::string& strText,
                                           const std::string& strButton)
{
    // A popup of the class already up answers for this one: its closing fires the event.
    const bool bOtherUp = CBasicPopupImage::GetResult()->GetState() == CKeloLatentObject::STATE_PENDING;
    CBasicPopupImage::TBPInitInfo info;
    info.title = strTitle;
    info.text = strText;
    info.buttonText = strButton;
    // Once this returns, the closed event is left to the popup that is up; firing it here too
    // would report one closing twice.
    if (CBasicPopupImage::Show(info)->GetState() == CKeloLatentObject::STATE_PENDING || bOtherUp)
        return;
    // Nothing could be shown: the popup counts as closed, so the service does not wait for it.
    g_pLogFunc("WARN", "CGameServiceView::ShowBasicImagePopup(): not shown: %s", strText.c_str());
    BasicImagePopupClosed().Fire(0);
}

void* CGameServiceView::ShowWaitPopup(const std::string& strText)
{
    CWaitPopup::TPopupInitInfo info;
    info.text = strText;
    // The cast to CSceneLayer comes before the loss of type because RemoveLayer casts the void
    // pointer straight back to CSceneLayer; with several base classes the two addresses could
    // differ.
    return static_cast<CSceneLayer*>(CWaitPopup::Show(info));
}

void CGameServiceView::RestartFromStartupScene()
{
    CGameViewDirector* pDirector = CGameViewDirector::Get();
    if (pDirector == nullptr)
        return;
    // The new scene is made only once a director is known to exist. Popping to the root first
    // leaves a single old scene, which the replacement then swaps out.
    CStartupScene* pScene = CStartupScene::Create(CGameScene::TInitInfo());
    pDirector->PopToRootScene();
    pDirector->ReplaceScene(pScene);
}
