/*
 * Runs the chat page, which fills a single list with either the public room's log or private
 * conversations, depending on the mode. Init sets the fixed texts, starts the ticking and picks
 * the mode; ShowMode then switches the visible nodes and, for the room and a conversation, fills
 * the list. In the room, FillRoom and Tick share m_iShownCount, the log position up to which lines
 * have been handled. The rows of the private list arrive through a command that finishes later,
 * and choosing one opens this layer class again in conversation mode. Release does nothing on a
 * page that is not initialised.
 */
#include "classes/client/view/gui/chat/CChatLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/client/system/CLocalizationMgr.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/chat/CChatPrivateSlot.h"
#include "classes/client/view/gui/chat/CChatSlot.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/MailScreens.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenTimes.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/textinput/CSGBTextInput.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/control/commands/GameCmdFindPrivateChats.h"
#include "classes/common/data/CChatMsgData.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CPrivateChatData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CChatMgr.h"
#include "classes/common/game/CPrivateChatMgr.h"
#include "classes/common/game/CQuestMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGEditBox.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <algorithm>

using namespace sg2d;
using sg2d::extension::SGControlButton;
using WidgetBinding::Slot;

namespace
{
// Null while there is no data manager, so each caller tests the result before using it.
CMainData* Main()
{
    CGameDataMgr* pData = CGameDataMgr::GetInstance();
    return pData != nullptr ? pData->GetMainData() : nullptr;
}

// How many of the newest lines the room shows at opening.
size_t MaxOpeningLines()
{
    const double fLines = IGameSettings::Get().GetNumber("chat_maxChatLines", 200);
    // Anything below 1 becomes 0 before the cast, because converting a negative double to an
    // unsigned type is undefined. With 0 the room opens without old lines.
    return fLines < 1 ? 0 : static_cast<size_t>(fLines);
}
} // namespace

CChatLayer* CChatLayer::GetOrCreate()
{
    return GetOrCreateLayer<CChatLayer>(CGameViewDirector::Get(), nullptr);
}

std::string CChatLayer::ChatTime(int32_t nTime)
{
    return ScreenTimes::ClockText(nTime);
}

CChatLayer::CChatLayer() = default;

// Releases here, while the members that Release uses still exist. On a page that was already
// released the call returns at once.
CChatLayer::~CChatLayer()
{
    CChatLayer::Release();
}

bool CChatLayer::Init(const CSceneLayer::TInitInfo& info)
{
    // The caller must pass a TCLInfo, as the mode and the conversation are read from it.
    const TCLInfo& chatInfo = WidgetBinding::InfoAs<TCLInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    if (m_pSend != nullptr)
        GameUtils::SetButtonTitle(m_pSend, GameUtils::Localize("##IDS_BT_SEND##").c_str());
    ResetList(CScrollList::kTouchScroll);
    WidgetBinding::SetText(m_pServerCaption, GameUtils::Localize("##IDS_INFO_SERVER##") + ":");
    const CMainData* pMain = Main();
    WidgetBinding::SetText(m_pServer, pMain != nullptr ? pMain->GetGameWorld() : std::string());
    if (m_pInput != nullptr)
    {
        CSGBTextInput::STIInitInfo input;
        // The hint and the field's limit both come from kMaxInputChars, so the number the player
        // reads is the one enforced.
        input.placeholder =
            IGameLocalization::Get().LocalizeParam("##IDS_CHAT_MAX_CAR##", std::to_string(kMaxInputChars));
        input.maxLength = kMaxInputChars;
        input.filterMode = 4;
        input.clearOnBegin = false;
        input.spare = false;
        (void)m_pInput->Init(input);
    }
    // Ticking is switched on in every mode; Tick itself returns at once outside the room.
    m_ticking.Set(true);
    m_pPrivateChat = nullptr;
    m_bSendTouchClaimed = false;
    // One touch object is kept for the page's life and refilled by sgTouchEnded, which needs a
    // copy it can move without changing the real touch.
    m_pTouch = sg2d::SGRef<SGTouch>::adopt(new SGTouch());
    CQuestMgr::OnScreenVisited(CQuestMgr::kScreenChat);
    setTouchEnabled(true);
    switch (chatInfo.mode)
    {
    case kRoom:
        ShowMode(kRoom);
        break;
    case kPrivateList:
        // Starts the fetch that brings the rows, since ShowMode only switches the nodes for this
        // mode.
        SetupEditButtons();
        ShowMode(kPrivateList);
        break;
    case kConversation:
        // Must be set before ShowMode, because FillConversation reads its lines from this pointer.
        m_pPrivateChat = chatInfo.privateChat;
        ShowMode(kConversation);
        break;
    // Edit mode is entered from the list through OnEditPressed, not at opening, so kPrivateEdit
    // also lands here. The page then stays initialised with an empty list.
    default:
        g_pLogFunc("WARN", "CChatLayer::Init(): no mode %d", chatInfo.mode);
        break;
    }
    return true;
}

