/*
 * Puts a number on a badge: ShowCount hides it below 1 and otherwise runs Init, which sets the
 * layer up again and writes the count.
 */
#include "classes/client/view/gui/kit/CCounterNotifierOffers.h"

#include "classes/client/view/gui/components/CCustomLabelTTF.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"

#include <string>

CCounterNotifierOffers::~CCounterNotifierOffers()
{
    CBaseSGBLayer::Release();
}

void CCounterNotifierOffers::ShowCount(CCounterNotifierOffers* pBadge, int nCount)
{
    if (pBadge == nullptr)
        return;
    pBadge->setVisible(nCount >= 1);
    if (nCount < 1)
        return;
    TCNOInitInfo badge;
    badge.count = nCount;
    (void)pBadge->Init(badge);
}

bool CCounterNotifierOffers::Init(const TCNOInitInfo& badge)
{
    // ShowCount calls Init for each new count on the same badge, so what the previous one set up
    // is released first.
    Release();
    if (!CBaseSGBLayer::Init(badge))
        return false;
    if (m_pCounter != nullptr)
        m_pCounter->setString(std::to_string(badge.count).c_str());
    return true;
}

bool CCounterNotifierOffers::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"counter", WidgetBinding::Slot(m_pCounter)}});
}
