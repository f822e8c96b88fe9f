#pragma once

#include "classes/client/view/gui/headers/CTabsHeaderBase.h"

// A back button beside two tabs, drawn inside the screen's own layout; the back button pops the top layer.
class CHeaderCompBackTabs : public CTabsHeaderBase
{
public:
    ~CHeaderCompBackTabs() override;

    // Sets up the buttons; the inherited Init does not.
    [[nodiscard]] virtual bool Init(const THTInitInfo& info);
    using CTabsHeaderBase::Init;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void SetTabTitle(int nIndex, const char* szTextKey) override;
    void SetTabCounter(int, int) override {}

    CCustomButton* GetBackButton() const { return m_pBackButton; }

private:
    void OnBack(sg2d::SGObject* pSender, unsigned int uEvent);

    CCustomButton* m_pBackButton = nullptr;
    CCustomButton* m_buttons[2] = {nullptr, nullptr};
};
