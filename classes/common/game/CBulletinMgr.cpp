/*
 * Collects news as notes and, on the way to the background, turns pending work into device
 * notifications. Init connects the events and fills the lists of watched tasks and injured cards;
 * events and Tick then take entries out as they finish, and AddNote puts each resulting note in
 * the list and announces it. Whichever of the two notices an ending first removes the entry, so
 * the other does not report it again. The same two lists feed ScheduleLocalNotifications, and the
 * return to the foreground cancels what it scheduled.
 */
#include "classes/common/game/CBulletinMgr.h"

#include "KeloFramework/classes/notifications/CKeloNotificationsMgr.h"
#include "classes/common/IGameLifecycle.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/INotificationSwitches.h"
#include "classes/common/data/CAchievementDef.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CEventMgrData.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CHintDef.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/data/CMailMgrData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTaskMgrData.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CLeagueMgr.h"
#include "classes/common/game/COffersMgr.h"

#include <algorithm>
#include <map>

namespace
{
// Tasks with this little time left get no notification.
constexpr int32_t kShortestNotified = 60;

std::string HurtText(const char* szTextId, const CCardData* pCard)
{
    // The card is dereferenced without a check, so callers must pass a real one.
    return IGameLocalization::Get().LocalizeParam(szTextId, pCard->GetFullName());
}

CMailMgrData* MailRecord()
{
    // Null when any record on the way is absent; callers check for that before use.
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CMainData* pMain = pMgr ? pMgr->GetMainData() : nullptr;
    return pMain ? pMain->GetMailMgrData() : nullptr;
}

// Whether the switch of the task's category is on (categories without a switch always are).
bool IsCategoryOn(const CTaskData* pTask)
{
    const CTaskDef* pDef = pTask->GetTaskDef();
    INotificationSwitches& switches = INotificationSwitches::Get();
    // A task without a definition maps to -1, falls to the default case and so counts as switched
    // on.
    switch (pDef ? pDef->GetTaskCat() : -1)
    {
    case CTaskDef::kCategoryCity:
        return switches.IsCityOn();
    case CTaskDef::kCategoryManagement:
        return switches.IsManageOn();
    case CTaskDef::kCategoryTeam:
        return switches.IsTeamOn();
    default:
        return true;
    }
}
} // namespace

bool CBulletinMgr::TNoteInfo::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!handler.HasJSON())
        return false;
    // Just the type and a nonzero relevance are stored. Title, text and the seen flag are not, so
    // a loaded note keeps whatever those members held before.
    handler.SaveProperty("type", type);
    if (relevance != 0)
        handler.SaveProperty("relevance", relevance);
    return true;
}

bool CBulletinMgr::TNoteInfo::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!handler.HasJSON())
        return false;
    handler.LoadProperty("type", type, -1);
    // The fallback of 0 matches the save, which leaves a relevance of 0 out.
    handler.LoadProperty("relevance", relevance, 0);
    return true;
}

CKeloNotificationsMgr*& CBulletinMgr::Notifications()
{
    // One pointer shared by all instances. It is returned by reference so that SetNotificationsMgr
    // can assign it, and it stays null until then, which is why each user checks it.
    static CKeloNotificationsMgr* s_pNotifications = nullptr;
    return s_pNotifications;
}

void CBulletinMgr::SetNotificationsMgr(CKeloNotificationsMgr* pNotifications)
{
    Notifications() = pNotifications;
}

CBulletinMgr::~CBulletinMgr()
{
    // Release does nothing on an object that is not initialised, so the listeners are disconnected
    // again below whatever it did.
    CBulletinMgr::Release();
    m_injuredListener.Disconnect();
    m_healedListener.Disconnect();
    m_startedListener.Disconnect();
    m_timesListener.Disconnect();
    m_hintListener.Disconnect();
    m_backgroundListener.Disconnect();
    m_foregroundListener.Disconnect();
    m_mailListener.Disconnect();
}

