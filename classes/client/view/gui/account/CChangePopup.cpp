/*
 * Lets the player enter a new nick and saves it through a game command. Init shows one of two
 * buttons, depending on whether the nick was changed before: accept goes straight to OnAccept,
 * while pay goes through OnPay, which checks the gems and then calls the same OnAccept.
 * OnNickSaved takes the outcome of the command, and OnSavedRead answers with the new nick once the
 * player has read the message. Back and close answer with the nick the popup was opened with.
 */
#include "classes/client/view/gui/account/CChangePopup.h"

#include "classes/client/system/CLocalizationMgr.h"
#include "classes/client/system/CTerms.h"
#include "classes/client/view/gui/account/AccountPopups.h"
#include "classes/client/view/gui/buttons/CPremiumButton.h"
#include "classes/client/view/gui/components/CCustomLabelTTF.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/common/control/commands/GameCmdChangeNick.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "extensions/GUI/SGControlButton.h"

// The name alone is enough here: it serves as the template argument in OnPay.
class CPremiumShopPopUp;

namespace
{
// Folds a missing manager into a null result, so callers have one pointer to test.
const CMainData* MainData()
{
    CGameDataMgr* pData = CGameDataMgr::GetInstance();
    return pData != nullptr ? pData->GetMainData() : nullptr;
}

const CGamePlayerData* PlayerData()
{
    CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    return pPlayer != nullptr ? pPlayer->GetPlayerData() : nullptr;
}
} // namespace

// Gives 0 when the player, its data or the balance definition is missing. Init takes the shown
// price from here and OnPay the amount it checks, so the two follow the same source.
int32_t CChangePopup::ChangeCost()
{
    const CGamePlayerData* pPlayer = PlayerData();
    const CPlayerDef* pBalance = pPlayer != nullptr ? pPlayer->GetBalanceDef() : nullptr;
    return pBalance != nullptr ? pBalance->GetNickChangeCost() : 0;
}

bool CChangePopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TPopupInitInfo& popupInfo = WidgetBinding::InfoAs<TPopupInitInfo>(info);
    if (!TResultPopup::Init(info))
        return false;
    using AccountPopups::Localize;
    setTouchEnabled(false);
    m_strNick = popupInfo.nick;
    WidgetBinding::SetText(m_pTitle, Localize(popupInfo.title.c_str()));
    WidgetBinding::SetText(m_pFirstLabel, Localize(popupInfo.firstLabel.c_str()));
    WidgetBinding::SetText(m_pSecondLabel, Localize(popupInfo.secondLabel.c_str()));
    if (m_pNick != nullptr)
        (void)m_pNick->Init(AccountPopups::NickInput(m_strNick));
    (void)SetupButton(m_pClose, "", nullptr);
    (void)SetupButton(m_pBack, "", nullptr);
    const CMainData* pMain = MainData();
    // Without main data the change counts as free, and the accept button is shown.
    const bool bPaid = pMain != nullptr && pMain->IsNickChanged();
    if (bPaid && m_pPay != nullptr)
    {
        CPremiumButton::SBTInitInfo pay;
        pay.mainText = Localize("##IDS_BT_CHANGE##");
        pay.price = ChangeCost();
        // The pay handler is wired here, which is why the resolver below has no name for it.
        pay.button =
            CCustomButton::TCustomButtonInitInfo("", false, sgcontrol_selector(CChangePopup::OnPay), this, nullptr);
        (void)m_pPay->Init(pay);
    }
    if (!bPaid)
        (void)SetupButton(m_pAccept, Localize("##IDS_BT_ACCEPT##").c_str(), nullptr);
    // The two buttons get opposite values, so one of them shows at a time and a paid change cannot
    // be started from the free button.
    if (m_pPay != nullptr)
        m_pPay->setVisible(bPaid);
    if (m_pAccept != nullptr)
        m_pAccept->setVisible(!bPaid);
    CTerms* pTerms = CTerms::GetInstance();
    // When the condition fails, the advice keeps the visibility it already had.
    if (m_pAdvice != nullptr && pTerms != nullptr && pTerms->IsNameRealSensitive())
    {
        m_pAdvice->setString(Localize("##IDS_NICK_REALNAME_ADV##").c_str());
        m_pAdvice->setVisible(true);
    }
    return true;
}

void CChangePopup::Release()
{
    // The callbacks of both capture this, so they must be gone before the base class releases.
    m_message.Cancel();
    m_awaited.Cancel();
    TResultPopup::Release();
}

CSceneLayer::TLayerInfo CChangePopup::GetLayerInfo()
{
    TLayerInfo info = SlidingScreenInfo();
    // Set after the sliding defaults are taken, since the assignment above fills the whole struct.
    info.kind = kKindPopup;
    return info;
}

