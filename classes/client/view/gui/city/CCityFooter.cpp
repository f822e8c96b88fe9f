/*
 * Runs a bar with two pages of shortcuts, a task list and the two latest chat lines. m_nShownCount
 * is the index of the next chat message to show: a synchronisation sets it from the stored time of
 * the last message shown, and Tick then moves it on by one message at a time. ShowMessage pushes
 * the lower line up, writes the new one below it and stores its time, so the next synchronisation
 * can resume there. Init resets this state before ticking starts.
 */
#include "classes/client/view/gui/city/CCityFooter.h"

#include "KeloFramework/classes/core/CKeloKeyValueStore.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CTerms.h"
#include "classes/client/view/gui/city/CCityFooterSlot.h"
#include "classes/client/view/gui/city/CCityTaskList.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenTimes.h"
#include "classes/client/view/gui/widgets/CHList.h"
#include "classes/common/IContentSettings.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CChatMgr.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using namespace sg2d;

namespace
{
const std::vector<CChatMsgData::TChatMsgDataInitInfo>* ChatLog()
{
    // The log belongs to the chat manager, so callers fetch it anew each time instead of keeping
    // the pointer.
    const CChatMgr* pChat = CChatMgr::GetInstance();
    return pChat ? &pChat->GetMessages() : nullptr;
}

size_t ChatCount()
{
    const auto* pLog = ChatLog();
    // Without a chat manager the count is 0, which leaves Tick with nothing to do.
    return pLog ? pLog->size() : 0;
}

} // namespace

CCityFooter* CCityFooter::GetOrCreate()
{
    return GetOrCreateLayer<CCityFooter>(CGameViewDirector::Get(), nullptr);
}

bool CCityFooter::IsChatAllowed()
{
    // The terms the system registered at start-up, as the mail and account screens read them.
    CTerms* pTerms = CTerms::GetInstance();
    // Chat stays closed without terms, while the age check is pending and when it was not passed.
    return pTerms != nullptr && !pTerms->IsAgeVerificationPending() && pTerms->IsAgeVerified();
}

CCityFooter::~CCityFooter()
{
    CCityFooter::Release();
}

bool CCityFooter::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    if (m_pIcons != nullptr)
    {
        CHList::TGLInitInfo listInfo;
        listInfo.touchMode = 1;
        if (!m_pIcons->Init(listInfo))
            g_pLogFunc("WARN", "CCityFooter::Init(): the shortcut list did not initialise");
    }
    if (m_pTasks != nullptr && !m_pTasks->Init(CCityTaskList::SCTLInitInfo()))
        g_pLogFunc("WARN", "CCityFooter::Init(): the task list did not initialise");
    // Visibility is decided once here; OnChat asks again at the tap.
    GameUtils::SetVisible(m_pChatBtn, IsChatAllowed());
    // Both pages use the same slot class and differ only in isFirstPage; the first page is added
    // first.
    for (bool bFirst : {true, false})
    {
        CCityFooterSlot::TSlotInitInfo page;
        page.slotType = TLayoutClassName<CCityFooterSlot>::kName;
        page.isFirstPage = bFirst;
        if (m_pIcons != nullptr && m_pIcons->IsInitialised())
            (void)m_pIcons->AddSlot(page, false);
    }
    m_chatListener.Connect(CChatMgr::ms_OnMessagesSynchronised, this, &CCityFooter::OnChatSynchronised);
    // Until a synchronisation moves the count, Tick starts from the oldest message in the log.
    m_nShownCount = 0;
    GameUtils::SetVisible(m_pUpperIcon, false);
    GameUtils::SetVisible(m_pLowerIcon, false);
    // The next message is the first one, so it will not push anything to the upper line.
    m_bFirstLineUsed = false;
    m_strLowerText.clear();
    m_strLowerTime.clear();
    // Ticking starts last, when the count and the line state it works on are set.
    m_ticking.Set(true);
    return IsInitialised();
}

void CCityFooter::Release()
{
    if (IsInitialised())
    {
        m_chatListener.Disconnect();
        if (m_pIcons != nullptr)
            m_pIcons->Release();
        if (m_pTasks != nullptr)
            m_pTasks->Release();
        m_ticking.Set(false);
    }
    CBaseSGBLayer::Release();
}

bool CCityFooter::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"iconsList", Slot(m_pIcons)},
                                {"tareas", Slot(m_pTasks)},
                                {"chatBtn", Slot(m_pChatBtn)},
                                {"chatMsg", Slot(m_pUpperText)},
                                {"chatMsgTime", Slot(m_pUpperTime)},
                                {"chatMsg2", Slot(m_pLowerText)},
                                {"chatMsg2Time", Slot(m_pLowerTime)},
                                {"chatIcon1", Slot(m_pUpperIcon)},
                                {"chatIcon2", Slot(m_pLowerIcon)}});
}

