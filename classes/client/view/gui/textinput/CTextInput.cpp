/*
 * Keeps the true text of a field in m_strText and treats the sg2d text field as its display. Typed
 * text arrives through the insert callback, is filtered and limited there, and is then shown and
 * announced; deleting shortens the stored copy first. Touches attach the field to the keyboard or
 * detach it, and may clear the text. Init creates the field and Release drops it, so methods that
 * can run outside that span test it for null.
 */
#include "classes/client/view/gui/textinput/CTextInput.h"

#include "classes/client/view/gui/textinput/CTextFilter.h"
#include "sg2d/text_input_node/SGTextFieldTTF.h"

using namespace sg2d;

namespace
{
// A pre-filled password shows this many asterisks, whatever its length.
const char* const kPrefilledMask = "********";
} // namespace

CTextInput* CTextInput::Create(const STIInitInfo& info)
{
    // The result of Init is dropped and the layer is returned either way, so a caller that cares
    // checks IsInitialised. The layer is autoreleased: it has to be retained or added to a parent
    // to live on.
    CTextInput* pInput = new CTextInput();
    (void)pInput->Init(info);
    pInput->autorelease();
    return pInput;
}

bool CTextInput::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CSceneLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    const STIInitInfo defaults;
    // A plain layer info is accepted too; the text settings then take their defaults.
    const auto* pInfo = dynamic_cast<const STIInitInfo*>(&info);
    if (pInfo == nullptr)
        pInfo = &defaults;
    setAnchorPoint(SGPointZero);
    setContentSize(pInfo->size);
    setPosition(pInfo->position);
    m_nFilterMode = pInfo->filterMode;
    m_strPlaceholder = pInfo->placeholder;
    m_bClearOnTouch = pInfo->clearOnTouch;
    m_bDetachOnTouchOutside = pInfo->detachOnTouchOutside;
    m_bPassword = pInfo->password;
    m_nMaxLength = pInfo->maxLength;
    m_strText.clear();
    m_pTextField =
        SGTextFieldTTF::textFieldWithPlaceHolder(m_strPlaceholder.c_str(), pInfo->fontName.c_str(), pInfo->fontSize);
    m_pTextField->setPosition(SGPointZero);
    m_pTextField->setAnchorPoint(pInfo->fieldAnchorPoint);
    m_pTextField->setColor(pInfo->textColor);
    m_pTextField->setDimensions(pInfo->size);
    m_pTextField->setDelegate(this);
    if (!pInfo->text.empty())
    {
        // Text from elsewhere goes through the same filter as typing.
        m_strText = CTextFilter::Filter(pInfo->text, m_nFilterMode);
        FireChanged();
        m_pTextField->setString(m_bPassword ? kPrefilledMask : m_strText.c_str());
    }
    addChild(m_pTextField);
    return IsInitialised();
}

void CTextInput::Release()
{
    if (!IsInitialised())
        return;
    if (m_pTextField != nullptr)
    {
        // The delegate goes first, so a field that something else still retains can no longer call
        // back into this layer.
        m_pTextField->setDelegate(nullptr);
        m_pTextField->removeFromParentAndCleanup(true);
        m_pTextField = nullptr;
    }
    CSceneLayer::Release();
}

void CTextInput::onExit()
{
    // Ends text entry before the layer leaves the stage, or the keyboard would go on feeding a
    // field that is no longer shown.
    if (m_pTextField != nullptr)
        m_pTextField->detachWithIME();
    CSceneLayer::onExit();
}

void CTextInput::FireChanged()
{
    // Listeners get a copy, so one that changes the text during the event does not alter the
    // string the others are reading.
    const std::string strText = m_strText;
    m_textChanged.Fire(strText);
}

void CTextInput::ShowText()
{
    if (m_pTextField == nullptr)
        return;
    // The mask counts characters, not bytes: "é1" takes three bytes and shows two asterisks.
    m_pTextField->setString(m_bPassword ? std::string(CTextFilter::CountChars(m_strText), '*').c_str()
                                        : m_strText.c_str());
}

bool CTextInput::onTextFieldInsertText(SGTextFieldTTF*, const char* szText, int nLength)
{
    const bool bLimited = m_nMaxLength > 0;
    if (bLimited && m_strText.size() >= static_cast<size_t>(m_nMaxLength))
        return true;
    // The length decides how much is read; a null pointer or a length of 0 or less gives an empty
    // string.
    const std::string strTyped(szText ? szText : "", szText && nLength > 0 ? static_cast<size_t>(nLength) : 0);
    // A lone line feed is the return key: the text is announced unchanged, and false leaves the
    // key to the field's own handling.
    if (strTyped == "\n")
    {
        FireChanged();
        return false;
    }
    std::string strText = m_strText;
    for (size_t uPos = 0; uPos < strTyped.size();)
    {
        uint32_t uCode = 0;
        const size_t uChar = CTextFilter::ReadChar(strTyped, uPos, uCode);
        if (uChar == 0)
        {
            ++uPos;
            continue;
        }
        // The limit counts bytes but cuts no character in half. With a limit of 4 and "Jos"
        // stored, typing "ée" skips the two-byte é (3 + 2 = 5) and still takes the e, giving
        // "Jose".
        const bool bFits = !bLimited || strText.size() + uChar <= static_cast<size_t>(m_nMaxLength);
        if (bFits && CTextFilter::Accepts(m_nFilterMode, uCode) && !(uCode == ' ' && strText.empty()))
            strText.append(strTyped, uPos, uChar);
        uPos += uChar;
    }
    // Input that was refused in full causes neither a redraw nor an event.
    if (strText != m_strText)
    {
        m_strText = strText;
        ShowText();
        FireChanged();
    }
    // True tells the field not to insert the typed text itself, since ShowText has already set the
    // whole string.
    return true;
}

bool CTextInput::onTextFieldDeleteBackward(SGTextFieldTTF*, const char*, int)
{
    // Only the stored copy is shortened here. Returning false lets the field erase its own last
    // shown character.
    m_strText = CTextFilter::DropLastChar(m_strText);
    FireChanged();
    return false;
}

bool CTextInput::sgTouchBegan(SGTouch* pTouch, SGEvent*)
{
    if (m_pTextField == nullptr)
        return false;
    const bool bInside = IsTouchInside(pTouch);
    if (bInside)
    {
        m_pTextField->attachWithIME();
        // Each touch inside clears again, even during editing. The placeholder is blanked too, and
        // comes back on a touch outside while the text is empty.
        if (m_bClearOnTouch)
        {
            m_strText.clear();
            m_pTextField->setString("");
            m_pTextField->setPlaceHolder("");
            FireChanged();
        }
        return true;
    }
    if (m_bDetachOnTouchOutside)
        m_pTextField->detachWithIME();
    if (m_strText.empty())
        m_pTextField->setPlaceHolder(m_strPlaceholder.c_str());
    return false;
}

void CTextInput::keyboardWillShow(SGIMEKeyboardNotificationInfo& info)
{
    m_keyboardWillShow.Fire(info.end.size);
}

void CTextInput::keyboardWillHide(SGIMEKeyboardNotificationInfo& info)
{
    m_keyboardWillHide.Fire(info.end.size);
}
