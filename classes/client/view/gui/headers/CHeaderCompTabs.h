#pragma once

#include "classes/client/view/gui/headers/CTabsHeaderBase.h"

class CCounterNotifier;

// A two-tab header whose tabs carry a count badge beside their title.
class CHeaderCompTabs : public CTabsHeaderBase
{
public:
    struct THTInitInfo : public CTabsHeaderBase::THTInitInfo
    {
        int counterLook = 0;
    };

    ~CHeaderCompTabs() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void SetTabTitle(int nIndex, const char* szTextKey) override;
    void SetTabCounter(int nIndex, int nCount) override;

    CCounterNotifier* GetNotifier(int nIndex) const
    {
        return nIndex == 0 || nIndex == 1 ? m_notifiers[nIndex] : nullptr;
    }

private:
    CCustomButton* m_buttons[2] = {nullptr, nullptr};
    CCounterNotifier* m_notifiers[2] = {nullptr, nullptr};
};
