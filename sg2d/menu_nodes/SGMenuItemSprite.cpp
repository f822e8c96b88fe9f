/*
 * Shows a menu item through up to three child images, choosing between them by state. The setters
 * pass their slot to replaceImage(), which swaps the child and refreshes visibility; selected(),
 * unselected() and setEnabled() then change what is shown. The slots are plain pointers: the child
 * list is what keeps the images alive.
 */
#include "sg2d/menu_nodes/SGMenuItemSprite.h"

#include <initializer_list>

namespace sg2d
{
namespace
{
SGRGBAProtocol* rgbaOf(SGNode* pNode)
{
    return dynamic_cast<SGRGBAProtocol*>(pNode);
}

void showIfPresent(SGNode* pNode, bool bVisible)
{
    if (pNode)
        pNode->setVisible(bVisible);
}
} // namespace

SGMenuItemSprite::SGMenuItemSprite() : m_pNormalImage(nullptr), m_pSelectedImage(nullptr), m_pDisabledImage(nullptr)
{
}

bool SGMenuItemSprite::initWithNormalSprite(SGNode* pNormal, SGNode* pSelected, SGNode* pDisabled, SGObject* pTarget,
                                            SEL_MenuHandler selector)
{
    initWithTarget(pTarget, selector);
    setNormalImage(pNormal);
    setSelectedImage(pSelected);
    setDisabledImage(pDisabled);
    // setNormalImage() returns early for an unchanged image, so a repeated init relies on this
    // line for the size.
    if (m_pNormalImage)
        setContentSize(m_pNormalImage->getContentSize());
    return true;
}

void SGMenuItemSprite::replaceImage(SGNode*& pSlot, SGNode* pImage, int nTag)
{
    if (pImage)
    {
        addChild(pImage, 0, nTag);
        // Anchored at its corner, each image lines up with the item's lower left.
        pImage->setAnchorPoint(SGPoint(0, 0));
    }
    if (pSlot)
        removeChild(pSlot, true);
    // The slot must change before the refresh, which would otherwise touch the removed node.
    pSlot = pImage;
    updateImagesVisibility();
}

void SGMenuItemSprite::setNormalImage(SGNode* pImage)
{
    if (pImage == m_pNormalImage)
        return;
    replaceImage(m_pNormalImage, pImage, kSGNormalTag);
    // Clearing the image leaves the old size.
    if (pImage)
        setContentSize(pImage->getContentSize());
}

void SGMenuItemSprite::setSelectedImage(SGNode* pImage)
{
    // The normal image is refused as well: one node cannot be added as a child twice.
    if (pImage == m_pNormalImage || pImage == m_pSelectedImage)
        return;
    replaceImage(m_pSelectedImage, pImage, kSGSelectedTag);
}

void SGMenuItemSprite::setDisabledImage(SGNode* pImage)
{
    if (pImage == m_pNormalImage || pImage == m_pDisabledImage)
        return;
    replaceImage(m_pDisabledImage, pImage, kSGDisabledTag);
}

void SGMenuItemSprite::selected()
{
    SGMenuItem::selected();
    if (!m_pNormalImage)
        return;
    showIfPresent(m_pDisabledImage, false);
    if (m_pSelectedImage)
    {
        m_pNormalImage->setVisible(false);
        m_pSelectedImage->setVisible(true);
    }
    else
    {
        m_pNormalImage->setVisible(true);
    }
}

void SGMenuItemSprite::unselected()
{
    SGMenuItem::unselected();
    if (!m_pNormalImage)
        return;
    m_pNormalImage->setVisible(true);
    showIfPresent(m_pSelectedImage, false);
    showIfPresent(m_pDisabledImage, false);
}

void SGMenuItemSprite::setEnabled(bool bEnabled)
{
    if (m_bEnabled == bEnabled)
        return;
    SGMenuItem::setEnabled(bEnabled);
    updateImagesVisibility();
}

void SGMenuItemSprite::updateImagesVisibility()
{
    // A disabled item without a disabled image goes on showing the normal one. The selected image
    // is hidden in each refresh, so a highlight is shown again only by the next selected().
    bool bShowDisabled = !m_bEnabled && m_pDisabledImage;
    showIfPresent(m_pNormalImage, !bShowDisabled);
    showIfPresent(m_pSelectedImage, false);
    showIfPresent(m_pDisabledImage, bShowDisabled);
}

void SGMenuItemSprite::setColor(const sgColor3B& color)
{
    // An empty slot gives a null cast and is skipped.
    for (SGNode* pImage : {m_pNormalImage, m_pSelectedImage, m_pDisabledImage})
        if (SGRGBAProtocol* pRGBA = rgbaOf(pImage))
            pRGBA->setColor(color);
}

const sgColor3B& SGMenuItemSprite::getColor()
{
    // Static because a reference to it is returned.
    static const sgColor3B kWhite{255, 255, 255};
    SGRGBAProtocol* pRGBA = rgbaOf(m_pNormalImage);
    return pRGBA ? pRGBA->getColor() : kWhite;
}

void SGMenuItemSprite::setOpacity(uint8_t opacity)
{
    for (SGNode* pImage : {m_pNormalImage, m_pSelectedImage, m_pDisabledImage})
        if (SGRGBAProtocol* pRGBA = rgbaOf(pImage))
            pRGBA->setOpacity(opacity);
}

uint8_t SGMenuItemSprite::getOpacity()
{
    SGRGBAProtocol* pRGBA = rgbaOf(m_pNormalImage);
    return pRGBA ? pRGBA->getOpacity() : 255;
}
} // namespace sg2d
