/*
 * Sets up a layer that stays out of touch handling, either at once through Create or on first
 * entering the scene.
 */
#include "classes/client/view/gui/kit/CTutorialNode.h"

#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

CTutorialNode* CTutorialNode::Create()
{
    auto* pNode = new CTutorialNode();
    if (!pNode->Init(CBaseSGBLayer::TSGBInitInfo()))
    {
        // Deleted directly because autorelease has not been called yet; after that call the pool
        // would release it too.
        delete pNode;
        return nullptr;
    }
    pNode->SetSGBName(TLayoutClassName<CTutorialNode>::kName);
    pNode->autorelease();
    return pNode;
}

void CTutorialNode::onEnter()
{
    // Read from a layout, the node initialises itself.
    if (!IsInitialised())
        (void)Init(CBaseSGBLayer::TSGBInitInfo());
    CBaseSGBLayer::onEnter();
}

bool CTutorialNode::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    // Comes after the base Init so that it has the last word on touches.
    setTouchEnabled(false);
    return true;
}

bool CTutorialNode::sgTouchBegan(sg2d::SGTouch*, sg2d::SGEvent*)
{
    return false;
}
