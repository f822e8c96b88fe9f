/*
 * Puts a wait message on top of the current game scene. Show gets the popup layer, lets Init fill
 * in the text and only then pushes it, so it never appears with the text of an earlier use.
 */
#include "classes/client/view/gui/widgets/CWaitPopup.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"

CWaitPopup* CWaitPopup::Show(const TPopupInitInfo& info)
{
    CGameScene* pScene = CGameViewDirector::CurrentGameScene();
    // Without a scene no layer is requested, so a non-null popup below also proves that pScene is
    // valid.
    CWaitPopup* pPopup = pScene != nullptr ? GetOrCreateLayer<CWaitPopup>(CGameViewDirector::Get(), nullptr) : nullptr;
    if (pPopup == nullptr || !pPopup->Init(info))
    {
        g_pLogFunc("WARN", "CWaitPopup::Show(): %s", pScene == nullptr ? "no game scene" : "no popup from its layout");
        return nullptr;
    }
    pScene->PushLayer(pPopup);
    return pPopup;
}

bool CWaitPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TPopupInitInfo& popupInfo = WidgetBinding::InfoAs<TPopupInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    setTouchPriority(1);
    // Runs after the base Init has succeeded; the label is the node bound to "desc" by
    // onAssignSGBMemberVariable.
    WidgetBinding::SetText(m_pDescription, popupInfo.text);
    return true;
}

CSceneLayer::TLayerInfo CWaitPopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindWaitPopup);
}

bool CWaitPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"desc", WidgetBinding::Slot(m_pDescription)}});
}
