#pragma once

#include "extensions/GUI/SGInvocation.h"
#include "sg2d/SGRGBAProtocol.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayer.h"

namespace sg2d
{
class SGDictionary;
}

namespace sg2d::extension
{
// Control events, one bit each.
enum
{
    SGControlEventTouchDown = 1 << 0,
    SGControlEventTouchDragInside = 1 << 1,
    SGControlEventTouchDragOutside = 1 << 2,
    SGControlEventTouchDragEnter = 1 << 3,
    SGControlEventTouchDragExit = 1 << 4,
    SGControlEventTouchUpInside = 1 << 5,
    SGControlEventTouchUpOutside = 1 << 6,
    SGControlEventTouchCancel = 1 << 7,
    SGControlEventValueChanged = 1 << 8
};
constexpr int kSGControlEventTotalNumber = 9;

// Control states.
enum
{
    SGControlStateNormal = 1 << 0,
    SGControlStateHighlighted = 1 << 1,
    SGControlStateDisabled = 1 << 2
};

// The base of the GUI controls: a layer taking targeted touches, with enabled, selected and highlighted flags, a
// state, colour passed to its children and a table of actions to call per control event.
class SGControl : public sg2d::SGLayer, public sg2d::SGRGBAProtocol
{
public:
    SGControl();
    ~SGControl() override;

    uint8_t getOpacity() override { return m_cOpacity; }
    void setOpacity(uint8_t opacity) override;
    const sg2d::sgColor3B& getColor() override { return m_tColor; }
    void setColor(const sg2d::sgColor3B& color) override;
    bool isOpacityModifyRGB() override { return m_bIsOpacityModifyRGB; }
    void setOpacityModifyRGB(bool bOpacityModifyRGB) override;

    virtual int getDefaultTouchPriority() { return m_nDefaultTouchPriority; }
    virtual void setDefaultTouchPriority(int nPriority) { m_nDefaultTouchPriority = nPriority; }
    virtual int getState() { return m_eState; }
    virtual void setEnabled(bool bEnabled);
    virtual bool isEnabled() { return m_bEnabled; }
    virtual void setSelected(bool bSelected);
    virtual bool isSelected() { return m_bSelected; }
    virtual void setHighlighted(bool bHighlighted);
    virtual bool isHighlighted() { return m_bHighlighted; }
    // Lays the control out again after a change; nothing in the base.
    virtual void needsLayout() {}
    bool init() override;
    // Calls every action registered for each event bit, lowest bit first, in order of addition.
    virtual void sendActionsForControlEvents(int controlEvents);
    virtual void addTargetWithActionForControlEvents(sg2d::SGObject* pTarget, SEL_SGControlHandler action,
                                                     int controlEvents);
    // A null target and action empty the lists; otherwise the entries matching what is given are removed.
    virtual void removeTargetWithActionForControlEvents(sg2d::SGObject* pTarget, SEL_SGControlHandler action,
                                                        int controlEvents);
    // The touch in this control's node space.
    virtual sg2d::SGPoint getTouchLocation(sg2d::SGTouch* pTouch);
    // Whether the touch, in the parent's space, lies in the control's bounding box.
    virtual bool isTouchInside(sg2d::SGTouch* pTouch);

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;

    // False when any ancestor is hidden by its own flag.
    bool hasVisibleParents();

protected:
    // The list of one event bit, created on first use.
    sg2d::SGArray* dispatchListForControlEvent(int controlEvent);

    uint8_t m_cOpacity;
    sg2d::sgColor3B m_tColor;
    bool m_bIsOpacityModifyRGB;
    int m_nDefaultTouchPriority;
    int m_eState;
    bool m_bEnabled;
    bool m_bSelected;
    bool m_bHighlighted;
    sg2d::SGDictionary* m_pDispatchTable;
};
} // namespace sg2d::extension
