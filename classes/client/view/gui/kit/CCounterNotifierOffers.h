#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

class CCustomLabelTTF;

// The badge that counts the running timed offers (shop category tabs, the city footer's shop button). It shows
// the count it is given.
class CCounterNotifierOffers : public TTypedInit<CCounterNotifierOffers, CBaseSGBLayer>
{
public:
    struct TCNOInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int count = 0;
    };

    ~CCounterNotifierOffers() override;

    // Shows the badge with the count, or hides it when there is nothing to count; a missing badge is skipped.
    static void ShowCount(CCounterNotifierOffers* pBadge, int nCount);

    [[nodiscard]] bool Init(const TCNOInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CCustomLabelTTF* GetCounter() const { return m_pCounter; }

private:
    CCustomLabelTTF* m_pCounter = nullptr;
};
