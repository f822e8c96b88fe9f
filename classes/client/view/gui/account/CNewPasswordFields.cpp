/*
 * Joins two password inputs and their captions into one part that an account popup can hold. Bind
 * has to fill the pointers before Init or the getters are of use, as Init only sets up what was
 * bound. The typed text is not stored here: it is read from the inputs at each call.
 */
#include "classes/client/view/gui/account/CNewPasswordFields.h"

#include "classes/client/view/gui/account/AccountPopups.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

bool CNewPasswordFields::Bind(sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"pass_lbl", Slot(m_pPasswordLabel)},
                                {"input02", Slot(m_pPassword)},
                                {"Confirmarpass_lbl", Slot(m_pRepeatLabel)},
                                {"input03", Slot(m_pRepeat)}});
}

void CNewPasswordFields::Init(const CSGBTextInput::STIInitInfo& input)
{
    AccountPopups::SetLabel(m_pPasswordLabel, "##IDS_NEW_PASS_LABEL##");
    AccountPopups::SetLabel(m_pRepeatLabel, "##IDS_NEW_PASS_CONFIRM_LABEL##");
    // An input the layout did not supply is skipped, so a popup with only one of them still gets
    // that one set up.
    for (CSGBTextInput* pInput : {m_pPassword, m_pRepeat})
        if (pInput != nullptr)
            (void)pInput->Init(input);
}

std::string CNewPasswordFields::GetPassword() const
{
    return AccountPopups::TextOf(m_pPassword);
}

// Judges the text as it stands at the moment of the call, so call it again after further typing.
const char* CNewPasswordFields::NewPasswordError() const
{
    return AccountPopups::NewPasswordError(GetPassword(), AccountPopups::TextOf(m_pRepeat));
}

const char* CNewPasswordFields::ChangedPasswordError() const
{
    return AccountPopups::ChangedPasswordError(GetPassword(), AccountPopups::TextOf(m_pRepeat));
}
