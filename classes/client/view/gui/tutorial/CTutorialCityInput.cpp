/*
 * Brings the plot named by the action's first tag to the centre offset, then lifts it and shows
 * the step's tooltip. Setup finds the plot and either calls ShowPlot at once or runs a tagged
 * scroll on the plots container that ends in ShowPlot. Touches are then checked first against a
 * rectangle around the plot and next against the plot itself before the base class sees them.
 */
#include "classes/client/view/gui/tutorial/CTutorialCityInput.h"

#include "classes/client/view/gui/kit/ICityPlots.h"
#include "classes/common/data/CCitySlotDef.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "sg2d/actions/SGCallFunc.h"
#include "sg2d/actions/SGEaseExponentialIn.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/actions/SGSequence.h"

void CTutorialCityInput::Setup()
{
    if (m_info.pActionDef == nullptr || m_nStepState == kStateEnded)
        return;
    m_pPlots = ICityPlots::Current();
    const std::vector<int32_t>& tags = m_info.pActionDef->GetTags();
    m_pSlotDef = tags.empty() || m_pPlots == nullptr ? nullptr : m_pPlots->FindPlotDef(tags.front());
    if (m_pPlots == nullptr || m_pSlotDef == nullptr || GetPlot() == nullptr)
    {
        ReportDesignError("CTutorialCityInput::Setup - plot " + PathText(tags) + " not found for action " +
                          std::to_string(m_info.pActionDef->GetID()));
        return;
    }
    // The target is the whole map layer, not the plot; sgTouchBegan refuses touches until it is
    // set.
    m_pTarget.reset(m_pPlots->GetMapLayer());
    const sg2d::SGPoint offset = m_pPlots->GetCentreOffset(m_pSlotDef);
    sg2d::SGNode* pScroll = m_pPlots->GetPlotsContainer();
    // A map already at the offset needs no scroll, so the plot is shown without the one-second
    // wait.
    if (pScroll == nullptr || pScroll->getPosition().equals(offset))
    {
        ShowPlot();
        return;
    }
    // The scroll's end calls back into the layer: the step's end stops it (OnStepEnded).
    sg2d::SGAction* pAction = pScroll->runAction(sg2d::SGSequence::createWithTwoActions(
        sg2d::SGEaseExponentialIn::create(sg2d::SGMoveTo::create(kScrollSeconds, offset)),
        sg2d::SGCallFunc::create(this, SG_CALLFUNC_SELECTOR(CTutorialCityInput::ShowPlot))));
    if (pAction != nullptr)
        pAction->setTag(kScrollActionTag);
}

void CTutorialCityInput::OnStepEnded()
{
    if (m_pPlots != nullptr && m_pPlots->GetPlotsContainer() != nullptr)
        m_pPlots->GetPlotsContainer()->stopActionByTag(kScrollActionTag);
    CTutorialInput::OnStepEnded();
}

sg2d::SGNode* CTutorialCityInput::GetPlot() const
{
    return m_pPlots != nullptr && m_pSlotDef != nullptr ? m_pPlots->GetPlotNode(m_pSlotDef) : nullptr;
}

void CTutorialCityInput::ShowPlot()
{
    // Checked again because this may run at the end of the scroll, when the step or the plot may
    // be gone.
    if (m_nStepState != kStateEnded && GetPlot() != nullptr)
    {
        SetTouchRect(GetPlot());
        Lift(GetPlot());
        ShowTooltip(m_info.pActionDef, GetPlot());
    }
}

void CTutorialCityInput::SetTouchRect(sg2d::SGNode*)
{
    sg2d::SGNode* pContainer = m_pPlots != nullptr ? m_pPlots->GetPlotsContainer() : nullptr;
    if (m_pSlotDef == nullptr || pContainer == nullptr)
        return;
    const float s = m_pSlotDef->GetVerticalOffset();
    const sg2d::SGPoint point = pContainer->convertToWorldSpace(m_pPlots->GetPlotPosition(m_pSlotDef));
    // The vertical offset s serves as half width and as height: s 50 at point (200, 100) gives x
    // 145, y 90, width 110 and height 70.
    m_TouchRect = sg2d::SGRect(point.x - s - 5, point.y - 10, 2 * s + 10, s + 20);
}

bool CTutorialCityInput::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    if (m_pTarget == nullptr || m_nStepState == kStateEnded || !IsTouchInside(pTouch))
        return false;
    // Claims a touch that is in the rectangle but misses the plot, without handing it to the base
    // class, so nothing is pressed.
    if (GetPlot() == nullptr || !m_pPlots->IsPlotHit(m_pSlotDef, pTouch))
        return true;
    return CTutorialInput::sgTouchBegan(pTouch, pEvent);
}
