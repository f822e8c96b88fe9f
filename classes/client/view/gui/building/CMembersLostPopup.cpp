/*
 * Tells the player how many members were lost, with a text that depends on whether a duel was the
 * cause. Show opens the popup with the two values, and Init reads them back from the init info to
 * fill the labels and set up the accept button. Pressing that button takes the popup off the
 * current scene.
 */
#include "classes/client/view/gui/building/CMembersLostPopup.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/common/IGameLocalization.h"

#include <string>

using WidgetBinding::Slot;

CMembersLostPopup* CMembersLostPopup::Show(int nMembersLost, bool bFromDuel)
{
    // The braces fill the popup's arguments by position, so the count has to come before the duel
    // flag.
    return Screens::Open<CMembersLostPopup>({nMembersLost, bFromDuel});
}

CMembersLostPopup::~CMembersLostPopup()
{
    CMembersLostPopup::Release();
}

bool CMembersLostPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TPopupInitInfo& popup = WidgetBinding::InfoAs<TPopupInitInfo>(info);
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    IGameLocalization& texts = IGameLocalization::Get();
    WidgetBinding::SetText(m_pTitle, texts.Localize("##IDS_PERDIDASOCIOS_TITLE##"));
    WidgetBinding::SetText(
        m_pText, texts.Localize(popup.fromDuel ? "##IDS_DUEL_WARNING_SUPS_LOST_BODY##" : "##IDS_PERDIDASOCIOS_DESC##"));
    WidgetBinding::SetText(m_pLost, texts.Localize("##IDS_PERDIDASOCIOS_PERDISTE##"));
    // Counts below 2 take the singular noun, so both 0 and 1 do; from 2 on the plural is used.
    const char* szNoun = popup.membersLost < 2 ? "##IDS_PERDIDASOCIOS_SOCIO##" : "##IDS_PERDIDASOCIOS_SOCIOS##";
    WidgetBinding::SetText(m_pCount, std::to_string(popup.membersLost) + " " + texts.Localize(szNoun));
    // The button calls back into this popup, which is passed as the target of OnAccept.
    if (m_pAccept != nullptr)
        (void)m_pAccept->Init(CCustomButton::TCustomButtonInitInfo(
            "##IDS_BT_ACCEPT##", true, sgcontrol_selector(CMembersLostPopup::OnAccept), this, nullptr));
    return true;
}

void CMembersLostPopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    // Removal may end the popup's life, so nothing after it touches a member. Without a current
    // game scene the press does nothing.
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        (void)pScene->RemoveLayer(this);
}

void CMembersLostPopup::Release()
{
    // A popup that never initialised, or was already released, skips the base teardown too. This
    // matters because the destructor calls Release again after any earlier call.
    if (!IsInitialised())
        return;
    if (m_pAccept != nullptr)
        m_pAccept->Release();
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CMembersLostPopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CMembersLostPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The names must match the layout's; a widget that isn't found leaves its pointer null, which
    // is why the button is checked before use.
    return WidgetBinding::Bind(pName, pNode,
                               {{"tituloLbl", Slot(m_pTitle)},
                                {"textLbl", Slot(m_pText)},
                                {"perdidoLbl", Slot(m_pLost)},
                                {"sociosNumLbl", Slot(m_pCount)},
                                {"aceptarBtn", Slot(m_pAccept)}});
}
