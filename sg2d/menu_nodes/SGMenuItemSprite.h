#pragma once

#include "sg2d/SGRGBAProtocol.h"
#include "sg2d/menu_nodes/SGMenuItem.h"

namespace sg2d
{
// Child tags of an item's three images.
enum
{
    kSGNormalTag = 1,
    kSGSelectedTag = 2,
    kSGDisabledTag = 3
};

// A menu item showing one of three child images (normal, selected, disabled) according to its state.
class SGMenuItemSprite : public SGMenuItem, public SGRGBAProtocol
{
public:
    SGMenuItemSprite();

    bool initWithNormalSprite(SGNode* pNormal, SGNode* pSelected, SGNode* pDisabled, SGObject* pTarget,
                              SEL_MenuHandler selector);

    void selected() override;
    void unselected() override;
    void setEnabled(bool bEnabled) override;

    virtual SGNode* getNormalImage() { return m_pNormalImage; }
    virtual void setNormalImage(SGNode* pImage);
    virtual SGNode* getSelectedImage() { return m_pSelectedImage; }
    virtual void setSelectedImage(SGNode* pImage);
    virtual SGNode* getDisabledImage() { return m_pDisabledImage; }
    virtual void setDisabledImage(SGNode* pImage);

    // Passed to every image; read from the normal image (white and opaque without one).
    void setColor(const sgColor3B& color) override;
    const sgColor3B& getColor() override;
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() override;
    void setOpacityModifyRGB(bool) override {}
    bool isOpacityModifyRGB() override { return false; }
    virtual void updateImagesVisibility();

protected:
    // Replaces the image in the slot with the given child tag; the caller checks it is a change.
    void replaceImage(SGNode*& pSlot, SGNode* pImage, int nTag);

    SGNode* m_pNormalImage;
    SGNode* m_pSelectedImage;
    SGNode* m_pDisabledImage;
};
} // namespace sg2d
