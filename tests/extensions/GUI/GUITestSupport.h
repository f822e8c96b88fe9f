#pragma once

#include "sg2d/SGDirector.h"
#include "sg2d/SGLabelProtocol.h"
#include "sg2d/SGRGBAProtocol.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/cocoa/SGSet.h"
#include "sg2d/touch_dispatcher/SGTouch.h"
#include "sg2d/touch_dispatcher/SGTouchDispatcher.h"

#include <string>

namespace gui_test
{
// A title label of a fixed size, whatever its text.
class FixedLabel : public sg2d::SGNode, public sg2d::SGLabelProtocol, public sg2d::SGRGBAProtocol
{
public:
    static FixedLabel* create(float fWidth, float fHeight, const char* szText = "")
    {
        FixedLabel* pLabel = new FixedLabel();
        pLabel->setContentSize(sg2d::SGSize(fWidth, fHeight));
        pLabel->m_strText = szText;
        // The pool holds the only reference, so a caller that wants to keep the label must have it
        // retained.
        pLabel->autorelease();
        return pLabel;
    }
    void setString(const char* szText) override { m_strText = szText; }
    const char* getString() override { return m_strText.c_str(); }
    void setColor(const sg2d::sgColor3B& color) override { m_color = color; }
    const sg2d::sgColor3B& getColor() override { return m_color; }
    uint8_t getOpacity() override { return m_opacity; }
    void setOpacity(uint8_t opacity) override { m_opacity = opacity; }
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() override { return true; }

private:
    std::string m_strText;
    sg2d::sgColor3B m_color = sg2d::sgc3(255, 255, 255);
    uint8_t m_opacity = 255;
};

// One finger driven through the director's touch dispatcher, in GL points.
class Finger
{
public:
    explicit Finger(int nId = 0) : m_nId(nId) {}
    // Phases: "began", "moved", "ended", "cancelled".
    void touch(const std::string& strPhase, float x, float y)
    {
        if (m_pTouch == nullptr)
        {
            // The touch is made once and reused until the finger lifts. Only a plain pointer is
            // kept, so the pool must not drain in the middle of a press.
            m_pTouch = new sg2d::SGTouch();
            m_pTouch->autorelease();
        }
        const float winHeight = sg2d::SGDirector::sharedDirector()->getWinSize().height;
        // Touch info counts y down from the top: in a window 320 high, GL y 50 is passed as 270.
        m_pTouch->setTouchInfo(m_nId, x, winHeight - y);
        sg2d::SGSet* pSet = sg2d::SGSet::create();
        pSet->addObject(m_pTouch);
        sg2d::SGTouchDispatcher* pDispatcher = sg2d::SGDirector::sharedDirector()->getTouchDispatcher();
        if (strPhase == "began")
            pDispatcher->touchesBegan(pSet, nullptr);
        else if (strPhase == "moved")
            pDispatcher->touchesMoved(pSet, nullptr);
        else if (strPhase == "ended")
            pDispatcher->touchesEnded(pSet, nullptr);
        else
            pDispatcher->touchesCancelled(pSet, nullptr);
        // Forgetting the touch here makes the next press start with a new one, so one finger can
        // tap repeatedly.
        if (strPhase == "ended" || strPhase == "cancelled")
            m_pTouch = nullptr;
    }

private:
    int m_nId;
    sg2d::SGTouch* m_pTouch = nullptr;
};
} // namespace gui_test
