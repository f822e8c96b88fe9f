/*
 * Turns an item id and an amount into a row's icon and text. FillRewardLine looks the item up,
 * hangs its icon into the holder and writes the count part of the line; Init appends the name and
 * an optional suffix and sets the label. The reference kept in rIcon lets RemoveIcon take the icon
 * down again, on Release or before a new fill.
 */
#include "classes/client/view/gui/widgets/CRewardSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/GameUtils.h"

namespace
{
// Items of this category show their amount without the "x".
constexpr int kNoCountCategory = 11;
// The limit for the line in front of a suffix; the suffix itself is not counted.
constexpr unsigned kSuffixedLength = 25;
} // namespace

const CItemDef* CRewardSlot::FillRewardLine(int nItemId, int nAmount, sg2d::SGNode* pIconHolder,
                                            sg2d::SGRef<sg2d::SGNode>& rIcon, std::string& strLine)
{
    // Done before the lookup, so a refill never leaves two icons, and an unknown id does not keep
    // the previous item's icon.
    RemoveIcon(rIcon);
    const CItemDef* pDef = CGameContentMgr::FindDef<CItemDef>(nItemId);
    if (pDef == nullptr)
        g_pLogFunc("WARN", "CRewardSlot::FillRewardLine(): no item %d: a row without icon or name", nItemId);
    else if (pIconHolder != nullptr)
        if (sg2d::SGNode* pIcon = pDef->CreateIconSprite())
        {
            pIconHolder->addChild(pIcon);
            rIcon.reset(pIcon);
        }
    // A loss (a negative amount) is its signed number, never "x-9".
    const bool bCounted =
        nAmount >= 0 && pDef != nullptr && pDef->GetSubcat() != 0 && pDef->GetCategory() != kNoCountCategory;
    // For a counted item 20 becomes "x20 ", while -9 becomes "-9 "; the trailing space separates
    // the name that the caller appends.
    strLine = (bCounted ? "x" : "") + GameUtils::FormatNumber(nAmount, 0) + " ";
    return pDef;
}

void CRewardSlot::RemoveIcon(sg2d::SGRef<sg2d::SGNode>& rIcon)
{
    if (rIcon == nullptr)
        return;
    rIcon->removeFromParentAndCleanup(true);
    rIcon.reset();
}

void CRewardSlot::Release()
{
    if (!m_bInitialised)
        return;
    RemoveIcon(m_pIcon);
    CBaseSGBSlot::Release();
}

bool CRewardSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TRSInitInfo& slotInfo = WidgetBinding::InfoAs<TRSInitInfo>(info);
    if (!CBaseSGBSlot::Init(info))
        return false;
    std::string strText;
    const CItemDef* pDef = FillRewardLine(slotInfo.itemId, slotInfo.amount, m_pIconContainer, m_pIcon, strText);
    // An override is used even when the item is unknown. With neither an override nor an item, the
    // line is just the amount.
    if (!slotInfo.nameOverride.empty())
        strText += slotInfo.nameOverride;
    else if (pDef != nullptr)
        strText += IGameLocalization::Get().Localize(pDef->GetName());
    // Truncating before the suffix is added keeps the suffix whole however long the name is.
    if (!slotInfo.suffix.empty())
        strText = GameUtils::TruncateWithEllipsis(strText, kSuffixedLength) + " (" + slotInfo.suffix + ")";
    WidgetBinding::SetText(m_pLabel, strText);
    return true;
}

bool CRewardSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(
        pName, pNode,
        {{"iconContainer", WidgetBinding::Slot(m_pIconContainer)}, {"recompensa_lbl", WidgetBinding::Slot(m_pLabel)}});
}