bool CBulletinMgr::Init(const TInitInfoBase& info)
{
    if (!CGameObject::Init(info))
        return IsInitialised();
    CPlayerDataEvents& events = CPlayerDataEvents::Get();
    m_injuredListener.Connect(events.OnCardInjured, {this, &CBulletinMgr::OnCardInjured});
    m_healedListener.Connect(events.OnCardHealed, {this, &CBulletinMgr::OnCardHealed});
    m_startedListener.Connect(CCityData::ms_events.TaskStarted, {this, &CBulletinMgr::OnTaskStarted});
    m_timesListener.Connect(CCityData::ms_events.OnTaskTimeChanged, {this, &CBulletinMgr::OnTaskTimesChanged});
    IGameLifecycle& lifecycle = IGameLifecycle::Get();
    // The lifecycle may offer no such event, in which case the manager does not react to that
    // change.
    if (TEvent<CSystemMgr*>* pBackground = lifecycle.GetBackgroundEvent())
        m_backgroundListener.Connect(*pBackground, this, &CBulletinMgr::OnSystemBackground);
    if (TEvent<CSystemMgr*>* pForeground = lifecycle.GetForegroundEvent())
        m_foregroundListener.Connect(*pForeground, this, &CBulletinMgr::OnSystemForeground);
    if (CMailMgrData* pMail = MailRecord())
        m_mailListener.Connect(pMail->m_OnMailNotify, this, &CBulletinMgr::OnMailNotify);
    // Tasks already active sent their TaskStarted event before this object listened, so they are
    // taken from the task areas here. Without this step their completion would leave no note.
    const CCityData* pCity = CityLookup::City();
    if (pCity != nullptr && pCity->GetTaskMgrData() != nullptr)
        for (const auto& [nArea, area] : pCity->GetTaskMgrData()->GetAreas())
            m_watchedTasks.insert(m_watchedTasks.end(), area.activeTasks.begin(), area.activeTasks.end());
    // Cards injured earlier are gathered for the same reason: OnCardInjured reports just new
    // injuries.
    if (const CGamePlayerData* pPlayer = CityLookup::Player())
        for (const auto& [nDefID, pCard] : pPlayer->GetCards())
            if (pCard->IsInjured())
                m_injuredCards.push_back(pCard);
    CheckMail();
    CheckOffers();
    // Withdraws notifications left scheduled from before this start; the running game reports the
    // same things through notes.
    if (CKeloNotificationsMgr* pNotifications = Notifications())
        pNotifications->CancelAllNotifications();
    m_leagueNotes.Reset();
    SetTickEnabled(true);
    return IsInitialised();
}

void CBulletinMgr::Release()
{
    if (!IsInitialised())
        return;
    // This destroys the notes, so pointers obtained from AddNote or GetNewNotes must not be used
    // after a release.
    m_notes.clear();
    m_newNotes.clear();
    m_watchedTasks.clear();
    m_injuredCards.clear();
    m_injuredListener.Disconnect();
    m_backgroundListener.Disconnect();
    m_foregroundListener.Disconnect();
    m_healedListener.Disconnect();
    m_startedListener.Disconnect();
    m_timesListener.Disconnect();
    m_mailListener.Disconnect();
    CGameObject::Release();
}

CBulletinMgr::TNoteInfo* CBulletinMgr::AddNote(int nType, const std::string& strText, int nRelevance,
                                               const std::string* pTitle)
{
    auto pNote = std::make_unique<TNoteInfo>();
    pNote->type = nType;
    pNote->text = strText;
    pNote->title = pTitle ? *pTitle : strText;
    pNote->relevance = nRelevance;
    // The list owns the note, while m_newNotes and the caller get a plain pointer. It survives
    // growth of the list, since the vector moves the owning pointers and not the notes, and it
    // ends with ClearNotes or Release.
    TNoteInfo* pAdded = pNote.get();
    m_notes.push_back(std::move(pNote));
    m_newNotes.push_back(pAdded);
    // Fired after both lists are updated, so a listener finds the note in each of them.
    NoteAdded.Fire(pAdded);
    return pAdded;
}

void CBulletinMgr::AddAchievementNote(const CGameObjectDef* pDef)
{
    // A definition of any other kind, or null, fails the cast and leaves no note.
    const auto* pAchievement = dynamic_cast<const CAchievementDef*>(pDef);
    if (pAchievement == nullptr)
        return;
    IGameLocalization& localization = IGameLocalization::Get();
    const std::string strText =
        localization.Localize(pAchievement->GetType() == 0 ? "##IDS_BULLETIN_TROFEO##" : "##IDS_BULLETIN_LOGRO##") +
        " " + localization.Localize(pAchievement->GetName());
    (void)AddNote(kAchievementNote, strText, 0);
}

void CBulletinMgr::MarkNewNotesSeen()
{
    // Notes lose their place among the new ones but stay in the full list; the event comes last,
    // when the new list is already empty.
    for (TNoteInfo* pNote : m_newNotes)
        pNote->seen = true;
    m_newNotes.clear();
    NewNotesSeen.Fire(this);
}

void CBulletinMgr::ClearNotes()
{
    // The plain pointers go before the notes they point to, so none is left dangling.
    m_newNotes.clear();
    m_notes.clear();
    NotesCleared.Fire(this);
}

void CBulletinMgr::OnCardInjured(CCardData* pCard)
{
    (void)AddNote(kInjuredNote, HurtText("##IDS_NOTIF_PLAYER_HURT_ON##", pCard), 1);
    // From here on Tick checks the card until it is fit, and its recovery can be scheduled as a
    // notification.
    m_injuredCards.push_back(pCard);
}