void CChatLayer::Release()
{
    if (!IsInitialised())
        return;
    // Both commands have callbacks that capture this page, and the search's callback adds rows, so
    // they are cancelled before the list is torn down.
    m_finding.Cancel();
    m_opening.Cancel();
    if (m_pList != nullptr)
    {
        m_pList->RemoveAllSlots();
        m_pList->Release();
    }
    if (m_pInput != nullptr)
        m_pInput->Release();
    m_ticking.Set(false);
    m_pTouch.reset();
    // The conversation is not owned, so only the pointer is dropped.
    m_pPrivateChat = nullptr;
    m_iShownCount = 0;
    m_iMode = kRoom;
    CBaseSGBLayer::Release();
}

extension::SEL_SGControlHandler CChatLayer::onResolveSGBSGControlSelector(SGObject*, SGString* pName)
{
    // The layout's "onEdit" name belongs to sending a line. The edit button of the private list
    // gets its handler in SetupEditButtons instead.
    if (WidgetBinding::Is(pName, "onEdit"))
        return sgcontrol_selector(CChatLayer::OnSend);
    return nullptr;
}

bool CChatLayer::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    // The strings must match the layout's node names exactly. A member whose node is not found
    // stays null, and the methods here test for that before use.
    return WidgetBinding::Bind(pName, pNode,
                               {{"listChat", Slot(m_pList)},
                                {"ServidorTitulo", Slot(m_pServerCaption)},
                                {"Servidor", Slot(m_pServer)},
                                {"horaTituloLbl", Slot(m_pHourCaption)},
                                {"horaLbl", Slot(m_pHour)},
                                {"nodeSend", Slot(m_pSendNode)},
                                {"input", Slot(m_pInput)},
                                {"SGButtonEditar", Slot(m_pSend)},
                                {"nodeEditar", Slot(m_pEditNode)},
                                {"editarBtn", Slot(m_pEdit)},
                                {"nodeEditando", Slot(m_pEditingNode)},
                                {"eliminarBtn", Slot(m_pDelete)},
                                {"vaciarBtn", Slot(m_pEmpty)},
                                {"fondoCheckbox", Slot(m_pCheckBackground)},
                                {"spriteCheckbox", Slot(m_pCheckTick)},
                                {"todosLbl", Slot(m_pAll)}});
}

// The touch mode is part of the list's init data, so changing it takes a Release and a new Init.
// All rows are lost, and the caller fills the list again.
void CChatLayer::ResetList(int nTouchMode)
{
    if (m_pList == nullptr)
        return;
    m_pList->RemoveAllSlots();
    m_pList->Release();
    CGenericScrollList::TGLInitInfo list;
    list.touchMode = nTouchMode;
    (void)m_pList->Init(list);
}

int CChatLayer::GetRowCount() const
{
    // The inner scroll list can be null as well, which counts as no rows.
    const CScrollList* pList = m_pList != nullptr ? m_pList->GetList() : nullptr;
    return pList != nullptr ? pList->GetSlotCount() : 0;
}

CChatSlot* CChatLayer::GetRow(int nPosition) const
{
    return m_pList != nullptr ? dynamic_cast<CChatSlot*>(m_pList->GetSlot(nPosition)) : nullptr;
}

CChatPrivateSlot* CChatLayer::GetPrivateRow(int nPosition) const
{
    return m_pList != nullptr ? dynamic_cast<CChatPrivateSlot*>(m_pList->GetSlot(nPosition)) : nullptr;
}

