#pragma once

#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/text_input_node/SGIMEDelegate.h"

#include <string>

namespace sg2d
{
class SGTextFieldDelegate;

// A system-font label that shows what the player types (or a placeholder in its own colour while empty) and
// takes the keyboard while attached; a delegate may veto each step. A typed line feed lets the keyboard go.
class SGTextFieldTTF : public SGLabelTTF, public SGIMEDelegate
{
public:
    SGTextFieldTTF();
    ~SGTextFieldTTF() override;

    static SGTextFieldTTF* textFieldWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize);

    // Attaching shows the keyboard and detaching hides it.
    bool attachWithIME() override;
    bool detachWithIME() override;

    virtual SGTextFieldDelegate* getDelegate() { return m_pDelegate; }
    virtual void setDelegate(SGTextFieldDelegate* pDelegate) { m_pDelegate = pDelegate; }
    virtual int getCharCount() { return m_nCharCount; }
    virtual const sgColor3B& getColorSpaceHolder() { return m_ColorSpaceHolder; }
    virtual void setColorSpaceHolder(const sgColor3B& color) { m_ColorSpaceHolder = color; }
    virtual void setPlaceHolder(const char* text);
    virtual const char* getPlaceHolder() { return m_strPlaceHolder.c_str(); }

    // The typed text (never the placeholder); null gives an empty text.
    void setString(const char* text) override;
    const char* getString() override { return m_strInputText.c_str(); }
    void draw() override;

    bool canAttachWithIME() override;
    bool canDetachWithIME() override;
    void insertText(const char* text, int len) override;
    void deleteBackward() override;
    const char* getContentText() override { return m_strInputText.c_str(); }

protected:
    void showText();

    SGTextFieldDelegate* m_pDelegate;
    int m_nCharCount;
    sgColor3B m_ColorSpaceHolder;
    std::string m_strInputText;
    std::string m_strPlaceHolder;
};
} // namespace sg2d
