/*
 * Shows the level just reached, plays its sound and hands the level range on to the rewards popup.
 * The two binding hooks match layout names to the widget pointers and to the press handler, while
 * Init writes the texts, stores both levels and clears the accepted flag. OnPlay passes on the
 * levels Init stored, so it depends on Init having succeeded first.
 */
#include "classes/client/view/gui/rewards/CLevelUpPopup.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/rewards/CLevelRewardsPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameSound.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <string>

using WidgetBinding::Slot;

CLevelUpPopup::~CLevelUpPopup()
{
    CBaseSGBLayer::Release();
}

bool CLevelUpPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TLPInitInfo& levels = WidgetBinding::InfoAs<TLPInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    // The button gets its text here and no handler; OnPlay reaches it through
    // onResolveSGBSGControlSelector.
    IGameLocalization& texts = IGameLocalization::Get();
    (void)SetupButton(m_pPlay, texts.Localize("##IDS_BT_ACCEPT##").c_str(), nullptr);
    WidgetBinding::SetText(m_pTitle, texts.Localize("##IDS_LEVELUP_HEAD##"));
    if (m_pSubtitle != nullptr)
        m_pSubtitle->setString(texts.Localize("##IDS_LEVELUP_NEWLVL##").c_str());
    // Both levels are kept although the label shows just the new one: going from 4 to 6 displays
    // 6, and OnPlay later passes on 4 and 6.
    m_nNewLevel = levels.newLevel;
    m_nPreviousLevel = levels.previousLevel;
    m_bAccepted = false;
    if (m_pLevel != nullptr)
        m_pLevel->setString(texts.LocalizeParam("##IDS_LEVELUP_LVL##", std::to_string(m_nNewLevel)).c_str());
    IGameSound::Get().PlayEffect("FX_LEVELUP", false);
    return true;
}

CSceneLayer::TLayerInfo CLevelUpPopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CLevelUpPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"title", Slot(m_pTitle)},
                                {"subtitle", Slot(m_pSubtitle)},
                                {"levelLbl", Slot(m_pLevel)},
                                {"playbtn", Slot(m_pPlay)}});
}

sg2d::extension::SEL_SGControlHandler CLevelUpPopup::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                   sg2d::SGString* pName)
{
    if (WidgetBinding::Is(pName, "onPlay"))
        return sgcontrol_selector(CLevelUpPopup::OnPlay);
    return nullptr;
}

void CLevelUpPopup::OnPlay(sg2d::SGObject*, unsigned int)
{
    // A second press before the pop takes effect would push a second rewards popup and grant its premium again.
    if (m_bAccepted)
        return;
    m_bAccepted = true;
    // A failed removal is logged and nothing more; the rewards popup still opens, so the player
    // does not lose the premium it grants on opening.
    if (!ScreenKit::RemoveFromCity(this))
        g_pLogFunc("WARN", "CLevelUpPopup::OnPlay(): the popup is not on the city scene");
    CLevelRewardsPopup::TLRInitInfo rewards;
    rewards.previousLevel = m_nPreviousLevel;
    rewards.newLevel = m_nNewLevel;
    (void)Screens::Open<CLevelRewardsPopup>(rewards);
}
