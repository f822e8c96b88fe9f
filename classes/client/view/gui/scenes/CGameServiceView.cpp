#include "classes/client/view/gui/scenes/CGameServiceView.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CSceneLayer.h"
#include "classes/client/view/gui/scenes/CStartupScene.h"

namespace
{
CGameServiceView& Instance()
{
    static CGameServiceView s_view;
    return s_view;
}
} // namespace

void CGameServiceView::Install()
{
    IGameServiceView::Register(&Instance());
}

void CGameServiceView::Uninstall()
{
    if (&IGameServiceView::Get() == &Instance())
        IGameServiceView::Register(nullptr);
}

int CGameServiceView::GetInputBlockCount()
{
    CGameScene* pScene = CGameScene::GetRunning();
    return pScene ? pScene->GetInputBlockCount() : 0;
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

CKeloLatentResult* CGameServiceView::ShowErrorPopup(const std::string&, const std::string& strText, bool)
{
    g_pLogFunc("INFO", "Game service: %s", strText.c_str());
    m_errorClosed.Reset();
    (void)m_errorClosed.Start();
    m_errorClosed.Complete(true, 0);
    return &m_errorClosed;
}

void CGameServiceView::ShowBasicImagePopup(const std::string& strTitle, const std::string& strText,
                                           const std::string&)
{
    g_pLogFunc("INFO", "Game service: %s: %s", strTitle.c_str(), strText.c_str());
    BasicImagePopupClosed().Fire(0);
}

void* CGameServiceView::ShowWaitPopup(const std::string& strText)
{
    g_pLogFunc("INFO", "Game service: %s", strText.c_str());
    return nullptr;
}

void CGameServiceView::RestartFromStartupScene()
{
    CGameViewDirector* pDirector = CGameViewDirector::Get();
    if (pDirector == nullptr)
        return;
    CStartupScene* pScene = CStartupScene::Create(CGameScene::TInitInfo());
    pDirector->PopToRootScene();
    pDirector->ReplaceScene(pScene);
}
