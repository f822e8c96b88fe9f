/*
 * Declares one line of a small results grid whose shown day can be stepped. Stepping comes from
 * the base row, which asks this class for the last day through LastDay and has it redraw through
 * ShowDay. What the line shows is fixed by the kind, width and matchday count handed to Init.
 */
#pragma once

#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/league/CLeagueDayStepRow.h"
#include "sg2d/sgTypes.h"

class CShadowLabel;

namespace sg2d::extension
{
class SGScale9Sprite;
}

// A line of the player's results panel: the matchday header, the home results or the away results, one column
// per matchday, with the column of the day shown highlighted.
class CLeagueLastResultsSlotRow : public TTypedInit<CLeagueLastResultsSlotRow, CLeagueDayStepRow>
{
public:
    static constexpr int kColumns = 7;
    static constexpr sg2d::sgColor3B kWonColour = {83, 221, 2};
    static constexpr sg2d::sgColor3B kLostColour = {236, 59, 1};

    enum EKind
    {
        kHeader = 0,
        kHome = 1,
        kAway = 2,
    };

    struct TLSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TLSInitInfo() { slotType = TLayoutClassName<CLeagueLastResultsSlotRow>::kName; }
        int kind = kHeader;
        int width = 0; // 0 for 3 matchdays, 1 for 5, 2 for 7
        // The defaults agree: width 0 stands for 3 matchdays, so a caller changing one must change
        // the other.
        int matchdays = 3;
    };

    [[nodiscard]] bool Init(const TLSInitInfo& info);
    void Refresh() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetColumn(int nColumn) const;
    CShadowLabel* GetTitle() const { return m_pTitle; }
    sg2d::extension::SGScale9Sprite* GetHighlight() const { return m_pHighlight; }
    sg2d::extension::SGScale9Sprite* GetHighlight(const char* szName) const;

protected:
    // Days count from zero: with 3 matchdays the last one is 2.
    int LastDay() const override { return m_nMatchdays - 1; }
    void ShowDay() override;

private:
    void FillHeader();
    void FillResults();
    void ChooseHighlight();
    void PlaceHighlight();

    int m_nWidth = 0;
    int m_nMatchdays = 3;
    bool m_bHome = false;
    bool m_bHeader = true;
    CShadowLabel* m_pTitle = nullptr;
    // Sized for the widest setting of 7 matchdays. The entries start null, and narrower rows need
    // fewer of them.
    CShadowLabel* m_columns[kColumns] = {};
    sg2d::extension::SGScale9Sprite* m_highlights[6] = {};
    sg2d::extension::SGScale9Sprite* m_pHighlight = nullptr;
};
