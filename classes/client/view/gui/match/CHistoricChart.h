#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

#include <array>
#include <vector>

class CShadowLabel;

// The earlier results between the player and the rival: won, tied and lost for each side, printed as given.
class CHistoricChart : public TTypedInit<CHistoricChart, CBaseSGBLayer>
{
public:
    struct THCInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // Won, tied, lost; not owned. A missing vector or count prints 0.
        const std::vector<int>* pPlayer = nullptr;
        const std::vector<int>* pRival = nullptr;
    };

    ~CHistoricChart() override;

    [[nodiscard]] bool Init(const THCInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // Won, tied, lost of the player (row 0) or the rival (row 1).
    CShadowLabel* GetCount(int nRow, int nColumn) const;

private:
    CShadowLabel* m_pTitle = nullptr;
    std::array<CShadowLabel*, 3> m_columnCaptions{};
    CShadowLabel* m_pYou = nullptr;
    CShadowLabel* m_pRival = nullptr;
    std::array<std::array<CShadowLabel*, 3>, 2> m_counts{};
};
