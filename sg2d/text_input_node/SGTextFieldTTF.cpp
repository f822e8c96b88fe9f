/*
 * Keeps typed UTF-8 text beside a placeholder and pushes whichever applies into the underlying
 * label. Input reaches insertText and deleteBackward, which ask the delegate first and then go
 * through setString or showText, so label, text and character count change together. Attaching and
 * detaching go through the base class, and the on-screen keyboard follows only when that succeeds.
 */
#include "sg2d/text_input_node/SGTextFieldTTF.h"

#include "sg2d/SGDirector.h"
#include "sg2d/platform/SGEGLViewProtocol.h"
#include "sg2d/text_input_node/SGTextFieldDelegate.h"

namespace sg2d
{
namespace
{
// UTF-8 bytes after the first of a character have the form 10xxxxxx: 0xA9 & 0xC0 gives 0x80, while
// the lead byte 0xC3 gives 0xC0.
bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Counts the bytes that begin a character, so "é" (0xC3 0xA9) adds one, not two.
int characterCount(const std::string& text)
{
    int n = 0;
    for (char c : text)
        n += isContinuationByte(c) ? 0 : 1;
    return n;
}

void setKeyboardShown(bool bShown)
{
    // Without a director or a view there is no keyboard to switch, and the call does nothing.
    SGDirector* pDirector = SGDirector::sharedDirectorIfAny();
    if (SGEGLViewProtocol* pView = pDirector ? pDirector->getOpenGLView() : nullptr)
        pView->setIMEKeyboardState(bShown);
}
} // namespace

SGTextFieldTTF::SGTextFieldTTF() : m_pDelegate(nullptr), m_nCharCount(0), m_ColorSpaceHolder{127, 127, 127}
{
}

SGTextFieldTTF::~SGTextFieldTTF() = default;

SGTextFieldTTF* SGTextFieldTTF::textFieldWithPlaceHolder(const char* placeholder, const char* fontName, float fontSize)
{
    SGTextFieldTTF* pField = new SGTextFieldTTF();
    // The text starts empty, so the placeholder set below is shown at once.
    if (!pField->initWithString("", fontName, fontSize))
    {
        delete pField;
        return nullptr;
    }
    pField->autorelease();
    if (placeholder)
        pField->setPlaceHolder(placeholder);
    return pField;
}

bool SGTextFieldTTF::attachWithIME()
{
    bool bAttached = SGIMEDelegate::attachWithIME();
    if (bAttached)
        setKeyboardShown(true);
    return bAttached;
}

bool SGTextFieldTTF::detachWithIME()
{
    bool bDetached = SGIMEDelegate::detachWithIME();
    if (bDetached)
        setKeyboardShown(false);
    return bDetached;
}

bool SGTextFieldTTF::canAttachWithIME()
{
    // The delegate answers true to refuse, hence the negation; without a delegate the field
    // agrees.
    return m_pDelegate ? !m_pDelegate->onTextFieldAttachWithIME(this) : true;
}

bool SGTextFieldTTF::canDetachWithIME()
{
    return m_pDelegate ? !m_pDelegate->onTextFieldDetachWithIME(this) : true;
}

void SGTextFieldTTF::showText()
{
    // The qualified call goes straight to the label. The field's own setString would store the
    // placeholder as typed text and call back here without end.
    SGLabelTTF::setString(m_strInputText.empty() ? m_strPlaceHolder.c_str() : m_strInputText.c_str());
}

void SGTextFieldTTF::setString(const char* text)
{
    m_strInputText = text ? text : "";
    showText();
    m_nCharCount = characterCount(m_strInputText);
}

void SGTextFieldTTF::setPlaceHolder(const char* text)
{
    m_strPlaceHolder = text ? text : "";
    if (m_strInputText.empty())
        showText();
}

void SGTextFieldTTF::insertText(const char* text, int len)
{
    // The length decides how much is read, so text needs no terminating zero; len must not be
    // negative.
    std::string strInsert(text, static_cast<size_t>(len));
    const size_t lineFeed = strInsert.find('\n');
    // Text after the first line feed is discarded: "ab\ncd" inserts "ab", then handles the line
    // feed, and "cd" is lost.
    if (lineFeed != std::string::npos)
        strInsert.resize(lineFeed);
    const int nInsert = static_cast<int>(strInsert.size());
    if (nInsert > 0)
    {
        // A refusal here ends the whole call, so for "ab\n" the line feed is not offered and the
        // keyboard stays.
        if (m_pDelegate && m_pDelegate->onTextFieldInsertText(this, strInsert.c_str(), nInsert))
            return;
        m_nCharCount += characterCount(strInsert);
        setString((m_strInputText + strInsert).c_str());
    }
    if (lineFeed == std::string::npos)
        return;
    if (m_pDelegate && m_pDelegate->onTextFieldInsertText(this, "\n", 1))
        return;
    detachWithIME();
}

void SGTextFieldTTF::deleteBackward()
{
    const size_t length = m_strInputText.size();
    if (length == 0)
        return;
    // Steps back over continuation bytes to remove a whole character. For "aé" (3 bytes) the last
    // byte is a continuation and the one before it is a lead byte, so nDelete ends at 2. The bound
    // stops at the start of the text.
    size_t nDelete = 1;
    while (nDelete < length && isContinuationByte(m_strInputText[length - nDelete]))
        ++nDelete;
    // The delegate sees the bytes while they are still part of the text, so a refusal has nothing
    // to undo.
    if (m_pDelegate && m_pDelegate->onTextFieldDeleteBackward(this, m_strInputText.c_str() + length - nDelete,
                                                              static_cast<int>(nDelete)))
        return;
    if (nDelete == length)
    {
        m_strInputText.clear();
        m_nCharCount = 0;
        showText();
        return;
    }
    setString(m_strInputText.substr(0, length - nDelete).c_str());
}

void SGTextFieldTTF::draw()
{
    if (m_pDelegate && m_pDelegate->onDraw(this))
        return;
    if (!m_strInputText.empty())
    {
        SGLabelTTF::draw();
        return;
    }
    // The placeholder borrows the label's colour for one draw; the saved colour is put back so
    // that typed text later appears in its own.
    const sgColor3B color = getColor();
    setColor(m_ColorSpaceHolder);
    SGLabelTTF::draw();
    setColor(color);
}
} // namespace sg2d
