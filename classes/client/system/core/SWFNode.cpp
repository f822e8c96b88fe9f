#include "classes/client/system/core/SWFNode.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "sg2d/platform/SGCommon.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace sg2d;

namespace
{
// The longest frame time one update plays, so that a stall does not skip the animation ahead.
constexpr float kMaxFrameTime = 0.05f;

// The whole frame number, held within int's range whatever frame rate the description gives.
int WholeFrame(float fFrame)
{
    const double dFrame = std::floor(static_cast<double>(fFrame));
    if (!(dFrame > std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return dFrame < std::numeric_limits<int>::max() ? static_cast<int>(dFrame) : std::numeric_limits<int>::max();
}
} // namespace

SWFNode* SWFNode::CreateNode(const char* szName, SGNode* pParent, int nZ)
{
    if (pParent == nullptr)
    {
        g_pLogFunc("ERROR", "SWFNode::CreateNode(): no parent for the animation %s", szName ? szName : "");
        return nullptr;
    }
    SWFLoader* pLoader = SWFLoader::Find(szName);
    if (pLoader == nullptr)
    {
        pLoader = SWFLoader::GetOrLoad(szName);
        SGLog("SWFNode::CreateNode - swfLoader %s, not found in manager. pre load It", szName ? szName : "");
    }
    auto* pNode = new SWFNode();
    pNode->Init(pLoader);
    pParent->addChild(pNode, nZ);
    pNode->release();
    return pNode;
}

void SWFNode::RemoveNode(SWFNode* pNode)
{
    if (pNode == nullptr)
        return;
    pNode->unscheduleUpdate();
    pNode->removeFromParentAndCleanup(true);
}

bool SWFNode::Init(SWFLoader* pLoader)
{
    m_pLoader = pLoader;
    if (m_pContainer != nullptr)
        m_pContainer->removeFromParentAndCleanup(true);
    m_pContainer = SGNode::create();
    addChild(m_pContainer);
    scheduleUpdate();
    m_bStopped = true;
    m_cAdditiveBlend[0] = 0;
    m_bRendered = false;
    m_bInitialised = true;
    return true;
}

void SWFNode::PlayLabel(const char* szLabel, bool bLoop, bool bHideAtEnd)
{
    if (m_pLoader != nullptr)
        m_currentLabel = m_pLoader->FindLabel(szLabel);
    m_fCurrentFrame = static_cast<float>(m_currentLabel.nStart);
    m_bRendered = false;
    m_bLoop = bLoop;
    m_bHideAtEnd = bHideAtEnd;
    m_bStopped = false;
    setVisible(true);
}

void SWFNode::update(float fDelta)
{
    if (m_bStopped || m_pLoader == nullptr || m_pContainer == nullptr)
        return;
    // A frame shown longer than one update is built once.
    const int nFrame = WholeFrame(m_fCurrentFrame);
    if (!m_bRendered || nFrame != m_nRenderedFrame)
    {
        m_pContainer->removeAllChildrenWithCleanup(true);
        m_pLoader->RenderMainFrame(m_pContainer, nFrame, m_cAdditiveBlend);
        m_nRenderedFrame = nFrame;
        m_bRendered = true;
    }
    m_fCurrentFrame += std::min(fDelta, kMaxFrameTime) * static_cast<float>(m_pLoader->GetFps());
    if (m_fCurrentFrame < static_cast<float>(m_currentLabel.nEnd))
        return;
    if (m_bLoop)
        m_fCurrentFrame -= static_cast<float>(m_currentLabel.nEnd - m_currentLabel.nStart);
    else if (m_bHideAtEnd)
        setVisible(false);
    else
        m_bStopped = true;
}

void SWFNode::setVisible(bool bVisible)
{
    if (m_bInitialised && !bVisible)
        m_bStopped = true;
    SGNode::setVisible(bVisible);
}
