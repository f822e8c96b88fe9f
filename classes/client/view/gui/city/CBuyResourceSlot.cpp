/*
 * Fills one row of a list from an item id and an amount. The layout's named nodes reach the
 * members through onAssignSGBMemberVariable, and Init then hangs the item's sprite in the icon
 * holder and writes the two labels. An id without a definition still makes a row, one that shows
 * the amount alone. Release takes the sprite out again before the base lets the slot go.
 */
#include "classes/client/view/gui/city/CBuyResourceSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/GameUtils.h"

CBuyResourceSlot::~CBuyResourceSlot()
{
    // Inside a destructor no further override can run, so the call names this class's own Release.
    CBuyResourceSlot::Release();
}

bool CBuyResourceSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TSlotInitInfo& slotInfo = WidgetBinding::InfoAs<TSlotInitInfo>(info);
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    const CItemDef* pItem = CGameContentMgr::FindDef<CItemDef>(slotInfo.itemId);
    if (pItem == nullptr)
        g_pLogFunc("WARN", "CBuyResourceSlot::Init(): no item %d: the row shows no icon or name", slotInfo.itemId);
    // An item without a sprite leaves the holder empty and the row carries on.
    sg2d::SGNode* pIcon = pItem != nullptr ? pItem->CreateGraphicSprite() : nullptr;
    if (pIcon != nullptr && m_pIconHolder != nullptr)
        m_pIconHolder->addChild(pIcon);
    WidgetBinding::SetText(m_pName, pItem != nullptr ? IGameLocalization::Get().Localize(pItem->GetName()) : "");
    WidgetBinding::SetText(m_pAmount, GameUtils::FormatNumber(slotInfo.amount, 0));
    return IsInitialised();
}

void CBuyResourceSlot::Release()
{
    if (IsInitialised() && m_pIconHolder != nullptr)
        m_pIconHolder->removeAllChildrenWithCleanup(true);
    CBaseSGBSlot::Release();
}

bool CBuyResourceSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(
        pName, pNode, {{"nodeicon", Slot(m_pIconHolder)}, {"descripcion", Slot(m_pName)}, {"numero", Slot(m_pAmount)}});
}
