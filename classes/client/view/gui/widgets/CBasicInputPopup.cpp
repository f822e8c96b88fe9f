/*
 * Fills a name-asking popup from its info and turns a tap on accept into the popup's text answer.
 * The layout binds the nodes by name, Init writes the texts into them and prepares the input, and
 * both selector lookups lead to OnAccept, which reads the input and answers.
 */
#include "classes/client/view/gui/widgets/CBasicInputPopup.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "extensions/GUI/SGControlButton.h"

bool CBasicInputPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TBIPInitInfo& popupInfo = WidgetBinding::InfoAs<TBIPInitInfo>(info);
    if (!TResultPopup::Init(info))
        return false;
    WidgetBinding::SetText(m_pTitle, popupInfo.title);
    WidgetBinding::SetText(m_pDescription, popupInfo.description);
    WidgetBinding::SetText(m_pTeamLabel, popupInfo.label);
    // No handler is named here: the layout's "onAccept" reaches OnAccept through the two selector
    // lookups below.
    SetupButton(m_pAcceptButton, nullptr, nullptr);
    // A layout without "teamname" still gives a working popup; OnAccept then answers an empty
    // string.
    if (m_pTeamName != nullptr)
    {
        CSGBTextInput::STIInitInfo input;
        input.text = "New Team";
        input.clearOnBegin = true;
        // The limit counts UTF-16 units, so a character outside the basic plane takes two: ten
        // such emoji fill all 20.
        input.maxLength = kMaxNameLength;
        (void)m_pTeamName->Init(input);
    }
    return true;
}

bool CBasicInputPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"title", WidgetBinding::Slot(m_pTitle)},
                                {"description", WidgetBinding::Slot(m_pDescription)},
                                {"teamLabel", WidgetBinding::Slot(m_pTeamLabel)},
                                {"acceptButton", WidgetBinding::Slot(m_pAcceptButton)},
                                {"nodeToAnim", WidgetBinding::Slot(m_pNodeToAnim)},
                                {"teamname", WidgetBinding::Slot(m_pTeamName)}});
}

sg2d::SEL_MenuHandler CBasicInputPopup::onResolveSGBSGMenuItemSelector(sg2d::SGObject*, sg2d::SGString* pName)
{
    // A menu item's handler takes only the sender, so this goes through OnAcceptItem, which
    // forwards to OnAccept.
    return WidgetBinding::Is(pName, "onAccept") ? SG_MENU_SELECTOR(CBasicInputPopup::OnAcceptItem) : nullptr;
}

sg2d::extension::SEL_SGControlHandler CBasicInputPopup::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                      sg2d::SGString* pName)
{
    return WidgetBinding::Is(pName, "onAccept") ? sgcontrol_selector(CBasicInputPopup::OnAccept) : nullptr;
}

void CBasicInputPopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    Answer(m_pTeamName ? m_pTeamName->GetText() : std::string(), kPopTop);
}
