/*
 * Runs the inbox as a cycle of count, page read and redraw. Entering the screen or deleting mails
 * starts with a count, which settles the number of pages and the current page; the page read then
 * fills the mailbox that FillList turns into rows. These commands go through m_read, and their
 * outcomes come back to OnCounted and OnPageRead. Edit mode reuses two buttons: Edit becomes erase
 * and New becomes mark as read, so their handlers branch on m_bEditMode. Ticks live in the rows,
 * and the handlers collect them by walking the list.
 */
#include "classes/client/view/gui/mail/CMailInboxLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/MailScreens.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/mail/CMailInboxSlot.h"
#include "classes/client/view/gui/mail/CMailMainLayer.h"
#include "classes/client/view/gui/mail/CMailNewPopup.h"
#include "classes/client/view/gui/mail/CMailOpenLayer.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/control/commands/GameCmdCountMails.h"
#include "classes/common/control/commands/GameCmdDeleteMail.h"
#include "classes/common/control/commands/GameCmdMailPageRead.h"
#include "classes/common/data/CMailData.h"
#include "classes/common/data/CMailMgrData.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace sg2d;
using sg2d::extension::SGControlButton;
using WidgetBinding::Slot;

namespace
{
// A button the layout did not bind is null and is skipped.
void Enable(SGControlButton* pButton, bool bEnabled)
{
    if (pButton != nullptr)
        pButton->setEnabled(bEnabled);
}

// A command that could not be issued is awaited as a failed one, so that the screen's own failure handling runs.
CKeloLatentResult* OrFailed(CKeloLatentResult* pResult)
{
    return pResult != nullptr ? pResult : CKeloLatentResult::FailShared();
}

// Page numbers are 0-based here. A command that cannot be issued still reaches OnPageRead, as a
// failed read.
CKeloLatentResult* IssuePageRead(int nPage)
{
    CGameCmdMailPageRead::TInitInfo read;
    read.pageIndex = nPage;
    return OrFailed(ScreenCommands::Issue<CGameCmdMailPageRead>(MailScreens::Unwatched(read)));
}

// The wait popup while the inbox changes; what fails is told by the inbox itself.
CScreenCommand::TOptions ReadOptions()
{
    CScreenCommand::TOptions options;
    options.showError = false;
    return options;
}

void Title(SGControlButton* pButton, const char* szTextId)
{
    if (pButton != nullptr)
        GameUtils::SetButtonTitle(pButton, MailScreens::Localize(szTextId).c_str());
}
} // namespace

CMailInboxLayer::~CMailInboxLayer()
{
    CMailInboxLayer::Release();
}

// Sets the paging, edit and retry state back to its start, so a layer initialised again does not
// carry over the old page. No mail is read here: onEnter does that.
bool CMailInboxLayer::Init(const CSceneLayer::TInitInfo& info)
{
    const TInitInfo& inboxInfo = WidgetBinding::InfoAs<TInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_pOwner = inboxInfo.owner;
    m_nPageCount = 1;
    m_nCurrentPage = 0;
    m_nSlotCount = 0;
    m_bEditMode = false;
    m_bRetryingRead = false;
    GameUtils::SetVisible(m_pTick, false);
    m_bAllSelected = false;
    setTouchEnabled(true);
    if (m_pList != nullptr)
    {
        CGenericScrollList::TGLInitInfo list;
        list.touchMode = CScrollList::kTouchSlotsAndScroll;
        (void)m_pList->Init(list);
    }
    return true;
}

void CMailInboxLayer::Release()
{
    // Makes a second call harmless, such as the destructor's after an explicit Release.
    if (!IsInitialised())
        return;
    // Cancelled before the rest is taken down, because the pending steps hold this layer's pointer
    // and would touch its list and owner.
    m_read.Cancel();
    if (m_pList != nullptr)
    {
        m_pList->RemoveAllSlots();
        m_pList->Release();
    }
    m_pOwner = nullptr;
    CBaseSGBLayer::Release();
}

void CMailInboxLayer::onEnter()
{
    CBaseSGBLayer::onEnter();
    // The current page is kept between visits, so coming back shows the same page unless the count
    // has lowered it.
    if (IsInitialised())
        Refresh();
}

