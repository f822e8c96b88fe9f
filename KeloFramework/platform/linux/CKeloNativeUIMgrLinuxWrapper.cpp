/*
 * Holds the state of one text field and of the loading indicator, and passes changes on to the
 * view it owns. The text field methods edit m_textfield and then call ShowTextfield; edit
 * positions and lengths count UTF-8 characters and are turned into byte offsets here. An alert
 * goes out with a callback that, on accept, opens its link and posts a notification. Without a
 * text field some methods do nothing while others log and abort, so ShowTextfieldInRect comes
 * first.
 */
#include "KeloFramework/platform/linux/CKeloNativeUIMgrLinuxWrapper.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/platform/linux/CKeloNotificationCenter.h"
#include "KeloFramework/platform/linux/CKeloURLOpener.h"

#include <cassert>
#include <cstdlib>

namespace
{
// One string for the whole process, shared by all wrappers and built on first use.
std::string& ClassPathUrl()
{
    static std::string strPathUrl;
    return strPathUrl;
}

// Marked noreturn because callers dereference m_textfield right after their check, with no else
// branch.
[[noreturn]] void StopOnMisuse(const char* szText)
{
    g_pLogFunc("FATAL", "%s", szText);
    std::abort();
}

bool IsContinuationByte(char c)
{
    // Continuation bytes have the bits 10xxxxxx. "é" is C3 A9: 0xA9 & 0xC0 is 0x80, but 0xC3 &
    // 0xC0 is 0xC0, so the pair counts as one character.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Characters of UTF-8 text: every byte that does not continue a sequence starts one.
size_t CountCharacters(const std::string& strText)
{
    size_t nCount = 0;
    for (char c : strText)
        nCount += IsContinuationByte(c) ? 0 : 1;
    return nCount;
}

// The byte offset of the character at nIndex (the text's size for the end).
size_t ByteOffset(const std::string& strText, size_t nIndex)
{
    size_t nOffset = 0;
    for (size_t nSeen = 0; nOffset < strText.size(); ++nOffset)
    {
        if (IsContinuationByte(strText[nOffset]))
            continue;
        // nSeen is the number of characters that started before this byte. In "aéb", index 2
        // passes "a" at byte 0 and "é" at bytes 1 and 2, and gives 3.
        if (nSeen++ == nIndex)
            return nOffset;
    }
    return nOffset;
}
} // namespace

CKeloNativeUIMgrLinuxWrapper::CKeloNativeUIMgrLinuxWrapper(std::unique_ptr<IKeloNativeUIView> pView)
    : m_pView(std::move(pView))
{
    // The view must not be null: later methods dereference it without a test.
    assert(m_pView && "the native UI needs a view");
}

CKeloNativeUIMgrLinuxWrapper::~CKeloNativeUIMgrLinuxWrapper() = default;

void CKeloNativeUIMgrLinuxWrapper::ShowTextfieldInRect(const SRect& rect, const std::string& strPlaceholder,
                                                       uint32_t nMaxCharacters)
{
    // A second field would otherwise sit over the first one with no way to reach it.
    if (m_textfield)
        RemoveTextfield();
    STextfield field;
    // The caller gives the centre, the frame holds the corner: a 200 by 40 field centred on (160,
    // 100) gets the frame (60, 80, 200, 40).
    field.frame = {rect.fX - rect.fWidth / 2.0f, rect.fY - rect.fHeight / 2.0f, rect.fWidth, rect.fHeight};
    field.strPlaceholder = strPlaceholder;
    // Replaces the whole state, so text, font size and colour of an earlier field do not carry
    // over.
    m_textfield = field;
    m_maxCharacters = nMaxCharacters;
    ShowTextfield();
}

void CKeloNativeUIMgrLinuxWrapper::CustomizeTextfield(float fSize, const SColour& colour)
{
    if (!m_textfield)
        return;
    m_textfield->fFontSize = fSize;
    m_textfield->colour = colour;
    ShowTextfield();
}

void CKeloNativeUIMgrLinuxWrapper::RemoveTextfield()
{
    if (!m_textfield)
        return;
    // Cleared before the view is told, so GetTextfield already gives null during that call.
    m_textfield.reset();
    m_pView->UpdateTextfield(nullptr);
}

bool CKeloNativeUIMgrLinuxWrapper::TextFieldShouldChangeCharacters(size_t nStart, size_t nLength,
                                                                   const std::string& strReplacement) const
{
    const size_t nCurrent = m_textfield ? CountCharacters(m_textfield->strText) : 0;
    // The first test keeps nCurrent - nStart from wrapping below zero, and comparing with that
    // difference avoids an overflow of nStart + nLength for a huge nLength.
    if (nStart > nCurrent || nLength > nCurrent - nStart)
        return false;
    if (m_maxCharacters == 0)
        return true;
    // With 5 characters, replacing 2 by 3 gives 6: accepted at a maximum of 6, refused at 5.
    return nCurrent - nLength + CountCharacters(strReplacement) <= m_maxCharacters;
}

bool CKeloNativeUIMgrLinuxWrapper::ReplaceTextfieldCharacters(size_t nStart, size_t nLength,
                                                              const std::string& strReplacement)
{
    if (!m_textfield)
    {
        g_pLogFunc("ERROR", "CKeloNativeUIMgrLinuxWrapper::ReplaceTextfieldCharacters(): no text field to edit");
        return false;
    }
    if (!TextFieldShouldChangeCharacters(nStart, nLength, strReplacement))
        return false;
    std::string& strText = m_textfield->strText;
    // Both offsets are worked out on the unchanged text. In "aéb", replacing 1 character at 1
    // covers bytes 1 up to 3, so the two bytes of "é" go together.
    const size_t nFrom = ByteOffset(strText, nStart);
    strText.replace(nFrom, ByteOffset(strText, nStart + nLength) - nFrom, strReplacement);
    ShowTextfield();
    return true;
}

bool CKeloNativeUIMgrLinuxWrapper::TextFieldShouldReturn()
{
    // Tested here because HideKeyboardOnTextfield aborts without a field, while the return key may
    // come without one.
    if (m_textfield)
        HideKeyboardOnTextfield();
    return true;
}

std::string CKeloNativeUIMgrLinuxWrapper::GetTextfieldText() const
{
    if (!m_textfield)
        StopOnMisuse("CKeloNativeUIMgrIOSWrapper::getTextfieldText - Trying to obtain text from a textfield that "
                     "doesn't exist");
    return m_textfield->strText;
}

void CKeloNativeUIMgrLinuxWrapper::SetTextfieldText(const std::string& strText)
{
    if (!m_textfield)
        StopOnMisuse("CKeloNativeUIMgrIOSWrapper::setTextfieldText - Trying to set text to a textfield that doesn't "
                     "exist");
    // Replaces the text whole; the character limit is applied to edits, not here.
    m_textfield->strText = strText;
    ShowTextfield();
}

void CKeloNativeUIMgrLinuxWrapper::OpenKeyboardOnTextfield()
{
    if (!m_textfield)
        StopOnMisuse("CKeloNativeUIMgrIOSWrapper::openKeyboard - There's no textfield created");
    m_textfield->bKeyboardVisible = true;
    ShowTextfield();
}

void CKeloNativeUIMgrLinuxWrapper::HideKeyboardOnTextfield()
{
    if (!m_textfield)
        StopOnMisuse("CKeloNativeUIMgrIOSWrapper::openKeyboard - There's no textfield created");
    m_textfield->bKeyboardVisible = false;
    ShowTextfield();
}

void CKeloNativeUIMgrLinuxWrapper::SetTextfieldMaxCharacters(uint32_t nMaxCharacters)
{
    // Text already in the field stays as it is; the new limit counts from the next edit.
    m_maxCharacters = nMaxCharacters;
}

void CKeloNativeUIMgrLinuxWrapper::ShowHtmlContentInRect(const SRect&, const std::string&)
{
}

void CKeloNativeUIMgrLinuxWrapper::End()
{
}

// Needs an existing field. The view gets a pointer into m_textfield, which stops being valid once
// the field is removed.
void CKeloNativeUIMgrLinuxWrapper::ShowTextfield()
{
    m_pView->UpdateTextfield(&*m_textfield);
}

// The answer callback captures a plain this pointer, so it must not run after the wrapper is gone.
// It carries its own copy of the link, because the stored one is shared and may change before the
// answer comes.
void CKeloNativeUIMgrLinuxWrapper::ShowMessage(const std::string& strMessage, const std::string& strTitle,
                                               const std::string& strCancelText, const std::string& strAcceptText,
                                               const std::string& strUrl)
{
    IKeloNativeUIView::SAlert alert{strTitle, strMessage, {}};
    if (!strCancelText.empty())
        alert.buttons.push_back({IKeloNativeUIView::kCancelButton, strCancelText});
    if (!strAcceptText.empty())
        alert.buttons.push_back({IKeloNativeUIView::kAcceptButton, strAcceptText});
    // Returns before SetPathUrl, so a message that is not shown leaves the stored link alone.
    if (alert.buttons.empty())
    {
        g_pLogFunc("ERROR", "CKeloNativeUIMgrLinuxWrapper::ShowMessage(): no button to close the message: %s",
                   strTitle.c_str());
        return;
    }
    // Stored before showing: a window's message box answers before ShowAlert returns.
    SetPathUrl(strUrl);
    // Each alert opens its own link, even when a later alert has replaced the stored one.
    m_pView->ShowAlert(alert,
                       [this, strUrl](int nButtonIndex) { AlertViewClickedButtonAtIndex(strUrl, nButtonIndex); });
}

// Cancel opens nothing and posts nothing. On accept the notification follows the attempt to open
// the link, whatever came of it.
void CKeloNativeUIMgrLinuxWrapper::AlertViewClickedButtonAtIndex(const std::string& strUrl, int nButtonIndex)
{
    if (nButtonIndex != IKeloNativeUIView::kAcceptButton)
        return;
    (void)CKeloURLOpener::Open(strUrl.c_str());
    CKeloNotificationCenter::Post(kAlertViewClickedNotification, this);
}

const std::string& CKeloNativeUIMgrLinuxWrapper::PathUrl()
{
    return ClassPathUrl();
}

void CKeloNativeUIMgrLinuxWrapper::SetPathUrl(const std::string& strUrl)
{
    if (ClassPathUrl() != strUrl)
        ClassPathUrl() = strUrl;
}

// Calls do not nest: a single hide ends any number of shows and gives touches back. Hiding leaves
// the last width and height in place.
void CKeloNativeUIMgrLinuxWrapper::LoadingIndicator(bool bShow, const SRect& rect, bool bBackground)
{
    g_pLogFunc("DEBUG", "------->loadingIndicator %d", bShow ? 1 : 0);
    if (!bShow)
    {
        m_indicator.bVisible = false;
        m_indicator.bDarkBackground = false;
        m_bRootViewInteraction = true;
    }
    else
    {
        m_indicator.bVisible = true;
        m_indicator.bDarkBackground = bBackground;
        m_indicator.fWidth = rect.fX;
        m_indicator.fHeight = rect.fY;
        m_bRootViewInteraction = false;
    }
    m_pView->UpdateLoadingIndicator(m_indicator);
}
