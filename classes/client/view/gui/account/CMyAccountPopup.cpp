/*
 * Shows the player's nick and account name and leads to the popups that change the nick or the
 * password. Init copies the opener's data into m_info, which the later methods read in place of
 * the labels. Only the nick change is awaited, since its result has to come back into this screen;
 * the password popup is opened and left to itself.
 */
#include "classes/client/view/gui/account/CMyAccountPopup.h"

#include "classes/client/view/gui/account/AccountPopups.h"
#include "classes/client/view/gui/account/CChangePasswordPopup.h"
#include "classes/client/view/gui/account/CChangePopup.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "extensions/GUI/SGControlButton.h"

bool CMyAccountPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TPopupInitInfo& popupInfo = WidgetBinding::InfoAs<TPopupInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    using AccountPopups::Localize;
    // Kept as a copy because the data is needed after Init: GetLayerInfo reads slideIn and
    // OnChangeNick reads the nick. Before this line m_info holds just its defaults.
    m_info = popupInfo;
    setTouchPriority(3);
    setTouchEnabled(false);
    WidgetBinding::SetText(m_pTitle, Localize("##IDS_MYACCOUNT_TITLE##"));
    WidgetBinding::SetText(m_pNickCaption, Localize("##IDS_MYACCOUNT_NICKLABEL##"));
    WidgetBinding::SetText(m_pNick, m_info.nick);
    WidgetBinding::SetText(m_pAccountCaption, Localize("##IDS_MYACCOUNT_EMAILLABEL##"));
    WidgetBinding::SetText(m_pAccount, m_info.accountName);
    (void)SetupButton(m_pChangeNick, Localize("##IDS_MYACCOUNT_CHANGENICKBUTTON##").c_str(), nullptr);
    (void)SetupButton(m_pChangeEmail, Localize("##IDS_MYACCOUNT_CHANGEEMAILBUTTON##").c_str(), nullptr);
    (void)SetupButton(m_pChangePassword, Localize("##IDS_MYACCOUNT_CHANGEPASSWORDBUTTON##").c_str(), nullptr);
    (void)SetupButton(m_pClose, "", nullptr);
    (void)SetupButton(m_pBack, "", nullptr);
    // The e-mail button is set up like the others and then hidden, so its handler stays bound but
    // the player has nothing to tap.
    if (m_pChangeEmail != nullptr)
        m_pChangeEmail->setVisible(false);
    return true;
}

void CMyAccountPopup::Release()
{
    // The nick popup's callback captures this and writes to m_info and a label, so it is cancelled
    // before the base class releases them.
    m_awaited.Cancel();
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CMyAccountPopup::GetLayerInfo()
{
    return AccountPopups::SlideInLayerInfo(m_info.slideIn);
}

sg2d::extension::SEL_SGControlHandler CMyAccountPopup::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                     sg2d::SGString* pName)
{
    if (WidgetBinding::Is(pName, "onClose"))
        return sgcontrol_selector(CMyAccountPopup::OnClose);
    if (WidgetBinding::Is(pName, "onBack"))
        return sgcontrol_selector(CMyAccountPopup::OnBack);
    if (WidgetBinding::Is(pName, "onChangeNick"))
        return sgcontrol_selector(CMyAccountPopup::OnChangeNick);
    if (WidgetBinding::Is(pName, "onChangeEmail"))
        return sgcontrol_selector(CMyAccountPopup::OnChangeEmail);
    if (WidgetBinding::Is(pName, "onChangePassword"))
        return sgcontrol_selector(CMyAccountPopup::OnChangePassword);
    return nullptr;
}

bool CMyAccountPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"title_lbl", Slot(m_pTitle)},
                                {"label01_lbl", Slot(m_pNickCaption)},
                                {"nick_lbl", Slot(m_pNick)},
                                {"cambiarNickButton", Slot(m_pChangeNick)},
                                {"label02_lbl", Slot(m_pAccountCaption)},
                                {"label03_lbl", Slot(m_pAccount)},
                                {"cambiarCorreoButton", Slot(m_pChangeEmail)},
                                {"cambiarPasswordButton", Slot(m_pChangePassword)},
                                {"closeButton", Slot(m_pClose)},
                                {"atrasButton", Slot(m_pBack)}});
}

// The current nick goes to the popup as its starting value. If the popup cannot be followed,
// nothing changes on this screen.
void CMyAccountPopup::OnChangeNick(sg2d::SGObject*, unsigned int)
{
    CChangePopup::TPopupInitInfo info;
    info.nick = m_info.nick;
    info.title = "##IDS_CHANGENICK_TITLE##";
    info.firstLabel = "##IDS_CHANGENICK_NICKLABEL##";
    info.secondLabel = "##IDS_CHANGENICK_DESCRIPTION##";
    (void)m_awaited.Follow(
        CChangePopup::Show(info),
        [this](bool bDone, CKeloLatentResult* pResult)
        {
            // The result is cast and read only after a success; a popup left without a change
            // keeps the old nick.
            if (!bDone)
                return;
            // Both the copy and the label are updated. After a change from Ann to Bea the label
            // shows Bea, and the next tap opens the popup with Bea; without this line it would
            // start from Ann again.
            m_info.nick = *static_cast<CChangePopup::TResult*>(pResult)->GetResult();
            WidgetBinding::SetText(m_pNick, m_info.nick);
        },
        CScreenCommand::Quiet());
}

void CMyAccountPopup::OnChangePassword(sg2d::SGObject*, unsigned int)
{
    (void)CChangePasswordPopup::Show(CChangePasswordPopup::TPopupInitInfo());
}

// Close leaves the whole stack down to the scene's first layer, including popups below this one,
// while OnBack takes off a single layer and returns to the one beneath.
void CMyAccountPopup::OnClose(sg2d::SGObject*, unsigned int)
{
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        pScene->PopToFirstLayer();
}

void CMyAccountPopup::OnBack(sg2d::SGObject*, unsigned int)
{
    // This pops whatever layer is on top, not this popup by name, so it counts on being the top
    // layer when the button is tapped.
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        pScene->PopTopLayer();
}
