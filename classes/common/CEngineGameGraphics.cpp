/*
 * Carries out basic drawing operations on engine nodes, from creating sprites to colouring,
 * placing and scaling them. The setters and AddChild ignore null nodes, so the result of a failed
 * CreateSprite can be passed on unchecked.
 */
#include "classes/common/CEngineGameGraphics.h"

#include "sg2d/SGRGBAProtocol.h"
#include "sg2d/base_nodes/SGNode.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/sprite_nodes/SGSpriteFrameCache.h"

bool CEngineGameGraphics::HasSpriteFrame(const std::string& strFrameName)
{
    // Asks only the shared frame cache, so a frame counts as present only once it has been put
    // there.
    return sg2d::SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(strFrameName.c_str()) != nullptr;
}

sg2d::SGNode* CEngineGameGraphics::CreateNode()
{
    return sg2d::SGNode::create();
}

sg2d::SGNode* CEngineGameGraphics::CreateSprite(const std::string& strFrameName)
{
    // Checked first, so an unknown name gives null instead of reaching the sprite factory.
    if (!HasSpriteFrame(strFrameName))
        return nullptr;
    return sg2d::SGSprite::createWithSpriteFrameName(strFrameName.c_str());
}

void CEngineGameGraphics::SetColor(sg2d::SGNode* pNode, const SColorRGB& color)
{
    // The cast gives null both for a null node and for one without colour support; either is left
    // alone.
    if (auto* pRGBA = dynamic_cast<sg2d::SGRGBAProtocol*>(pNode))
        pRGBA->setColor(sg2d::sgc3(color.r, color.g, color.b));
}

void CEngineGameGraphics::AddChild(sg2d::SGNode* pParent, sg2d::SGNode* pChild)
{
    if (pParent != nullptr && pChild != nullptr)
        pParent->addChild(pChild);
}

void CEngineGameGraphics::SetPositionX(sg2d::SGNode* pNode, float fX)
{
    if (pNode != nullptr)
        pNode->setPositionX(fX);
}

void CEngineGameGraphics::SetPositionY(sg2d::SGNode* pNode, float fY)
{
    if (pNode != nullptr)
        pNode->setPositionY(fY);
}

void CEngineGameGraphics::SetScale(sg2d::SGNode* pNode, float fScale)
{
    if (pNode != nullptr)
        pNode->setScale(fScale);
}
