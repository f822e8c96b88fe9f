#include "classes/client/view/gui/quests/CDailyQuestSlot.h"

#include "classes/client/system/resources/CShaderMgr.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/components/CTimerComponent.h"
#include "classes/client/view/gui/quests/CQuestList.h"
#include "classes/client/view/gui/quests/CQuestSlot.h"
#include "classes/client/view/gui/quests/QuestScreens.h"
#include "classes/client/view/gui/widgets/WidgetBinding.h"
#include "classes/common/data/quest/CDailyQuestData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/actions/SGRotateTo.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerGradient.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <string>

using namespace sg2d;
using WidgetBinding::Slot;

namespace
{
const sgColor3B kRunningColour = {63, 153, 254};
const sgColor3B kFullColour = {249, 187, 94};
constexpr float kTurnTime = 0.2f;

CDailyQuestData* CurrentDaily()
{
    const CQuestMgrData* pBook = QuestScreens::Book();
    return pBook != nullptr ? pBook->GetDailyQuest() : nullptr;
}

void Turn(SGNode* pNode, float fAngle)
{
    if (pNode == nullptr)
        return;
    pNode->stopAllActions();
    pNode->runAction(SGRotateTo::create(kTurnTime, fAngle));
}
} // namespace

CDailyQuestSlot::~CDailyQuestSlot()
{
    CDailyQuestSlot::Release();
}

bool CDailyQuestSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const SDQSInitInfo& slotInfo = WidgetBinding::InfoAs<SDQSInitInfo>(info);
    if (!CExpandableSlot::Init(info))
        return false;
    m_info = slotInfo;
    CDailyQuestData* pDaily = m_info.daily;
    if (pDaily == nullptr)
        return true;
    m_bWaiting = pDaily->GetState() > CDailyQuestData::kFinished;
    if (m_pTimer != nullptr)
    {
        CTimerComponent::STCInitInfo timer;
        timer.nSeconds = pDaily->GetTimeToNextDay();
        (void)m_pTimer->Init(timer);
    }
    // A pooled row may have shown the finished look before.
    if (m_pBlack != nullptr)
        m_pBlack->setVisible(false);
    if (m_pDayBack != nullptr)
        m_pDayBack->setVisible(true);
    for (SGNode* pNode :
         {static_cast<SGNode*>(m_pPlus), static_cast<SGNode*>(m_pFullLine), static_cast<SGNode*>(m_pCircles[0]),
          static_cast<SGNode*>(m_pCircles[1]), static_cast<SGNode*>(m_pCircles[2]), static_cast<SGNode*>(m_pLine),
          static_cast<SGNode*>(m_pGlow)})
        if (pNode != nullptr)
            CShaderMgr::Get().SetShader(pNode, CShaderMgr::kNormal, false);
    if (m_pPlus != nullptr)
        m_pPlus->setRotation(0);
    if (m_bWaiting)
    {
        SetStepsDone(-1);
        WidgetBinding::SetText(m_pText, QuestScreens::Localize("##IDS_NEXT_DAILY_TITLE##"));
    }
    else
    {
        WidgetBinding::SetText(m_pText, m_info.text);
        auto addSteps = [this](const std::vector<CQuestData*>& steps)
        {
            for (CQuestData* pStep : steps)
            {
                CQuestSlot::QSInitInfo row;
                row.slotType = CQuestSlot::kSlotType;
                row.quest = pStep;
                row.list = m_info.list;
                row.mode = CQuestSlot::kDailyStep;
                (void)AddChildSlot(row);
            }
        };
        addSteps(pDaily->GetCompletedQuestDatas());
        addSteps(pDaily->GetActiveQuestDatas());
        SetStepsDone(pDaily->GetCompletedCount());
    }
    scheduleUpdate();
    return true;
}

void CDailyQuestSlot::Release()
{
    if (!IsInitialised())
        return;
    unscheduleUpdate();
    m_info = SDQSInitInfo();
    CExpandableSlot::Release();
}

