/*
 * Drives the daily row from a CDailyQuestData record borrowed from the quest book. Init picks one
 * of two modes: waiting, with grey art and a countdown, or running, with a child row for each
 * step. From then on update polls once per frame, moves the timer and the step marks, and switches
 * to waiting when the day can be renewed. Because the record is borrowed, each frame compares it
 * with the book's current one before reading it and asks the list for a rebuild when they differ.
 * Release stops the polling and clears the borrowed pointers.
 */
#include "classes/client/view/gui/quests/CDailyQuestSlot.h"

#include "classes/client/system/resources/CShaderMgr.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/components/CTimerComponent.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/quests/CQuestList.h"
#include "classes/client/view/gui/quests/CQuestSlot.h"
#include "classes/client/view/gui/quests/QuestScreens.h"
#include "classes/common/data/quest/CDailyQuestData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/actions/SGRotateTo.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayerGradient.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <array>
#include <initializer_list>
#include <string>

using namespace sg2d;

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
    // A turn still running is stopped first, so a quick open and close leaves one rotation in
    // charge instead of two fighting over the angle.
    pNode->stopAllActions();
    pNode->runAction(SGRotateTo::create(kTurnTime, fAngle));
}
} // namespace

const CMemberTable<CDailyQuestSlot>& CDailyQuestSlot::Members()
{
    static const CMemberTable<CDailyQuestSlot> table{
        {"SGLabelConsigue", &CDailyQuestSlot::m_pText},
        {"SGLabelNumeroMisiones", &CDailyQuestSlot::m_pCounter},
        {"SGNode00", &CDailyQuestSlot::m_pCase0},
        {"SGNode01", &CDailyQuestSlot::m_pCase1},
        {"SGNode02", &CDailyQuestSlot::m_pCase2},
        {"SGNode03", &CDailyQuestSlot::m_pCase3},
        {"SGNode04", &CDailyQuestSlot::m_pCase4},
        {"timer", &CDailyQuestSlot::m_pTimer},
        {"SGSpritePlus", &CDailyQuestSlot::m_pPlus},
        {"cineticLine", &CDailyQuestSlot::m_pLine},
        {"glow", &CDailyQuestSlot::m_pGlow},
        {"lineNode04", &CDailyQuestSlot::m_pFullLine},
        {"circle01Node04", &CDailyQuestSlot::m_pCircle1},
        {"circle02Node04", &CDailyQuestSlot::m_pCircle2},
        {"circle03Node04", &CDailyQuestSlot::m_pCircle3},
        {"diaBack", &CDailyQuestSlot::m_pDayBack},
        {"black", &CDailyQuestSlot::m_pBlack},
    };
    return table;
}

CDailyQuestSlot::~CDailyQuestSlot()
{
    CDailyQuestSlot::Release();
}

bool CDailyQuestSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const SDQSInitInfo& slotInfo = WidgetBinding::InfoAs<SDQSInitInfo>(info);
    if (!CExpandableSlot::Init(info))
        return false;
    // Copied only after the base Init succeeded; update reads the record and the list from this
    // copy, and Release resets it.
    m_info = slotInfo;
    CDailyQuestData* pDaily = m_info.daily;
    // Without a record the row stays unfilled and update is not scheduled, yet Init still
    // succeeds.
    if (pDaily == nullptr)
        return true;
    // Relies on the order of the state values: anything past kFinished waits, while kFinished
    // itself still counts as running.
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
    Tint(CShaderMgr::kNormal);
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
        // Finished steps are added first, then the active ones, and each row is given the same
        // quest list as this one.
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
    // The destructor calls Release too, so a second call must find nothing left to do.
    if (!IsInitialised())
        return;
    unscheduleUpdate();
    m_info = SDQSInitInfo();
    CExpandableSlot::Release();
}

bool CDailyQuestSlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    return Members().Bind(*this, pName, pNode);
}

SGNode* CDailyQuestSlot::GetMember(const std::string& strName) const
{
    return Members().Find(*this, strName.c_str());
}

std::array<SGNode*, CDailyQuestSlot::kSteps + 1> CDailyQuestSlot::Cases() const
{
    return {m_pCase0, m_pCase1, m_pCase2, m_pCase3, m_pCase4};
}

void CDailyQuestSlot::Tint(int nShader)
{
    for (SGNode* pNode :
         std::initializer_list<SGNode*>{m_pPlus, m_pFullLine, m_pCircle1, m_pCircle2, m_pCircle3, m_pLine, m_pGlow})
        if (pNode != nullptr)
            CShaderMgr::Get().SetShader(pNode, nShader, false);
}

// A negative count leaves the counter text alone, turns the art grey and stops the animation.
// Other counts show the mark whose index equals the count and hide the rest, so 2 writes "2/4" and
// shows m_pCase2.
void CDailyQuestSlot::SetStepsDone(int nSteps)
{
    // Remembered so that update can tell when the count has moved and redraws only then.
    m_nStepsShown = nSteps;
    if (nSteps < 0)
    {
        if (m_pBlack != nullptr)
            m_pBlack->setVisible(true);
        if (m_pCase4 != nullptr)
            m_pCase4->setVisible(true);
        if (m_pDayBack != nullptr)
            m_pDayBack->setVisible(false);
        Tint(CShaderMgr::kGreyScale);
        StopAnimation();
    }
    else
    {
        WidgetBinding::SetText(m_pCounter, std::to_string(nSteps) + "/4");
        const std::array<SGNode*, kSteps + 1> cases = Cases();
        for (int i = 0; i <= kSteps; ++i)
            if (cases[i] != nullptr)
                cases[i]->setVisible(i == nSteps);
    }
    // With four steps done, 4 > 3 gives the line and the glow the full colour and starts the
    // animation; with three, 3 > 3 does not.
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
    // Only the addresses are compared here, and this has to come before any read through
    // m_info.daily.
    if (m_info.daily != nullptr && pCurrent != m_info.daily)
    {
        // The book replaced the day's record and freed the old one: read it no more and let the list build anew.
        m_info.daily = nullptr;
        if (m_info.list != nullptr)
            m_info.list->RequestRebuild();
    }
    // The countdown is taken from the book's current record, so it goes on after the row's own
    // record was dropped.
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
        // From the next frame on the waiting branch above returns early, so this switch runs once,
        // and Expand refuses to open the row.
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
    // A waiting row has no steps to open: Init added none, or update folded them when the day
    // ended.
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
