/*
 * Shows the player's nick and game world and offers a button that opens the account settings. Init
 * fills the labels collected in m_labels while the layout was bound, and decides whether the
 * button is visible. OnAccount handles the button's press.
 */
#include "classes/client/view/gui/profile/CProfileInfoSlotNickServer.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"

// Only named as a template argument in OnAccount, so a declaration is enough here.
class CSettingsSlot;

CProfileInfoSlotNickServer::~CProfileInfoSlotNickServer()
{
    CProfileInfoSlotNickServer::Release();
}

bool CProfileInfoSlotNickServer::Init(const CSceneLayer::TInitInfo& info)
{
    // If the base fails or the slot is not initialised, nothing below runs and the initialised
    // state is the answer.
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    CCustomButton::Setup(m_pAccount, "##IDS_BT_ACCOUNT##", true,
                         sgcontrol_selector(CProfileInfoSlotNickServer::OnAccount), this);
    const CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    // Hidden while a tutorial sequence runs; without a tutorial manager it is shown. This is
    // decided once, in Init, so a sequence that ends later does not bring the button back by
    // itself.
    if (m_pAccount != nullptr)
        m_pAccount->setVisible(pTutorial == nullptr || !pTutorial->IsSequenceRunning());
    const CMainData* pMain = ScreenKit::MainData();
    // The nick and the world come from elsewhere: shown as plain text.
    ProfileScreens::SetTexts(m_labels, {{"cuenta", "##IDS_INFO_ACCOUNT##"},
                                        {"NickTitulo", "##IDS_INFO_NICK##"},
                                        {"serverTitulo", "##IDS_INFO_SERVER##"}});
    // Without main data the nick and the world are set to empty text.
    WidgetBinding::SetText(GetLabel("Nick"), pMain != nullptr ? pMain->GetNick() : std::string());
    WidgetBinding::SetText(GetLabel("server"), pMain != nullptr ? pMain->GetGameWorld() : std::string());
    return true;
}

void CProfileInfoSlotNickServer::Release()
{
    CBaseSGBSlot::Release();
}

void CProfileInfoSlotNickServer::OnAccount(sg2d::SGObject*, unsigned int)
{
    (void)ScreenOpeners::Open<CSettingsSlot, TAccountPopupArgs>({false});
}

CShadowLabel* CProfileInfoSlotNickServer::GetLabel(const std::string& strName) const
{
    return ProfileScreens::FindLabel(m_labels, strName);
}

bool CProfileInfoSlotNickServer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    if (WidgetBinding::Bind(pName, pNode, {{"buttonCambiar", WidgetBinding::Slot(m_pAccount)}}))
        return true;
    // Takes in the three captions as well as the nick and world labels, which Init later looks up
    // by these same names.
    if (ProfileScreens::BindLabel(m_labels, {"cuenta", "NickTitulo", "Nick", "serverTitulo", "server"}, pName, pNode))
        return true;
    return false;
}
