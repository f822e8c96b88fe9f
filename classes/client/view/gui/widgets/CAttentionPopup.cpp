/*
 * Fills a popup with a title, a text and one button, whose press is answered with true. The
 * layout's names are tied to the members, Init() then writes the texts, and both the button set up
 * there and the layout's "onPlay" selector lead to OnAccept().
 */
#include "classes/client/view/gui/widgets/CAttentionPopup.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/widgets/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"

bool CAttentionPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TBPInitInfo& popupInfo = WidgetBinding::InfoAs<TBPInitInfo>(info);
    if (!TResultPopup::Init(info))
        return false;
    WidgetBinding::SetText(m_pTitle, popupInfo.title);
    WidgetBinding::SetText(m_pText, popupInfo.text);
    // An empty button text falls back to the localized accept label; any other text is shown as
    // given, without a lookup.
    const std::string strButton = popupInfo.buttonText.empty()
                                      ? IGameLocalization::Get().Localize("##IDS_BT_ACCEPT##")
                                      : popupInfo.buttonText;
    CCustomButton::Setup(m_pButton, strButton, false, sgcontrol_selector(CAttentionPopup::OnAccept), this);
    return true;
}

const char* CAttentionPopup::GetSGBFile()
{
    return "common/resources/layout/popups/atencionPopup.sgbi";
}

bool CAttentionPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"tituloLbl", WidgetBinding::Slot(m_pTitle)},
                                {"aceptarBtn", WidgetBinding::Slot(m_pButton)},
                                {"textLbl", WidgetBinding::Slot(m_pText)}});
}

sg2d::extension::SEL_SGControlHandler CAttentionPopup::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                      sg2d::SGString* pName)
{
    // A null result means that this class has no handler for the name.
    return WidgetBinding::Is(pName, "onPlay") ? sgcontrol_selector(CAttentionPopup::OnAccept) : nullptr;
}

void CAttentionPopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    // The answer is fixed to true, since the popup has no second button that could decline.
    Answer(true, kPopTop);
}
