/*
 * Builds an autoreleased layer that claims each touch offered to it; create deletes the layer and
 * returns null when init fails.
 */
#include "classes/client/view/gui/framework/CBlockLayer.h"

CBlockLayer* CBlockLayer::create()
{
    CBlockLayer* pLayer = new CBlockLayer();
    if (!pLayer->init())
    {
        delete pLayer;
        return nullptr;
    }
    pLayer->autorelease();
    return pLayer;
}

bool CBlockLayer::init()
{
    if (!SGLayer::init())
        return false;
    setTouchMode(sg2d::kSGTouchesOneByOne);
    setTouchPriority(0);
    setTouchEnabled(true);
    return true;
}

bool CBlockLayer::sgTouchBegan(sg2d::SGTouch*, sg2d::SGEvent*)
{
    return true;
}
