/*
 * Feeds keyboard input and touches to an edit box's owner while the box is being edited. Typed and
 * deleted text goes out through changeText and is not stored here, so the owner decides what is
 * shown. Attaching to the IME starts touch listening and then reports beganEditing; detaching
 * undoes both in the same order. A claimed touch detaches the keyboard when it ends or is
 * cancelled.
 */
#include "extensions/GUI/SGEditBoxTextView.h"

#include "extensions/GUI/SGEditBox.h"
#include "extensions/GUI/SGEditBoxImplLinux.h"
#include "sg2d/SGDirector.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"

#include <climits>
#include <string>

using namespace sg2d;

namespace sg2d::extension
{
SGEditBoxTextView* SGEditBoxTextView::create(SGEditBoxImplLinux* pOwner, const char* szFontName, float fFontSize)
{
    SGEditBoxTextView* pView = new SGEditBoxTextView(pOwner);
    if (!pView->initWithString("", szFontName, fFontSize))
    {
        delete pView;
        return nullptr;
    }
    pView->autorelease();
    return pView;
}

void SGEditBoxTextView::insertText(const char* szText, int nLength)
{
    // The text is taken by its length, so it needs no terminator; 0 means nothing is replaced.
    if (m_pOwner != nullptr && szText != nullptr && nLength > 0)
        m_pOwner->changeText(std::string(szText, static_cast<size_t>(nLength)), 0);
}

void SGEditBoxTextView::deleteBackward()
{
    if (m_pOwner == nullptr)
        return;
    const std::string strText = m_pOwner->getText();
    if (strText.empty())
        return;
    // Steps back over UTF-8 continuation bytes to delete a whole character: for bytes 61 C3 A9,
    // start goes from 2 to 1, and one UTF-16 unit is removed.
    size_t start = strText.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(strText[start]) & 0xC0) == 0x80)
        --start;
    m_pOwner->changeText("", SGEditBoxImplLinux::utf16Length(strText.substr(start)));
}

void SGEditBoxTextView::didAttachWithIME()
{
    listenToTouches(true);
    if (m_pOwner != nullptr)
        m_pOwner->beganEditing();
}

void SGEditBoxTextView::didDetachWithIME()
{
    listenToTouches(false);
    if (m_pOwner != nullptr)
        m_pOwner->endEditing();
}

void SGEditBoxTextView::listenToTouches(bool bListen)
{
    // Keeps registration and removal paired when attach or detach is reported twice.
    if (bListen == m_bListening)
        return;
    m_bListening = bListen;
    SGTouchDispatcher* pDispatcher = SGDirector::sharedDirector()->getTouchDispatcher();
    if (bListen)
        pDispatcher->addTargetedDelegate(this, INT_MIN, false);
    else
        pDispatcher->removeDelegate(this);
}

// A touch on the box being edited leaves the keyboard open (the player taps the field to type in it); any other
// touch is claimed, and closes the keyboard when it ends.
bool SGEditBoxTextView::claimsTouch(SGTouch* pTouch) const
{
    SGEditBox* pBox = m_pOwner != nullptr ? m_pOwner->getEditBox() : nullptr;
    // Without an owner every touch is claimed, so the keyboard can still be closed.
    return pBox == nullptr || pTouch == nullptr || !pBox->isTouchInside(pTouch);
}

bool SGEditBoxTextView::sgTouchOfferedWhileKeyboardShown(SGTouch* pTouch, SGEvent*)
{
    return claimsTouch(pTouch);
}

bool SGEditBoxTextView::sgTouchBegan(SGTouch* pTouch, SGEvent*)
{
    return claimsTouch(pTouch);
}

// The keyboard goes before anything else sees the end of the touch.
void SGEditBoxTextView::sgTouchEnded(SGTouch*, SGEvent*)
{
    detachWithIME();
}

void SGEditBoxTextView::sgTouchCancelled(SGTouch*, SGEvent*)
{
    detachWithIME();
}
} // namespace sg2d::extension
