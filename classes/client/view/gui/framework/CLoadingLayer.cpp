/*
 * Builds a layer through the base class's init and passes a release on to the base while the layer
 * is initialised.
 */
#include "classes/client/view/gui/framework/CLoadingLayer.h"

CLoadingLayer::~CLoadingLayer()
{
    CLoadingLayer::Release();
}

CLoadingLayer* CLoadingLayer::create()
{
    CLoadingLayer* pLayer = new CLoadingLayer();
    pLayer->autorelease();
    TLoadingInitInfo info;
    info.initLayer = true;
    // After a failure the autorelease pool still frees the layer.
    if (!pLayer->Init(info))
        return nullptr;
    return pLayer;
}

bool CLoadingLayer::Init(const CSceneLayer::TInitInfo& info)
{
    return CSceneLayer::Init(info);
}

void CLoadingLayer::Release()
{
    if (m_bInitialised)
        CSceneLayer::Release();
}
