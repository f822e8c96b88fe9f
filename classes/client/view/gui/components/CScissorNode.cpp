#include "classes/client/view/gui/components/CScissorNode.h"

#include "sg2d/SGDirector.h"
#include "sg2d/cocoa/SGArray.h"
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

bool CScissorNode::HasVisibleChild()
{
    SGArray* pChildren = getChildren();
    for (unsigned int i = 0; pChildren != nullptr && i < pChildren->count(); ++i)
        if (static_cast<SGNode*>(pChildren->objectAtIndex(i))->isVisible())
            return true;
    return false;
}

void CScissorNode::visit()
{
    SGEGLViewProtocol* pView = SGDirector::sharedDirector()->getOpenGLView();
    // A clip change ends the queued run of quads: with nothing of its own to show (its only child is often a hidden
    // shine), the node sets no clip, so the pieces drawn around it still join one draw.
    if (pView == nullptr || !isVisible() || !HasVisibleChild())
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
