/*
 * Runs a matchday title whose day counts from 1, while the day handed to Init counts from 0. The
 * arrow handlers are resolved by name from the layout; a step first moves the container's page,
 * then changes the title's own day, its text and the arrow states. The container is not asked
 * which day it reached, so title and page agree only while both start on the same day and step
 * together.
 */
#include "classes/client/view/gui/league/CLeagueDayTitleSlot.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/league/CLeagueMainContainer.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using WidgetBinding::Slot;

bool CLeagueDayTitleSlot::Init(const TLSInitInfo& title)
{
    // The title is not a selectable row.
    if (!CBaseSGBLayer::Init(title) || !IsInitialised())
        return false;
    // The first matchday comes in as 0 and is shown as 1.
    m_nDay = title.day + 1;
    m_bTableMode = title.tableMode;
    m_pContainer = title.container;
    m_nLastDay = title.lastDay;
    ShowDay();
    setVisible(title.arrows);
    UpdateArrows(title.arrows);
    if (title.arrows)
        for (sg2d::extension::SGControlButton* pButton : {m_pPrevious, m_pNext})
            if (pButton != nullptr)
                (void)SetupButton(pButton, "", nullptr);
    return true;
}

void CLeagueDayTitleSlot::ShowDay()
{
    WidgetBinding::SetText(m_pLabel, LeagueScreens::Localize("##IDS_LIG_JORNADA##") + " " + std::to_string(m_nDay));
}

// Disables the arrow at either end and shows its grey sprite in that place. On day 1 of 7 the
// previous arrow is off and the next one on; when the last day is 1, both are off and both greys
// show. Without arrows, the buttons are disabled and the greys hidden.
void CLeagueDayTitleSlot::UpdateArrows(bool bArrows)
{
    if (m_pPrevious != nullptr)
        m_pPrevious->setEnabled(bArrows && m_nDay != 1);
    if (m_pNext != nullptr)
        m_pNext->setEnabled(bArrows && m_nDay != m_nLastDay);
    if (m_pLeftGrey != nullptr)
        m_pLeftGrey->setVisible(bArrows && m_nDay == 1);
    if (m_pRightGrey != nullptr)
        m_pRightGrey->setVisible(bArrows && m_nDay == m_nLastDay);
}

void CLeagueDayTitleSlot::OnPreviousDay(sg2d::SGObject*, unsigned int)
{
    // The day is checked here as well as through the button state, since the method is public and
    // can be called directly.
    if (m_nDay <= 1)
        return;
    // The page moves first; the title follows.
    if (m_pContainer != nullptr)
        m_pContainer->ShowPreviousDay();
    --m_nDay;
    ShowDay();
    UpdateArrows(true);
}

// Mirror of OnPreviousDay; from day 6 of 7 it moves to 7, and a further call does nothing.
void CLeagueDayTitleSlot::OnNextDay(sg2d::SGObject*, unsigned int)
{
    if (m_nDay >= m_nLastDay)
        return;
    if (m_pContainer != nullptr)
        m_pContainer->ShowNextDay();
    ++m_nDay;
    ShowDay();
    UpdateArrows(true);
}

bool CLeagueDayTitleSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGLabelJornada", Slot(m_pLabel)},
                                {"SGButtonPrevious", Slot(m_pPrevious)},
                                {"SGButtonLater", Slot(m_pNext)},
                                {"SGSpriteBtnIzqPressed", Slot(m_pLeftGrey)},
                                {"SGSpriteBtnDerPressed", Slot(m_pRightGrey)}});
}

sg2d::extension::SEL_SGControlHandler CLeagueDayTitleSlot::onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                                         sg2d::SGString* pName)
{
    if (WidgetBinding::Is(pName, "OnPreviousDay"))
        return sgcontrol_selector(CLeagueDayTitleSlot::OnPreviousDay);
    if (WidgetBinding::Is(pName, "OnNextDay"))
        return sgcontrol_selector(CLeagueDayTitleSlot::OnNextDay);
    // Names other than the two handlers are left to the base class.
    return CBaseSGBSlot::onResolveSGBSGControlSelector(pTarget, pName);
}
