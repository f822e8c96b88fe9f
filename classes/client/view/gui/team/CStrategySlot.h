#pragma once

#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/team/CTeamChoiceSlot.h"

#include <array>

class CBarGraph;
class CStrategyDef;

// A row of the strategy list: the strategy's name, its three line weights as bars, the strategies it loses to,
// marked when the squad plays it.
class CStrategySlot : public CTeamChoiceSlot
{
public:
    static constexpr int kBarMaximum = 120;
    using TBars = std::array<int, 3>;

    struct TSSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TSSInitInfo() { slotType = TLayoutClassName<CStrategySlot>::kName; }
        const CStrategyDef* pStrategy = nullptr;
        std::string strEventKey;
    };

    // Each line's four weights added in single precision, times 100, truncated.
    static TBars BarValues(const CStrategyDef& strategy);

    ~CStrategySlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    const CStrategyDef* GetStrategy() const { return m_pStrategy; }
    CBarGraph* GetGraph() const { return m_pGraph; }
    CShadowLabel* GetVersusLabel(int nIndex) const { return nIndex == 0 ? m_pVersus1 : m_pVersus2; }

protected:
    CKeloLatentResult* IssueChange() override;

private:
    void ShowVersus();

    const CStrategyDef* m_pStrategy = nullptr;
    CBarGraph* m_pGraph = nullptr;
    CShadowLabel* m_pVersus1 = nullptr;
    CShadowLabel* m_pVersus2 = nullptr;
};
