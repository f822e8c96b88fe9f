/*
 * Joins a button to a platform implementation that owns the text view and labels. The setters
 * record the value in the box and forward it to the implementation, which exists only after
 * initWithSizeAndBackgroundSprite; before that most of them just store. A tap released inside the
 * box reaches touchDownAction and opens the keyboard, and leaving the scene closes it. Keyboard
 * notices are turned into a distance by which the implementation shifts the running scene.
 */
#include "extensions/GUI/SGEditBox.h"

#include "extensions/GUI/SGEditBoxImplLinux.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/sgMacros.h"

using namespace sg2d;

namespace sg2d::extension
{
namespace
{
// How far below its edge a box still counts as covered by the keyboard.
constexpr float kCoverMargin = 4;
} // namespace

// The implementation stays null until init, which is why the overrides below test it before
// forwarding. Values set earlier than that are kept in the fields but are not replayed by init.
SGEditBox::SGEditBox()
    : m_pEditBoxImpl(nullptr), m_pDelegate(nullptr), m_eEditBoxInputMode(kEditBoxInputModeSingleLine),
      m_eEditBoxInputFlag(kEditBoxInputFlagInitialCapsAllCharacters), m_eKeyboardReturnType(0), m_nFontSize(-1),
      m_nPlaceholderFontSize(-1), m_colText(sgc3(255, 255, 255)), m_colPlaceHolder(sgc3(166, 166, 166)),
      m_nMaxLength(0), m_fAdjustHeight(0)
{
}

SGEditBox::~SGEditBox()
{
    // The box owns the implementation. This runs before the base destructors, so the box's button
    // part still exists while the implementation lets go of its view and labels.
    delete m_pEditBoxImpl;
}

SGEditBox* SGEditBox::create(const SGSize& size, SGScale9Sprite* pNormal, SGScale9Sprite* pPressed,
                             SGScale9Sprite* pDisabled)
{
    SGEditBox* pBox = new SGEditBox();
    // A failed box is deleted directly, because autorelease has not yet been called on it.
    if (!pBox->initWithSizeAndBackgroundSprite(size, pNormal))
    {
        delete pBox;
        return nullptr;
    }
    // Highlighted and disabled backgrounds are optional; without them no entry is set for those
    // states here.
    if (pPressed != nullptr)
        pBox->setBackgroundSpriteForState(pPressed, SGControlStateHighlighted);
    if (pDisabled != nullptr)
        pBox->setBackgroundSpriteForState(pDisabled, SGControlStateDisabled);
    // Handed to the autorelease pool last, so a caller that wants to keep the box has to retain
    // it.
    pBox->autorelease();
    return pBox;
}

bool SGEditBox::initWithSizeAndBackgroundSprite(const SGSize& size, SGScale9Sprite* pNormal)
{
    // The button part comes first. A virtual setter such as setContentSize that is reached during
    // this call finds no implementation yet and does only the button's work.
    if (!initWithBackgroundSprite(pNormal))
        return false;
    m_pEditBoxImpl = new SGEditBoxImplLinux(this);
    // Must run before the setters below, as they are forwarded to the text view and labels that
    // this call creates.
    m_pEditBoxImpl->initWithSize(size);
    setZoomOnTouchDown(false);
    setPreferredSize(size);
    setPosition(SGPointZero);
    // Despite the handler's name, it is bound to the release inside the box, so a press dragged
    // off and let go outside doesn't start editing.
    addTargetWithActionForControlEvents(this, sgcontrol_selector(SGEditBox::touchDownAction),
                                        SGControlEventTouchUpInside);
    return true;
}

// Needs an initialised box: the implementation is used without a null test here, as it is in
// closeKeyboard.
void SGEditBox::touchDownAction(SGObject*, unsigned int)
{
    m_pEditBoxImpl->openKeyboard();
}

void SGEditBox::closeKeyboard()
{
    m_pEditBoxImpl->closeKeyboard();
}

void SGEditBox::setDelegate(SGEditBoxDelegate* pDelegate)
{
    // Kept in the box as well, so that getDelegate works before there is an implementation.
    m_pDelegate = pDelegate;
    if (m_pEditBoxImpl != nullptr)
        m_pEditBoxImpl->setDelegate(pDelegate);
}

void SGEditBox::setText(const char* szText)
{
    if (szText == nullptr)
        return;
    m_strText = szText;
    if (m_pEditBoxImpl != nullptr)
        m_pEditBoxImpl->setText(szText);
}

const char* SGEditBox::getText()
{
    // Read from the implementation rather than from m_strText, because typing changes the
    // implementation's text and leaves the box's copy as setText last set it.
    if (m_pEditBoxImpl == nullptr || m_pEditBoxImpl->getText() == nullptr)
        return "";
    return m_pEditBoxImpl->getText();
}

void SGEditBox::setFont(const char* szFontName, int nFontSize)
{
    // A std::string can't be assigned from null, so unlike setPlaceholderFont this method requires
    // a name.
    SGAssert(szFontName != NULL);
    m_strFontName = szFontName;
    m_nFontSize = nFontSize;
    if (m_pEditBoxImpl != nullptr)
        m_pEditBoxImpl->setFont(szFontName, nFontSize);
}

void SGEditBox::setFontColor(const sgColor3B& color)
{
    m_colText = color;
    if (m_pEditBoxImpl != nullptr)
        m_pEditBoxImpl->setFontColor(color);
}

void SGEditBox::setPlaceholderFont(const char* szFontName, int nFontSize)
{
    // Null is stored as an empty name, while the implementation is given the pointer as it came.
    m_strPlaceholderFontName = szFontName != nullptr ? szFontName : "";
    m_nPlaceholderFontSize = nFontSize;
    if (m_pEditBoxImpl != nullptr)
        m_pEditBoxImpl->setPlaceholderFont(szFontName, nFontSize);
}

void SGEditBox::setPlaceholderFontColor(const sgColor3B& color)
{
    m_colPlaceHolder = color;
    if (m_pEditBoxImpl != nullptr)
        m_pEditBoxImpl->setPlaceholderFontColor(color);
}

void SGEditBox::setPlaceHolder(const char* szText)
{
    if (szText == nullptr)
        return;
    m_strPlaceHolder = szText;
    if (m_pEditBoxImpl != nullptr)
        m_pEditBoxImpl->setPlaceHolder(szText);
}

void SGEditBox::setInputMode(int eInputMode)
{
    m_eEditBoxInputMode = eInputMode;
    if (m_pEditBoxImpl != nullptr)
        m_pEditBoxImpl->setInputMode(eInputMode);
}

void SGEditBox::setInputFlag(int eInputFlag)
{
    m_eEditBoxInputFlag = eInputFlag;
    if (m_pEditBoxImpl != nullptr)
        m_pEditBoxImpl->setInputFlag(eInputFlag);
}

void SGEditBox::setMaxLength(int nMaxLength)
{
    m_nMaxLength = nMaxLength;
    if (m_pEditBoxImpl != nullptr)
        m_pEditBoxImpl->setMaxLength(nMaxLength);
}

void SGEditBox::setReturnType(int eReturnType)
{
    m_eKeyboardReturnType = eReturnType;
    if (m_pEditBoxImpl != nullptr)
        m_pEditBoxImpl->setReturnType(eReturnType);
}

void SGEditBox::setPosition(const SGPoint& pos)
{
    // The button moves first; the implementation then gets the same point, in the coordinates of
    // the box's parent.
    SGControlButton::setPosition(pos);
    if (m_pEditBoxImpl != nullptr)
        m_pEditBoxImpl->setPosition(pos);
}

void SGEditBox::setVisible(bool visible)
{
    SGControlButton::setVisible(visible);
    if (m_pEditBoxImpl != nullptr)
        m_pEditBoxImpl->setVisible(visible);
}

void SGEditBox::setContentSize(const SGSize& size)
{
    SGControlButton::setContentSize(size);
    if (m_pEditBoxImpl != nullptr)
        m_pEditBoxImpl->setContentSize(size);
}

void SGEditBox::setAnchorPoint(const SGPoint& anchorPoint)
{
    SGControlButton::setAnchorPoint(anchorPoint);
    if (m_pEditBoxImpl != nullptr)
        m_pEditBoxImpl->setAnchorPoint(anchorPoint);
}

void SGEditBox::visit()
{
    // The button and its children are drawn first, then the implementation gets its turn.
    SGControlButton::visit();
    if (m_pEditBoxImpl != nullptr)
        m_pEditBoxImpl->visit();
}

void SGEditBox::onEnter()
{
    SGControlButton::onEnter();
    if (m_pEditBoxImpl != nullptr)
        m_pEditBoxImpl->onEnter();
}

void SGEditBox::onExit()
{
    SGControlButton::onExit();
    // Ends any editing in progress, so the keyboard doesn't stay attached to a box that has left
    // the scene.
    if (m_pEditBoxImpl != nullptr)
        m_pEditBoxImpl->closeKeyboard();
}

// A keyboard rectangle without area covers nothing (the window's keyboard has none).
void SGEditBox::keyboardWillShow(SGIMEKeyboardNotificationInfo& info)
{
    SGRect rect(0, 0, m_obContentSize.width, m_obContentSize.height);
    // Converted to world coordinates so that it can be compared with the keyboard's rectangle.
    rect = SGRectApplyAffineTransform(rect, nodeToWorldTransform());
    rect.origin.y -= kCoverMargin;
    if (info.end.size.width <= 0 || info.end.size.height <= 0 || !rect.intersectsRect(info.end))
        return;
    // The lift brings the box's bottom just clear of the keyboard's top. With the box at y 100 the
    // lowered rectangle starts at 96; a keyboard reaching up to 260 gives 260 - 96 = 164, which
    // puts the box at 264, 4 above the keyboard.
    m_fAdjustHeight = info.end.getMaxY() - rect.getMinY();
    if (m_pEditBoxImpl != nullptr)
        m_pEditBoxImpl->doAnimationWhenKeyboardMove(info.duration, m_fAdjustHeight);
}

void SGEditBox::keyboardWillHide(SGIMEKeyboardNotificationInfo& info)
{
    // The negative distance tells the implementation to bring the scene back to rest; its size
    // doesn't matter there.
    if (m_pEditBoxImpl != nullptr)
        m_pEditBoxImpl->doAnimationWhenKeyboardMove(info.duration, -m_fAdjustHeight);
}
} // namespace sg2d::extension
