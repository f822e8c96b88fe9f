/*
 * Lets a layout node work without an explicit Init(): entering the stage initialises it with
 * default info first, and Release() acts only on an initialised node.
 */
#include "classes/client/view/gui/components/CAnimableNode.h"

CAnimableNode::~CAnimableNode()
{
    if (IsInitialised())
        CAnimableNode::Release();
}

bool CAnimableNode::Init(const CSceneLayer::TInitInfo& info)
{
    static_cast<void>(CBaseSGBLayer::Init(info));
    return IsInitialised();
}

void CAnimableNode::Release()
{
    if (IsInitialised())
        CBaseSGBLayer::Release();
}

void CAnimableNode::onEnter()
{
    if (!IsInitialised())
        static_cast<void>(Init(TAnimInitInfo()));
    CBaseSGBLayer::onEnter();
}
