#pragma once

#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/league/CLeagueDayStepPanel.h"

#include <vector>

class CLeagueLastResultsSlotRow;
class CShadowLabel;

// The player's results of the whole league on the table page: the matchday header, the home line and the away
// line, whose highlight follows the day the table shows.
class CLeagueLastResultsSlot : public CLeagueDayStepPanel
{
public:
    struct TLSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TLSInitInfo() { slotType = TLayoutClassName<CLeagueLastResultsSlot>::kName; }
    };

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CLeagueLastResultsSlotRow* GetHeader() const { return m_pHeader; }
    CLeagueLastResultsSlotRow* GetHome() const { return m_pHome; }
    CLeagueLastResultsSlotRow* GetAway() const { return m_pAway; }
    CShadowLabel* GetTitle() const { return m_pTitle; }

protected:
    // The header line stays on its matchday titles.
    std::vector<CLeagueDayStepRow*> SteppingRows() const override;

private:
    CShadowLabel* m_pTitle = nullptr;
    CLeagueLastResultsSlotRow* m_pHeader = nullptr;
    CLeagueLastResultsSlotRow* m_pHome = nullptr;
    CLeagueLastResultsSlotRow* m_pAway = nullptr;
};
