#pragma once

#include <list>

namespace sg2d
{
class SGIMEDelegate;
struct SGIMEKeyboardNotificationInfo;

// Hands keyboard text to the one attached delegate, and keyboard notifications to every delegate, newest first.
class SGIMEDispatcher
{
public:
    static SGIMEDispatcher* sharedDispatcher();

    void addDelegate(SGIMEDelegate* pDelegate);
    // Clears the attachment silently when the delegate held it.
    void removeDelegate(SGIMEDelegate* pDelegate);
    // Takes the keyboard from the attached delegate only when both agree.
    bool attachDelegateWithIME(SGIMEDelegate* pDelegate);
    bool detachDelegateWithIME(SGIMEDelegate* pDelegate);

    void dispatchInsertText(const char* pText, int nLen);
    void dispatchDeleteBackward();
    const char* getContentText();

    void dispatchKeyboardWillShow(SGIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidShow(SGIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardWillHide(SGIMEKeyboardNotificationInfo& info);
    void dispatchKeyboardDidHide(SGIMEKeyboardNotificationInfo& info);

    SGIMEDelegate* getAttachedDelegate() const { return m_pDelegateWithIme; }

private:
    SGIMEDispatcher() = default;
    bool isListed(SGIMEDelegate* pDelegate) const;
    template <typename F> void forEachDelegate(F call);

    std::list<SGIMEDelegate*> m_delegates;
    SGIMEDelegate* m_pDelegateWithIme = nullptr;
};
} // namespace sg2d
