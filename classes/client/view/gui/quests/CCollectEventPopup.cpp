/*
 * Congratulates the player on a reward and shows the item's icon and amount. Init takes the item
 * and amount from its info, fills the bound widgets and wires the button to OnAccept, which takes
 * the popup out of the city. It only displays the prize: no command is issued here.
 */
#include "classes/client/view/gui/quests/CCollectEventPopup.h"

#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/quests/EventScreens.h"
#include "classes/client/view/gui/quests/QuestScreens.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using WidgetBinding::Slot;

CCollectEventPopup::~CCollectEventPopup()
{
    CCollectEventPopup::Release();
}

bool CCollectEventPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TCEPInitInfo& popup = WidgetBinding::InfoAs<TCEPInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    WidgetBinding::SetText(m_pTitle, QuestScreens::Localize("##IDS_GRATS_REWARD_TITLE##"));
    WidgetBinding::SetText(m_pText, QuestScreens::Localize("##IDS_GRATS_REWARD##"));
    WidgetBinding::SetText(m_pPrize, EventScreens::PrizeText(popup.itemId, popup.amount));
    EventScreens::PutIn(m_pIcon, EventScreens::ItemIcon(popup.itemId));
    if (m_pButton != nullptr)
    {
        // The button calls back into this popup through a plain pointer, so Release also releases
        // the button.
        CNormalButton::SBTInitInfo button;
        button.button = CCustomButton::TCustomButtonInitInfo(
            "##IDS_BT_ACCEPT##", true, sgcontrol_selector(CCollectEventPopup::OnAccept), this, nullptr);
        (void)m_pButton->Init(button);
        m_pButton->SetEnabled(true);
    }
    return true;
}

void CCollectEventPopup::Release()
{
    // The destructor calls Release too, so a popup that was never initialised has to pass through
    // without touching its widgets.
    if (!IsInitialised())
        return;
    // The icon and the button are let go before the base class releases the layer they belong to.
    EventScreens::PutIn(m_pIcon, nullptr);
    if (m_pButton != nullptr)
        m_pButton->Release();
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CCollectEventPopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(1);
}

bool CCollectEventPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"tituloLbl", Slot(m_pTitle)},
                                {"textoLbl", Slot(m_pText)},
                                {"recompensaLbl", Slot(m_pPrize)},
                                {"nodeIconRecompensa", Slot(m_pIcon)},
                                {"btn", Slot(m_pButton)}});
}

void CCollectEventPopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    (void)ScreenKit::RemoveFromCity(this);
}
