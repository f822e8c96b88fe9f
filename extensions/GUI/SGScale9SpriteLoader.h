/*
 * Declares the loader that builds a nine-slice sprite and routes its properties. createSGNode
 * supplies the node and the four handlers act on it, handing names they do not know to
 * SGNodeLoader, while colour and opacity are left to the SGBColoredNodeLoader base.
 */
#pragma once

#include "extensions/SGBReader/SGBColoredNodeLoader.h"
#include "extensions/SGBReader/SGNodeLoader.h"

namespace sg2d::extension
{
// Makes nine-slice sprites: the frame, the preferred size, the four insets, colour and opacity.
class SGScale9SpriteLoader : public SGBColoredNodeLoader<SGNodeLoader>
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(SGScale9SpriteLoader)

protected:
    sg2d::SGNode* createSGNode(sg2d::SGNode* pParent, SGBReader* pReader) override;
    // pNode must be a sprite made by createSGNode, since the handlers cast it without a check.
    void onHandlePropTypeSpriteFrame(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                     sg2d::SGSpriteFrame* pSpriteFrame, SGBReader* pReader) override;
    void onHandlePropTypeSize(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName, sg2d::SGSize size,
                              SGBReader* pReader) override;
    void onHandlePropTypeFloat(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName, float fFloat,
                               SGBReader* pReader) override;
    void onHandlePropTypeBlendFunc(sg2d::SGNode* pNode, sg2d::SGNode* pParent, const char* szPropName,
                                   sg2d::sgBlendFunc blendFunc, SGBReader* pReader) override;
};
} // namespace sg2d::extension
