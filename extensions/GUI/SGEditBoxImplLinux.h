#pragma once

#include "extensions/GUI/SGEditBoxImpl.h"

#include <string>

namespace sg2d::extension
{
class SGEditBoxTextView;

// The edit box on Linux: an engine-drawn text view over the box while editing, taking text from the IME
// dispatcher (the window's typing, or a script headless), and two labels showing the text or the placeholder
// otherwise. Input modes, capitalisation and return types are keyboard hints, kept and never applied to the text.
class SGEditBoxImplLinux : public SGEditBoxImpl
{
public:
    explicit SGEditBoxImplLinux(SGEditBox* pEditBox);
    ~SGEditBoxImplLinux() override;

    bool initWithSize(const sg2d::SGSize& size) override;
    void copyLabelStyle(sg2d::SGLabelTTF* pLabel) override;
    void setFont(const char* szFontName, int nFontSize) override;
    void setFontColor(const sg2d::sgColor3B& color) override;
    void setPlaceholderFont(const char*, int) override {}
    void setPlaceholderFontColor(const sg2d::sgColor3B& color) override;
    void setInputMode(int eInputMode) override { m_eInputMode = eInputMode; }
    void setInputFlag(int eInputFlag) override;
    void setMaxLength(int nMaxLength) override { m_nMaxTextLength = nMaxLength; }
    int getMaxLength() override { return m_nMaxTextLength; }
    void setReturnType(int eReturnType) override { m_eReturnType = eReturnType; }
    bool isEditing() override { return m_bEditState; }
    void setText(const char* szText) override;
    const char* getText() override { return m_strText.c_str(); }
    void setPlaceHolder(const char* szText) override;
    void doAnimationWhenKeyboardMove(float fDuration, float fDistance) override;
    void openKeyboard() override;
    void closeKeyboard() override;
    void setPosition(const sg2d::SGPoint& point) override;
    void setVisible(bool) override {}
    void setContentSize(const sg2d::SGSize& size) override;
    void setAnchorPoint(const sg2d::SGPoint& point) override;
    void visit() override {}
    void onEnter() override;

    // The text view's proposed change: the replacement for the last nReplaced UTF-16 units of the text. Applies
    // the box's rules and tells the delegate; false when refused.
    bool changeText(const std::string& strReplacement, int nReplaced);
    // The text view took the keyboard: the delegate hears of it before the keyboard shows.
    void beganEditing();
    // The text view let the keyboard go.
    void endEditing();

    int getInputMode() const { return m_eInputMode; }
    int getInputFlag() const { return m_eInputFlag; }
    int getReturnType() const { return m_eReturnType; }
    bool isSecureTextEntry() const { return m_bSecure; }
    sg2d::SGLabelTTF* getTextLabel() { return m_pLabel; }
    sg2d::SGLabelTTF* getPlaceholderLabel() { return m_pLabelPlaceHolder; }
    SGEditBoxTextView* getTextView() { return m_pTextView; }
    // How far the running scene is moved up for the keyboard now.
    float getViewShift() const { return m_fViewShift; }

    // UTF-16 units of a UTF-8 text.
    static int utf16Length(const std::string& strText);

private:
    void initInactiveLabels(const sg2d::SGSize& size);
    void placeInactiveLabels();
    void setInactiveText(const char* szText);
    void adjustTextFieldPosition();
    void onEndEditing();
    // What the text view shows: the text, or one circle per byte for a password.
    std::string displayText(const std::string& strText) const;

    sg2d::SGLabelTTF* m_pLabel;
    sg2d::SGLabelTTF* m_pLabelPlaceHolder;
    sg2d::SGSize m_tContentSize;
    sg2d::SGPoint m_obPosition;
    sg2d::SGPoint m_obAnchorPoint;
    SGEditBoxTextView* m_pTextView;
    int m_nMaxTextLength;
    bool m_bEditState;
    bool m_bSecure;
    int m_eInputMode;
    int m_eInputFlag;
    int m_eReturnType;
    std::string m_strText;
    float m_fViewShift;
    float m_fRestY;
};
} // namespace sg2d::extension
