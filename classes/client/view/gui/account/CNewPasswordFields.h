#pragma once

#include "classes/client/view/gui/textinput/CSGBTextInput.h"

#include <string>

namespace sg2d
{
class SGLabelTTF;
class SGNode;
class SGString;
} // namespace sg2d

// The new password and its repetition on an account popup, each under its caption, bound from the popup's layout as
// "pass_lbl", "input02", "Confirmarpass_lbl" and "input03".
class CNewPasswordFields
{
public:
    // Claims the four members; false for any other name.
    bool Bind(sg2d::SGString* pName, sg2d::SGNode* pNode);
    // The captions localized and both inputs set up as given.
    void Init(const CSGBTextInput::STIInitInfo& input);

    std::string GetPassword() const;
    // The text key of the first failing check of a new password (the repetition first); null when both pass.
    const char* NewPasswordError() const;
    // The same for a changed password (its length first).
    const char* ChangedPasswordError() const;

    CSGBTextInput* GetPasswordInput() const { return m_pPassword; }
    CSGBTextInput* GetRepeatInput() const { return m_pRepeat; }

private:
    sg2d::SGLabelTTF* m_pPasswordLabel = nullptr;
    CSGBTextInput* m_pPassword = nullptr;
    sg2d::SGLabelTTF* m_pRepeatLabel = nullptr;
    CSGBTextInput* m_pRepeat = nullptr;
};
