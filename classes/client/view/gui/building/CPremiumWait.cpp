/*
 * Ties a wait popup to one running task. Show hangs a small node on the popup, and that node
 * listens for finished tasks and removes the popup when its own task ends.
 */
#include "classes/client/view/gui/building/CPremiumWait.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CTaskData.h"

CWaitPopup* CPremiumWait::Show(const std::string& strText, CTaskData* pTask)
{
    if (pTask == nullptr || !pTask->IsRunning())
    {
        g_pLogFunc("WARN", "CPremiumWait::Show(): no run to wait for: no wait popup");
        return nullptr;
    }
    CWaitPopup::TPopupInitInfo info;
    info.text = strText;
    CWaitPopup* pPopup = CWaitPopup::Show(info);
    if (pPopup == nullptr)
        return nullptr;
    // Drops a wait node left from an earlier use, so the popup follows one task.
    pPopup->removeChildByTag(kTag, true);
    auto* pWait = new CPremiumWait();
    // The popup's addChild keeps the node alive after this.
    pWait->autorelease();
    pWait->m_pTask = pTask;
    pWait->m_pPopup = pPopup;
    pWait->m_finished.Connect(CCityData::ms_events.TaskFinished, pWait, &CPremiumWait::OnTaskFinished);
    pPopup->addChild(pWait, 0, kTag);
    return pPopup;
}

void CPremiumWait::OnTaskFinished(CTaskData* pTask)
{
    if (pTask != m_pTask)
        return;
    // Done before the removal, which may destroy this node along with the popup.
    m_finished.Disconnect();
    m_pTask = nullptr;
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        (void)pScene->RemoveLayer(m_pPopup);
}
