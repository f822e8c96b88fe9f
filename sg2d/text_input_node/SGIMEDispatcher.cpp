/*
 * Routes what the player types to a single attached delegate and keyboard notifications to the
 * whole list. A delegate has to be added before it can attach, and attaching asks both sides
 * before anything changes. The list holds plain pointers and owns nothing, so a delegate must be
 * removed before it is destroyed.
 */
#include "sg2d/text_input_node/SGIMEDispatcher.h"

#include "sg2d/text_input_node/SGIMEDelegate.h"

#include <algorithm>
#include <vector>

namespace sg2d
{
SGIMEDispatcher* SGIMEDispatcher::sharedDispatcher()
{
    static SGIMEDispatcher s_dispatcher;
    return &s_dispatcher;
}

bool SGIMEDispatcher::isListed(SGIMEDelegate* pDelegate) const
{
    return std::find(m_delegates.begin(), m_delegates.end(), pDelegate) != m_delegates.end();
}

void SGIMEDispatcher::addDelegate(SGIMEDelegate* pDelegate)
{
    // The check keeps a second add from putting the delegate in the list twice and notifying it
    // twice.
    if (pDelegate && !isListed(pDelegate))
        m_delegates.push_front(pDelegate);
}

void SGIMEDispatcher::removeDelegate(SGIMEDelegate* pDelegate)
{
    if (!pDelegate || !isListed(pDelegate))
        return;
    // Without this, later text would still go to a delegate that has left the list.
    if (m_pDelegateWithIme == pDelegate)
        m_pDelegateWithIme = nullptr;
    m_delegates.remove(pDelegate);
}

bool SGIMEDispatcher::attachDelegateWithIME(SGIMEDelegate* pDelegate)
{
    if (!pDelegate || !isListed(pDelegate))
        return false;
    if (m_pDelegateWithIme)
    {
        // The holder is asked first, the newcomer only if the holder agrees. Nothing has changed
        // yet, so a refusal leaves the keyboard where it was.
        if (!m_pDelegateWithIme->canDetachWithIME() || !pDelegate->canAttachWithIME())
            return false;
        SGIMEDelegate* pOld = m_pDelegateWithIme;
        // Cleared before the callback, so code run from didDetachWithIME finds no attached
        // delegate.
        m_pDelegateWithIme = nullptr;
        pOld->didDetachWithIME();
    }
    else if (!pDelegate->canAttachWithIME())
    {
        return false;
    }
    m_pDelegateWithIme = pDelegate;
    pDelegate->didAttachWithIME();
    return true;
}

bool SGIMEDispatcher::detachDelegateWithIME(SGIMEDelegate* pDelegate)
{
    if (!pDelegate || m_pDelegateWithIme != pDelegate || !pDelegate->canDetachWithIME())
        return false;
    m_pDelegateWithIme = nullptr;
    pDelegate->didDetachWithIME();
    return true;
}

void SGIMEDispatcher::dispatchInsertText(const char* pText, int nLen)
{
    if (pText && nLen > 0 && m_pDelegateWithIme)
        m_pDelegateWithIme->insertText(pText, nLen);
}

void SGIMEDispatcher::dispatchDeleteBackward()
{
    if (m_pDelegateWithIme)
        m_pDelegateWithIme->deleteBackward();
}

const char* SGIMEDispatcher::getContentText()
{
    return m_pDelegateWithIme ? m_pDelegateWithIme->getContentText() : "";
}

// A copy of the list: a delegate may leave the dispatcher from its notification.
template <typename F> void SGIMEDispatcher::forEachDelegate(F call)
{
    const std::vector<SGIMEDelegate*> delegates(m_delegates.begin(), m_delegates.end());
    // The list is checked again before each call, because an earlier call may have removed a later
    // delegate. One added during the round is not in the copy and waits for the next notification.
    for (SGIMEDelegate* pDelegate : delegates)
        if (isListed(pDelegate))
            call(pDelegate);
}

void SGIMEDispatcher::dispatchKeyboardWillShow(SGIMEKeyboardNotificationInfo& info)
{
    forEachDelegate([&](SGIMEDelegate* p) { p->keyboardWillShow(info); });
}

void SGIMEDispatcher::dispatchKeyboardDidShow(SGIMEKeyboardNotificationInfo& info)
{
    forEachDelegate([&](SGIMEDelegate* p) { p->keyboardDidShow(info); });
}

void SGIMEDispatcher::dispatchKeyboardWillHide(SGIMEKeyboardNotificationInfo& info)
{
    forEachDelegate([&](SGIMEDelegate* p) { p->keyboardWillHide(info); });
}

void SGIMEDispatcher::dispatchKeyboardDidHide(SGIMEKeyboardNotificationInfo& info)
{
    forEachDelegate([&](SGIMEDelegate* p) { p->keyboardDidHide(info); });
}
} // namespace sg2d
