/*
 * Prepares the labels of a test layout and closes on a tap. Once the base class has initialised,
 * Init walks the layer's own tree and initialises each shadow label it meets with default
 * settings. sgTouchBegan then answers a touch inside by popping the scene's top layer.
 */
#include "classes/client/view/gui/components/CTestLayer.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "sg2d/cocoa/SGArray.h"

using namespace sg2d;

namespace
{
// Depth first, the node itself before its children.
void InitShadowLabels(SGNode* pNode)
{
    if (auto* pLabel = dynamic_cast<CShadowLabel*>(pNode))
        static_cast<void>(pLabel->Init(CShadowLabel::TShadowLabelInitInfo()));
    SGARRAY_FOREACH(pNode->getChildren(), pChild)
    InitShadowLabels(static_cast<SGNode*>(pChild));
}
} // namespace

CTestLayer::~CTestLayer()
{
    if (IsInitialised())
        CTestLayer::Release();
}

CTestLayer* CTestLayer::GetOrCreate(CGameViewDirector* pDirector, SGNode* pParent)
{
    return GetOrCreateLayer<CTestLayer>(pDirector, "testLayer", pParent);
}

bool CTestLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (CBaseSGBLayer::Init(info))
        InitShadowLabels(this);
    return IsInitialised();
}

void CTestLayer::Release()
{
    if (IsInitialised())
        CBaseSGBLayer::Release();
}

bool CTestLayer::sgTouchBegan(SGTouch* pTouch, SGEvent*)
{
    if (!IsTouchInside(pTouch))
        return false;
    // The pop goes by position, not by pointer: it takes whichever layer is on top at that moment.
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        pScene->PopTopLayer();
    // The touch counts as taken even when there is no current scene to pop from.
    return true;
}