void CBulletinMgr::OnCardHealed(CCardData* pCard)
{
    (void)AddNote(kHealedNote, HurtText("##IDS_NOTIF_PLAYER_HURT_OFF##", pCard), 0);
    // Taking out every entry of the card keeps Tick from reporting the same recovery. The note
    // above has relevance 0, whereas the one made by Tick has 2, so only a recovery found by Tick
    // reaches the ticker.
    m_injuredCards.erase(std::remove(m_injuredCards.begin(), m_injuredCards.end(), pCard), m_injuredCards.end());
}

void CBulletinMgr::WatchHints(TEvent<const CHintDef*>& hintShown)
{
    m_hintListener.Connect(hintShown, {this, &CBulletinMgr::OnHintShown});
}

void CBulletinMgr::WatchEvents(TEvent<CEventMgrData*>& eventsChanged)
{
    m_eventsListener.Connect(eventsChanged, {this, &CBulletinMgr::OnEventsChanged});
}

void CBulletinMgr::OnEventsChanged(CEventMgrData* pEvents)
{
    if (pEvents != nullptr && pEvents->HasActiveEvent())
        (void)AddNote(kLiveEventNote, IGameLocalization::Get().Localize("##IDS_NOTIF_NEW_EVENT##"), 1);
}

void CBulletinMgr::OnMailNotify(int /*nIgnored*/)
{
    CheckMail();
}

void CBulletinMgr::CheckMail()
{
    const CMailMgrData* pMail = MailRecord();
    // Nothing checks for an earlier mail note: each call with unread mail adds another.
    if (pMail != nullptr && pMail->GetUnreadMailCount() != 0)
        (void)AddNote(kMailNote, IGameLocalization::Get().Localize("##IDS_NOTIF_MAILIN##"), 2);
}

void CBulletinMgr::CheckOffers()
{
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const COffersMgr* pOffers = pMgr ? pMgr->GetOffersMgr() : nullptr;
    if (pOffers != nullptr && pOffers->CountActiveOffers() > 0)
        (void)AddNote(kOffersNote, IGameLocalization::Get().Localize("##IDS_NOTIF_ACTIVE_OFFERS##"), 1);
}

void CBulletinMgr::OnHintShown(const CHintDef* pHint)
{
    if (pHint == nullptr || pHint->GetHType() != 0)
        return;
    IGameLocalization& localization = IGameLocalization::Get();
    // A local title is enough, because AddNote copies it.
    const std::string strTitle = localization.Localize(pHint->GetTit());
    (void)AddNote(kHintNote, localization.Localize(pHint->GetText()), 1, &strTitle);
}

void CBulletinMgr::OnTaskStarted(CTaskData* pTask)
{
    m_watchedTasks.push_back(pTask);
}

void CBulletinMgr::OnTaskTimesChanged(CTaskData* pTask)
{
    // Time changes that leave the task unfinished are ignored; at a progress of 1 the task is
    // reported and dropped from the watch list, so Tick will not report it again.
    if (pTask->GetProgress() < 1.0f)
        return;
    AddTaskNote(pTask);
    StopWatching(pTask);
}

void CBulletinMgr::AddTaskNote(const CTaskData* pTask)
{
    const std::string strCompletion = pTask->GetCompletionText();
    const std::string strRewards = pTask->GetRewardsText();
    // The completion text doubles as the title. With rewards the body has two parts, such as
    // "Done", a line break and "5 coins"; without them it is the completion text alone, with no
    // trailing break.
    const std::string strText = strRewards.empty() ? strCompletion : strCompletion + "\n" + strRewards;
    (void)AddNote(kTaskNote, strText, 1, &strCompletion);
}

void CBulletinMgr::StopWatching(const CTaskData* pTask)
{
    m_watchedTasks.erase(std::remove(m_watchedTasks.begin(), m_watchedTasks.end(), pTask), m_watchedTasks.end());
}

void CBulletinMgr::Tick()
{
    // The loop runs over a copy, because entries are erased from the member on the way; iterating
    // the member itself would leave invalid iterators.
    const std::vector<CCardData*> injured = m_injuredCards;
    for (CCardData* pCard : injured)
    {
        if (pCard->IsInjured())
            continue;
        (void)AddNote(kHealedNote, HurtText("##IDS_NOTIF_PLAYER_HURT_OFF##", pCard), 2);
        m_injuredCards.erase(std::find(m_injuredCards.begin(), m_injuredCards.end(), pCard));
    }
    // Copied for the same reason, as StopWatching erases from the member.
    const std::vector<CTaskData*> watched = m_watchedTasks;
    for (const CTaskData* pTask : watched)
    {
        // A finish time above 0 means the task is still pending; once it is 0 or less, the task is
        // reported and no longer watched.
        if (pTask->GetFinishTS() > 0)
            continue;
        AddTaskNote(pTask);
        StopWatching(pTask);
    }
    const CLeagueMgr* pLeagues = CGameWorld::GetLeagueMgr();
    // The league's data is read only once the league object is initialised, and its notes are
    // checked only for a registered league.
    const CLeagueData* pLeague =
        pLeagues && pLeagues->m_league.IsInitialised() ? pLeagues->m_league.GetLeagueData() : nullptr;
    if (pLeague != nullptr && pLeague->IsRegistered())
        m_leagueNotes.Check(*this, *pLeague, IGameServerInfo::Get().GetServerTime());
}

