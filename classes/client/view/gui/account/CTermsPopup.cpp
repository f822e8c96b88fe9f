/*
 * Shows the terms and lets the player go on to the account creation popup only with the terms box
 * ticked. Init sets up the buttons, texts, list and check boxes, then brings the accept button in
 * line with the terms box and listens for its toggles. From then on each toggle switches the
 * button, and OnAccept reads both boxes once more before it opens the next popup. Release cuts the
 * listener before the base lets the layer go.
 */
#include "classes/client/view/gui/account/CTermsPopup.h"

#include "classes/client/view/gui/account/AccountPopups.h"
#include "classes/client/view/gui/account/CAccountCreatePopup.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CCheckBox.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"

bool CTermsPopup::Init(const CSceneLayer::TInitInfo& info)
{
    // A false from the base does not have to mean failure: a layer that is already initialised
    // reports true and is not set up a second time.
    if (!CBaseSGBLayer::Init(info))
        return IsInitialised();
    using AccountPopups::Localize;
    CCustomButton::Setup(m_pClose, "", false, sgcontrol_selector(CTermsPopup::OnClose), this);
    CCustomButton::Setup(m_pAccept, "##IDS_BT_ACCEPT##", true, sgcontrol_selector(CTermsPopup::OnAccept), this);
    WidgetBinding::SetText(m_pTitle, Localize("##IDS_TERMS_TITLE##"));
    WidgetBinding::SetText(m_pInfoLabel, Localize("##IDS_TERMS_NOCOMM##"));
    WidgetBinding::SetText(m_pTermsLabel, Localize("##IDS_TERMS_IHAVEREAD##"));
    if (m_pList != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.touchMode = CScrollList::kTouchScroll;
        (void)m_pList->Init(list);
    }
    // The boxes are set up before the accept button reads the tick below.
    for (CCheckBox* pCheck : {m_pTermsCheck, m_pInfoCheck})
        if (pCheck != nullptr)
            (void)pCheck->Init(CCheckBox::SCBInitInfo());
    // The listener only hears later changes, so the starting state is set by hand. Without a terms
    // box the button stays disabled.
    if (m_pAccept != nullptr)
        m_pAccept->SetEnabled(m_pTermsCheck != nullptr && m_pTermsCheck->m_bChecked);
    if (m_pTermsCheck != nullptr)
        m_termsListener.Connect(m_pTermsCheck->m_toggled, this, &CTermsPopup::OnTermsCheckChanged);
    return IsInitialised();
}

void CTermsPopup::Release()
{
    // Disconnected first, so that no toggle calls into this popup while the base is taking it
    // down.
    m_termsListener.Disconnect();
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CTermsPopup::GetLayerInfo()
{
    TLayerInfo info = WidgetBinding::PopupLayerInfo(kKindPopup);
    info.hidesPrevious = true;
    return info;
}

bool CTermsPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"title_lbl", Slot(m_pTitle)},
                                {"infoLbl", Slot(m_pInfoLabel)},
                                {"termsLbl", Slot(m_pTermsLabel)},
                                {"list", Slot(m_pList)},
                                {"closeButton", Slot(m_pClose)},
                                {"aceptarButton", Slot(m_pAccept)},
                                {"infoCheck", Slot(m_pInfoCheck)},
                                {"termsCheck", Slot(m_pTermsCheck)}});
}

void CTermsPopup::OnTermsCheckChanged(CCheckBox* pCheck)
{
    // Reads the box that was passed in, so a direct call can hand over a box of its own; null
    // leaves the button as it was.
    if (m_pAccept != nullptr && pCheck != nullptr)
        m_pAccept->SetEnabled(pCheck->m_bChecked);
}

void CTermsPopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    // The tick is tested here too, because OnAccept is public and can be called without the button
    // and its enabled state.
    if (m_pTermsCheck == nullptr || !m_pTermsCheck->m_bChecked)
        return;
    CAccountCreatePopup::TPopupInitInfo info;
    // A ticked info box means no commercial messages; a layout without that box counts as not
    // ticked. This popup is not popped here.
    info.noCommercial = m_pInfoCheck != nullptr && m_pInfoCheck->m_bChecked;
    (void)CAccountCreatePopup::Show(info);
}

void CTermsPopup::OnClose(sg2d::SGObject*, unsigned int)
{
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        pScene->PopTopLayer();
}
