#pragma once

#include "sg2d/cocoa/SGGeometry.h"

namespace sg2d
{
// The keyboard's frame before and after a change, in design coordinates (origin bottom left), and how long the
// change is animated.
struct SGIMEKeyboardNotificationInfo
{
    SGRect begin;
    SGRect end;
    float duration;
};

// What wants keyboard text or keyboard notifications: it joins the dispatcher while it lives, and one delegate
// at a time is attached to the keyboard and receives its text.
class SGIMEDelegate
{
public:
    virtual ~SGIMEDelegate();

    virtual bool attachWithIME();
    virtual bool detachWithIME();

protected:
    friend class SGIMEDispatcher;

    SGIMEDelegate();

    virtual bool canAttachWithIME() { return false; }
    virtual void didAttachWithIME() {}
    virtual bool canDetachWithIME() { return false; }
    virtual void didDetachWithIME() {}
    virtual void insertText(const char*, int) {}
    virtual void deleteBackward() {}
    virtual const char* getContentText() { return nullptr; }
    virtual void keyboardWillShow(SGIMEKeyboardNotificationInfo&) {}
    virtual void keyboardDidShow(SGIMEKeyboardNotificationInfo&) {}
    virtual void keyboardWillHide(SGIMEKeyboardNotificationInfo&) {}
    virtual void keyboardDidHide(SGIMEKeyboardNotificationInfo&) {}
};
} // namespace sg2d
