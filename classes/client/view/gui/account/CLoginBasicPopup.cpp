/*
 * Shows one text with an accept button and reports the accept through an event shared by all
 * popups of this class. Init fills the widgets that the layout has bound, and OnAccept removes the
 * popup before it fires the event.
 */
#include "classes/client/view/gui/account/CLoginBasicPopup.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"
#include "extensions/GUI/SGControlButton.h"

// Created at the first call and kept until the program ends. As all popups share it, a listener
// tells them apart by the pointer it receives.
TEvent<CLoginBasicPopup*>& CLoginBasicPopup::OnAccepted()
{
    static TEvent<CLoginBasicPopup*> event;
    return event;
}

CLoginBasicPopup::~CLoginBasicPopup()
{
    CLoginBasicPopup::Release();
}

bool CLoginBasicPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TBPInitInfo& popupInfo = WidgetBinding::InfoAs<TBPInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    setTouchPriority(3);
    // Rearms the accept, which OnAccept lets through once per Init.
    m_bAccepted = false;
    WidgetBinding::SetText(m_pText, popupInfo.text);
    if (m_pButton != nullptr)
        (void)SetupButton(m_pButton, IGameLocalization::Get().Localize("##IDS_BT_ACCEPT##").c_str(), nullptr);
    return true;
}

CSceneLayer::TLayerInfo CLoginBasicPopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

sg2d::extension::SEL_SGControlHandler CLoginBasicPopup::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                      sg2d::SGString* pName)
{
    return WidgetBinding::Is(pName, "onAccept") ? sgcontrol_selector(CLoginBasicPopup::OnAccept) : nullptr;
}

bool CLoginBasicPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode, {{"descripcionTxt_v2", Slot(m_pText)}, {"btn_simple", Slot(m_pButton)}});
}

void CLoginBasicPopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    if (m_bAccepted)
        return;
    m_bAccepted = true;
    // Popped first, so that a listener's popup goes on top of what was below this one.
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        (void)pScene->RemoveLayer(this);
    // Fired even when there is no scene to remove the layer from. The popup must still be alive
    // here, as listeners receive its pointer.
    OnAccepted().Fire(this);
}
