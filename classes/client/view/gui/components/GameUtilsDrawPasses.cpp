#include "classes/client/view/gui/components/GameUtilsDrawPasses.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/SGLabelProtocol.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteBatchNode.h"

namespace GameUtils
{
void SetDrawPasses(sg2d::SGNode* pNode, int nSpritePass, int nTextPass)
{
    if (pNode == nullptr)
        return;
    // A shadow label makes its labels when it enters the scene: it goes whole.
    if (dynamic_cast<sg2d::SGLabelProtocol*>(pNode) != nullptr || dynamic_cast<CShadowLabel*>(pNode) != nullptr)
    {
        pNode->setDrawPass(nTextPass);
        return;
    }
    pNode->setDrawPass(nSpritePass);
    // Sprites and the nodes that draw their children themselves go whole.
    if (dynamic_cast<sg2d::SGSprite*>(pNode) != nullptr || dynamic_cast<sg2d::SGSpriteBatchNode*>(pNode) != nullptr ||
        dynamic_cast<sg2d::extension::SGScale9Sprite*>(pNode) != nullptr)
        return;
    sg2d::SGArray* pChildren = pNode->getChildren();
    for (unsigned int i = 0; pChildren != nullptr && i < pChildren->count(); ++i)
        SetDrawPasses(static_cast<sg2d::SGNode*>(pChildren->objectAtIndex(i)), nSpritePass, nTextPass);
}
} // namespace GameUtils