void CChatLayer::AddRow(const std::string& strNick, int32_t nTime, const std::string& strText,
                        const std::string& strUserID, const std::string& strMainDataID, bool bPrivate)
{
    if (m_pList == nullptr)
        return;
    CChatSlot::TCSInitInfo row;
    row.nick = strNick;
    row.time = ChatTime(nTime);
    row.text = strText;
    row.userId = strUserID;
    row.mainDataId = strMainDataID;
    row.isPrivate = bPrivate;
    (void)m_pList->AddSlot(row, false);
}

// Switches the nodes and fills the list where the mode has its rows at hand. The mode is stored
// last, so an unknown value leaves both the page and m_iMode as they were.
void CChatLayer::ShowMode(int nMode)
{
    switch (nMode)
    {
    case kRoom:
        GameUtils::SetVisible(m_pSendNode, true);
        GameUtils::SetVisible(m_pEditNode, false);
        GameUtils::SetVisible(m_pEditingNode, false);
        FillRoom();
        break;
    case kPrivateList:
        GameUtils::SetVisible(m_pEditNode, true);
        GameUtils::SetVisible(m_pSendNode, false);
        GameUtils::SetVisible(m_pEditingNode, false);
        break;
    case kConversation:
        GameUtils::SetVisible(m_pEditingNode, false);
        GameUtils::SetVisible(m_pEditNode, true);
        FillConversation();
        break;
    case kPrivateEdit:
        GameUtils::SetVisible(m_pEditingNode, true);
        GameUtils::SetVisible(m_pEditNode, false);
        // Edit mode keeps the rows already in the list and only switches each one over; rows of
        // another kind give null and are passed over.
        for (int i = 0; i < GetRowCount(); ++i)
            if (CChatPrivateSlot* pRow = GetPrivateRow(i))
                pRow->EnterEditMode();
        break;
    default:
        return;
    }
    m_iMode = nMode;
}

void CChatLayer::FillRoom()
{
    ResetList(CScrollList::kTouchScroll);
    const CChatMgr* pChat = CChatMgr::GetInstance();
    if (pChat == nullptr)
    {
        m_iShownCount = 0;
        return;
    }
    const auto& log = pChat->GetMessages();
    // Counts the whole log, including older and blocked lines that get no row, so that Tick
    // continues with the first line arriving after this moment.
    m_iShownCount = static_cast<int>(log.size());
    // The log keeps growing while the game runs: the room opens on its newest lines, and leaves out blocked
    // players' lines as the lines arriving later are.
    const CMainData* pMain = Main();
    // With 250 lines and a limit of 200 the loop starts at 50; with 30 lines it starts at 0. The
    // min keeps the unsigned subtraction from wrapping around.
    const size_t uFirst = log.size() - std::min(log.size(), MaxOpeningLines());
    for (size_t i = uFirst; i < log.size(); ++i)
    {
        const CChatMsgData::TChatMsgDataInitInfo& line = log[i];
        if (pMain != nullptr && pMain->IsUserBlocked(line.userID, line.nick))
            continue;
        AddRow(line.nick, line.time, line.text, "", "", false);
    }
}

void CChatLayer::FillConversation()
{
    ResetList(CScrollList::kTouchScroll);
    if (m_pPrivateChat == nullptr)
        return;
    const CChatLineList& lines = m_pPrivateChat->GetMessages();
    // Private rows carry no nick or ids; the last argument marks them as private.
    for (size_t i = 0; i < lines.Size(); ++i)
        AddRow("", lines.At(i).GetTime(), lines.At(i).GetText(), "", "", true);
}

void CChatLayer::Tick()
{
    if (m_iMode != kRoom)
        return;
    const CChatMgr* pChat = CChatMgr::GetInstance();
    if (pChat == nullptr)
        return;
    const auto& log = pChat->GetMessages();
    const int nCount = static_cast<int>(log.size());
    const CMainData* pMain = Main();
    const std::string strOwnNick = pMain != nullptr ? pMain->GetNick() : std::string();
    // The player's own lines are already in the list: his send added them.
    while (m_iShownCount < nCount && log[static_cast<size_t>(m_iShownCount)].nick == strOwnNick)
        ++m_iShownCount;
    if (m_iShownCount >= nCount)
        return;
    const CChatMsgData::TChatMsgDataInitInfo& line = log[static_cast<size_t>(m_iShownCount)];
    if (pMain == nullptr || !pMain->IsUserBlocked(line.userID, line.nick))
        AddRow(line.nick, line.time, line.text, line.userID, line.mainDataID, false);
    // Advances for a blocked player's line too; otherwise Tick would stop at that line for good.
    ++m_iShownCount;
}

