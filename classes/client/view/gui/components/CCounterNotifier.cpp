/*
 * Shows a number on one of two badges that the layout binds by name, or on neither. Init picks the
 * badge from the info's look, hides the other and starts the count at 0; SetCount then keeps the
 * text up to date. Badges and labels may be absent from a layout, so their uses are guarded by
 * null tests.
 */
#include "classes/client/view/gui/components/CCounterNotifier.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <cstring>
#include <string>

using namespace sg2d;

CCounterNotifier::~CCounterNotifier()
{
    CCounterNotifier::Release();
}

void CCounterNotifier::onEnter()
{
    // A notifier that enters the scene without an earlier Init gets the default look, none, which
    // hides both badges.
    if (!IsInitialised())
        (void)Init(SCNInitInfo());
    CBaseSGBLayer::onEnter();
}

bool CCounterNotifier::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    const auto* pInfo = dynamic_cast<const SCNInitInfo*>(&info);
    m_nLook = pInfo ? pInfo->look : kLookNone;
    if (m_pColouredBadge)
        m_pColouredBadge->setVisible(m_nLook == kLookColoured);
    if (m_pGreyBadge)
        m_pGreyBadge->setVisible(m_nLook == kLookGrey);
    if (m_pGreyNumber)
        (void)m_pGreyNumber->Init(CShadowLabel::TShadowLabelInitInfo());
    SetCount(0);
    return IsInitialised();
}

void CCounterNotifier::Release()
{
    if (!IsInitialised())
        return;
    // -1 differs from the 0 that Init sets, so SetCount does not take the first count after a
    // release for an unchanged one.
    m_nCount = -1;
    CBaseSGBLayer::Release();
}

void CCounterNotifier::SetCount(int nCount)
{
    if (nCount == m_nCount)
        return;
    m_nCount = nCount;
    const std::string strNumber = std::to_string(nCount);
    if (m_nLook == kLookColoured)
    {
        if (m_pCounter)
            m_pCounter->setString(strNumber.c_str());
        if (m_pColouredBadge)
            m_pColouredBadge->setVisible(nCount > 0);
    }
    else if (m_nLook == kLookGrey && m_pGreyNumber)
        m_pGreyNumber->SetString(strNumber.c_str());
}

void CCounterNotifier::PlaceAfterNode(SGNode* pNode, float fGap)
{
    if (pNode == nullptr || getParent() == nullptr)
        return;
    SGPoint point = pNode->getPosition();
    // The two nodes may have different parents, so the position goes through world space into the
    // space of the badge's parent.
    if (SGNode* pNodeParent = pNode->getParent())
        point = pNodeParent->convertToWorldSpace(point);
    point = getParent()->convertToNodeSpace(point);
    // Node at x 100 with anchor 0.5 and width 40, badge 20 wide, gap 5: 100 + 20 + 10 + 5 = 135.
    // The half width assumes a badge anchored at its middle; scales are not counted.
    const float fX = point.x + pNode->getContentSize().width * (1.0f - pNode->getAnchorPoint().x) +
                     getContentSize().width * 0.5f + fGap;
    setPosition(SGPoint(fX, getPosition().y));
}

bool CCounterNotifier::onAssignSGBMemberVariable(SGObject* pTarget, SGString* pName, SGNode* pNode)
{
    const char* szName = pName ? pName->getCString() : "";
    // A label node of another type leaves the pointer null, yet the name still counts as handled.
    if (std::strcmp(szName, "counter") == 0)
        m_pCounter = dynamic_cast<SGLabelTTF*>(pNode);
    else if (std::strcmp(szName, "notifierGrayNum") == 0)
        m_pGreyNumber = dynamic_cast<CShadowLabel*>(pNode);
    else if (std::strcmp(szName, "notifier") == 0)
        m_pColouredBadge = pNode;
    else if (std::strcmp(szName, "notifierGray") == 0)
        m_pGreyBadge = pNode;
    else
        return CBaseSGBLayer::onAssignSGBMemberVariable(pTarget, pName, pNode);
    return true;
}
