/*
 * Shows a message popup in the current scene's overlay and answers its own latent result when the
 * button is tapped. Show creates the layer, runs Init, attaches it and logs it as a screen;
 * OnAccept undoes those last two steps and then completes the result. Release covers the other way
 * out, failing a result nobody answered. Because the popup stack is not involved, this code has to
 * keep the screen log balanced itself.
 */
#include "classes/client/view/gui/widgets/CErrorPopup.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CScreenLog.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameServiceLink.h"
#include "sg2d/cocoa/SGRetainScope.h"

CKeloLatentResult* CErrorPopup::Show(const TBPInitInfo& info)
{
    CGameScene* pScene = CGameViewDirector::CurrentGameScene();
    CErrorPopup* pPopup =
        pScene != nullptr ? GetOrCreateLayer<CErrorPopup>(CGameViewDirector::Get(), nullptr) : nullptr;
    // The order matters: without a scene the popup is null, so the test stops before pScene is
    // used. The overlay is checked before Init, so no result is started for a popup that has
    // nowhere to go.
    if (pPopup == nullptr || pScene->GetOverlayNode() == nullptr || !pPopup->Init(info))
    {
        g_pLogFunc("WARN", "CErrorPopup::Show(): %s", pScene == nullptr ? "no game scene" : "no popup from its layout");
        return CKeloLatentResult::FailShared();
    }
    // Not pushed on the stack but shown all the same: it logs as the stack's popups do.
    pScene->GetOverlayNode()->addChild(pPopup);
    CScreenLog::Push(pPopup);
    return pPopup->GetResult();
}

bool CErrorPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TBPInitInfo& popupInfo = WidgetBinding::InfoAs<TBPInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    (void)m_result.Start();
    // Copied, so GetInfo stays valid after the caller's struct is gone.
    m_info = popupInfo;
    WidgetBinding::SetText(m_pTitle, m_info.title);
    WidgetBinding::SetText(m_pText, m_info.text);
    CCustomButton::Setup(m_pButton, m_info.buttonText, true, sgcontrol_selector(CErrorPopup::OnAccept), this);
    if (m_pReport != nullptr)
    {
        // Set both ways, so the link's visibility never depends on the layout's default; the text
        // and listener are needed only when it shows.
        m_pReport->setVisible(m_info.showReport);
        if (m_info.showReport)
        {
            m_pReport->SetText(IGameLocalization::Get().Localize("##IDS_ERROR_REPORT##"));
            m_reportListener.Connect(m_pReport->m_clickEvent, this, &CErrorPopup::OnReport);
        }
    }
    return true;
}

void CErrorPopup::Release()
{
    if (!m_bInitialised)
        return;
    // Cut before the base release, so no click on the link can reach a popup being torn down.
    m_reportListener.Disconnect();
    if (m_result.GetState() == CKeloLatentObject::STATE_PENDING)
        m_result.Complete(false, -1);
    CBaseSGBLayer::Release();
}

bool CErrorPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"title", WidgetBinding::Slot(m_pTitle)},
                                {"text", WidgetBinding::Slot(m_pText)},
                                {"reportar", WidgetBinding::Slot(m_pReport)},
                                {"reintentarBtn", WidgetBinding::Slot(m_pButton)}});
}

void CErrorPopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    // Only the first tap counts: after it the result is no longer pending, and a repeat would pop
    // the screen log twice.
    if (m_result.GetState() != CKeloLatentObject::STATE_PENDING)
        return;
    // Alive until its listeners have run (or one of them threw), though it leaves the overlay first.
    const sg2d::SGRetainScope keepAlive(this);
    // If the overlay held the last reference, the popup would be destroyed here but for the scope
    // above, and its Release would fail the result with -1 before the success below.
    removeFromParentAndCleanup(true);
    CScreenLog::Pop(this);
    // Completed last, so a listener that opens another popup finds this one already off the
    // overlay and the log.
    m_result.Complete(true, 0);
}

void CErrorPopup::OnReport(CShadowLabel*)
{
    // The popup stays open and its result pending; only the button answers it.
    IGameServiceLink::Get().OpenSupportPage();
}
