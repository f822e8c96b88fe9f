/*
 * Rows find each other through one static event instead of through a parent. A tap marks the row
 * and fires the event, and each connected row with the same setting id then clears its own mark.
 * Init sets the starting mark before it connects, and Release cuts the connection again.
 */
#include "classes/client/view/gui/settings/CSettingsSwitchSlot.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"
#include "sg2d/sprite_nodes/SGSprite.h"

TEvent<CSettingsSwitchSlot*>& CSettingsSwitchSlot::SelectedEvent()
{
    static TEvent<CSettingsSwitchSlot*> event;
    return event;
}

CSettingsSwitchSlot::~CSettingsSwitchSlot()
{
    CSettingsSwitchSlot::Release();
}

bool CSettingsSwitchSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TSlotInitInfo& slotInfo = WidgetBinding::InfoAs<TSlotInitInfo>(info);
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    m_nSettingId = slotInfo.settingId;
    m_nValue = slotInfo.value;
    // Select fires no event, so building a row that starts selected leaves the rest of its group
    // as they are.
    Select(slotInfo.selected);
    WidgetBinding::SetText(m_pName, IGameLocalization::Get().Localize(slotInfo.text));
    m_selectedListener.Connect(SelectedEvent(), this, &CSettingsSwitchSlot::OnOtherSelected);
    return true;
}

void CSettingsSwitchSlot::Release()
{
    // The event is static and outlives the row, so a connection left in place would call into a
    // dead object.
    m_selectedListener.Disconnect();
    CBaseSGBSlot::Release();
}

bool CSettingsSwitchSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode, {{"name_v2", Slot(m_pName)}, {"selectpoint", Slot(m_pSelectPoint)}});
}

void CSettingsSwitchSlot::OnTapped()
{
    if (m_bSelected)
        return;
    Select(true);
    SelectedEvent().Fire(this);
}

void CSettingsSwitchSlot::Select(bool bSelected)
{
    m_bSelected = bSelected;
    if (m_pSelectPoint != nullptr)
        m_pSelectPoint->setVisible(bSelected);
}

void CSettingsSwitchSlot::OnOtherSelected(CSettingsSwitchSlot* pRow)
{
    // The tapped row receives its own event too, and the check against this keeps it selected.
    if (m_bSelected && pRow != this && pRow != nullptr && pRow->GetSettingId() == m_nSettingId)
        Select(false);
}
