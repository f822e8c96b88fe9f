/*
 * Keeps an on/off value and its display in step. Init draws the row as off and only records the
 * wanted value; onEnter then forces SetState, which writes the text, fades the band and plays the
 * animation. A tap changes the state before it fires the static event, so a listener reads the new
 * value through IsOn.
 */
#include "classes/client/view/gui/settings/CSettingsToggleSlot.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/settings/CSettingsPopup.h"
#include "classes/common/IGameLocalization.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/actions/SGFadeTo.h"

namespace
{
constexpr float kFadeSeconds = 0.2f;
}

TEvent<CSettingsToggleSlot*>& CSettingsToggleSlot::OnToggled()
{
    static TEvent<CSettingsToggleSlot*> event;
    return event;
}

CSettingsToggleSlot::~CSettingsToggleSlot()
{
    CSettingsToggleSlot::Release();
}

void CSettingsToggleSlot::onEnter()
{
    CBaseSGBSlot::onEnter();
    // Forced because m_bOn already holds the value to show: unforced, SetState would return early
    // and a row that is on would keep the off look Init gave it.
    SetState(m_bOn, true);
}

bool CSettingsToggleSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TSlotInitInfo& slotInfo = WidgetBinding::InfoAs<TSlotInitInfo>(info);
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    m_nKey = slotInfo.key;
    WidgetBinding::SetText(m_pName, IGameLocalization::Get().Localize(slotInfo.textId));
    m_bOn = false;
    // The band starts dark, so a row that is on fades from 0 to 255 when it enters.
    if (m_pHighlight != nullptr)
        m_pHighlight->setOpacity(0);
    WidgetBinding::SetText(m_pState, IGameLocalization::Get().Localize("##IDS_CONFIG_OPTION_OFF##"));
    // Shown when the row enters the stage.
    m_bOn = slotInfo.on;
    return true;
}

void CSettingsToggleSlot::Release()
{
    if (IsInitialised())
    {
        CSettingsPopup::ForgetPendingRow(this);
        // A fade started by SetState may still be running, so it is stopped before the base class
        // releases the row.
        if (m_pHighlight != nullptr)
            m_pHighlight->stopAllActions();
    }
    CBaseSGBSlot::Release();
}

sg2d::extension::SEL_SGControlHandler CSettingsToggleSlot::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                         sg2d::SGString* pName)
{
    return WidgetBinding::Is(pName, "onToggle") ? sgcontrol_selector(CSettingsToggleSlot::OnToggle) : nullptr;
}

bool CSettingsToggleSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"name_v2", Slot(m_pName)},
                                {"onoff", Slot(m_pState)},
                                {"highlight", Slot(m_pHighlight)},
                                {"btn_toggle", Slot(m_pToggle)}});
}

void CSettingsToggleSlot::OnAddedToList()
{
    CBaseSGBSlot::OnAddedToList();
    CCustomButton::Setup(m_pToggle, "", true, sgcontrol_selector(CSettingsToggleSlot::OnToggle), this);
}

void CSettingsToggleSlot::SetState(bool bOn, bool bForce)
{
    if (bOn == m_bOn && !bForce)
        return;
    m_bOn = bOn;
    WidgetBinding::SetText(
        m_pState, IGameLocalization::Get().Localize(bOn ? "##IDS_CONFIG_OPTION_ON##" : "##IDS_CONFIG_OPTION_OFF##"));
    if (m_pHighlight != nullptr)
    {
        // Two fades must not drive the band at once. A tap halfway through lighting drops the old
        // fade, and the new one starts from the opacity reached, about 128, down to 0.
        m_pHighlight->stopAllActions();
        m_pHighlight->runAction(sg2d::SGFadeTo::create(kFadeSeconds, bOn ? 255 : 0));
    }
    PlayAnimation(bOn ? "On" : "Off", nullptr, nullptr);
}

void CSettingsToggleSlot::OnToggle(sg2d::SGObject*, unsigned int)
{
    // The negated value always differs from m_bOn, so no force is needed.
    SetState(!m_bOn, false);
    OnToggled().Fire(this);
}
