/*
 * Shows one prize as an icon, an amount and a rareness text. Init looks up the item's definition
 * before it sets up the slot, then fills the three widgets; Release empties the icon node again.
 * Two static helpers turn the plain numbers into the texts.
 */
#include "classes/client/view/gui/kit/CDuelRewardSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/MatchScreens.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/GameUtils.h"

using WidgetBinding::Slot;

namespace
{
constexpr int kCategoryWithoutTimes = 11;
} // namespace

CDuelRewardSlot::~CDuelRewardSlot()
{
    CDuelRewardSlot::Release();
}

// Amount 1 gives an empty text. Amount 5 with subcategory 2 gives "x" and the number in category
// 3, but the number alone in category 11.
std::string CDuelRewardSlot::AmountText(int nAmount, int nCategory, int nSubcat)
{
    if (nAmount <= 1)
        return std::string();
    const bool bTimes = nSubcat != 0 && nCategory != kCategoryWithoutTimes;
    return (bTimes ? "x" : "") + GameUtils::FormatNumber(nAmount, 1);
}

// Besides 0 and 1, every value takes the very rare key, negative ones included.
const char* CDuelRewardSlot::RarenessKey(int nRareness)
{
    if (nRareness == 0)
        return "##IDS_DUELS_REWARD_COMMON##";
    return nRareness == 1 ? "##IDS_DUELS_REWARD_RARE##" : "##IDS_DUELS_REWARD_VERY_RARE##";
}

bool CDuelRewardSlot::Init(const TDRSInitInfo& info)
{
    const CItemDef* pItem = CGameContentMgr::FindDef<CItemDef>(info.itemID);
    if (pItem == nullptr)
    {
        g_pLogFunc("WARN", "CDuelRewardSlot::Init(): prize item %d has no definition: not shown", info.itemID);
        return false;
    }
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    if (m_pIcon != nullptr)
    {
        // Clears the icon of an earlier prize, which would otherwise stay under the new one; if no
        // sprite is created the node stays empty.
        m_pIcon->removeAllChildrenWithCleanup(true);
        if (sg2d::SGNode* pIcon = pItem->CreateIconSprite())
            m_pIcon->addChild(pIcon);
    }
    WidgetBinding::SetText(m_pAmount, AmountText(info.amount, pItem->GetCategory(), pItem->GetSubcat()));
    WidgetBinding::SetText(m_pRareness, MatchScreens::Localize(RarenessKey(info.rareness)));
    return true;
}

void CDuelRewardSlot::Release()
{
    if (!IsInitialised())
        return;
    if (m_pIcon != nullptr)
        m_pIcon->removeAllChildrenWithCleanup(true);
    CBaseSGBSlot::Release();
}

bool CDuelRewardSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(
        pName, pNode, {{"nodeIcon", Slot(m_pIcon)}, {"numLbl", Slot(m_pAmount)}, {"rarezaLbl", Slot(m_pRareness)}});
}
