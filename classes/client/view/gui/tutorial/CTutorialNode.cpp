/*
 * A layer that initialises itself on entering the scene if nobody did so before, and that leaves
 * touches to others by refusing every press.
 */
#include "classes/client/view/gui/tutorial/CTutorialNode.h"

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
    setTouchEnabled(false);
    return true;
}

bool CTutorialNode::sgTouchBegan(sg2d::SGTouch*, sg2d::SGEvent*)
{
    return false;
}
