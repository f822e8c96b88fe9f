#pragma once

#include "KeloFramework/platform/linux/IKeloNativeUIView.h"

#include <cstddef>
#include <memory>
#include <optional>

// The platform half of the native UI: a single-line text field over the game view, alerts with an optional link,
// and a blocking loading indicator. It keeps their state and shows them through a view that the start-up chose:
// a window's desktop widgets or, headless, a recorder.
class CKeloNativeUIMgrLinuxWrapper
{
public:
    using SRect = IKeloNativeUIView::SRect;
    using SColour = IKeloNativeUIView::SColour;
    using STextfield = IKeloNativeUIView::STextfield;
    using SLoadingIndicator = IKeloNativeUIView::SLoadingIndicator;

    // Posted to the default notification centre, with the wrapper as object, when an alert's accept button is hit.
    static constexpr const char* kAlertViewClickedNotification = "alertViewClicked";

    explicit CKeloNativeUIMgrLinuxWrapper(std::unique_ptr<IKeloNativeUIView> pView);
    CKeloNativeUIMgrLinuxWrapper(const CKeloNativeUIMgrLinuxWrapper&) = delete;
    CKeloNativeUIMgrLinuxWrapper& operator=(const CKeloNativeUIMgrLinuxWrapper&) = delete;
    ~CKeloNativeUIMgrLinuxWrapper();

    // A field of the rectangle's size centred on its origin; a maximum of 0 means no limit. An earlier field
    // is removed first.
    void ShowTextfieldInRect(const SRect& rect, const std::string& strPlaceholder, uint32_t nMaxCharacters);
    void CustomizeTextfield(float fSize, const SColour& colour);
    void RemoveTextfield();
    // Whether the field takes an edit that replaces nLength characters at nStart; lengths count characters.
    bool TextFieldShouldChangeCharacters(size_t nStart, size_t nLength, const std::string& strReplacement) const;
    // Typing and pasting: applies the edit when the field takes it; false when it does not.
    [[nodiscard]] bool ReplaceTextfieldCharacters(size_t nStart, size_t nLength, const std::string& strReplacement);
    // The return key: hides the keyboard.
    bool TextFieldShouldReturn();
    // Calling these four without a text field is a programming error that stops the program.
    std::string GetTextfieldText() const;
    void SetTextfieldText(const std::string& strText);
    void OpenKeyboardOnTextfield();
    void HideKeyboardOnTextfield();
    void SetTextfieldMaxCharacters(uint32_t nMaxCharacters);
    void ShowHtmlContentInRect(const SRect& rect, const std::string& strPlaceholder);
    void End();

    const STextfield* GetTextfield() const { return m_textfield ? &*m_textfield : nullptr; }
    uint32_t GetMaxCharacters() const { return m_maxCharacters; }

    // An alert with the cancel text as button 0 and the accept text as button 1 (a button with an empty text is
    // left out). Hitting accept opens the link and posts kAlertViewClickedNotification.
    void ShowMessage(const std::string& strMessage, const std::string& strTitle, const std::string& strCancelText,
                     const std::string& strAcceptText, const std::string& strUrl);
    // The link of the latest alert.
    static const std::string& PathUrl();
    static void SetPathUrl(const std::string& strUrl);

    // Shows (bShow) or hides the indicator, whose width and height are the rectangle's origin x and y; while it
    // shows, the game view takes no touches.
    void LoadingIndicator(bool bShow, const SRect& rect, bool bBackground);
    const SLoadingIndicator& GetLoadingIndicator() const { return m_indicator; }
    // The input glue drops touches while this is false.
    bool IsRootViewInteractionEnabled() const { return m_bRootViewInteraction; }

private:
    void AlertViewClickedButtonAtIndex(const std::string& strUrl, int nButtonIndex);
    void ShowTextfield();

    std::unique_ptr<IKeloNativeUIView> m_pView;
    std::optional<STextfield> m_textfield;
    uint32_t m_maxCharacters = 0;
    SLoadingIndicator m_indicator;
    bool m_bRootViewInteraction = true;
};
