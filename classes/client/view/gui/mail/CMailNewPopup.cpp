/*
 * Lets the player write a mail and sends it through one CScreenCommand. Init prepares the three
 * inputs and fills in the recipient and subject it was given; OnSend gathers the fields, checks
 * them and starts the command, and OnSent either closes the popup or reports the failure. The
 * given nick is kept beside the text the field shows for it, so that Recipient can tell an
 * untouched field from an edited one.
 */
#include "classes/client/view/gui/mail/CMailNewPopup.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/MailScreens.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CErrorPopup.h"
#include "classes/common/control/commands/GameCmdSendMail.h"
#include "classes/common/data/PlayerTexts.h"

using namespace sg2d;
using WidgetBinding::Slot;

namespace
{
// The settings all three inputs share; they differ only in length and in whether they hold a
// single line.
CSGBTextInput::STIInitInfo Field(int nMaxLength, bool bSingleLine)
{
    CSGBTextInput::STIInitInfo field;
    field.clearOnBegin = false;
    field.spare = false;
    field.maxLength = nMaxLength;
    field.filterMode = CMailNewPopup::kAnyCharacter;
    field.singleLine = bSingleLine;
    return field;
}

// Both arguments are text ids, not finished texts. A null title id gives an empty title; the text
// id must not be null.
void ShowError(const char* szTitleId, const char* szTextId)
{
    CErrorPopup::TBPInitInfo error;
    error.buttonText = "##IDS_BT_ACCEPT##";
    error.title = szTitleId != nullptr ? MailScreens::Localize(szTitleId) : std::string();
    error.text = MailScreens::Localize(szTextId);
    error.showReport = false;
    (void)CErrorPopup::Show(error);
}
} // namespace

CMailNewPopup::~CMailNewPopup()
{
    CMailNewPopup::Release();
}

bool CMailNewPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const InitInfo& popupInfo = WidgetBinding::InfoAs<InitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    WidgetBinding::SetText(m_pRecipientCaption, MailScreens::Localize("##IDS_NEWMAIL_TO##"));
    if (m_pRecipient != nullptr)
        (void)m_pRecipient->Init(Field(kRecipientLength, true));
    WidgetBinding::SetText(m_pSubjectCaption, MailScreens::Localize("##IDS_NEWMAIL_TOPIC##"));
    if (m_pSubject != nullptr)
        (void)m_pSubject->Init(Field(kSubjectLength, true));
    if (m_pText != nullptr)
        (void)m_pText->Init(Field(kTextLength, false));
    if (m_pSend != nullptr)
        (void)m_pSend->Init(CCustomButton::TCustomButtonInitInfo(
            "##IDS_BT_SEND##", true, sgcontrol_selector(CMailNewPopup::OnSend), this, nullptr));
    m_strGivenRecipient = popupInfo.recipient;
    // Cleared so that a repeated Init does not compare against the nick shown before.
    m_strShownRecipient.clear();
    if (m_pRecipient != nullptr && !popupInfo.recipient.empty())
    {
        m_pRecipient->SetText(PlayerTexts::ShownNick(popupInfo.recipient));
        // Read back from the field rather than taken from ShownNick, because Recipient later
        // compares it with GetText and the two must match exactly, whatever the field did to the
        // text.
        m_strShownRecipient = m_pRecipient->GetText();
    }
    if (m_pSubject != nullptr)
        m_pSubject->SetText(popupInfo.subject);
    return true;
}

void CMailNewPopup::Release()
{
    if (!IsInitialised())
        return;
    // Cancelled before anything else, since the command's callback holds this popup and uses it
    // when the sending ends.
    m_send.Cancel();
    if (m_pRecipient != nullptr)
        m_pRecipient->Release();
    if (m_pSubject != nullptr)
        m_pSubject->Release();
    if (m_pText != nullptr)
        m_pText->Release();
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CMailNewPopup::GetLayerInfo()
{
    TLayerInfo layer;
    layer.hidesPrevious = false;
    layer.kind = kKindScreen;
    layer.transition = 1;
    layer.slideBoth = true;
    layer.snapshotBelow = false;
    return layer;
}

bool CMailNewPopup::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGLabelA", Slot(m_pRecipientCaption)},
                                {"SGBFileTextimputA", Slot(m_pRecipient)},
                                {"SGLabelAsunto", Slot(m_pSubjectCaption)},
                                {"SGBFileTextimputAsunto", Slot(m_pSubject)},
                                {"SGBFileTextimputContenido", Slot(m_pText)},
                                {"enviarBtn2", Slot(m_pSend)}});
}

THeaderConfig CMailNewPopup::GetHeaderConfig()
{
    return ScreenKit::CityHeaderConfig(MailScreens::Localize("##IDS_GEN_NEWMAIL##"));
}

void CMailNewPopup::OnSend(SGObject*, unsigned int)
{
    // A second tap while a mail is on its way does nothing, so the same mail is not sent twice.
    if (m_send.IsRunning())
        return;
    CGameCmdSendMail::TInitInfo send;
    send.recipientNick = Recipient();
    send.subject = m_pSubject != nullptr ? m_pSubject->GetText() : std::string();
    send.text = m_pText != nullptr ? m_pText->GetText() : std::string();
    send.mode = CGameCommand::kModeLocal;
    send.blockInput = false;
    // Asked before the command runs, so that a mail it would not accept gets its own message and
    // leaves the popup open with its fields as they were.
    if (!ScreenCommands::CanIssue<CGameCmdSendMail>(send))
    {
        ShowError(nullptr, "##IDS_MAIL_EMPTY_ERR##");
        return;
    }
    // The wait popup; a mail not sent tells its own error.
    CScreenCommand::TOptions options;
    options.showError = false;
    // A command that does not start goes the same way as one that fails, so the player gets a
    // message in both cases.
    if (!m_send.Run<CGameCmdSendMail>(
            MailScreens::Unwatched(send), [this](bool bDone, CKeloLatentResult*) { OnSent(bDone); }, options))
        OnSent(false);
}

std::string CMailNewPopup::Recipient() const
{
    const std::string strTyped = m_pRecipient != nullptr ? m_pRecipient->GetText() : std::string();
    // Given a nick of 25 characters that the field shows as its first 17, an untouched field still
    // yields all 25; change one character and the typed text counts instead. Without a given nick
    // the typed text is used, even when empty.
    return !m_strGivenRecipient.empty() && strTyped == m_strShownRecipient ? m_strGivenRecipient : strTyped;
}

void CMailNewPopup::OnSent(bool bDone)
{
    if (!bDone)
    {
        g_pLogFunc("WARN", "CMailNewPopup::OnSend(): the mail was not sent");
        // bDone carries no cause, so each failed sending shows this same message.
        ShowError("##IDS_USER_NOT_FOUND_TITLE##", "##IDS_USER_NOT_FOUND##");
        return;
    }
    // Removal comes last, as the popup may be released by it; without a current scene the popup
    // stays open.
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        (void)pScene->RemoveLayer(this);
}