extension::SEL_SGControlHandler CCityFooter::onResolveSGBSGControlSelector(SGObject* pTarget, SGString* pName)
{
    if (WidgetBinding::Is(pName, "OnChat"))
        return sgcontrol_selector(CCityFooter::OnChat);
    return CBaseSGBLayer::onResolveSGBSGControlSelector(pTarget, pName);
}

bool CCityFooter::IsTouchInside(SGTouch* pTouch)
{
    // A touch on the task list counts as the footer's even where the base says it is outside.
    return CBaseSGBLayer::IsTouchInside(pTouch) || (m_pTasks != nullptr && m_pTasks->IsTouchInside(pTouch));
}

void CCityFooter::OnChatSynchronised(CChatMgr*)
{
    const auto* pLog = ChatLog();
    if (pLog == nullptr)
        return;
    const CKeloKeyValueStore* pStore = IContentSettings::Get().GetKeyValueStore();
    // With nothing stored the time is 0, so a log of positive times counts its first message as
    // shown and Tick brings the others.
    const int32_t nLastShown = pStore ? pStore->GetInt(kLastShownKey, 0) : 0;
    // This value stands when each message is older than the stored time: the whole log then counts
    // as shown.
    m_nShownCount = static_cast<int>(pLog->size());
    for (size_t i = 0; i < pLog->size(); ++i)
        if ((*pLog)[i].time >= nLastShown)
        {
            // With times 100, 200 and 300 and a stored 200, the match is index 1 and the count
            // becomes 2: the lines show 100 and 200, and Tick brings 300. Comparing with >= still
            // finds a place when the stored message has left the log.
            m_nShownCount = static_cast<int>(i) + 1;
            break;
        }
    ShowLastTwo();
}

void CCityFooter::Tick()
{
    if (static_cast<size_t>(m_nShownCount) >= ChatCount())
        return;
    ShowMessage(m_nShownCount);
    // Moves on even when ShowMessage skipped the message, or a blocked user's message would hold
    // up the ones after it.
    ++m_nShownCount;
}

void CCityFooter::ShowMessage(size_t uIndex)
{
    const auto* pLog = ChatLog();
    if (pLog == nullptr || uIndex >= pLog->size())
        return;
    const CChatMsgData::TChatMsgDataInitInfo& message = (*pLog)[uIndex];
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    const CMainData* pMain = pData ? pData->GetMainData() : nullptr;
    // A blocked user's message changes neither line, and its time is not stored.
    if (pMain != nullptr && pMain->IsUserBlocked(message.userID, message.nick))
        return;
    // The first message fills only the lower line. After A and then B, the upper line shows A and
    // the lower one B.
    if (!m_bFirstLineUsed)
    {
        m_bFirstLineUsed = true;
    }
    else
    {
        WidgetBinding::SetText(m_pUpperText, m_strLowerText);
        WidgetBinding::SetText(m_pUpperTime, m_strLowerTime);
        GameUtils::SetVisible(m_pUpperIcon, true);
    }
    // The text is kept in a member as well as the label, because the next message copies it to the
    // upper line.
    m_strLowerText = message.nick + ":" + GameUtils::TruncateWithEllipsis(message.text, kChatTextLength);
    WidgetBinding::SetText(m_pLowerText, m_strLowerText);
    m_strLowerTime = ScreenTimes::ClockText(message.time);
    WidgetBinding::SetText(m_pLowerTime, m_strLowerTime);
    GameUtils::SetVisible(m_pLowerIcon, true);
    if (CKeloKeyValueStore* pStore = IContentSettings::Get().GetKeyValueStore())
    {
        // Stored with each message shown, so OnChatSynchronised can pick up from the latest one.
        pStore->SetInt(kLastShownKey, message.time);
        if (!pStore->SaveToFile())
            g_pLogFunc("WARN", "CCityFooter::ShowMessage(): the last chat message shown was not saved");
    }
}

void CCityFooter::ShowLastTwo()
{
    // The older message goes first, so the newer one ends up on the lower line. A count of 5 shows
    // index 3, then 4; a count of 1 shows only index 0.
    if (m_nShownCount > 1)
        ShowMessage(m_nShownCount - 2);
    if (m_nShownCount > 0)
        ShowMessage(m_nShownCount - 1);
}

void CCityFooter::OnChat(SGObject*, unsigned int)
{
    if (!IsChatAllowed())
        return;
    (void)Screens::Open<CChatMainLayer>({});
    // Opening the chat counts the whole log as shown, so Tick does not play those messages one by
    // one afterwards.
    m_nShownCount = static_cast<int>(ChatCount());
    ShowLastTwo();
}
