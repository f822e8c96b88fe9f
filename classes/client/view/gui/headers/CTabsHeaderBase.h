#pragma once

#include "classes/client/view/gui/tabs/CTabsController.h"

#include <vector>

class CCustomButton;

// What the tab headers share: the selected tab, the optional page layer brought back on top at every selection,
// and tab buttons whose click selects their tab.
class CTabsHeaderBase : public CTabsController
{
public:
    struct THTInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CSceneLayer* pageLayer = nullptr;
    };

    // The button states, the event, then every layer above the page layer is popped.
    void SelectTab(int nIndex);
    int GetSelectedTab() override { return m_nSelected; }
    void SetTabEnabled(int nIndex, bool bEnabled) override;

    CCustomButton* GetTabButton(int nIndex) const;
    CSceneLayer* GetPageLayer() const { return m_pPageLayer; }

protected:
    // The base Init, then the selection, the page layer and the tab buttons; false when not initialised.
    bool InitTabs(const THTInitInfo& info, std::vector<CCustomButton*> buttons);
    // Every button but the selected tab's is enabled.
    void ApplyButtonStates(int nIndex);

    void OnTab0(sg2d::SGObject*, unsigned int) { SelectTab(0); }
    void OnTab1(sg2d::SGObject*, unsigned int) { SelectTab(1); }
    void OnTab2(sg2d::SGObject*, unsigned int) { SelectTab(2); }

    std::vector<CCustomButton*> m_tabButtons;

private:
    int m_nSelected = 0;
    CSceneLayer* m_pPageLayer = nullptr;
};
