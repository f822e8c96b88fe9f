#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/common/data/CGameObjectData.h"

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

class CMailData;

// The player's mailbox, "mailMgr" of the main record: the game world's internal mails, the inbox page read
// last, the unread count and a queue of page, count and send requests served one at a time by Update. Only
// "lastInternalMailCloned" and "mailGiftsGranted" are saved.
class CMailMgrData : public CGameObjectData
{
public:
    static constexpr int kPageSize = 10;
    static constexpr int kSend = 0;
    static constexpr int kPage = 1;
    static constexpr int kCount = 2;

    struct SRequest
    {
        int type = kSend;
        // 0 queued, 1 sent, 2 answered.
        int status = 0;
        bool ok = false;
        int page = 0;
        int count = 0;
        CMailData* mail = nullptr;
        CKeloLatentResult* result = nullptr;
    };

    CMailMgrData() = default;
    ~CMailMgrData() override;

    bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
    bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;
    using CGameObjectData::LoadFromSnapshot;
    // Notes the account playing on the device ("lastMailUser") and tells the badges once when it changed.
    bool Init(const TInitInfo& info) override;
    void Unregister() override;

    // Internal mails, delivery of due mails, the first page, copies of new internal mails, interrupted gift
    // claims and the unread count; done at once on the offline back end.
    CKeloLatentResult* Refresh();
    TKeloLatentResult<bool>* RequestPage(int nPage);
    TKeloLatentResult<int>* CountMails();
    // Mail from the player to another (no gifts); done with the new mail's id.
    TKeloLatentResult<std::string>* SendMail(const std::string& strToUserID, const std::string& strSubject,
                                             const std::string& strText);
    void MarkRead(const std::string& strMailID);
    CKeloLatentResult* DeleteMails(const std::vector<std::string>& mailIDs);
    // Saves the "claimed" flag of a page mail; fails (-1) for a mail not on the page.
    CKeloLatentResult* ClaimMail(const std::string& strMailID);
    void Update();

    CMailData* GetMail(unsigned int uIndex) const;
    size_t GetMailCount() const { return m_PageMails.size(); }
    CMailData* FindPageMail(const std::string& strMailID) const;
    int GetUnreadMailCount() const { return m_iUnreadCount; }
    const CMailData* FindInternalMail(const std::string& strID) const;
    const std::vector<CMailData*>& GetInternalMails() const { return m_InternalMails; }
    const std::string& GetLastInternalMailCloned() const { return m_sLastInternalMailCloned; }

    const std::vector<std::string>& GetGiftsGranted() const { return m_GiftsGranted; }
    bool IsGiftGranted(const std::string& strMailID) const;
    // Appends the id once; marks the record dirty.
    void AddGiftGranted(const std::string& strMailID);
    bool IsDirty() const { return m_bDirty; }
    void SetDirty(bool bDirty) { m_bDirty = bDirty; }

    // The inbox clause list of the user at the time (player mail only with the age verified).
    static std::string InboxClauses(const std::string& strUserID, int32_t nNow);

    TEvent<CMailData*> m_OnMailRead;
    TEvent<CMailData*> m_OnMailDeleted;
    TEvent<CMailData*> m_OnMailClaimed;
    TEvent<int> m_OnMailNotify;

private:
    using Answer = void (CMailMgrData::*)(CKeloLatentResult*);

    // Listens to a server result; the listener is dropped when the manager goes first.
    void Await(CKeloLatentResult* pResult, Answer answer, const std::string& strMailID = std::string());
    // Forgets the result; the mail id it was awaited with.
    std::string Answered(CKeloLatentResult* pResult);
    static bool Ok(const CKeloLatentResult* pResult);
    void Notify();
    void EndRefresh(bool bOk);
    void DeleteMailList(std::vector<CMailData*>& mails);
    void RemoveGiftGranted(const std::string& strMailID);

    void QueryPending();
    void OnInternalMails(CKeloLatentResult* pResult);
    void OnPending(CKeloLatentResult* pResult);
    void OnDeliveries(CKeloLatentResult* pResult);
    void OnFirstPage(CKeloLatentResult* pResult);
    void CopyInternalMails();
    void CreateCopies();
    void OnCopies(CKeloLatentResult* pResult);
    void FinishGiftClaims();
    void OnGiftMark(CKeloLatentResult* pResult);
    void OnGiftLoad(CKeloLatentResult* pResult);
    void OnGiftsCommitted(CKeloLatentResult* pResult);
    void CountUnread();
    void OnUnreadCount(CKeloLatentResult* pResult);

    void StartRequest(SRequest& request);
    void OnSendAnswer(CKeloLatentResult* pResult);
    void OnPageAnswer(CKeloLatentResult* pResult);
    void OnCountAnswer(CKeloLatentResult* pResult);
    void CompleteFront();

    void RunDeleteBatch();
    void OnDeleteBatch(CKeloLatentResult* pResult);
    void OnClaimSaved(CKeloLatentResult* pResult);

    std::vector<CMailData*> m_InternalMails;
    std::vector<CMailData*> m_PageMails;
    std::vector<CMailData*> m_NewMails;
    CKeloLatentResult m_RefreshResult;
    CKeloLatentResult m_DeleteResult;
    CKeloLatentResult m_ClaimResult;
    CMailData* m_pClaimMail = nullptr;
    std::string m_strClaimID;
    bool m_bUnreadNotified = false;
    int m_iUnreadCount = 0;
    int m_iRefreshPage = 0;
    std::string m_sLastInternalMailCloned;
    std::vector<std::string> m_GiftsGranted;
    std::vector<std::string> m_DeleteIds;
    std::deque<SRequest*> m_Requests;
    bool m_bDirty = false;
    // Server results listened to, with the gift-claim mail id they concern (if any).
    std::map<CKeloLatentResult*, std::string> m_awaited;
};
