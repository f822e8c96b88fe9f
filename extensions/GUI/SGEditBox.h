#pragma once

#include "extensions/GUI/SGControlButton.h"
#include "sg2d/text_input_node/SGIMEDelegate.h"

#include <string>

namespace sg2d::extension
{
class SGEditBoxDelegate;
class SGEditBoxImpl;
class SGScale9Sprite;

// Input modes.
enum
{
    kEditBoxInputModeAny = 0,
    kEditBoxInputModeEmailAddr,
    kEditBoxInputModeNumeric,
    kEditBoxInputModePhoneNumber,
    kEditBoxInputModeUrl,
    kEditBoxInputModeDecimal,
    kEditBoxInputModeSingleLine
};

// Input flags.
enum
{
    kEditBoxInputFlagPassword = 0,
    kEditBoxInputFlagSensitive,
    kEditBoxInputFlagInitialCapsWord,
    kEditBoxInputFlagInitialCapsSentence,
    kEditBoxInputFlagInitialCapsAllCharacters
};

// Tag of the move of the running scene while the keyboard covers an edit box.
constexpr int kSGEditBoxViewMoveTag = 0x4544;

// The engine's text box: a button that, when tapped, opens a text view over itself and the keyboard, moves the
// view up when the keyboard would cover it, and shows its text (or a placeholder) in labels when editing ends.
class SGEditBox : public SGControlButton, public sg2d::SGIMEDelegate
{
public:
    SGEditBox();
    ~SGEditBox() override;

    // Pressed and disabled backgrounds may be null.
    static SGEditBox* create(const sg2d::SGSize& size, SGScale9Sprite* pNormal, SGScale9Sprite* pPressed = nullptr,
                             SGScale9Sprite* pDisabled = nullptr);
    bool initWithSizeAndBackgroundSprite(const sg2d::SGSize& size, SGScale9Sprite* pNormal);

    void setDelegate(SGEditBoxDelegate* pDelegate);
    SGEditBoxDelegate* getDelegate() { return m_pDelegate; }
    // Null is ignored.
    void setText(const char* szText);
    // Never null.
    const char* getText();
    void setFont(const char* szFontName, int nFontSize);
    void setFontColor(const sg2d::sgColor3B& color);
    void setPlaceholderFont(const char* szFontName, int nFontSize);
    void setPlaceholderFontColor(const sg2d::sgColor3B& color);
    // Null is ignored.
    void setPlaceHolder(const char* szText);
    const char* getPlaceHolder() { return m_strPlaceHolder.c_str(); }
    void setInputMode(int eInputMode);
    void setInputFlag(int eInputFlag);
    void setMaxLength(int nMaxLength);
    int getMaxLength() { return m_nMaxLength; }
    void setReturnType(int eReturnType);
    float getAdjustHeight() { return m_fAdjustHeight; }

    // Opens the keyboard (a tap on the box, or the game's own call).
    void touchDownAction(sg2d::SGObject* pSender, unsigned int controlEvent);
    void closeKeyboard();

    void setPosition(const sg2d::SGPoint& pos) override;
    void setVisible(bool visible) override;
    void setContentSize(const sg2d::SGSize& size) override;
    void setAnchorPoint(const sg2d::SGPoint& anchorPoint) override;
    void visit() override;
    void onEnter() override;
    void onExit() override;

    void keyboardWillShow(sg2d::SGIMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(sg2d::SGIMEKeyboardNotificationInfo& info) override;

    SGEditBoxImpl* getImpl() { return m_pEditBoxImpl; }

protected:
    SGEditBoxImpl* m_pEditBoxImpl;
    SGEditBoxDelegate* m_pDelegate;
    int m_eEditBoxInputMode;
    int m_eEditBoxInputFlag;
    int m_eKeyboardReturnType;
    std::string m_strText;
    std::string m_strPlaceHolder;
    std::string m_strFontName;
    std::string m_strPlaceholderFontName;
    int m_nFontSize;
    int m_nPlaceholderFontSize;
    sg2d::sgColor3B m_colText;
    sg2d::sgColor3B m_colPlaceHolder;
    int m_nMaxLength;
    float m_fAdjustHeight;
};
} // namespace sg2d::extension
