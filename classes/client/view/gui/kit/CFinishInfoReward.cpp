/*
 * Lists rewards as rows and then collects them one by one. Quest rewards and single resources both
 * pass through AddResourceRow, which turns an item definition into a slot. StartCollect begins a
 * chain in which CollectRow plays a row's timeline and OnCollectAnimationEnd moves m_nCollectIndex
 * on, until no row is left and the latent result completes. Init has to come before rows are
 * added, because it empties the list.
 */
#include "classes/client/view/gui/kit/CFinishInfoReward.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CResourceSlot.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameSound.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/GameUtils.h"
#include "extensions/SGBReader/SGBAnimationManager.h"

using WidgetBinding::Slot;

namespace
{
constexpr const char* kCollectTimeline = "cobrar";
}

CFinishInfoReward::~CFinishInfoReward()
{
    CFinishInfoReward::Release();
    // Release returns early on a panel that was not initialised, so the listener is disconnected
    // here as well.
    m_touchListener.Disconnect();
}

bool CFinishInfoReward::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    if (m_pList != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.touchMode = 3;
        (void)m_pList->Init(list);
        m_pList->RemoveAllSlots();
        if (m_pList->GetList() != nullptr)
            m_touchListener.Connect(m_pList->GetList()->OnSlotTouched, this, &CFinishInfoReward::OnSlotTouched);
    }
    WidgetBinding::SetText(m_pTitle, IGameLocalization::Get().Localize("##IDS_COMP_DES_REWARD##"));
    m_tooltip.Drop();
    m_bTooltipsEnabled = true;
    m_nCollectIndex = 0;
    return true;
}

void CFinishInfoReward::AddResourceRow(int nItemId, int nAmount, const std::string& strText)
{
    if (nItemId == kHiddenItem || m_pList == nullptr)
        return;
    const CItemDef* pItem = CGameContentMgr::FindDef<CItemDef>(nItemId);
    if (pItem == nullptr)
        return;
    IGameLocalization& texts = IGameLocalization::Get();
    CResourceSlot::TSlotInitInfo row;
    row.typeText =
        !strText.empty() ? strText : GameUtils::FormatNumber(nAmount, 0) + " " + texts.Localize(pItem->GetName());
    row.icon = pItem->CreateIconSprite();
    row.tooltipText = texts.Localize(pItem->GetDescription());
    (void)m_pList->AddSlot(row, false);
}

void CFinishInfoReward::AddQuestRewards(const CQuestDef::TRewards& reward)
{
    // Coins and XP are plain numbers in the reward, so they borrow the name, icon and description
    // of items 100 and 105. The amount is not checked, so a zero still makes a row.
    AddResourceRow(100, reward.nCoins, std::string());
    AddResourceRow(105, reward.nXp, std::string());
    for (const auto& [nItemId, nAmount] : reward.items)
        AddResourceRow(nItemId, nAmount, std::string());
}

int CFinishInfoReward::RowCount() const
{
    int nRows = 0;
    // Rows are counted by asking for slots until one comes back null.
    while (m_pList != nullptr && m_pList->GetSlot(nRows) != nullptr)
        ++nRows;
    return nRows;
}

CKeloLatentResult* CFinishInfoReward::StartCollect()
{
    m_collectResult.Reset();
    (void)m_collectResult.Start();
    m_nCollectIndex = 0;
    // Without rows this completes the result before it is returned, so the caller may receive one
    // that is already finished.
    CollectRow();
    return &m_collectResult;
}

void CFinishInfoReward::CollectRow()
{
    auto* pRow =
        m_nCollectIndex < RowCount() ? dynamic_cast<CBaseSGBLayer*>(m_pList->GetSlot(m_nCollectIndex)) : nullptr;
    if (pRow == nullptr)
    {
        // The last row is done, or there was none to collect.
        m_collectResult.Complete(true, 0);
        return;
    }
    IGameSound::Get().PlayEffect("FX_QUEST_COLLECT", false);
    const sg2d::extension::SGBAnimationManager* pAnimations = pRow->GetAnimationManager();
    if (pAnimations == nullptr || pAnimations->getSequenceId(kCollectTimeline) < 0)
    {
        // A row without the animation is collected at once.
        OnCollectAnimationEnd();
        return;
    }
    pRow->PlayAnimation(kCollectTimeline, this, SG_CALLFUNC_SELECTOR(CFinishInfoReward::OnCollectAnimationEnd));
}

void CFinishInfoReward::OnCollectAnimationEnd()
{
    // With two rows the index goes 0, 1, 2; at 2 CollectRow finds no row and completes the result.
    ++m_nCollectIndex;
    CollectRow();
}

void CFinishInfoReward::OnSlotTouched(CBaseSGBSlot* pSlot)
{
    if (m_bTooltipsEnabled)
        m_tooltip.Show(dynamic_cast<CResourceSlot*>(pSlot));
}

void CFinishInfoReward::onExit()
{
    CBaseSGBLayer::onExit();
    m_tooltip.Drop();
}

void CFinishInfoReward::Release()
{
    if (!IsInitialised())
        return;
    m_touchListener.Disconnect();
    m_tooltip.Drop();
    CBaseSGBLayer::Release();
}

bool CFinishInfoReward::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"list", Slot(m_pList)}, {"lbl_draw", Slot(m_pTitle)}});
}
