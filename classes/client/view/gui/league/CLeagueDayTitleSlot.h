/*
 * Declares a title slot that is set up from a TLSInitInfo and then keeps its own count of the day.
 * The layout binding supplies the widgets, the arrow handlers change the day, and the getters
 * expose the state and the bound widgets.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

class CLeagueMainContainer;
class CShadowLabel;

namespace sg2d
{
class SGSprite;
namespace extension
{
class SGControlButton;
}
} // namespace sg2d

// The matchday title of the league pages with its previous and next arrows, which step the page's day.
class CLeagueDayTitleSlot : public TTypedInit<CLeagueDayTitleSlot, CBaseSGBSlot>
{
public:
    struct TLSInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TLSInitInfo() { slotType = TLayoutClassName<CLeagueDayTitleSlot>::kName; }
        // May be null; the arrows then change the title alone.
        CLeagueMainContainer* container = nullptr;
        int day = 0;         // 0-based
        bool arrows = false; // the slot shows, and its arrows work, only with them
        bool tableMode = false;
        int lastDay = 1; // the highest 1-based day the arrows reach
    };

    [[nodiscard]] bool Init(const TLSInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    sg2d::extension::SEL_SGControlHandler onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                        sg2d::SGString* pName) override;

    // Both arguments are ignored and have defaults, so code can step the title without a button
    // event.
    void OnPreviousDay(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);
    void OnNextDay(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    // Counts from 1, unlike TLSInitInfo::day: a title set up with day 0 returns 1.
    int GetDay() const { return m_nDay; }
    int GetLastDay() const { return m_nLastDay; }
    // This and the widget getters below return null for a widget the layout did not bind.
    CShadowLabel* GetLabel() const { return m_pLabel; }
    sg2d::extension::SGControlButton* GetPreviousButton() const { return m_pPrevious; }
    sg2d::extension::SGControlButton* GetNextButton() const { return m_pNext; }
    sg2d::SGSprite* GetLeftGrey() const { return m_pLeftGrey; }
    sg2d::SGSprite* GetRightGrey() const { return m_pRightGrey; }

private:
    void ShowDay();
    void UpdateArrows(bool bArrows);

    // With both days at 1, neither handler can step until Init has set a range.
    int m_nDay = 1;
    int m_nLastDay = 1;
    bool m_bTableMode = false;
    CShadowLabel* m_pLabel = nullptr;
    sg2d::extension::SGControlButton* m_pPrevious = nullptr;
    sg2d::extension::SGControlButton* m_pNext = nullptr;
    sg2d::SGSprite* m_pLeftGrey = nullptr;
    sg2d::SGSprite* m_pRightGrey = nullptr;
    CLeagueMainContainer* m_pContainer = nullptr;
};
