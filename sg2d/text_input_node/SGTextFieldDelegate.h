#pragma once

namespace sg2d
{
class SGTextFieldTTF;

// Lets its owner veto each step of a text field: every answer true keeps the field from doing it.
class SGTextFieldDelegate
{
public:
    virtual bool onTextFieldAttachWithIME(SGTextFieldTTF*) { return false; }
    virtual bool onTextFieldDetachWithIME(SGTextFieldTTF*) { return false; }
    virtual bool onTextFieldInsertText(SGTextFieldTTF*, const char*, int) { return false; }
    virtual bool onTextFieldDeleteBackward(SGTextFieldTTF*, const char*, int) { return false; }
    // True when the delegate drew the field itself.
    virtual bool onDraw(SGTextFieldTTF*) { return false; }

protected:
    ~SGTextFieldDelegate() = default;
};
} // namespace sg2d
