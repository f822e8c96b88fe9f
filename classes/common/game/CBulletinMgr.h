#pragma once

#include "KeloFramework/classes/core/IStorableObject.h"
#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/game/CGameObject.h"
#include "classes/common/game/CLeagueNotes.h"

#include <memory>
#include <string>
#include <vector>

class CCardData;
class CGameObjectDef;
class CEventMgrData;
class CHintDef;
class CKeloNotificationsMgr;
class CSystemMgr;
class CTaskData;

// The city's news desk: turns what happens (a task finished, a card injured or fit again, an achievement) into
// notes for the bulletin list and the footer ticker, and schedules the device's local notifications while the
// application is in the background.
class CBulletinMgr : public CGameObject
{
public:
    // The kinds of note (5 to 10 are the league's, in CLeagueNotes).
    enum ENoteType : int
    {
        kTaskNote = 0,
        kInjuredNote = 3,
        kHealedNote = 4,
        kOffersNote = 15,
        kAchievementNote = 16,
        kHintNote = 17,
        kMailNote = 19,
        kLiveEventNote = 20,
    };

    // One note of one of the kinds above. The ticker shows the notes of relevance above 0.
    class TNoteInfo : public IStorableObject
    {
    public:
        bool SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const override;
        bool LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler) override;

        int type = -1;
        std::string title;
        std::string text;
        int relevance = 0;
        bool seen = false;
    };

    struct TInitInfo : TInitInfoBase
    {
    };

    // Seconds after going to the background of the three reminders to come back.
    static constexpr int32_t kReminders[] = {432000, 1296000, 2592000};

    ~CBulletinMgr() override;

    // The device's local notifications, which the shell hands over (null: none scheduled).
    static void SetNotificationsMgr(CKeloNotificationsMgr* pNotifications);

    bool Init(const TInitInfoBase& info) override;
    void Release() override;
    void Tick() override;

    // The title is the text when none is given.
    TNoteInfo* AddNote(int nType, const std::string& strText, int nRelevance, const std::string* pTitle = nullptr);
    void AddAchievementNote(const CGameObjectDef* pDef);
    void MarkNewNotesSeen();
    void ClearNotes();
    // The application went to the background: notifications for what is pending and the reminders.
    void ScheduleLocalNotifications();
    // The application came back: every scheduled notification is withdrawn, then the mail is checked.
    void OnEnterForeground();
    // The system manager's trips to the background and back.
    void OnSystemBackground(CSystemMgr* pSystem);
    void OnSystemForeground(CSystemMgr* pSystem);

    void OnCardInjured(CCardData* pCard);
    void OnCardHealed(CCardData* pCard);
    // Hints of display kind 0 leave a note when they show; the city connects its hints manager.
    void WatchHints(TEvent<const CHintDef*>& hintShown);
    // A live-event note whenever the events change while one is unseen.
    void WatchEvents(TEvent<CEventMgrData*>& eventsChanged);
    void OnHintShown(const CHintDef* pHint);
    void OnEventsChanged(CEventMgrData* pEvents);
    void OnMailNotify(int nIgnored);
    void OnTaskStarted(CTaskData* pTask);
    void OnTaskTimesChanged(CTaskData* pTask);

    const std::vector<std::unique_ptr<TNoteInfo>>& GetNotes() const { return m_notes; }
    const std::vector<TNoteInfo*>& GetNewNotes() const { return m_newNotes; }
    const std::vector<CTaskData*>& GetWatchedTasks() const { return m_watchedTasks; }
    const std::vector<CCardData*>& GetInjuredCards() const { return m_injuredCards; }

    TEvent<TNoteInfo*> NoteAdded;
    TEvent<CBulletinMgr*> NewNotesSeen;
    TEvent<CBulletinMgr*> NotesCleared;

private:
    // A note while mail is unread (at start, when the mail record tells of it, back from the background).
    void CheckMail();
    // A note at start while offers are active.
    void CheckOffers();
    void AddTaskNote(const CTaskData* pTask);
    void StopWatching(const CTaskData* pTask);
    void ScheduleTaskNotifications(CKeloNotificationsMgr& notifications) const;
    static CKeloNotificationsMgr*& Notifications();

    std::vector<std::unique_ptr<TNoteInfo>> m_notes;
    std::vector<TNoteInfo*> m_newNotes;
    std::vector<CCardData*> m_injuredCards;
    std::vector<CTaskData*> m_watchedTasks;
    TEventListener<CCardData*> m_injuredListener;
    TEventListener<CEventMgrData*> m_eventsListener;
    TEventListener<CCardData*> m_healedListener;
    TEventListener<CTaskData*> m_startedListener;
    TEventListener<CTaskData*> m_timesListener;
    TEventListener<const CHintDef*> m_hintListener;
    TEventListener<CSystemMgr*> m_backgroundListener;
    TEventListener<CSystemMgr*> m_foregroundListener;
    TEventListener<int> m_mailListener;
    CLeagueNotes m_leagueNotes;
};
