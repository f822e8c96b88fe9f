/*
 * Creates image menu items and sets their three images from sprite frames. The property name is
 * looked up in a table of setters, and a name not found there goes to SGMenuItemLoader.
 */
#include "extensions/SGBReader/SGMenuItemImageLoader.h"

#include "sg2d/menu_nodes/SGMenuItemImage.h"

#include <cstring>
#include <utility>

namespace sg2d::extension
{
sg2d::SGNode* SGMenuItemImageLoader::createSGNode(sg2d::SGNode* /*pParent*/, SGBReader* /*pReader*/)
{
    return sg2d::SGMenuItemImage::create();
}

void SGMenuItemImageLoader::onHandlePropTypeSpriteFrame(sg2d::SGNode* pNode, sg2d::SGNode* pParent,
                                                        const char* szPropName, sg2d::SGSpriteFrame* pSpriteFrame,
                                                        SGBReader* pReader)
{
    typedef void (sg2d::SGMenuItemImage::*FrameSetter)(sg2d::SGSpriteFrame*);
    // Static, so it is built once. Another image needs only a row here, provided its setter has
    // the FrameSetter signature.
    static const std::pair<const char*, FrameSetter> kSetters[] = {
        {"normalSpriteFrame", &sg2d::SGMenuItemImage::setNormalSpriteFrame},
        {"selectedSpriteFrame", &sg2d::SGMenuItemImage::setSelectedSpriteFrame},
        {"disabledSpriteFrame", &sg2d::SGMenuItemImage::setDisabledSpriteFrame}};
    for (const auto& setter : kSetters)
        if (std::strcmp(szPropName, setter.first) == 0)
        {
            // A frame that could not be had leaves the image unset.
            if (pSpriteFrame)
                (static_cast<sg2d::SGMenuItemImage*>(pNode)->*setter.second)(pSpriteFrame);
            // Returns even when the frame is null, so a name known here never reaches the base
            // loader.
            return;
        }
    SGMenuItemLoader::onHandlePropTypeSpriteFrame(pNode, pParent, szPropName, pSpriteFrame, pReader);
}
} // namespace sg2d::extension