// Puts the player's line into the list directly and then passes it to the chat manager. Tick
// relies on this when it skips log lines with the player's nick.
void CChatLayer::OnSend(SGObject*, unsigned int)
{
    if (m_pInput == nullptr)
        return;
    std::string strText = m_pInput->GetText();
    if (CLocalizationMgr::HasForbiddenWords(strText))
        m_pInput->SetText(strText);
    // Read again because the field may just have been rewritten; the empty test and the sending
    // use what it holds now.
    strText = m_pInput->GetText();
    if (strText.empty())
        return;
    const CMainData* pMain = Main();
    if (pMain != nullptr && pMain->IsChatBlocked())
    {
        CBasicPopup::TBPInitInfo popup;
        popup.title = GameUtils::Localize("##IDS_CHATBAN_POPUP_TITLE##");
        popup.text = GameUtils::Localize("##IDS_CHATBAN_POPUP_TEXT##");
        (void)CBasicPopup::Show(popup);
        // Leaves before the field is cleared, so a banned player keeps the typed text.
        return;
    }
    const CChatMsgData::TChatMsgDataInitInfo own = CChatMsgData::MakeOwnLine(strText);
    AddRow(own.nick, own.time, own.text, own.userID, own.mainDataID, false);
    if (CChatMgr* pChat = CChatMgr::GetInstance())
        pChat->SendMessage(strText);
    m_pInput->SetText("");
}

void CChatLayer::SetupEditButtons()
{
    if (m_pEdit != nullptr)
    {
        (void)m_pEdit->Init(CCustomButton::TCustomButtonInitInfo(
            "##IDS_MAIL_EDIT##", true, sgcontrol_selector(CChatLayer::OnEditPressed), this, nullptr));
        m_pEdit->SetEnabled(true);
    }
    if (m_pDelete != nullptr)
    {
        (void)m_pDelete->Init(CCustomButton::TCustomButtonInitInfo(
            "##IDS_MAIL_ERASE##", true, sgcontrol_selector(CChatLayer::OnDeletePressed), this, nullptr));
        m_pDelete->SetEnabled(true);
    }
    WidgetBinding::SetText(m_pAll, GameUtils::Localize("##IDS_MAIL_ALL##"));
    FetchPrivateChats();
}

void CChatLayer::OnEditPressed(SGObject*, unsigned int)
{
    ShowMode(kPrivateEdit);
}

void CChatLayer::OnDeletePressed(SGObject*, unsigned int)
{
    // Deleting private conversations is not offered yet: the button only shows that rows are ticked.
}

// Clears the list first, since FillPrivateChats only appends. The rows follow when the command
// reports success; on failure the list stays empty.
void CChatLayer::FetchPrivateChats()
{
    ResetList(CScrollList::kTouchSlotsAndScroll);
    (void)m_finding.Run<CGameCmdFindPrivateChats>(
        MailScreens::Unwatched(CGameCommand::TInitInfoBase()),
        [this](bool bDone, CKeloLatentResult*)
        {
            if (bDone)
                FillPrivateChats();
        },
        CScreenCommand::Quiet());
}

void CChatLayer::FillPrivateChats()
{
    const CPrivateChatMgr* pPrivate = CPrivateChatMgr::GetInstance();
    if (pPrivate == nullptr || m_pList == nullptr)
        return;
    const auto& chats = pPrivate->GetPrivateChats();
    for (size_t i = 0; i < chats.size(); ++i)
    {
        const CChatLineList& lines = chats[i]->GetMessages();
        CChatPrivateSlot::TCSInitInfo row;
        row.lastText = lines.Size() > 0 ? lines.At(0).GetText() : std::string();
        row.date = GameUtils::FormatDate(lines.Size() > 0 ? lines.At(0).GetTime() : 0);
        row.profile = chats[i]->GetOtherProfile();
        row.owner = this;
        // The position in the manager's list, by which OpenPrivateChat finds the row again.
        row.index = static_cast<int>(i);
        (void)m_pList->AddSlot(row, false);
    }
}

