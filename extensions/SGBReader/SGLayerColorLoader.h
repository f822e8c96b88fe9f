#pragma once

#include "extensions/SGBReader/SGBColoredNodeLoader.h"
#include "extensions/SGBReader/SGLayerLoader.h"

namespace sg2d::extension
{
// Makes colour layers: colour, opacity and blend function.
class SGLayerColorLoader : public SGBColoredNodeLoader<SGLayerLoader>
{
public:
    SG_STATIC_NEW_AUTORELEASE_OBJECT_METHOD(SGLayerColorLoader)

protected:
    sg2d::SGNode* createSGNode(sg2d::SGNode* pParent, SGBReader* pReader) override;
};
} // namespace sg2d::extension
