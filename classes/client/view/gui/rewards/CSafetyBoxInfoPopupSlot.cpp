/*
 * Shows one gift row of the safety box popup: Init looks the item up by id and fills the name,
 * amount and icon that the layout bound.
 */
#include "classes/client/view/gui/rewards/CSafetyBoxInfoPopupSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/GameUtils.h"

using WidgetBinding::Slot;

CSafetyBoxInfoPopupSlot::~CSafetyBoxInfoPopupSlot()
{
    CBaseSGBLayer::Release();
}

bool CSafetyBoxInfoPopupSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TSlotInitInfo& gift = WidgetBinding::InfoAs<TSlotInitInfo>(info);
    // The base Init comes first, and its failure leaves the labels and icon untouched.
    if (!CBaseSGBSlot::Init(info))
        return false;
    const CItemDef* pItem = CGameContentMgr::FindDef<CItemDef>(gift.itemId);
    if (pItem == nullptr)
        g_pLogFunc("WARN", "CSafetyBoxInfoPopupSlot::Init(): gift %d names no item", gift.itemId);
    WidgetBinding::SetText(m_pName, pItem != nullptr ? IGameLocalization::Get().Localize(pItem->GetName()) : "");
    // Written for an unknown item too, so the row still tells how much was given.
    WidgetBinding::SetText(m_pAmount, GameUtils::FormatNumber(gift.amount, 0));
    if (m_pIconHolder != nullptr)
    {
        // Emptied first, so a second Init does not stack a new icon on the old one; an item that
        // yields no sprite leaves the holder empty.
        m_pIconHolder->removeAllChildrenWithCleanup(true);
        if (sg2d::SGNode* pIcon = pItem != nullptr ? pItem->CreateIconSprite() : nullptr)
            m_pIconHolder->addChild(pIcon);
    }
    return true;
}

bool CSafetyBoxInfoPopupSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(
        pName, pNode, {{"descripcion", Slot(m_pName)}, {"numero", Slot(m_pAmount)}, {"nodeicon", Slot(m_pIconHolder)}});
}
