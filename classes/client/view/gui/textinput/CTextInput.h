/*
 * Declares a text field layer that stands between the sg2d text field and the code that wants its
 * text. It is the field's delegate, so typing and deleting pass through it before they are shown,
 * and listeners follow along through the public events. The keyboard events carry only a size.
 */
#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/framework/CSceneLayer.h"
#include "sg2d/sgTypes.h"
#include "sg2d/text_input_node/SGIMEDelegate.h"
#include "sg2d/text_input_node/SGTextFieldDelegate.h"

#include <string>

namespace sg2d
{
class SGTextFieldTTF;
}

// A plain text field layer that keeps its own copy of the typed text: each typed character is filtered, the
// length is limited in bytes (0: no limit), and the text can be masked as a password, one "*" per character.
class CTextInput : public CSceneLayer, public sg2d::SGTextFieldDelegate, public sg2d::SGIMEDelegate
{
public:
    struct STIInitInfo : public CSceneLayer::TInitInfo
    {
        STIInitInfo() : CSceneLayer::TInitInfo(true, true) {}
        sg2d::SGPoint position;
        sg2d::SGPoint fieldAnchorPoint;
        sg2d::sgColor3B textColor{255, 255, 255};
        // The value 3 is CTextFilter::kModeAlphanumeric.
        int filterMode = 3;
        sg2d::SGSize size;
        std::string text;
        std::string placeholder;
        std::string fontName = "helvetica";
        float fontSize = 10.0f;
        bool clearOnTouch = true;
        bool detachOnTouchOutside = true;
        bool password = false;
        int maxLength = 0;
    };

    static CTextInput* Create(const STIInitInfo& info);

    void onExit() override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;

    bool onTextFieldInsertText(sg2d::SGTextFieldTTF* pSender, const char* szText, int nLength) override;
    bool onTextFieldDeleteBackward(sg2d::SGTextFieldTTF* pSender, const char* szDeleted, int nLength) override;
    void keyboardWillShow(sg2d::SGIMEKeyboardNotificationInfo& info) override;
    void keyboardWillHide(sg2d::SGIMEKeyboardNotificationInfo& info) override;

    // The real text, also for a password, where the field itself shows only asterisks.
    const std::string& GetText() const { return m_strText; }
    sg2d::SGTextFieldTTF* GetTextField() const { return m_pTextField; }

    TEvent<const std::string&> m_textChanged;
    TEvent<const sg2d::SGSize&> m_keyboardWillShow;
    TEvent<const sg2d::SGSize&> m_keyboardWillHide;

private:
    void ShowText();
    void FireChanged();

    // Null before Init and again after Release.
    sg2d::SGTextFieldTTF* m_pTextField = nullptr;
    // Kept here because a touch may blank the field's own placeholder, which is later restored
    // from this copy.
    std::string m_strPlaceholder;
    std::string m_strText;
    bool m_bClearOnTouch = true;
    bool m_bDetachOnTouchOutside = true;
    bool m_bPassword = false;
    // Counted in bytes of UTF-8, so an accented letter uses two.
    int m_nMaxLength = 0;
    int m_nFilterMode = 3;
};
