/*
 * Runs an image popup that reports its outcome in two ways: through its latent result and through
 * a plain callback taking a bool. With one button, accepting answers the result and then calls
 * back; with two, accept and cancel only close the popup and the callback carries the choice. The
 * close button answers false without calling back. Release ends by firing the shared closed event
 * if the popup had been answering or closing.
 */
#include "classes/client/view/gui/widgets/CBasicPopupImage.h"

#include "classes/client/system/IGameServiceView.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "extensions/GUI/SGControlButton.h"

TEvent<int>& CBasicPopupImage::OnClosed()
{
    return IGameServiceView::BasicImagePopupClosed();
}

bool CBasicPopupImage::Init(const CSceneLayer::TInitInfo& info)
{
    const TBPInitInfo& popupInfo = WidgetBinding::InfoAs<TBPInitInfo>(info);
    if (!TResultPopup::Init(info))
        return false;
    WidgetBinding::SetText(m_pTitle, popupInfo.title);
    WidgetBinding::SetText(m_pText, popupInfo.text);
    // Set up even in two-button mode, where the button is hidden just below.
    CCustomButton::Setup(m_pButton, popupInfo.buttonText, false, sgcontrol_selector(CBasicPopupImage::OnAccept), this);
    if (popupInfo.twoButtons)
    {
        if (m_pButton != nullptr)
            m_pButton->setVisible(false);
        // Wired to its own handler, not OnAccept, so this button closes the popup without
        // answering the result.
        CCustomButton::Setup(m_pAccept, popupInfo.acceptText, false,
                             sgcontrol_selector(CBasicPopupImage::OnTwoButtonAccept), this);
        CCustomButton::Setup(m_pCancel, popupInfo.cancelText, false, sgcontrol_selector(CBasicPopupImage::OnCancel),
                             this);
    }
    // The pair's parent node follows the flag both ways, so a one-button popup hides whatever the
    // layout shows there.
    if (m_pButtonsNode != nullptr)
        m_pButtonsNode->setVisible(popupInfo.twoButtons);
    m_callback = popupInfo.callback;
    return true;
}

void CBasicPopupImage::Release()
{
    if (!m_bInitialised)
        return;
    // Read before the base release, while the popup still holds its closing state.
    const bool bShown = IsAnswering() || IsClosing();
    TResultPopup::Release();
    m_callback = nullptr;
    // Fired last, when the callback is cleared and the base has released, so listeners meet a
    // popup already torn down.
    if (bShown)
        OnClosed().Fire(0);
}

CSceneLayer::TLayerInfo CBasicPopupImage::GetLayerInfo()
{
    // Worked out on each call, so SetModal affects only layer info requested after it.
    return WidgetBinding::PopupLayerInfo(m_bModal ? kKindWaitPopup : kKindPopup);
}

bool CBasicPopupImage::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"titulo", WidgetBinding::Slot(m_pTitle)},
                                {"btn", WidgetBinding::Slot(m_pButton)},
                                {"closeButton", WidgetBinding::Slot(m_pCloseButton)},
                                {"text", WidgetBinding::Slot(m_pText)},
                                {"nodeToAnim", WidgetBinding::Slot(m_pNodeToAnim)},
                                {"botonesNode", WidgetBinding::Slot(m_pButtonsNode)},
                                {"aceptarBtn", WidgetBinding::Slot(m_pAccept)},
                                {"cancelBtn", WidgetBinding::Slot(m_pCancel)}});
}

sg2d::extension::SEL_SGControlHandler CBasicPopupImage::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                      sg2d::SGString* pName)
{
    if (WidgetBinding::Is(pName, "onClose"))
        return sgcontrol_selector(CBasicPopupImage::OnClose);
    // The spelling has to match the selector name stored in the layout; a corrected one would
    // leave the button without a handler.
    if (WidgetBinding::Is(pName, "onAcept"))
        return sgcontrol_selector(CBasicPopupImage::OnAccept);
    if (WidgetBinding::Is(pName, "onCancel"))
        return sgcontrol_selector(CBasicPopupImage::OnCancel);
    return nullptr;
}

void CBasicPopupImage::CallBack(bool bAnswer)
{
    // Taken into a local and cleared before the call, so the callback runs at most once even if it
    // leads back here.
    TAnswerCallback callback = m_callback;
    m_callback = nullptr;
    if (callback != nullptr)
        callback(bAnswer);
}

void CBasicPopupImage::OnAccept(sg2d::SGObject*, unsigned int)
{
    // A refused answer, such as from a second tap, must not reach the callback.
    if (Answer(true, kPopTop))
        CallBack(true);
}

void CBasicPopupImage::OnTwoButtonAccept(sg2d::SGObject*, unsigned int)
{
    if (Close(kPopTop))
        CallBack(true);
}

void CBasicPopupImage::OnCancel(sg2d::SGObject*, unsigned int)
{
    if (Close(kPopTop))
        CallBack(false);
}

void CBasicPopupImage::OnClose(sg2d::SGObject*, unsigned int)
{
    // Dropping the callback means its owner hears nothing of a dismissal; only the result carries
    // the false.
    if (Answer(false, kPopTop))
        m_callback = nullptr;
}
