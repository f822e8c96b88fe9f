#pragma once

#include "sg2d/SGRGBAProtocol.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayer.h"
#include "sg2d/menu_nodes/SGMenuItem.h"

namespace sg2d
{
enum
{
    kSGMenuStateWaiting = 0,
    kSGMenuStateTrackingTouch = 1
};

// Priority of a menu's touch registration: ahead of the layers (0).
constexpr int kSGMenuHandlerPriority = -128;

// A window-sized layer holding menu items: the item under a finger is highlighted while the finger stays on it
// and activated when the finger lifts on it. One touch is tracked at a time.
class SGMenu : public SGLayer, public SGRGBAProtocol
{
public:
    SGMenu();
    ~SGMenu() override;

    static SGMenu* create();
    // The items up to the first null.
    template <typename... Rest> static SGMenu* create(SGMenuItem* pItem, Rest... rest)
    {
        return createWithArray(SGArray::create(static_cast<SGObject*>(pItem), rest...));
    }
    static SGMenu* createWithArray(SGArray* pItems);

    bool init() override;
    // Items get z orders 0, 1, 2 ... in array order.
    bool initWithArray(SGArray* pItems);

    using SGNode::addChild;
    // Only menu items may be added.
    void addChild(SGNode* child, int zOrder, int tag) override;

    bool sgTouchBegan(SGTouch* pTouch, SGEvent* pEvent) override;
    void sgTouchMoved(SGTouch* pTouch, SGEvent* pEvent) override;
    void sgTouchEnded(SGTouch* pTouch, SGEvent* pEvent) override;
    void sgTouchCancelled(SGTouch* pTouch, SGEvent* pEvent) override;
    void registerWithTouchDispatcher() override;
    void onExit() override;

    const sgColor3B& getColor() override { return m_tColor; }
    void setColor(const sgColor3B& color) override;
    uint8_t getOpacity() override { return m_cOpacity; }
    void setOpacity(uint8_t opacity) override;
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() override { return false; }
    virtual bool isEnabled() { return m_bEnabled; }
    virtual void setEnabled(bool bEnabled) { m_bEnabled = bEnabled; }

    int getState() const { return m_eState; }
    SGMenuItem* getSelectedItem() const { return m_pSelectedItem; }

protected:
    SGMenuItem* itemForTouch(SGTouch* pTouch);
    // The item is held while it is the selected one: a handler may remove it from the menu mid-touch.
    void setSelectedItem(SGMenuItem* pItem);

    sgColor3B m_tColor;
    uint8_t m_cOpacity;
    bool m_bEnabled;
    int m_eState;
    SGMenuItem* m_pSelectedItem;
};
} // namespace sg2d