bool CMailInboxLayer::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    // The paging widgets get the first look at a name; what they do not take is looked up in this
    // layer's own list.
    return m_pages.Bind(pName, pNode) || WidgetBinding::Bind(pName, pNode,
                                                             {{"SGButtonVaciar", Slot(m_pClean)},
                                                              {"SGButtonEditar", Slot(m_pEdit)},
                                                              {"SGButtonNuevo", Slot(m_pNew)},
                                                              {"SGLabelNumMails", Slot(m_pUnread)},
                                                              {"SGLabelCheckboxTodos", Slot(m_pSelectAll)},
                                                              {"SGSpriteBox", Slot(m_pBox)},
                                                              {"SGSpriteCheckbox", Slot(m_pTick)},
                                                              {"containerList", Slot(m_pList)}});
}

sg2d::extension::SEL_SGControlHandler CMailInboxLayer::onResolveSGBSGControlSelector(SGObject*, SGString* pName)
{
    struct SHandler
    {
        const char* szName;
        sg2d::extension::SEL_SGControlHandler handler;
    };
    static const SHandler kHandlers[] = {{"onClear", sgcontrol_selector(CMailInboxLayer::OnClear)},
                                         {"onEdit", sgcontrol_selector(CMailInboxLayer::OnEdit)},
                                         {"onNew", sgcontrol_selector(CMailInboxLayer::OnNew)},
                                         {"onFirst", sgcontrol_selector(CMailInboxLayer::OnFirst)},
                                         {"onPrevious", sgcontrol_selector(CMailInboxLayer::OnPrevious)},
                                         {"onNext", sgcontrol_selector(CMailInboxLayer::OnNext)},
                                         {"onLast", sgcontrol_selector(CMailInboxLayer::OnLast)}};
    // A name that is not in the table gives null, so a new layout button needs its entry here.
    for (const SHandler& entry : kHandlers)
        if (WidgetBinding::Is(pName, entry.szName))
            return entry.handler;
    return nullptr;
}

bool CMailInboxLayer::sgTouchBegan(SGTouch* pTouch, SGEvent*)
{
    // A touch outside is left for others to claim.
    if (!IsTouchInside(pTouch))
        return false;
    if (HitTest(m_pBox, pTouch))
        ToggleSelectAll();
    return true;
}

void CMailInboxLayer::ToggleSelectAll()
{
    m_bAllSelected = !m_bAllSelected;
    GameUtils::SetVisible(m_pTick, m_bAllSelected);
    const bool bTicked = m_bAllSelected;
    // The rows are ticked before the buttons are updated, since UpdateSelectionButtons reads the
    // rows' ticks and not m_bAllSelected.
    ForEachRow([bTicked](CMailInboxSlot& row) { row.SetTicked(bTicked); });
    UpdateSelectionButtons();
}

void CMailInboxLayer::Refresh()
{
    // Cleared here and not in StartCount, because OnPageRead also calls StartCount for its one
    // recount, and that call must keep the flag set.
    m_bRetryingRead = false;
    StartCount();
}

void CMailInboxLayer::StartCount()
{
    ApplyNewButtonRule();
    CScreenCommand::TChain chain;
    (void)m_read.Run(CountAndRead(chain), ReadOptions());
}

CScreenCommand::TChain& CMailInboxLayer::CountAndRead(CScreenCommand::TChain& chain)
{
    // Both steps are added behind whatever the chain already holds, such as a deletion. The second
    // one looks at m_bPageToRead only when it runs, after OnCounted has set it; with no page to
    // read it issues nothing.
    return chain
        .ThenFollow(
            [](CKeloLatentResult*)
            {
                return OrFailed(
                    ScreenCommands::Issue<CGameCmdCountMails>(MailScreens::Unwatched(CGameCmdCountMails::TInitInfo())));
            },
            [this](bool bDone, CKeloLatentResult* pDone) { OnCounted(bDone, pDone); })
        .ThenFollow([this](CKeloLatentResult*) { return m_bPageToRead ? IssuePageRead(m_nCurrentPage) : nullptr; },
                    [this](bool bDone, CKeloLatentResult*) { OnPageRead(bDone); });
}

