#pragma once

#include "classes/common/IGameWorldLink.h"
#include "classes/common/game/CGameObject.h"

class CBulletinMgr;
class CChallengeMgr;
class CChampionshipMgr;
class CCity;
class CDebugTeamEditorMgr;
class CDuelMgr;
class CEventMgr;
class CGamePlayer;
class CHintsMgr;
class CLeagueMgr;
class CQuestMgr;
class CRankingMgr;
class CTutorialMgr;
class CMatchMgr;
class CTaskMgr;

// The root of the live object tree, made by the game service once the records are loaded: it creates and owns the
// player (and, as they come, the city and the ranking manager), and while it is initialised it answers the
// records' questions to the live objects.
class CGameWorld : public CGameObject, public IGameWorldLink
{
public:
    // The game service's world, or null before a game is loaded and after it is unloaded.
    static CGameWorld* GetInstance();
    static CGamePlayer* GetPlayer();
    static CCity* GetCity();
    static CTaskMgr* GetTaskMgr();
    static CBulletinMgr* GetBulletinMgr();
    // The city's quest, tutorial and hints managers; only while the world has a city.
    static CQuestMgr* GetQuestMgr();
    static CTutorialMgr* GetTutorialMgr();
    static CHintsMgr* GetHintsMgr();
    // Whether the game may be saved now; the tutorial turns it off during its steps that do not save.
    static bool IsSavingAllowed();
    // Whether a match is being played now.
    static bool IsMatchRunning();
    // The city's championship manager and its match manager, or null.
    static CChampionshipMgr* GetChampionshipMgr();
    static CMatchMgr* GetMatchMgr();
    static CChallengeMgr* GetChallengeMgr();
    static CDuelMgr* GetDuelMgr();
    static CLeagueMgr* GetLeagueMgr();
    // The city's event manager, or null.
    static CEventMgr* GetEventMgr();
    static CRankingMgr* GetRankingMgr();

    ~CGameWorld() override;

    // The init info's record is the world record.
    bool Init(const TInitInfoBase& info) override;
    void Release() override;

    CGamePlayer* GetPlayerObject() const { return m_pPlayer; }
    // The debug team editor of developer builds; null in the game's own builds, where callers treat it as off.
    CDebugTeamEditorMgr* GetDebugTeamEditorMgr() const { return m_pDebugTeamEditorMgr; }
    CCity* GetCityObject() const { return m_pCity; }
    // The tutorial's saving-allowed flag; on without a tutorial manager.
    virtual bool GetSavingAllowed() const;
    // Whether the match manager's current match runs.
    virtual bool HasRunningMatch() const;
    // What the match asks of the tutorial: whether a sequence runs, whether an action is done.
    virtual bool IsTutorialActionRunning() const;
    virtual bool IsTutorialActionDone(int nAction) const;
    // The capacity of the city's stadium (its first building of type 0) at its level; 0 without one.
    virtual int GetStadiumCapacity() const;
    // The city's championship manager, or another one a test places; not owned.
    void SetChampionshipMgr(CChampionshipMgr* pManager) { m_pChampionshipMgr = pManager; }

    int32_t GetSelectedTeamDataID() override;
    void OnNewItems(const CItemDef& item, int nAmount) override;
    void ActivateAvailableQuests() override;
    void UpdateQuests(int nQuestType) override;
    void UpdateQuestsWithValue(int nQuestType, int nValue) override;
    void ApplyTimeModifier(int nTaskType, const CModifierDef& modifier, int32_t nNow, int32_t nDuration) override;
    CCardData* GetRivalCard(int32_t nCardDefID) override;

private:
    CGamePlayer* m_pPlayer = nullptr;
    CDebugTeamEditorMgr* m_pDebugTeamEditorMgr = nullptr;
    CCity* m_pCity = nullptr;
    CRankingMgr* m_pRankingMgr = nullptr;
    CChampionshipMgr* m_pChampionshipMgr = nullptr;
    // The link answering before the world registered itself, given back on release.
    IGameWorldLink* m_pPreviousLink = nullptr;
};
