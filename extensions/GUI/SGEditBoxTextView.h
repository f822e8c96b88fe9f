#pragma once

#include "sg2d/text_input_node/SGTextFieldTTF.h"
#include "sg2d/touch_dispatcher/SGTouchDelegate.h"

namespace sg2d::extension
{
class SGEditBoxImplLinux;

// The text view of an edit box on Linux: an engine text field over the box, shown while editing. It hands every
// typed change to its edit box, which applies the box's rules, and while it holds the keyboard a touch that ends
// anywhere lets the keyboard go first.
class SGEditBoxTextView : public sg2d::SGTextFieldTTF, public sg2d::SGTouchDelegate
{
public:
    static SGEditBoxTextView* create(SGEditBoxImplLinux* pOwner, const char* szFontName, float fFontSize);

    // The owner is going away.
    void forgetOwner() { m_pOwner = nullptr; }

    void insertText(const char* szText, int nLength) override;
    void deleteBackward() override;
    void didAttachWithIME() override;
    void didDetachWithIME() override;

    bool sgTouchOfferedWhileKeyboardShown(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchCancelled(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;

private:
    explicit SGEditBoxTextView(SGEditBoxImplLinux* pOwner) : m_pOwner(pOwner) {}
    void listenToTouches(bool bListen);
    bool claimsTouch(sg2d::SGTouch* pTouch) const;

    SGEditBoxImplLinux* m_pOwner;
    bool m_bListening = false;
};
} // namespace sg2d::extension
