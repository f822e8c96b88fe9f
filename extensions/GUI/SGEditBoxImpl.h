/*
 * Defines the interface through which an edit box drives its platform part, so the box needs no
 * knowledge of how text is entered or drawn. The box forwards its setters, its scene events and
 * the keyboard's movement, and the implementation reports editing to the delegate kept here.
 */
#pragma once

#include "sg2d/cocoa/SGGeometry.h"
#include "sg2d/sgTypes.h"

namespace sg2d
{
class SGLabelTTF;
}

namespace sg2d::extension
{
class SGEditBox;
class SGEditBoxDelegate;

// The platform side of an edit box: the text view shown while editing and the labels shown otherwise.
class SGEditBoxImpl
{
public:
    explicit SGEditBoxImpl(SGEditBox* pEditBox) : m_pDelegate(nullptr), m_pEditBox(pEditBox) {}
    // Virtual because SGEditBox deletes its implementation through a pointer to this class.
    virtual ~SGEditBoxImpl() = default;

    // Creates what the other methods work on, so it has to come before them.
    virtual bool initWithSize(const sg2d::SGSize& size) = 0;
    virtual void copyLabelStyle(sg2d::SGLabelTTF* pLabel) = 0;
    virtual void setFont(const char* szFontName, int nFontSize) = 0;
    virtual void setFontColor(const sg2d::sgColor3B& color) = 0;
    virtual void setPlaceholderFont(const char* szFontName, int nFontSize) = 0;
    virtual void setPlaceholderFontColor(const sg2d::sgColor3B& color) = 0;
    virtual void setInputMode(int eInputMode) = 0;
    virtual void setInputFlag(int eInputFlag) = 0;
    virtual void setMaxLength(int nMaxLength) = 0;
    virtual int getMaxLength() = 0;
    virtual void setReturnType(int eReturnType) = 0;
    virtual bool isEditing() = 0;
    virtual void setText(const char* szText) = 0;
    virtual const char* getText() = 0;
    virtual void setPlaceHolder(const char* szText) = 0;
    // A positive distance lifts the view; zero or less means a return to rest.
    virtual void doAnimationWhenKeyboardMove(float fDuration, float fDistance) = 0;
    virtual void openKeyboard() = 0;
    virtual void closeKeyboard() = 0;
    virtual void setPosition(const sg2d::SGPoint& point) = 0;
    virtual void setVisible(bool bVisible) = 0;
    virtual void setContentSize(const sg2d::SGSize& size) = 0;
    virtual void setAnchorPoint(const sg2d::SGPoint& point) = 0;
    virtual void visit() = 0;
    virtual void onEnter() = 0;

    // Stored without taking ownership. The delegate has to outlive the implementation or be reset
    // to null first.
    void setDelegate(SGEditBoxDelegate* pDelegate) { m_pDelegate = pDelegate; }
    SGEditBoxDelegate* getDelegate() const { return m_pDelegate; }
    SGEditBox* getEditBox() const { return m_pEditBox; }

protected:
    SGEditBoxDelegate* m_pDelegate;
    // The box that owns this object; it is never deleted from here.
    SGEditBox* m_pEditBox;
};
} // namespace sg2d::extension
