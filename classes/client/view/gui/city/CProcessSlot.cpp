/*
 * Shows one timed task as a list row with its text, remaining time, progress bar and a button to
 * speed it up. Init takes the task and, only if it has a finish time, starts listening for player
 * changes and ticking; Refresh then draws either the running state or, through ShowCompleted, the
 * finished one. ShowCompleted also stops the listening and ticking, so only another Init brings
 * the slot back to life. The slot keeps a plain pointer to the task, which must outlive its use
 * here and is cleared in Release.
 */
#include "classes/client/view/gui/city/CProcessSlot.h"

#include "classes/client/view/gui/components/CPowerupSpark.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/GameUtils.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <algorithm>

// Used only as a template argument in OnAccelPressed, so the declaration is enough.
class CListPopUp;

using namespace sg2d;

namespace
{
// A missing task or a task without a definition counts as having no modifier.
bool HasTimeModifier(const CTaskData* pTask)
{
    const CTaskDef* pDef = pTask ? pTask->GetTaskDef() : nullptr;
    return pDef != nullptr && pDef->HasActiveTimeModifier();
}
} // namespace

CProcessSlot::~CProcessSlot()
{
    CProcessSlot::Release();
}

bool CProcessSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TSlotInitInfo& slotInfo = WidgetBinding::InfoAs<TSlotInitInfo>(info);
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    // ShowCompleted hides the bar, so a slot initialised again has to show it first.
    if (m_pBarFrame != nullptr)
        m_pBarFrame->setVisible(true);
    if (m_pBar != nullptr)
        m_pBar->setVisible(true);
    m_pTask = slotInfo.task;
    if (m_pTask == nullptr)
    {
        if (m_pText != nullptr)
            m_pText->setString(IGameLocalization::Get().Localize("##IDS_GEN_LABEL_TASK_NONE##").c_str());
        if (m_pAccel != nullptr)
            m_pAccel->setVisible(false);
    }
    else
    {
        // Shortened once here, because Refresh appends the remaining time to it and that part must
        // not be cut off.
        m_strProcessText = GameUtils::TruncateWithEllipsis(m_pTask->GetProgressText(), kProcessTextLength);
        if (m_pAccel != nullptr)
            m_pAccel->setVisible(true);
        if (HasTimeModifier(m_pTask))
            AddSpark();
        // A finish time of 0 or less means nothing is running. The slot then neither listens nor
        // ticks, and Refresh below shows it as completed.
        if (m_pTask->GetFinishTS() > 0)
        {
            m_playerListener.Connect(CPlayerDataEvents::Get().OnChanged, this, &CProcessSlot::OnPlayerChanged);
            m_ticking.Set(true);
        }
    }
    Refresh();
    return IsInitialised();
}

void CProcessSlot::Release()
{
    if (IsInitialised())
    {
        // Listening stops before the task pointer is cleared, so player changes no longer reach a
        // slot that is being emptied.
        m_playerListener.Disconnect();
        RemoveSpark();
        m_ticking.Set(false);
        m_pTask = nullptr;
    }
    CBaseSGBSlot::Release();
}

bool CProcessSlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"textSlot", Slot(m_pText)},
                                {"accelButton", Slot(m_pAccel)},
                                {"progressBarContainer", Slot(m_pBarFrame)},
                                {"progessBar", Slot(m_pBar)}});
}

extension::SEL_SGControlHandler CProcessSlot::onResolveSGBSGControlSelector(SGObject* pTarget, SGString* pName)
{
    if (WidgetBinding::Is(pName, "OnAccelPressed"))
        return sgcontrol_selector(CProcessSlot::OnAccelPressed);
    return CBaseSGBSlot::onResolveSGBSGControlSelector(pTarget, pName);
}

void CProcessSlot::OnAddedToList()
{
    // The button is set up with the owning list, so this waits until the slot has been added
    // instead of happening in Init.
    if (m_pAccel != nullptr)
        (void)SetupButton(m_pAccel, IGameLocalization::Get().Localize("##IDS_BT_ACELERATE##").c_str(), GetList());
}

void CProcessSlot::Refresh()
{
    if (m_pTask == nullptr || m_pTask->GetFinishTS() <= 0)
    {
        ShowCompleted();
        return;
    }
    // A task past its finish time would give a negative value, so the display stops at zero.
    const int32_t nLeft = std::max<int32_t>(m_pTask->GetTimeLeft(), 0);
    if (m_pText != nullptr)
        m_pText->setString((m_strProcessText + ": " + GameUtils::FormatTime(nLeft, true, 3, 0)).c_str());
    if (m_pBar != nullptr && m_pBarFrame != nullptr)
    {
        const SGSize frame = m_pBarFrame->getContentSize();
        // The bar is resized, not scaled: in a frame 200 wide, a progress of 0.25 gives a width of
        // 50. The clamp keeps it from outgrowing the frame.
        m_pBar->setContentSize(SGSize(frame.width * std::clamp(m_pTask->GetProgress(), 0.0f, 1.0f), frame.height));
    }
}

void CProcessSlot::ShowCompleted()
{
    if (m_pText != nullptr)
    {
        // An empty slot comes through here too and gets the text for no task.
        const std::string strText =
            m_pTask ? m_pTask->GetCompletionText() : IGameLocalization::Get().Localize("##IDS_GEN_LABEL_TASK_NONE##");
        m_pText->setString(strText.c_str());
    }
    if (m_pAccel != nullptr)
        m_pAccel->setVisible(false);
    if (m_pBar != nullptr)
        m_pBar->setVisible(false);
    // The spark is attached to the frame, so hiding the bar does not hide it and it has to be
    // removed separately.
    RemoveSpark();
    m_ticking.Set(false);
    m_playerListener.Disconnect();
}

void CProcessSlot::OnPlayerChanged(CGamePlayerData*)
{
    // A time modifier can become active while the task is running. The test on m_pSpark prevents a
    // second spark when further changes arrive.
    if (m_pTask != nullptr && m_pSpark == nullptr && HasTimeModifier(m_pTask))
        AddSpark();
    // A finish time that has dropped to 0 or below ends the display on this event, without waiting
    // for the next Refresh.
    if (m_pTask != nullptr && m_pTask->GetFinishTS() <= 0)
        ShowCompleted();
}

void CProcessSlot::OnAccelPressed(SGObject*, unsigned int)
{
    if (m_pTask != nullptr)
        (void)ScreenOpeners::Ask<CListPopUp, CTaskData*>(m_pTask);
}

void CProcessSlot::AddSpark()
{
    m_pSpark = CPowerupSpark::Attach(m_pBarFrame);
}

void CProcessSlot::RemoveSpark()
{
    CPowerupSpark::Detach(m_pSpark);
}
