/*
 * Shows a player's crest that works as a button for the public profile. ShowCrest builds the crest
 * from its layers and hands it to Init, which swaps it in and stores the two ids. A touch that
 * begins on the crest enlarges the node; it shrinks back when the finger slides off or lifts, and
 * only lifting opens the profile.
 */
#include "classes/client/view/gui/components/CProfileNode.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/data/CProfileMgr.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

using sg2d::SGPoint;
using sg2d::SGRect;

CProfileNode::~CProfileNode()
{
    CBaseSGBLayer::Release();
}

void CProfileNode::ShowCrest(CProfileNode* pNode, const std::string& strUserId, const std::string& strMainDataId,
                             const std::vector<TProfileItem>& layers)
{
    if (pNode == nullptr)
        return;
    SPNInitInfo crest;
    crest.strUserId = strUserId;
    crest.strMainDataId = strMainDataId;
    crest.pCrest = CProfileMgr::CreateProfileNode(layers);
    (void)pNode->Init(crest);
}

bool CProfileNode::Init(const CSceneLayer::TInitInfo& info)
{
    const SPNInitInfo& crest = WidgetBinding::InfoAs<SPNInitInfo>(info);
    // The crest and ids are replaced whatever the base answers; its answer is only passed on.
    const bool bInitialised = CBaseSGBLayer::Init(info);
    // A node given a new crest in mid-press first loses the press growth, which would otherwise
    // stay in its scale.
    if (m_bPressed)
        setScale(getScale() - kPressedGrowth);
    m_bPressed = false;
    m_strUserId = crest.strUserId;
    m_strMainDataId = crest.strMainDataId;
    // The old crest is removed before the new one is added, so the info must bring a different
    // node.
    if (m_pCrest != nullptr)
        m_pCrest->removeFromParentAndCleanup(true);
    m_pCrest = crest.pCrest;
    // Centred on its place in the host layout.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(SGPoint(0.5f, 0.5f));
    setContentSize(m_pCrest != nullptr ? m_pCrest->getContentSize() : sg2d::SGSize(0, 0));
    if (m_pCrest != nullptr)
    {
        // Needs the content size set above: for a crest of 80 by 100 the point is (40, 50).
        m_pCrest->setPosition(getAnchorPointInPoints());
        addChild(m_pCrest);
    }
    return bInitialised;
}

bool CProfileNode::Contains(sg2d::SGTouch* pTouch)
{
    const sg2d::SGSize& size = getContentSize();
    // An empty crest has no area to hit, not even its own corner.
    if (size.width <= 0.0f || size.height <= 0.0f)
        return false;
    // The touch is tested in the node's own space, so the area grows with the pressed scale.
    const SGPoint point = convertToNodeSpace(pTouch->getLocation());
    return SGRect(0, 0, size.width, size.height).containsPoint(point);
}

bool CProfileNode::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    // While one touch holds the node, a second one is refused, so the growth is added once.
    if (m_bPressed || !isVisible() || !Contains(pTouch))
        return false;
    m_bPressed = true;
    setScale(getScale() + kPressedGrowth);
    return true;
}

void CProfileNode::sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    if (!m_bPressed || Contains(pTouch))
        return;
    // Sliding back does not press again, since only a new touch sets the flag.
    m_bPressed = false;
    setScale(getScale() - kPressedGrowth);
}

void CProfileNode::sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    if (!m_bPressed)
        return;
    CBaseSGBLayer::sgTouchEnded(pTouch, pEvent);
    // The press is undone before the profile opens, so the node is already back at its normal
    // scale by then.
    m_bPressed = false;
    setScale(getScale() - kPressedGrowth);
    OpenProfile();
}

void CProfileNode::OpenProfile()
{
    // The public profile finds the player by the two ids; the nick is left empty.
    if (!CShadowLabel::OpenProfile({"", m_strUserId, m_strMainDataId}))
        g_pLogFunc("INFO", "CProfileNode::OpenProfile(): no public profile screen to open");
}