void CBulletinMgr::ScheduleTaskNotifications(CKeloNotificationsMgr& notifications) const
{
    struct SEarliest
    {
        int32_t nFinish;
        std::string strText;
    };
    // One entry for each task type, holding the earliest finish. Two tasks of one type ending at
    // 1000 and 1500 and one of another type ending at 1200 give notifications at 1000 and 1200,
    // then the all-complete one at 1500.
    std::map<int, SEarliest> earliest;
    bool bAny = false;
    int32_t nLatest = 0;
    for (const CTaskData* pTask : m_watchedTasks)
    {
        // The limit is exclusive: a task with 60 seconds left is skipped, one with 61 is
        // scheduled. Skipped tasks do not count towards the all-complete time either.
        if (!IsCategoryOn(pTask) || pTask->GetTimeLeft() <= kShortestNotified)
            continue;
        const int32_t nFinish = pTask->GetEffectiveFinishTS();
        const auto it = earliest.find(pTask->GetTaskType());
        if (it == earliest.end() || nFinish < it->second.nFinish)
            earliest[pTask->GetTaskType()] = {nFinish, pTask->GetCompletionText()};
        // The first finish is taken as it is, and only later ones are compared, so the starting 0
        // never takes part.
        nLatest = bAny ? std::max(nLatest, nFinish) : nFinish;
        bAny = true;
    }
    for (const auto& [nType, entry] : earliest)
        notifications.ScheduleNotification(entry.strText, entry.nFinish);
    if (bAny)
        notifications.ScheduleNotification(IGameLocalization::Get().Localize("##IDS_ALLTASKS_COMPLETE##"), nLatest);
}

void CBulletinMgr::ScheduleLocalNotifications()
{
    CKeloNotificationsMgr* pNotifications = Notifications();
    if (pNotifications == nullptr)
        return;
    ScheduleTaskNotifications(*pNotifications);
    // The team switch governs recoveries as well as the league notifications below, but not the
    // reminders at the end.
    if (INotificationSwitches::Get().IsTeamOn())
        for (const CCardData* pCard : m_injuredCards)
            if (pCard->GetInjuryTimeLeft() > kShortestNotified)
                pNotifications->ScheduleNotification(HurtText("##IDS_NOTIF_PLAYER_HURT_OFF##", pCard),
                                                     pCard->GetInjuryFinish());
    const CLeagueMgr* pLeagues = CGameWorld::GetLeagueMgr();
    const CLeagueData* pLeague = pLeagues ? pLeagues->m_league.GetLeagueData() : nullptr;
    const CGamePlayerData* pPlayer = CityLookup::Player();
    if (INotificationSwitches::Get().IsTeamOn() && pLeague != nullptr && pLeague->IsRegistered() &&
        pPlayer != nullptr && pPlayer->GetLeagueState() == 1)
        CLeagueNotes::Schedule(*pNotifications, *pLeague, RecordLookup::Now());
    // Server time is UTC seconds, as the device's clock is; the reminders are reckoned in 64 bits.
    const int64_t nNow = IGameServerInfo::Get().GetServerTime64();
    const std::string strComeBack = IGameLocalization::Get().Localize("##IDS_COME_BACK_SOON##");
    // The delays are 5, 15 and 30 days. Near the end of the 32-bit range the sum needs the wider
    // type: 2146000000 + 2592000 is 2148592000, above the limit of 2147483647.
    for (int32_t nDelay : kReminders)
        pNotifications->ScheduleNotification(strComeBack, nNow + nDelay);
}

void CBulletinMgr::OnSystemBackground(CSystemMgr* pSystem)
{
    (void)pSystem;
    ScheduleLocalNotifications();
}

void CBulletinMgr::OnSystemForeground(CSystemMgr* pSystem)
{
    (void)pSystem;
    OnEnterForeground();
}

void CBulletinMgr::OnEnterForeground()
{
    // Scheduling does not cancel anything itself, so without this step the next trip to the
    // background would add a second set beside the first.
    if (CKeloNotificationsMgr* pNotifications = Notifications())
        pNotifications->CancelAllNotifications();
    CheckMail();
}