bool CDailyQuestSlot::onAssignSGBMemberVariable(SGObject* pTarget, SGString* pName, SGNode* pNode)
{
    if (WidgetBinding::Bind(pName, pNode,
                            {{"SGLabelConsigue", Slot(m_pText)},
                             {"SGLabelNumeroMisiones", Slot(m_pCounter)},
                             {"SGNode00", Slot(m_pCases[0])},
                             {"SGNode01", Slot(m_pCases[1])},
                             {"SGNode02", Slot(m_pCases[2])},
                             {"SGNode03", Slot(m_pCases[3])},
                             {"SGNode04", Slot(m_pCases[4])},
                             {"timer", Slot(m_pTimer)},
                             {"SGSpritePlus", Slot(m_pPlus)},
                             {"cineticLine", Slot(m_pLine)},
                             {"glow", Slot(m_pGlow)},
                             {"lineNode04", Slot(m_pFullLine)},
                             {"circle01Node04", Slot(m_pCircles[0])},
                             {"circle02Node04", Slot(m_pCircles[1])},
                             {"circle03Node04", Slot(m_pCircles[2])},
                             {"diaBack", Slot(m_pDayBack)},
                             {"black", Slot(m_pBlack)}}))
        return true;
    return CExpandableSlot::onAssignSGBMemberVariable(pTarget, pName, pNode);
}

SGNode* CDailyQuestSlot::GetMember(const std::string& strName) const
{
    for (int i = 0; i <= kSteps; ++i)
        if (strName == "SGNode0" + std::to_string(i))
            return m_pCases[i];
    if (strName == "cineticLine")
        return m_pLine;
    if (strName == "glow")
        return m_pGlow;
    if (strName == "black")
        return m_pBlack;
    if (strName == "diaBack")
        return m_pDayBack;
    if (strName == "SGSpritePlus")
        return m_pPlus;
    return nullptr;
}

void CDailyQuestSlot::SetStepsDone(int nSteps)
{
    m_nStepsShown = nSteps;
    if (nSteps < 0)
    {
        if (m_pBlack != nullptr)
            m_pBlack->setVisible(true);
        if (m_pCases[kSteps] != nullptr)
            m_pCases[kSteps]->setVisible(true);
        if (m_pDayBack != nullptr)
            m_pDayBack->setVisible(false);
        for (SGNode* pNode :
             {static_cast<SGNode*>(m_pPlus), static_cast<SGNode*>(m_pFullLine), static_cast<SGNode*>(m_pCircles[0]),
              static_cast<SGNode*>(m_pCircles[1]), static_cast<SGNode*>(m_pCircles[2]), static_cast<SGNode*>(m_pLine),
              static_cast<SGNode*>(m_pGlow)})
            if (pNode != nullptr)
                CShaderMgr::Get().SetShader(pNode, CShaderMgr::kGreyScale, false);
        StopAnimation();
    }
    else
    {
        WidgetBinding::SetText(m_pCounter, std::to_string(nSteps) + "/4");
        for (int i = 0; i <= kSteps; ++i)
            if (m_pCases[i] != nullptr)
                m_pCases[i]->setVisible(i == nSteps);
    }
    const bool bFull = nSteps > kSteps - 1;
    for (SGSprite* pSprite : {m_pLine, m_pGlow})
        if (pSprite != nullptr)
            pSprite->setColor(bFull ? kFullColour : kRunningColour);
    if (bFull)
        PlayAnimation("anim", nullptr, nullptr);
}

void CDailyQuestSlot::update(float)
{
    CDailyQuestData* pCurrent = CurrentDaily();
    if (m_info.daily != nullptr && pCurrent != m_info.daily)
    {
        // The book replaced the day's record and freed the old one: read it no more and let the list build anew.
        m_info.daily = nullptr;
        if (m_info.list != nullptr)
            m_info.list->RequestRebuild();
    }
    if (m_bWaiting)
    {
        if (m_pTimer != nullptr && pCurrent != nullptr)
            m_pTimer->SetTime(pCurrent->GetTimeToNextDay());
        return;
    }
    if (m_info.daily == nullptr)
        return;
    const int nLeft = m_info.daily->GetTimeToNextDay();
    if (m_pTimer != nullptr)
        m_pTimer->SetTime(nLeft);
    if (nLeft <= 0 && m_info.daily->CanRenew())
    {
        m_bWaiting = true;
        SetStepsDone(0);
        Collapse(false);
        return;
    }
    if (m_nStepsShown != m_info.daily->GetCompletedCount())
        SetStepsDone(m_info.daily->GetCompletedCount());
}

void CDailyQuestSlot::Expand()
{
    if (m_bWaiting)
        return;
    CExpandableSlot::Expand();
    Turn(m_pPlus, 45.0f);
}

void CDailyQuestSlot::Collapse(bool bClearChildren)
{
    CExpandableSlot::Collapse(bClearChildren);
    Turn(m_pPlus, 0.0f);
}
