/*
 * Declares the three-tab header: parallel arrays of buttons and title labels, where one index
 * stands for the same tab in both.
 */
#pragma once

#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/headers/CTabsHeaderBase.h"

class CShadowLabel;

// A three-tab header whose titles are labels beside the buttons.
class CHeaderCompThreeTabs : public TTypedInit<CHeaderCompThreeTabs, CTabsHeaderBase, EOtherInfo::kDefaultsForOthers>
{
public:
    ~CHeaderCompThreeTabs() override;

    [[nodiscard]] bool Init(const THTInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void SetTabTitle(int nIndex, const char* szTextKey) override;
    // This header has no count badges, so counts are accepted and dropped.
    void SetTabCounter(int, int) override {}

    // Null for an index outside 0 to 2 and for a label the layout did not bind.
    CShadowLabel* GetTabLabel(int nIndex) const { return nIndex >= 0 && nIndex < 3 ? m_labels[nIndex] : nullptr; }

private:
    CCustomButton* m_buttons[3] = {nullptr, nullptr, nullptr};
    CShadowLabel* m_labels[3] = {nullptr, nullptr, nullptr};
};
