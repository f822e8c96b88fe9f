/*
 * Asks a yes-or-no question and answers its result with the button tapped. Init fills the texts
 * and points the two buttons at OnAccept and OnCancel, which differ only in the value they answer.
 */
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"

bool CConfirmationPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TBPInitInfo& popupInfo = WidgetBinding::InfoAs<TBPInitInfo>(info);
    if (!TResultPopup::Init(info))
        return false;
    WidgetBinding::SetText(m_pTitle, popupInfo.title);
    WidgetBinding::SetText(m_pText, popupInfo.text);
    // An empty text falls back to the standard key: acceptText "" shows "##IDS_BT_ACCEPT##", while
    // a text of the caller's own is passed through unchanged.
    CCustomButton::Setup(m_pAccept, popupInfo.acceptText.empty() ? "##IDS_BT_ACCEPT##" : popupInfo.acceptText, true,
                         sgcontrol_selector(CConfirmationPopup::OnAccept), this);
    CCustomButton::Setup(m_pCancel, popupInfo.cancelText.empty() ? "##IDS_BT_CANCEL##" : popupInfo.cancelText, true,
                         sgcontrol_selector(CConfirmationPopup::OnCancel), this);
    return true;
}

bool CConfirmationPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // These names must match the layout's; a node missing there leaves its pointer null.
    return WidgetBinding::Bind(pName, pNode,
                               {{"title_v2", WidgetBinding::Slot(m_pTitle)},
                                {"descripcionTxt", WidgetBinding::Slot(m_pText)},
                                {"aceptarBtn", WidgetBinding::Slot(m_pAccept)},
                                {"cancelBtn", WidgetBinding::Slot(m_pCancel)}});
}

void CConfirmationPopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    // kPopThis takes away this popup rather than whichever is on top, which matters if another has
    // opened above it.
    Answer(true, kPopThis);
}

void CConfirmationPopup::OnCancel(sg2d::SGObject*, unsigned int)
{
    Answer(false, kPopThis);
}
