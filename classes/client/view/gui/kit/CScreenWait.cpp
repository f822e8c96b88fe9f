/*
 * Pairs a wait popup with an input block on the running scene, and takes both back from the
 * objects that were remembered when they were shown.
 */
#include "classes/client/view/gui/kit/CScreenWait.h"

#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"

CScreenWait::CScreenWait() = default;

CScreenWait::~CScreenWait()
{
    Hide();
}

void CScreenWait::Show(const std::string& strText, bool bBlockInput)
{
    if (m_bShown)
        return;
    // Later calls return above while this is set, so their text and block request are ignored
    // until Hide.
    m_bShown = true;
    CWaitPopup::TPopupInitInfo info;
    info.text = strText;
    m_pPopup.reset(CWaitPopup::Show(info));
    if (bBlockInput)
        m_pBlockedScene.reset(CGameScene::GetRunning());
    if (m_pBlockedScene != nullptr)
        (void)m_pBlockedScene->BlockInput();
}

void CScreenWait::Hide()
{
    if (!m_bShown)
        return;
    // Cleared first, so that a Hide reached again during the removal below returns at once.
    m_bShown = false;
    // Both are held until given back, whatever the scene does with its own references meanwhile.
    if (const sg2d::SGRef<CWaitPopup> popup = std::move(m_pPopup); popup != nullptr)
    {
        if (CCityScene* pCity = CCityScene::GetCurrent())
            (void)pCity->RemoveLayer(popup);
    }
    // The scene blocked by Show is the one unblocked, even if another scene is running by now.
    if (const sg2d::SGRef<CGameScene> scene = std::move(m_pBlockedScene); scene != nullptr)
        scene->UnblockInput();
}
