/*
 * Puts up a wait popup and blocks the running scene's input until Hide() takes both back, holding
 * its own reference to the popup and the scene in between; a repeated Show() or Hide() does
 * nothing.
 */
#include "classes/client/view/gui/mail/CMailWait.h"

#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"

void CMailWait::Show(const std::string& strText)
{
    if (m_bShown)
        return;
    m_bShown = true;
    CWaitPopup::TPopupInitInfo info;
    info.text = strText;
    m_pPopup = CWaitPopup::Show(info);
    if (m_pPopup != nullptr)
        m_pPopup->retain();
    m_pBlockedScene = CGameScene::GetRunning();
    if (m_pBlockedScene != nullptr)
    {
        m_pBlockedScene->retain();
        (void)m_pBlockedScene->BlockInput();
    }
}

void CMailWait::Hide()
{
    if (!m_bShown)
        return;
    m_bShown = false;
    if (CWaitPopup* pPopup = m_pPopup)
    {
        // The member is cleared before the popup is let go, so nothing reached from these calls
        // finds the old pointer.
        m_pPopup = nullptr;
        CCityScene* pCity = CCityScene::GetCurrent();
        if (pCity != nullptr)
            (void)pCity->RemoveLayer(pPopup);
        pPopup->release();
    }
    if (CGameScene* pScene = m_pBlockedScene)
    {
        m_pBlockedScene = nullptr;
        pScene->UnblockInput();
        pScene->release();
    }
}
