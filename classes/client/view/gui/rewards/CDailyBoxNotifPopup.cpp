/*
 * Shows a fixed notice whose button swaps it for the daily briefcase popup. The press reaches
 * OnPlay through the layout's "onPlay" selector name, and the briefcase opens only after the
 * notice has left the city scene.
 */
#include "classes/client/view/gui/rewards/CDailyBoxNotifPopup.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/rewards/CDailyBoxPopup.h"
#include "classes/common/IGameLocalization.h"
#include "extensions/GUI/SGControlButton.h"

using WidgetBinding::Slot;

CDailyBoxNotifPopup::~CDailyBoxNotifPopup()
{
    CBaseSGBLayer::Release();
}

std::string CDailyBoxNotifPopup::OpenFromScript(const std::vector<std::string>& args)
{
    // Any argument is refused, since the notice has nothing to choose.
    if (!args.empty())
        return "CDailyBoxNotifPopup takes nothing";
    return Screens::Open<CDailyBoxNotifPopup>({}) != nullptr ? "" : "the daily briefcase notice cannot be opened now";
}

bool CDailyBoxNotifPopup::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    IGameLocalization& texts = IGameLocalization::Get();
    WidgetBinding::SetText(m_pHeading, texts.Localize("##IDS_SPECIAL_SUITCASE_HEADER##"));
    WidgetBinding::SetText(m_pText, texts.Localize("##IDS_SPECIAL_SUITCASE_TEXT##"));
    // No handler is passed with the caption; the one for the press comes from
    // onResolveSGBSGControlSelector.
    SetupButton(m_pAcceptButton, texts.Localize("##IDS_BT_ACCEPT##").c_str(), nullptr);
    return true;
}

CSceneLayer::TLayerInfo CDailyBoxNotifPopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CDailyBoxNotifPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGLabelEnhorabuena", Slot(m_pHeading)},
                                {"SGLabelJuega", Slot(m_pText)},
                                {"SGControlButtonAceptar", Slot(m_pAcceptButton)}});
}

sg2d::extension::SEL_SGControlHandler CDailyBoxNotifPopup::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                         sg2d::SGString* pName)
{
    // Other selector names get null, so a renamed selector in the layout would leave the button
    // without OnPlay.
    return WidgetBinding::Is(pName, "onPlay") ? sgcontrol_selector(CDailyBoxNotifPopup::OnPlay) : nullptr;
}

void CDailyBoxNotifPopup::OnPlay(sg2d::SGObject*, unsigned int)
{
    // Removal comes first and its result decides: if the notice could not be taken off the scene,
    // no briefcase is opened, so the two are not stacked by this press.
    if (ScreenKit::RemoveFromCity(this))
        (void)Screens::Open<CDailyBoxPopup>({});
}
