#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <cstdint>

class CPremiumBoxGroup;
class CShadowLabel;

// One page of the briefcase screen: a speech bubble over the briefcase game of the page's kind.
class CPremiumBoxMain : public CBaseSGBLayer
{
public:
    struct SPBMInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // 0 normal, 1 premium: the kind of the page's game.
        uint8_t tab = 0;
        uint8_t fromDailyBonus = 0;
    };

    ~CPremiumBoxMain() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CPremiumBoxGroup* GetGroup() const { return m_pGroup; }
    CShadowLabel* GetBubble() const { return m_pBubble; }

private:
    void OnGroupStateChanged(CPremiumBoxGroup* pGroup);

    int m_nTab = 0;
    CShadowLabel* m_pBubble = nullptr;
    CPremiumBoxGroup* m_pGroup = nullptr;
    TEventListener<CPremiumBoxGroup*> m_stateListener;
};