sg2d::extension::SEL_SGControlHandler CChangePopup::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                  sg2d::SGString* pName)
{
    if (WidgetBinding::Is(pName, "onAccept"))
        return sgcontrol_selector(CChangePopup::OnAccept);
    if (WidgetBinding::Is(pName, "onClose"))
        return sgcontrol_selector(CChangePopup::OnClose);
    if (WidgetBinding::Is(pName, "onBack"))
        return sgcontrol_selector(CChangePopup::OnBack);
    return nullptr;
}

bool CChangePopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"title_lbl", Slot(m_pTitle)},
                                {"label01_lbl", Slot(m_pFirstLabel)},
                                {"input01", Slot(m_pNick)},
                                {"label02_lbl", Slot(m_pSecondLabel)},
                                {"closeButton", Slot(m_pClose)},
                                {"atrasButton", Slot(m_pBack)},
                                {"aceptarButton", Slot(m_pAccept)},
                                {"cambiarButton", Slot(m_pPay)},
                                {"advLbl", Slot(m_pAdvice)}});
}

// The error popup is opened without following it, so this popup stays as it was and the player can
// try again.
void CChangePopup::ShowError(const char* szKey)
{
    CBasicPopup::TBPInitInfo info;
    info.title = AccountPopups::Localize("##IDS_GEN_ERROR##");
    info.text = AccountPopups::Localize(szKey);
    (void)CBasicPopup::Show(info);
}

void CChangePopup::OnPay(sg2d::SGObject* pSender, unsigned int uEvent)
{
    const CGamePlayerData* pPlayer = PlayerData();
    // A missing player counts as too few gems. With a cost of 50, a player with 49 is sent to the
    // shop and one with 50 goes on.
    if (pPlayer == nullptr || pPlayer->GetPremium() < ChangeCost())
    {
        (void)Screens::Open<CPremiumShopPopUp>({});
        return;
    }
    // Nothing is deducted here, and the command issued by OnAccept carries no price: it is filled
    // the same way for a free and a paid change.
    OnAccept(pSender, uEvent);
}

void CChangePopup::OnAccept(sg2d::SGObject*, unsigned int)
{
    if (m_awaited.IsRunning() || m_message.IsWaiting() || IsClosing() || m_pNick == nullptr)
        return;
    std::string strNick = m_pNick->GetText();
    if (CLocalizationMgr::HasForbiddenWords(strNick))
    {
        // The checked string is written back to the field before the error is shown.
        m_pNick->SetText(strNick);
        return ShowError("##IDS_FORBIDEN_CHAR##");
    }
    // size() counts bytes, not characters: "ab" is 2 and is refused, "abc" is 3 and passes, and so
    // does a single character that takes 3 bytes in UTF-8.
    if (strNick.size() < kMinNickBytes)
        return ShowError("##IDS_CHANGENICK_NICKTOOSHORT##");
    // Without main data there is no nick to compare with, and this check is skipped.
    const CMainData* pMain = MainData();
    if (pMain != nullptr && strNick == pMain->GetNick())
        return ShowError("##IDS_CHANGENICK_NO_REP##");
    // Tested before the command is built; the player sees the same text as for a failed save.
    if (!ScreenCommands::Available())
        return ShowError("##IDS_CHANGENICK_COMMAND_FAILED##");
    CGameCmdChangeNick::TInitInfo change;
    change.mode = CGameCommand::kModeSaveNow;
    change.blockInput = true;
    change.nick = strNick;
    (void)m_awaited.Follow(
        ScreenCommands::Issue<CGameCmdChangeNick>(change),
        [this](bool bDone, CKeloLatentResult*) { OnNickSaved(bDone); }, CScreenCommand::Quiet());
}

// After a failure the popup stays open with the typed nick, and OnAccept can be run again.
void CChangePopup::OnNickSaved(bool bDone)
{
    if (!bDone)
        return ShowError("##IDS_CHANGENICK_COMMAND_FAILED##");
    (void)m_message.Show(AccountPopups::Localize("##IDS_CHANGENICK_OK##"), [this] { OnSavedRead(); });
}

void CChangePopup::OnSavedRead()
{
    // m_strNick still holds the old nick after a save, so the new one is read from the field.
    const std::string strNick = m_pNick != nullptr ? m_pNick->GetText() : m_strNick;
    Answer(strNick, kPopTop);
}

void CChangePopup::OnClose(sg2d::SGObject*, unsigned int)
{
    if (m_awaited.IsRunning() || IsClosing())
        return;
    // Answers with the old nick, then drops every layer above the first, not just this popup as
    // OnBack does.
    AnswerPending(m_strNick);
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        pScene->PopToFirstLayer();
}

void CChangePopup::OnBack(sg2d::SGObject*, unsigned int)
{
    if (m_awaited.IsRunning() || IsClosing())
        return;
    // Going back is an ordinary answer, not a failure: the caller gets the nick it passed in.
    Answer(m_strNick, kPopTop);
}