// Turns the number of mails into the page count and the page to read. A failed count keeps the old
// paging and rows and ends a retry that was under way.
void CMailInboxLayer::OnCounted(bool bDone, CKeloLatentResult* pResult)
{
    // The page is read in the same wait, as the chain's next step.
    m_bPageToRead = false;
    const auto* pCount = bDone ? ScreenCommands::ResultOf<CGameCmdCountMails::TCmdResult>(pResult) : nullptr;
    if (pCount == nullptr)
    {
        g_pLogFunc("WARN", "CMailInboxLayer::Refresh(): the mails could not be counted");
        m_bRetryingRead = false;
        return;
    }
    const int nCount = pCount->mailCount;
    // Rounds up: 20 mails give 19 / 10 + 1 = 2 pages and 21 give 3. Zero needs its own case, as -1
    // / 10 + 1 would give 1 page.
    m_nPageCount = nCount < 1 ? 0 : (nCount - 1) / kPageSize + 1;
    // Lowers a page that no longer exists: on page index 2 with 20 mails left, it becomes 1.
    // Without mails it becomes -1, which means there is no page to read.
    m_nCurrentPage = std::min(m_nCurrentPage, m_nPageCount - 1);
    m_bPageToRead = m_nCurrentPage >= 0;
    // The retry flag is left as it is, because OnPageRead needs it to tell a first failure from
    // one after the recount.
    if (m_bPageToRead)
        return;
    m_bRetryingRead = false;
    // No page read follows for an empty inbox, so the screen is redrawn here instead of in
    // OnPageRead.
    FillList();
    ShowNormalButtons();
    SetSelectAllCaption();
}

void CMailInboxLayer::ReadPage()
{
    (void)m_read.Run(CScreenCommand::TChain().ThenFollow([this](CKeloLatentResult*)
                                                         { return IssuePageRead(m_nCurrentPage); },
                                                         [this](bool bDone, CKeloLatentResult*) { OnPageRead(bDone); }),
                     ReadOptions());
}

// A first failure sets the retry flag and counts again, which may lower the page. If the read
// after that count fails too, the flag is still set and the player gets the error.
void CMailInboxLayer::OnPageRead(bool bDone)
{
    if (!bDone)
    {
        // The back end already retried the read; one recount covers a page that went away, and a read failing
        // after that recount ends here rather than looping with the screen blocked.
        if (m_bRetryingRead)
        {
            g_pLogFunc("WARN", "CMailInboxLayer::ReadPage(): page %d could not be read after a recount",
                       m_nCurrentPage);
            m_bRetryingRead = false;
            ScreenCommands::ShowError();
            return;
        }
        // Set before the count starts, since OnCounted clears it when the count fails.
        m_bRetryingRead = true;
        StartCount();
        return;
    }
    m_bRetryingRead = false;
    FillList();
    ShowNormalButtons();
    SetSelectAllCaption();
}

CMailInboxSlot* CMailInboxLayer::GetSlot(int nPosition) const
{
    // Gives null as well for a slot that is not an inbox row.
    return m_pList != nullptr ? dynamic_cast<CMailInboxSlot*>(m_pList->GetSlot(nPosition)) : nullptr;
}

// Goes by the list's own slot count, not m_nSlotCount, and passes over slots that are not inbox
// rows, so the visitor always gets a valid row.
void CMailInboxLayer::ForEachRow(const std::function<void(CMailInboxSlot&)>& visit) const
{
    CScrollList* pList = m_pList != nullptr ? m_pList->GetList() : nullptr;
    const int nRows = pList != nullptr ? pList->GetSlotCount() : 0;
    for (int i = 0; i < nRows; ++i)
        if (CMailInboxSlot* pRow = GetSlot(i))
            visit(*pRow);
}

// Rebuilds the rows from the mailbox, at most kPageSize of them. Without a mailbox the count is 0,
// so the loop never reaches the null pointer and the list ends up empty.
void CMailInboxLayer::FillList()
{
    CMailMgrData* pMailbox = MailScreens::Mailbox();
    if (m_pList != nullptr)
        m_pList->RemoveAllSlots();
    const int nMails = pMailbox != nullptr ? static_cast<int>(pMailbox->GetMailCount()) : 0;
    m_nSlotCount = std::min(nMails, kPageSize);
    for (int i = 0; i < m_nSlotCount && m_pList != nullptr; ++i)
    {
        CMailInboxSlot::TSlotInitInfo row;
        row.slotType = CMailInboxSlot::kSlotType;
        row.inbox = this;
        row.mail = pMailbox->GetMail(static_cast<unsigned int>(i));
        // The position in the mailbox, which OnEdit uses to find the row's mail again.
        row.index = i;
        (void)m_pList->AddSlot(row, false);
    }
    ForEachRow([](CMailInboxSlot& row) { row.LeaveEditMode(); });
    const int nUnread = pMailbox != nullptr ? pMailbox->GetUnreadMailCount() : 0;
    WidgetBinding::SetText(
        m_pUnread, nUnread < 1 ? MailScreens::Localize("##IDS_MAIL_NEW_NO##")
                               : MailScreens::LocalizeArgs("##IDS_MAIL_NEW_MESSAGES##", {std::to_string(nUnread)}));
}

