/*
 * Only creates the colour layer; its properties are handled by the loaders it inherits from.
 */
#include "extensions/SGBReader/SGLayerColorLoader.h"

#include "sg2d/layers_scenes_transitions_nodes/SGLayerColor.h"

namespace sg2d::extension
{
sg2d::SGNode* SGLayerColorLoader::createSGNode(sg2d::SGNode* /*pParent*/, SGBReader* /*pReader*/)
{
    return sg2d::SGLayerColor::create();
}
} // namespace sg2d::extension
