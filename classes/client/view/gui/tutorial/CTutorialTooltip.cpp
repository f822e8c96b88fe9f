/*
 * Puts up the bubbles of a tooltip step once the layer's push has ended, and decides how a tap
 * ends that step. The action's tags are read in two ways: with a text of its own they are the path
 * to one target, without a text they are ids of other actions, and each of those brings its own
 * text and path. SetupStep() settles beforehand whether a tap or a signal finishes the step.
 */
#include "classes/client/view/gui/tutorial/CTutorialTooltip.h"

#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/data/CQuestTutorialActionDef.h"
#include "classes/common/data/RecordLookup.h"
#include "sg2d/SGDirector.h"

bool CTutorialTooltip::Init(const CSceneLayer::TInitInfo& info)
{
    if (!ITutorialLayer::Init(info))
        return false;
    setContentSize(sg2d::SGDirector::sharedDirector()->getWinSize());
    return true;
}

void CTutorialTooltip::SetupStep()
{
    m_bWaitEvent = true;
    ITutorialLayer::SetupStep();
    const int nCond = m_info.pActionDef != nullptr ? m_info.pActionDef->GetCond() : 0;
    // The signal is connected only for these two conditions. If the connection fails, as for the
    // home condition when the scene has no header, the flag is false and a tap ends the step.
    m_bWaitEvent = (nCond == kHomeCondition || nCond == kProfileUncoveredCondition) && ConnectConditionEvent(nCond);
}

void CTutorialTooltip::OnPushEnd()
{
    ITutorialLayer::OnPushEnd();
    ShowTargets();
}

void CTutorialTooltip::ShowTargets()
{
    const CQuestTutorialActionDef* pDef = m_info.pActionDef;
    if (pDef == nullptr)
        return;
    if (!pDef->GetText().empty())
    {
        m_pMainTarget = FindTarget(pDef);
        if (m_pMainTarget != nullptr)
            ShowTooltip(pDef, m_pMainTarget);
        return;
    }
    for (int nId : pDef->GetTags())
    {
        const auto* pOther = RecordLookup::FindDef<CQuestTutorialActionDef>(nId);
        if (pOther == nullptr)
        {
            ReportDesignError("CTutorialTooltip::ShowTargets - tag " + std::to_string(nId) +
                              " names no step for action " + std::to_string(pDef->GetID()));
            return;
        }
        sg2d::SGNode* pTarget = FindTarget(pOther);
        // A null target means GetTaggedLayer() has already reported the error and ended the step,
        // so no further bubbles are added.
        if (pTarget == nullptr)
            return;
        ShowTooltip(pOther, pTarget);
    }
}

sg2d::SGNode* CTutorialTooltip::FindTarget(const CQuestTutorialActionDef* pDef)
{
    sg2d::SGNode* pNode = GetTaggedLayer(CCityScene::GetCurrent(), pDef->GetTags());
    if (auto* pList = dynamic_cast<CGenericScrollList*>(pNode); pList != nullptr && pList->GetList() != nullptr)
        return pList->GetList();
    return pNode;
}

bool CTutorialTooltip::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    if (m_nStepState == kStateEnded || !IsTouchInside(pTouch))
        return false;
    RemoveSelf();
    if (m_bWaitEvent)
        return false; // the tap reaches the screen below; the step ends at the awaited signal
    Finish();
    return true;
}