void CMailInboxLayer::ApplyNewButtonRule()
{
    const bool bAllowed = MailScreens::CanWritePlayerMail();
    GameUtils::SetVisible(m_pNew, bAllowed);
    Enable(m_pNew, bAllowed);
}

// Undoes EnterEditMode: the titles, the Clean button and the right to write mail come back, and
// the edit flag drops.
void CMailInboxLayer::ShowNormalButtons()
{
    ApplyNewButtonRule();
    Title(m_pClean, "##IDS_MAIL_CLEAN##");
    Title(m_pEdit, "##IDS_MAIL_EDIT##");
    Title(m_pNew, "##IDS_MAIL_NEW##");
    GameUtils::SetVisible(m_pClean, true);
    // Relies on the count FillList stored, which is why the count and read handlers fill the list
    // first.
    const bool bRows = m_nSlotCount > 0;
    Enable(m_pClean, bRows);
    Enable(m_pEdit, bRows);
    m_bEditMode = false;
    UpdatePaging();
}

void CMailInboxLayer::UpdatePaging()
{
    // Shown from 1: page index 1 of 3 reads as 2 of 3, and an empty inbox, at index -1, as 0 of 0.
    m_pages.Show(m_nCurrentPage + 1, m_nPageCount);
}

void CMailInboxLayer::SetSelectAllCaption()
{
    WidgetBinding::SetText(m_pSelectAll, MailScreens::Localize("##IDS_MAIL_ALL##"));
}

// Gives the New and Edit buttons their second meaning. Both start disabled because nothing is
// ticked yet; UpdateSelectionButtons enables them.
void CMailInboxLayer::EnterEditMode()
{
    Enable(m_pClean, false);
    GameUtils::SetVisible(m_pClean, false);
    // Shown even to a player who may not write mail, since it now marks mails as read.
    GameUtils::SetVisible(m_pNew, true);
    Enable(m_pNew, false);
    Title(m_pNew, "##IDS_MAIL_READ##");
    Enable(m_pEdit, false);
    Title(m_pEdit, "##IDS_MAIL_ERASE##");
    GameUtils::SetVisible(m_pTick, false);
    m_bAllSelected = false;
    m_bEditMode = true;
    // Changing the page would rebuild the rows and lose the ticks.
    m_pages.Disable();
}

// The first press enters edit mode; the next one erases the ticked mails.
void CMailInboxLayer::OnEdit(SGObject*, unsigned int)
{
    if (!m_bEditMode)
    {
        EnterEditMode();
        if (m_pOwner != nullptr)
            m_pOwner->ShowBackHeader();
        ForEachRow([](CMailInboxSlot& row) { row.EnterEditMode(); });
        return;
    }
    CMailMgrData* pMailbox = MailScreens::Mailbox();
    std::vector<std::string> mailIDs;
    ForEachRow(
        [pMailbox, &mailIDs](CMailInboxSlot& row)
        {
            const CMailData* pMail =
                pMailbox != nullptr ? pMailbox->GetMail(static_cast<unsigned int>(row.GetIndex())) : nullptr;
            // The tick is read before the row leaves edit mode, so the choice does not depend on
            // what leaving does to it.
            if (row.IsTicked() && pMail != nullptr)
                mailIDs.push_back(pMail->GetID());
            row.LeaveEditMode();
        });
    if (!mailIDs.empty())
        DeleteMails(mailIDs, true);
}

// Outside edit mode it opens the popup for a new mail; inside, it marks the ticked mails as read,
// passing over those already read.
void CMailInboxLayer::OnNew(SGObject*, unsigned int)
{
    if (!m_bEditMode)
    {
        (void)Screens::Open<CMailNewPopup>({});
        return;
    }
    ShowNormalButtons();
    ForEachRow(
        [](CMailInboxSlot& row)
        {
            const CMailData* pMail = row.GetMail();
            if (row.IsTicked() && pMail != nullptr && !pMail->IsRead())
                MailScreens::MarkRead(pMail->GetID());
            row.LeaveEditMode();
        });
    if (m_pOwner != nullptr)
        m_pOwner->OnBack();
    // Nothing was removed, so the page is read again without a new count.
    ReadPage();
}

