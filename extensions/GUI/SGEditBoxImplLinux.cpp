/*
 * Edits text in a child text view and shows the result in one of two labels, the text or the
 * placeholder. openKeyboard hides the labels, shows the view and attaches it to the input method;
 * typed text then comes in through changeText, and endEditing swaps the labels back and informs
 * the delegate. m_strText holds the real text throughout, while the view and label get what
 * displayText makes of it. m_bEditState marks the span of editing and guards against repeated
 * opening and closing. The keyboard's movement shifts the whole running scene, not just the box.
 */
#include "extensions/GUI/SGEditBoxImplLinux.h"

#include "extensions/GUI/SGEditBox.h"
#include "extensions/GUI/SGEditBoxDelegate.h"
#include "extensions/GUI/SGEditBoxTextView.h"
#include "sg2d/SGDirector.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/layers_scenes_transitions_nodes/SGScene.h"
#include "sg2d/sgMacros.h"

#include <algorithm>

using namespace sg2d;

namespace sg2d::extension
{
namespace
{
constexpr const char* kSystemFont = "Helvetica";
constexpr const char* kSecureCircle = "\xE2\x97\x8F";
constexpr int kLabelZOrder = 9999;
// Shared by both labels and the text view, so the text doesn't jump when editing starts or ends.
const SGPoint kLabelPosition(5, -7);
constexpr float kCropMargin = 10;
// These two repeat the values of kEditBoxInputModeSingleLine and kEditBoxInputFlagPassword and
// must change together with them.
constexpr int kInputModeSingleLine = 6;
constexpr int kInputFlagPassword = 0;

SGLabelTTF* makeLabel(const SGSize& size, const sgColor3B& colour, bool bVisible)
{
    SGLabelTTF* pLabel = SGLabelTTF::create("", kSystemFont, 12);
    pLabel->setAnchorPoint(SGPointZero);
    pLabel->setColor(colour);
    pLabel->setVisible(bVisible);
    pLabel->setDimensions(size);
    pLabel->setHorizontalAlignment(0);
    // The extra reference keeps the stored pointer usable whatever happens to the box's child
    // list; the destructor gives it back.
    pLabel->retain();
    return pLabel;
}
} // namespace

// A maximum length of -1 means no limit. The input flag 4 equals
// kEditBoxInputFlagInitialCapsAllCharacters, the default of the box itself.
SGEditBoxImplLinux::SGEditBoxImplLinux(SGEditBox* pEditBox)
    : SGEditBoxImpl(pEditBox), m_pLabel(nullptr), m_pLabelPlaceHolder(nullptr), m_obAnchorPoint(0.5f, 0.5f),
      m_pTextView(nullptr), m_nMaxTextLength(-1), m_bEditState(false), m_bSecure(false),
      m_eInputMode(kInputModeSingleLine), m_eInputFlag(4), m_eReturnType(0), m_fViewShift(0), m_fRestY(0)
{
}

SGEditBoxImplLinux::~SGEditBoxImplLinux()
{
    // The view is null if initWithSize never ran or failed. The release comes last because the two
    // calls before it still use the view.
    if (m_pTextView != nullptr)
    {
        m_pTextView->forgetOwner();
        m_pTextView->detachWithIME();
        m_pTextView->release();
    }
    SG_SAFE_RELEASE(m_pLabel);
    SG_SAFE_RELEASE(m_pLabelPlaceHolder);
}

// Counts UTF-16 units in UTF-8 text, the unit in which the length limit and the replaced length
// are given.
int SGEditBoxImplLinux::utf16Length(const std::string& strText)
{
    int nUnits = 0;
    for (unsigned char c : strText)
    {
        // Continuation bytes have the top bits 10 and belong to a character already counted at its
        // first byte.
        if ((c & 0xC0) == 0x80)
            continue;
        // A lead byte of 0xF0 or more starts a four-byte character, which takes a surrogate pair.
        // One ASCII letter, one two-byte letter and one four-byte symbol make 1 + 1 + 2 = 4 units
        // out of 7 bytes.
        nUnits += c >= 0xF0 ? 2 : 1;
    }
    return nUnits;
}

bool SGEditBoxImplLinux::initWithSize(const SGSize& size)
{
    m_pTextView = SGEditBoxTextView::create(this, kSystemFont, size.height * 2 / 3);
    if (m_pTextView == nullptr)
        return false;
    m_pTextView->retain();
    m_pTextView->setColor(sgc3(255, 255, 255));
    m_pTextView->setVisible(false);
    m_pTextView->setAnchorPoint(SGPointZero);
    m_pTextView->setDimensions(size);
    m_pTextView->setHorizontalAlignment(0);
    // One step above the labels in the drawing order.
    m_pEditBox->addChild(m_pTextView, kLabelZOrder + 1);
    // The view has to exist by now, since setFont inside this call styles it, and the labels have
    // to exist before setContentSize places them.
    initInactiveLabels(size);
    setContentSize(size);
    return true;
}

void SGEditBoxImplLinux::initInactiveLabels(const SGSize& size)
{
    // The text starts empty, so the placeholder is the label that begins visible.
    m_pLabel = makeLabel(size, sgc3(255, 255, 255), false);
    m_pEditBox->addChild(m_pLabel, kLabelZOrder);
    m_pLabelPlaceHolder = makeLabel(size, sgc3(166, 166, 166), true);
    m_pEditBox->addChild(m_pLabelPlaceHolder, kLabelZOrder);
    // Two thirds of the height, cut to a whole number: a box 40 high gets size 26. This also
    // replaces the fractional size the view was created with.
    setFont(kSystemFont, static_cast<int>(size.height * 2 / 3));
    // Follows setFont because that call styles the placeholder label too.
    setPlaceholderFont(kSystemFont, static_cast<int>(size.height * 2 / 3));
    placeInactiveLabels();
}

void SGEditBoxImplLinux::placeInactiveLabels()
{
    m_pLabel->setPosition(kLabelPosition);
    m_pLabelPlaceHolder->setPosition(kLabelPosition);
}

void SGEditBoxImplLinux::copyLabelStyle(SGLabelTTF* pStyle)
{
    // Both labels take over everything, the colour included, so a separate placeholder colour has
    // to be set again afterwards. Their strings are left alone.
    for (SGLabelTTF* pLabel : {m_pLabel, m_pLabelPlaceHolder})
    {
        pLabel->setAnchorPoint(pStyle->getAnchorPoint());
        pLabel->setPosition(pStyle->getPosition());
        pLabel->setColor(pStyle->getColor());
        pLabel->setFontName(pStyle->getFontName());
        pLabel->setFontSize(pStyle->getFontSize());
        pLabel->setVerticalAlignment(pStyle->getVerticalAlignment());
        pLabel->setHorizontalAlignment(pStyle->getHorizontalAlignment());
        pLabel->setDimensions(pStyle->getDimensions());
    }
}

void SGEditBoxImplLinux::setFont(const char* szFontName, int nFontSize)
{
    // A null or empty name gives the view the system font, while the labels below get the name as
    // passed, with null turned into an empty string.
    const char* szName = szFontName != nullptr && *szFontName != '\0' ? szFontName : kSystemFont;
    m_pTextView->setFontName(szName);
    m_pTextView->setFontSize(static_cast<float>(nFontSize));
    for (SGLabelTTF* pLabel : {m_pLabel, m_pLabelPlaceHolder})
    {
        pLabel->setFontName(szFontName != nullptr ? szFontName : "");
        pLabel->setFontSize(static_cast<float>(nFontSize));
    }
}

void SGEditBoxImplLinux::setFontColor(const sgColor3B& color)
{
    m_pTextView->setColor(color);
    m_pLabel->setColor(color);
}

void SGEditBoxImplLinux::setPlaceholderFontColor(const sgColor3B& color)
{
    m_pLabelPlaceHolder->setColor(color);
}

void SGEditBoxImplLinux::setInputFlag(int eInputFlag)
{
    m_eInputFlag = eInputFlag;
    if (eInputFlag == kInputFlagPassword)
        m_bSecure = true;
}

// Changes only what is drawn; m_strText and the text sent to the delegate keep the real
// characters.
std::string SGEditBoxImplLinux::displayText(const std::string& strText) const
{
    if (!m_bSecure)
        return strText;
    std::string strMasked;
    for (size_t i = 0; i < strText.size(); ++i)
        strMasked += kSecureCircle;
    return strMasked;
}

void SGEditBoxImplLinux::setText(const char* szText)
{
    m_strText = szText != nullptr ? szText : "";
    // The view is kept up to date even while hidden.
    m_pTextView->setString(displayText(m_strText).c_str());
    // While the view is showing, the labels must stay hidden; onEndEditing refreshes them from
    // m_strText later.
    if (m_pTextView->isVisible())
        return;
    // Shown first: a label shown again renders its text anew, which would undo the crop.
    m_pLabel->setVisible(!m_strText.empty());
    m_pLabelPlaceHolder->setVisible(m_strText.empty());
    setInactiveText(m_strText.c_str());
}

void SGEditBoxImplLinux::setInactiveText(const char* szText)
{
    m_pLabel->setString(displayText(szText).c_str());
    // Read after setString, because the crop has to start from the rectangle of the new text.
    SGRect rect = m_pLabel->getTextureRect();
    const float fMaxWidth = m_tContentSize.width - kCropMargin;
    // Cuts off the right end of text that is too long, as the origin stays put. In a box 200 wide
    // the limit is 190, so a text 260 wide shows its first 190; a shorter one is left whole.
    if (rect.size.width > fMaxWidth)
    {
        rect.size.width = fMaxWidth;
        m_pLabel->setTextureRect(rect);
    }
}

void SGEditBoxImplLinux::setPlaceHolder(const char* szText)
{
    m_pLabelPlaceHolder->setString(szText != nullptr ? szText : "");
}

// Replaces the last nReplaced units with the new text and returns whether the change was made. An
// empty replacement with a count of 1 deletes the last character.
bool SGEditBoxImplLinux::changeText(const std::string& strReplacement, int nReplaced)
{
    if (!m_bEditState)
        return false;
    // Only a replacement that is exactly one newline ends editing. It returns false so that the
    // newline doesn't become part of the text.
    if (m_eInputMode == kInputModeSingleLine && strReplacement == "\n")
    {
        closeKeyboard();
        return false;
    }
    // Tests the length after the change, and refuses the whole replacement rather than shortening
    // it. With a limit of 5 and "abcd" present, adding "ef" would make 6 and fails, while
    // replacing one unit with "ef" makes 5 and passes. A negative limit turns the test off.
    if (m_nMaxTextLength >= 0 && utf16Length(m_strText) + utf16Length(strReplacement) - nReplaced > m_nMaxTextLength)
        return false;
    // The replaced units are the text's last code points.
    size_t cut = m_strText.size();
    // Walks back one whole character at a time, so the cut never falls inside a UTF-8 sequence.
    // For "a" followed by a two-byte letter and a count of 1, start steps from byte 2 back to byte
    // 1, and the cut leaves just "a". A four-byte character is removed whole even if only one unit
    // was asked for.
    for (int nUnits = 0; nUnits < nReplaced && cut > 0;)
    {
        size_t start = cut - 1;
        while (start > 0 && (static_cast<unsigned char>(m_strText[start]) & 0xC0) == 0x80)
            --start;
        nUnits += std::max(1, utf16Length(m_strText.substr(start, cut - start)));
        cut = start;
    }
    m_strText = m_strText.substr(0, cut) + strReplacement;
    m_pTextView->setString(displayText(m_strText).c_str());
    // Told last, when both the stored text and the view already hold the change.
    if (m_pDelegate != nullptr)
        m_pDelegate->editBoxTextChanged(m_pEditBox, m_strText);
    return true;
}

void SGEditBoxImplLinux::openKeyboard()
{
    if (m_bEditState)
        return;
    // Both labels make way, as the view is drawn in the same place.
    m_pLabel->setVisible(false);
    m_pLabelPlaceHolder->setVisible(false);
    m_pTextView->setString(displayText(m_strText).c_str());
    m_pTextView->setVisible(true);
    // Set before attaching, because beganEditing and changeText do nothing while it is false.
    m_bEditState = true;
    // If the input method refuses, the labels return at once. The flag is cleared first, and the
    // delegate's end callbacks are not called on this path.
    if (!m_pTextView->attachWithIME())
    {
        m_bEditState = false;
        onEndEditing();
    }
}

void SGEditBoxImplLinux::beganEditing()
{
    if (m_bEditState && m_pDelegate != nullptr)
        m_pDelegate->editBoxEditingDidBegin(m_pEditBox);
}

void SGEditBoxImplLinux::closeKeyboard()
{
    // Only detaches the view; the labels and the delegate are dealt with in endEditing.
    if (m_bEditState)
        m_pTextView->detachWithIME();
}

void SGEditBoxImplLinux::endEditing()
{
    if (!m_bEditState)
        return;
    // Cleared before the delegate is called, so a closeKeyboard or a second endEditing from within
    // a callback does nothing.
    m_bEditState = false;
    // A copy, because setText assigns to m_strText and shouldn't be given a pointer into that same
    // string.
    const std::string strText = m_strText;
    setText(strText.c_str());
    if (m_pDelegate != nullptr)
    {
        // The view is still visible during both callbacks, so a setText made by the delegate only
        // stores the text; onEndEditing then puts it into the labels.
        m_pDelegate->editBoxEditingDidEnd(m_pEditBox);
        m_pDelegate->editBoxReturn(m_pEditBox);
    }
    onEndEditing();
}

// Also used when attaching fails, so it restores the display without telling the delegate
// anything.
void SGEditBoxImplLinux::onEndEditing()
{
    m_pTextView->setVisible(false);
    if (!m_strText.empty())
    {
        // Made visible before the text is set, for the same reason as in setText: showing the
        // label again would undo the crop.
        m_pLabel->setVisible(true);
        m_pLabelPlaceHolder->setVisible(false);
        setInactiveText(m_strText.c_str());
    }
    else
    {
        m_pLabel->setVisible(false);
        m_pLabelPlaceHolder->setVisible(true);
    }
}

// The whole scene moves up by the distance; zero or less returns it to rest.
void SGEditBoxImplLinux::doAnimationWhenKeyboardMove(float fDuration, float fDistance)
{
    // A lift is ignored unless this box is being edited. A return to rest is let through, since
    // editing may already be over when the keyboard hides.
    if (!m_bEditState && fDistance >= 0)
        return;
    // Taken before the shift is overwritten two steps on.
    const bool bFromRest = m_fViewShift == 0;
    m_fViewShift = fDistance > 0 ? fDistance : 0;
    SGScene* pScene = SGDirector::sharedDirector()->getRunningScene();
    if (pScene == nullptr)
        return;
    // The resting height is read only when no shift is in force, so repeated lifts don't add up.
    // From rest at 0, a lift of 100 followed by one of 150 ends at 150, not 250.
    if (bFromRest)
        m_fRestY = pScene->getPosition().y;
    const SGPoint target(pScene->getPosition().x, m_fRestY + m_fViewShift);
    // An earlier move under this tag is stopped first, or it would go on pulling the scene towards
    // its old target.
    pScene->stopActionByTag(kSGEditBoxViewMoveTag);
    // Without a duration the scene jumps straight to the target and no action is created.
    if (fDuration <= 0)
    {
        pScene->setPosition(target);
        return;
    }
    SGAction* pMove = SGMoveTo::create(fDuration, target);
    pMove->setTag(kSGEditBoxViewMoveTag);
    pScene->runAction(pMove);
}

void SGEditBoxImplLinux::setPosition(const SGPoint& point)
{
    // The point is remembered, but the view doesn't use it: as a child of the box it keeps a fixed
    // offset inside it.
    m_obPosition = point;
    adjustTextFieldPosition();
}

void SGEditBoxImplLinux::setContentSize(const SGSize& size)
{
    m_tContentSize = size;
    placeInactiveLabels();
    m_pTextView->setDimensions(size);
}

void SGEditBoxImplLinux::setAnchorPoint(const SGPoint& point)
{
    m_obAnchorPoint = point;
    // Goes through setPosition with the remembered point so that the view is placed again.
    setPosition(m_obPosition);
}

// The text view is a child of the box placed where the labels are, so it follows the box wherever it moves.
void SGEditBoxImplLinux::adjustTextFieldPosition()
{
    m_pTextView->setPosition(kLabelPosition);
}

void SGEditBoxImplLinux::onEnter()
{
    adjustTextFieldPosition();
    // Sets the label's text again on entering the scene, which also redoes the crop for the
    // current width.
    setInactiveText(m_strText.c_str());
}
} // namespace sg2d::extension
