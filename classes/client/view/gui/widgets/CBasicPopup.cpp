#include "classes/client/view/gui/widgets/CBasicPopup.h"

#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/widgets/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"

#include "extensions/GUI/SGControlButton.h"

bool CBasicPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TBPInitInfo& popupInfo = WidgetBinding::InfoAs<TBPInitInfo>(info);
    if (!TResultPopup::Init(info))
        return false;
    WidgetBinding::SetText(m_pTitle, popupInfo.title);
    WidgetBinding::SetText(m_pText, popupInfo.text);
    const std::string strButton = popupInfo.buttonText.empty()
                                      ? IGameLocalization::Get().Localize("##IDS_BT_ACCEPT##")
                                      : popupInfo.buttonText;
    SetupButton(m_pButton, strButton.c_str(), nullptr);
    return true;
}

const char* CBasicPopup::GetSGBFile()
{
    return "common/resources/layout/popups/basicPopUp.sgbi";
}

bool CBasicPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"tituloLbl", WidgetBinding::Slot(m_pTitle)},
                                {"btn_simple", WidgetBinding::Slot(m_pButton)},
                                {"descripcionTxt_v2", WidgetBinding::Slot(m_pText)},
                                {"nodeToAnim", WidgetBinding::Slot(m_pNodeToAnim)}});
}

sg2d::extension::SEL_SGControlHandler CBasicPopup::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                  sg2d::SGString* pName)
{
    return WidgetBinding::Is(pName, "onAcept") ? sgcontrol_selector(CBasicPopup::OnAccept) : nullptr;
}

void CBasicPopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    Answer(true, kPopTop);
}
