#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/league/LeaguePointsBar.h"

#include <cstdint>

class CLeagueDef;
class CShadowLabel;

// The player's league points on a bar from the relegation line to the next division's threshold (in the top
// division, the points of the ranking entry just ahead), with the relegation zone in red below the league's
// entry.
class CLeaguePointsSlot : public CBaseSGBSlot
{
public:
    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TSlotInitInfo() { slotType = TLayoutClassName<CLeaguePointsSlot>::kName; }
    };

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Refresh() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    int32_t GetMinimum() const { return m_nMinimum; }
    int32_t GetMaximum() const { return m_nMaximum; }
    int32_t GetPoints() const { return m_nPoints; }
    float GetRatio() const { return m_fRatio; }
    float GetRedShare() const { return m_fRedShare; }
    float GetBarWidth() const { return m_fBarWidth; }
    float GetBarStart() const { return m_fBarStart; }
    CShadowLabel* GetLabel(const char* szName) const;
    sg2d::SGNode* GetNode(const char* szName) const;

private:
    const CLeagueDef* m_pDef = nullptr;
    int32_t m_nMinimum = 0;
    int32_t m_nMaximum = 0;
    int32_t m_nPoints = 0;
    float m_fRatio = 0.0f;
    float m_fRedShare = 0.0f;
    float m_fBarWidth = 0.0f;
    float m_fBarStart = 0.0f;
    LeaguePointsBar::TBarNodes m_bar;
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pPrevious = nullptr;
    CShadowLabel* m_pNext = nullptr;
    CShadowLabel* m_pMinimumLabel = nullptr;
    CShadowLabel* m_pMaximumLabel = nullptr;
    CShadowLabel* m_pPointsLabel = nullptr;
};
