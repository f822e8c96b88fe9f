/*
 * Shows one reward as an icon with a line of text and plays its collect animation on request. Init
 * builds the line, Collect starts the latent result and the timeline, and OnCollected completes
 * that result when the timeline ends. Release fails a result still pending, so a waiter is
 * answered even if the animation never finishes.
 */
#include "classes/client/view/gui/widgets/CCollectRewardSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/widgets/CRewardSlot.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CItemDef.h"
#include "extensions/SGBReader/SGBAnimationManager.h"

namespace
{
// The timeline's name as the layout spells it; Collect looks it up before playing.
constexpr const char* kCollectTimeline = "cobrar";
} // namespace

bool CCollectRewardSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TSlotInitInfo& slotInfo = WidgetBinding::InfoAs<TSlotInitInfo>(info);
    if (!CBaseSGBSlot::Init(info))
        return false;
    std::string strText;
    // FillRewardLine writes the start of the text and the icon; the item's localized name is
    // appended only when it returns a definition. Otherwise the label gets whatever the text holds
    // by then.
    if (const CItemDef* pDef =
            CRewardSlot::FillRewardLine(slotInfo.itemId, slotInfo.amount, m_pIconContainer, m_pIcon, strText))
        strText += IGameLocalization::Get().Localize(pDef->GetName());
    WidgetBinding::SetText(m_pLabel, strText);
    return true;
}

void CCollectRewardSlot::Release()
{
    // The destructor calls this too, so a slot that is not initialised leaves at once.
    if (!m_bInitialised)
        return;
    if (m_collectResult.GetState() == CKeloLatentObject::STATE_PENDING)
        m_collectResult.Complete(false, -1);
    CRewardSlot::RemoveIcon(m_pIcon);
    CBaseSGBSlot::Release();
}

bool CCollectRewardSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(
        pName, pNode,
        {{"iconContainer", WidgetBinding::Slot(m_pIconContainer)}, {"text", WidgetBinding::Slot(m_pLabel)}});
}

CKeloLatentResult* CCollectRewardSlot::Collect()
{
    // The pending test comes first, so a second call never restarts the running result; its caller
    // gets the shared failure while the first keeps waiting.
    if (m_collectResult.GetState() == CKeloLatentObject::STATE_PENDING || !m_collectResult.Start())
        return CKeloLatentResult::FailShared();
    sg2d::extension::SGBAnimationManager* pManager = GetAnimationManager();
    // An id of -1 means the layout has no such timeline. Playing it anyway would leave the result
    // pending, as OnCollected would have no animation end to answer.
    if (pManager == nullptr || pManager->getSequenceId(kCollectTimeline) == -1)
    {
        g_pLogFunc("WARN", "CCollectRewardSlot::Collect(): no \"%s\" timeline", kCollectTimeline);
        m_collectResult.Complete(false, -1);
        return &m_collectResult;
    }
    PlayAnimation(kCollectTimeline, this, SG_CALLFUNC_SELECTOR(CCollectRewardSlot::OnCollected));
    return &m_collectResult;
}

void CCollectRewardSlot::OnCollected()
{
    // Release may already have failed the result, and a finished one must not be completed twice.
    if (m_collectResult.GetState() == CKeloLatentObject::STATE_PENDING)
        m_collectResult.Complete(true, 0);
}
