#pragma once

#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/headers/CTabsHeaderBase.h"

// A back button beside two tabs, drawn inside the screen's own layout; the back button pops the top layer.
class CHeaderCompBackTabs : public TTypedInit<CHeaderCompBackTabs, CTabsHeaderBase, EOtherInfo::kBaseInitForOthers>
{
public:
    ~CHeaderCompBackTabs() override;

    // Sets up the buttons; with another info only the base's Init runs.
    [[nodiscard]] bool Init(const THTInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void SetTabTitle(int nIndex, const char* szTextKey) override;
    void SetTabCounter(int, int) override {}

    CCustomButton* GetBackButton() const { return m_pBackButton; }

private:
    void OnBack(sg2d::SGObject* pSender, unsigned int uEvent);

    CCustomButton* m_pBackButton = nullptr;
    CCustomButton* m_buttons[2] = {nullptr, nullptr};
};
