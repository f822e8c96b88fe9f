#include "classes/client/view/gui/tutorial/CTutorialCityInput.h"

#include "classes/client/view/gui/city/CCityContent.h"
#include "classes/client/view/gui/city/CCityLayer.h"
#include "classes/client/view/gui/city/CCitySlot.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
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
    CCityScene* pCity = CCityScene::GetCurrent();
    auto* pLayer = pCity != nullptr ? dynamic_cast<CCityLayer*>(pCity->GetFirstLayer()) : nullptr;
    m_pContent = pLayer != nullptr ? pLayer->GetCityContent() : nullptr;
    const std::vector<int32_t>& tags = m_info.pActionDef->GetTags();
    m_pSlotDef = tags.empty() ? nullptr : CCityContent::GetSlotDef(tags.front());
    if (m_pContent == nullptr || m_pSlotDef == nullptr || GetPlot() == nullptr)
    {
        ReportDesignError("CTutorialCityInput::Setup - plot " + PathText(tags) + " not found for action " +
                          std::to_string(m_info.pActionDef->GetID()));
        return;
    }
    m_pTarget.reset(m_pContent);
    const sg2d::SGPoint offset = m_pContent->ComputeCenterOffset(m_pSlotDef);
    sg2d::SGNode* pScroll = m_pContent->getContainer();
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
    if (m_pContent != nullptr && m_pContent->getContainer() != nullptr)
        m_pContent->getContainer()->stopActionByTag(kScrollActionTag);
    CTutorialInput::OnStepEnded();
}

CCitySlot* CTutorialCityInput::GetPlot() const
{
    return m_pContent != nullptr && m_pSlotDef != nullptr ? m_pContent->GetSlot(m_pSlotDef) : nullptr;
}

void CTutorialCityInput::ShowPlot()
{
    if (m_nStepState != kStateEnded && GetPlot() != nullptr)
    {
        SetTouchRect(GetPlot());
        Lift(GetPlot());
        ShowTooltip(m_info.pActionDef, GetPlot());
    }
}

void CTutorialCityInput::SetTouchRect(sg2d::SGNode*)
{
    if (m_pSlotDef == nullptr || m_pContent == nullptr || m_pContent->getContainer() == nullptr)
        return;
    const float s = m_pSlotDef->GetVerticalOffset();
    const sg2d::SGPoint point =
        m_pContent->getContainer()->convertToWorldSpace(CCityContent::GetSlotPosition(m_pSlotDef));
    m_TouchRect = sg2d::SGRect(point.x - s - 5, point.y - 10, 2 * s + 10, s + 20);
}

bool CTutorialCityInput::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    if (m_pTarget == nullptr || m_nStepState == kStateEnded || !IsTouchInside(pTouch))
        return false;
    CCitySlot* pPlot = GetPlot();
    if (pPlot == nullptr || !pPlot->HitTest(pTouch))
        return true;
    return CTutorialInput::sgTouchBegan(pTouch, pEvent);
}
