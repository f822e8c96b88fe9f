#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What the platform shows of the native UI: a window shows it with the desktop's own widgets, a headless run
// records it for tests. The native UI wrapper keeps the state and tells its view every change.
class IKeloNativeUIView
{
public:
    struct SRect
    {
        float fX = 0.0f;
        float fY = 0.0f;
        float fWidth = 0.0f;
        float fHeight = 0.0f;
    };

    struct SColour
    {
        uint8_t nRed = 0;
        uint8_t nGreen = 0;
        uint8_t nBlue = 0;
        uint8_t nAlpha = 255;
    };

    // Button indexes of an alert: the cancel button is 0, the accept button 1.
    static constexpr int kCancelButton = 0;
    static constexpr int kAcceptButton = 1;

    struct SButton
    {
        int nIndex = kCancelButton;
        std::string strText;
    };

    struct SAlert
    {
        std::string strTitle;
        std::string strMessage;
        std::vector<SButton> buttons;
    };

    // Called once with the index of the button that closed the alert.
    using AlertAnswer = std::function<void(int nButtonIndex)>;

    struct STextfield
    {
        // The frame, centred on the point the game gave.
        SRect frame;
        std::string strPlaceholder;
        std::string strText;
        // 0 until the game customises the field: the font size and colour are then set.
        float fFontSize = 0.0f;
        SColour colour;
        bool bKeyboardVisible = false;
    };

    struct SLoadingIndicator
    {
        bool bVisible = false;
        // The dimming background behind the indicator, twice its size, when asked for.
        bool bDarkBackground = false;
        float fWidth = 0.0f;
        float fHeight = 0.0f;
    };

    virtual ~IKeloNativeUIView() = default;

    // Shows the alert; the view calls the answer once a button closes it, at once or later.
    virtual void ShowAlert(const SAlert& alert, AlertAnswer answer) = 0;
    // The text field as it now is, or null once it is removed.
    virtual void UpdateTextfield(const STextfield* pField) = 0;
    virtual void UpdateLoadingIndicator(const SLoadingIndicator& indicator) = 0;
};
