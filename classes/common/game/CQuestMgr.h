#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/control/commands/CGameCommand.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/quest/CQuestData.h"
#include "classes/common/game/CGameObject.h"

class CAchievementDef;
class CCardData;
class CChallengeEpData;
class CChampionship;
class CLeagueData;
class CMatch;
class CQuestMgrData;
class CTaskData;

// The live quest manager of the city: turns the game's events into quest updates run as commands, builds the
// day's daily set once a second when it is due, and offers the screens their quest operations.
class CQuestMgr : public CGameObject
{
public:
    // Fired with an achievement whose quest completed; the city scene shows its notice.
    static TEvent<const CAchievementDef*> ms_achievementCompleted;

    ~CQuestMgr() override;

    bool Init(const TInitInfoBase& info) override;
    void Release() override;
    // Daily renewal.
    void Tick() override;

    CQuestMgrData* GetQuestMgrData() const;
    CGameCommand::TResult* MarkQuestSeen(const CQuestData& quest);
    CGameCommand::TResult* CollectQuest(const CQuestData& quest);
    CGameCommand::TResult* CollectDailyReward(int nResourceType, int nAmount);
    // The screens whose visits the visit-screen quests count ("screenId").
    enum EVisitedScreen : int
    {
        kScreenAlbum = 0,
        kScreenShop = 1,
        kScreenProfileInfo = 2,
        kScreenChat = 3,
        kScreenBulletin = 4,
        kScreenRanking = 5,
        kScreenMail = 6,
        kScreenAchievements = 7,
    };
    static void OnScreenVisited(int nScreenId);

    // One progress update of a type, run as a command; the info may be null.
    void UpdateQuests(int nType, const CQuestData::SUpdateInfo* pInfo);
    // The updates whose info carries one value: line-up (11), formation (12), profile (13), accelerated time (5).
    void UpdateQuestsWithValue(int nType, int nValue);
    void ActivateAvailableQuests();

    void OnTaskStarted(CTaskData* pTask);
    void OnTaskFinished(CTaskData* pTask);
    void OnItemGained(const CPlayerDataEvents::SResourceEvent& event);
    void OnItemSpent(const CPlayerDataEvents::SResourceEvent& event);
    void OnLockerItemUsed(const CPlayerDataEvents::SPackEvent& event);
    void OnCardAdded(CCardData* pCard);
    void OnQuestCompleted(CQuestData* pQuest);
    // Competition updates of the player's league: entered, and ended (won when the player's row is first).
    void OnLeagueEntered(CLeagueData* pLeague);
    void OnLeagueEnded(CLeagueData* pLeague);
    // A simulated league match in which the player's team played, from the player's side.
    void OnLeagueMatchFinished(const CMatch& match);
    // A match the player played in a championship of any kind (the home side); a challenge also counts as a
    // competition result.
    void OnChampionshipMatchFinished(CChampionship* pChampionship);
    // A challenge completed: the stars quests recount.
    void OnChallengeProgress(CChallengeEpData* pEpisode);

private:
    CGameCommand::TResult* Modify(int nOperation, int nType, int32_t nDataId, int32_t nDefId,
                                  const CQuestData::SUpdateInfo* pInfo);

    // The recommended quest's definition before the running update, so that the quest it completes can be it.
    int32_t m_nRecommendedBefore = -1;
    TEventListener<CTaskData*> m_taskStarted;
    TEventListener<CTaskData*> m_taskFinished;
    TEventListener<const CPlayerDataEvents::SResourceEvent&> m_itemGained;
    TEventListener<const CPlayerDataEvents::SResourceEvent&> m_itemSpent;
    TEventListener<const CPlayerDataEvents::SPackEvent&> m_lockerItemUsed;
    TEventListener<CCardData*> m_cardAdded;
    TEventListener<CChampionship*> m_championshipMatch;
    TEventListener<CChallengeEpData*> m_challengeProgress;
    TEventListener<CQuestData*> m_questCompleted;
    TEventListener<CLeagueData*> m_leagueJoined;
    TEventListener<CLeagueData*> m_leagueFinished;
};
