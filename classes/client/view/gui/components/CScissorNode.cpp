#include "classes/client/view/gui/components/CScissorNode.h"

#include "sg2d/SGDirector.h"
#include "sg2d/platform/SGEGLViewProtocol.h"

#include <utility>

using namespace sg2d;

CScissorNode::~CScissorNode()
{
    if (IsInitialised())
        CScissorNode::Release();
}

bool CScissorNode::Init(const CSceneLayer::TInitInfo& info)
{
    static_cast<void>(CBaseSGBLayer::Init(info));
    return IsInitialised();
}

void CScissorNode::Release()
{
    if (IsInitialised())
        CBaseSGBLayer::Release();
}

void CScissorNode::onEnter()
{
    if (!IsInitialised())
        static_cast<void>(Init(CBaseSGBLayer::TSGBInitInfo()));
    CBaseSGBLayer::onEnter();
}

void CScissorNode::visit()
{
    SGEGLViewProtocol* pView = SGDirector::sharedDirector()->getOpenGLView();
    if (pView == nullptr)
    {
        CBaseSGBLayer::visit();
        return;
    }
    const SGSize& size = getContentSize();
    SGPoint a = convertToWorldSpace(SGPoint(0, 0));
    SGPoint b = convertToWorldSpace(SGPoint(size.width, size.height));
    if (a.x > b.x)
        std::swap(a.x, b.x);
    if (a.y > b.y)
        std::swap(a.y, b.y);
    const bool bVisible = pView->pushScissor(sgScissorState(true, a, SGSize(b.x - a.x, b.y - a.y)));
    if (bVisible)
        CBaseSGBLayer::visit();
    pView->popScissor();
}