void CMailInboxLayer::OnClear(SGObject*, unsigned int)
{
    CMailMgrData* pMailbox = MailScreens::Mailbox();
    std::vector<std::string> mailIDs;
    const unsigned int uMails = pMailbox != nullptr ? static_cast<unsigned int>(pMailbox->GetMailCount()) : 0;
    for (unsigned int i = 0; i < uMails; ++i)
    {
        const CMailData* pMail = pMailbox->GetMail(i);
        // Mails whose gifts are still unclaimed are kept. One without gifts goes, and so does one
        // whose gifts were claimed.
        if (pMail != nullptr && !pMail->IsDeleted() && (pMail->GetGifts().empty() || pMail->IsClaimed()))
            mailIDs.push_back(pMail->GetID());
    }
    if (!mailIDs.empty())
        DeleteMails(mailIDs, false);
}

// Erases the mails, then recounts, since a deletion can empty the last page: with 11 mails,
// erasing the only one on page index 1 leaves 1 page, and the count moves back to index 0.
void CMailInboxLayer::DeleteMails(const std::vector<std::string>& mailIDs, bool bLeaveEditMode)
{
    CGameCmdDeleteMail::TInitInfo erase;
    erase.mailIDs = mailIDs;
    // Deleted, then counted and read anew under the same wait.
    CScreenCommand::TChain chain;
    // The request is captured by value, so the step does not depend on this function's locals.
    chain.ThenFollow([erase](CKeloLatentResult*)
                     { return OrFailed(ScreenCommands::Issue<CGameCmdDeleteMail>(MailScreens::Unwatched(erase))); },
                     [this, bLeaveEditMode](bool bDone, CKeloLatentResult*)
                     {
                         if (!bDone)
                         {
                             g_pLogFunc("WARN", "CMailInboxLayer::DeleteMails(): the mails were not deleted");
                             return;
                         }
                         // The owner goes back only once the deletion has succeeded, and only when
                         // it was started from edit mode.
                         if (bLeaveEditMode && m_pOwner != nullptr)
                             m_pOwner->OnBack();
                         // Gives the page read that follows a recount of its own.
                         m_bRetryingRead = false;
                         ApplyNewButtonRule();
                     });
    (void)m_read.Run(CountAndRead(chain), ReadOptions());
}

void CMailInboxLayer::OnFirst(SGObject*, unsigned int)
{
    m_nCurrentPage = 0;
    ReadPage();
}

void CMailInboxLayer::OnPrevious(SGObject*, unsigned int)
{
    // On the first page the index stays at 0 and the page is simply read again.
    if (m_nCurrentPage > 0)
        --m_nCurrentPage;
    ReadPage();
}

void CMailInboxLayer::OnNext(SGObject*, unsigned int)
{
    // With 3 pages the index stops at 2; a further press reads that page again.
    if (m_nCurrentPage < m_nPageCount - 1)
        ++m_nCurrentPage;
    ReadPage();
}

void CMailInboxLayer::OnLast(SGObject*, unsigned int)
{
    m_nCurrentPage = m_nPageCount - 1;
    ReadPage();
}

void CMailInboxLayer::OpenMail(int nIndex)
{
    CMailOpenLayer::TMOInfo open;
    open.inbox = this;
    // Positions run opposite to row indices: with 10 rows, index 0 opens position 9 and index 9
    // opens position 0.
    open.position = m_nSlotCount - 1 - nIndex;
    (void)Screens::Open<CMailOpenLayer>(open);
}

void CMailInboxLayer::UpdateSelectionButtons()
{
    // One ticked row is enough to enable both mark as read and erase.
    bool bAnyTicked = false;
    ForEachRow([&bAnyTicked](CMailInboxSlot& row) { bAnyTicked = bAnyTicked || row.IsTicked(); });
    Enable(m_pNew, bAnyTicked);
    Enable(m_pEdit, bAnyTicked);
}

// Restores the buttons and rows only; it neither reads mails nor tells the owner.
void CMailInboxLayer::LeaveEditMode()
{
    ShowNormalButtons();
    ForEachRow([](CMailInboxSlot& row) { row.LeaveEditMode(); });
}