// Takes the index stored in the row, not its list position, and searches for the row that carries
// it. Nothing happens without a matching row or a profile, or while an earlier opening is still
// running.
void CChatLayer::OpenPrivateChat(int nIndex)
{
    CPrivateChatMgr* pPrivate = CPrivateChatMgr::GetInstance();
    const CChatPrivateSlot* pRow = nullptr;
    for (int i = 0; i < GetRowCount() && pRow == nullptr; ++i)
        if (const CChatPrivateSlot* pCandidate = GetPrivateRow(i); pCandidate && pCandidate->GetIndex() == nIndex)
            pRow = pCandidate;
    if (pPrivate == nullptr || pRow == nullptr || pRow->GetProfile() == nullptr || m_opening.IsRunning())
        return;
    // The city takes no touch until the conversation is there; no wait popup, no error popup.
    CScreenCommand::TOptions options = CScreenCommand::Quiet();
    options.blockCity = true;
    // If the command cannot follow the request, the ready handler is called directly as a failure,
    // which opens nothing.
    if (!m_opening.Follow(
            pPrivate->OpenPrivateChat(pRow->GetProfile()->GetEntityID()),
            [this](bool bDone, CKeloLatentResult* pDone) { OnPrivateChatReady(bDone, pDone); }, options))
        OnPrivateChatReady(false, nullptr);
}

void CChatLayer::OnPrivateChatReady(bool bDone, CKeloLatentResult* pResult)
{
    // The cast gives null for a missing result or one of another type, and both count as no
    // conversation.
    auto* pChatResult = dynamic_cast<TKeloLatentResult<CPrivateChatData*>*>(pResult);
    CPrivateChatData* pChat = bDone && pChatResult != nullptr ? *pChatResult->GetResult() : nullptr;
    // The answer can come after the city scene has gone, and then no page is opened.
    if (pChat == nullptr || CCityScene::GetCurrent() == nullptr)
        return;
    TCLInfo conversation;
    conversation.mode = kConversation;
    conversation.privateChat = pChat;
    (void)Screens::Open<CChatLayer>(conversation);
}

// Enables deletion as soon as one row is ticked, and stops looking at the first one found.
void CChatLayer::UpdateDeleteButton()
{
    bool bTicked = false;
    for (int i = 0; i < GetRowCount() && !bTicked; ++i)
        if (const CChatPrivateSlot* pRow = GetPrivateRow(i))
            bTicked = pRow->IsTicked();
    if (m_pDelete != nullptr)
        m_pDelete->SetEnabled(bTicked);
}

// Claims only touches that hit the send button and starts the press by hand. The claim is
// remembered so that sgTouchEnded can finish the same press.
bool CChatLayer::sgTouchOfferedWhileKeyboardShown(SGTouch* pTouch, SGEvent* pEvent)
{
    if (m_pSend == nullptr || !HitTest(m_pSend, pTouch))
        return false;
    m_bSendTouchClaimed = true;
    (void)m_pSend->sgTouchBegan(pTouch, pEvent);
    return true;
}

void CChatLayer::sgTouchEnded(SGTouch* pTouch, SGEvent* pEvent)
{
    if (m_pTouch == nullptr || pTouch == nullptr)
        return;
    // The edit box moved the view up by its keyboard adjustment: the button decides at the point as drawn.
    const float fRaise =
        m_pInput != nullptr && m_pInput->GetEditBox() != nullptr ? m_pInput->GetEditBox()->getAdjustHeight() : 0.0f;
    const SGPoint current = pTouch->getLocationInView();
    m_pTouch->setTouchInfo(pTouch->getID(), current.x, current.y);
    // The raise is taken off the vertical position: a touch at 300 with the view raised by 120
    // reaches the button as 180. Without an edit box the raise is 0.
    m_pTouch->setTouchInfo(pTouch->getID(), current.x, current.y - fRaise);
    if (m_bSendTouchClaimed && m_pSend != nullptr)
    {
        // Cleared before forwarding, so each claimed press is ended once.
        m_bSendTouchClaimed = false;
        m_pSend->sgTouchEnded(m_pTouch, pEvent);
    }
}
