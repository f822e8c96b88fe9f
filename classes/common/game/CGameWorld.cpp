/*
 * Builds and tears down the live player, city and ranking manager, and gives the rest of the game
 * static access to them. The static getters start at the game service's world and walk down
 * through the city or the championship manager, giving null as soon as a link is absent. The
 * overrides of the world link carry calls from the records to this world's live objects, and do
 * nothing or return a neutral value while those are absent. Init registers the link before it
 * creates the objects, and Release takes the objects down before it gives the link back.
 */
#include "classes/common/game/CGameWorld.h"

#include "classes/common/IGameServiceLink.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CTaskMgrData.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CChampionshipMgr.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CEventMgr.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CHintsMgr.h"
#include "classes/common/game/CQuestMgr.h"
#include "classes/common/game/CRankingMgr.h"
#include "classes/common/game/CTutorialMgr.h"
#if GAME_DEVELOPER
#include "classes/common/game/CDebugTeamEditorMgr.h"
#endif
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CTeam.h"

#include <algorithm>

// Asks the service on each call and caches nothing, so the static getters follow a change of world
// at once.
CGameWorld* CGameWorld::GetInstance()
{
    return IGameServiceLink::Get().GetWorld();
}

CGamePlayer* CGameWorld::GetPlayer()
{
    const CGameWorld* pWorld = GetInstance();
    return pWorld ? pWorld->m_pPlayer : nullptr;
}

CCity* CGameWorld::GetCity()
{
    const CGameWorld* pWorld = GetInstance();
    return pWorld ? pWorld->m_pCity : nullptr;
}

CTaskMgr* CGameWorld::GetTaskMgr()
{
    const CCity* pCity = GetCity();
    return pCity ? pCity->GetTaskMgr() : nullptr;
}

CBulletinMgr* CGameWorld::GetBulletinMgr()
{
    const CCity* pCity = GetCity();
    return pCity ? pCity->GetBulletinMgr() : nullptr;
}

CQuestMgr* CGameWorld::GetQuestMgr()
{
    const CCity* pCity = GetCity();
    return pCity ? pCity->GetQuestMgr() : nullptr;
}

CTutorialMgr* CGameWorld::GetTutorialMgr()
{
    const CCity* pCity = GetCity();
    return pCity ? pCity->GetTutorialMgr() : nullptr;
}

CHintsMgr* CGameWorld::GetHintsMgr()
{
    const CCity* pCity = GetCity();
    return pCity ? pCity->GetHintsMgr() : nullptr;
}

// Looks at this world's own city, not at the service's world, so the answer holds for a world the
// service does not hand out.
bool CGameWorld::GetSavingAllowed() const
{
    const CTutorialMgr* pTutorial = m_pCity ? m_pCity->GetTutorialMgr() : nullptr;
    return pTutorial == nullptr || pTutorial->IsSaveGame();
}

bool CGameWorld::IsTutorialActionRunning() const
{
    const CTutorialMgr* pTutorial = m_pCity ? m_pCity->GetTutorialMgr() : nullptr;
    return pTutorial != nullptr && pTutorial->IsSequenceRunning();
}

// Without a tutorial record each action counts as done, so a caller waiting for one is not held
// up.
bool CGameWorld::IsTutorialActionDone(int nAction) const
{
    const CTutorialMgr* pTutorial = m_pCity ? m_pCity->GetTutorialMgr() : nullptr;
    const CTutorialMgrData* pRecord = pTutorial ? pTutorial->GetTutorialMgrData() : nullptr;
    return pRecord == nullptr || pRecord->IsActionDone(nAction);
}

// Without a city or its quest manager the request is dropped, not kept for later; the same goes
// for the two quest updates below.
void CGameWorld::ActivateAvailableQuests()
{
    if (CQuestMgr* pQuests = m_pCity ? m_pCity->GetQuestMgr() : nullptr)
        pQuests->ActivateAvailableQuests();
}

void CGameWorld::UpdateQuests(int nQuestType)
{
    if (CQuestMgr* pQuests = m_pCity ? m_pCity->GetQuestMgr() : nullptr)
        pQuests->UpdateQuests(nQuestType, nullptr);
}

void CGameWorld::UpdateQuestsWithValue(int nQuestType, int nValue)
{
    if (CQuestMgr* pQuests = m_pCity ? m_pCity->GetQuestMgr() : nullptr)
        pQuests->UpdateQuestsWithValue(nQuestType, nValue);
}

// With no world at all, saving counts as allowed, while IsMatchRunning answers false.
bool CGameWorld::IsSavingAllowed()
{
    const CGameWorld* pWorld = GetInstance();
    return pWorld == nullptr || pWorld->GetSavingAllowed();
}

bool CGameWorld::IsMatchRunning()
{
    const CGameWorld* pWorld = GetInstance();
    return pWorld != nullptr && pWorld->HasRunningMatch();
}

CChampionshipMgr* CGameWorld::GetChampionshipMgr()
{
    const CGameWorld* pWorld = GetInstance();
    return pWorld ? pWorld->m_pChampionshipMgr : nullptr;
}

// The championship manager hands out its challenge, duel, league and match managers by reference,
// so it is the only link here that needs a null check. The pointers must not be kept beyond its
// life.
CChallengeMgr* CGameWorld::GetChallengeMgr()
{
    CChampionshipMgr* pManager = GetChampionshipMgr();
    return pManager ? &pManager->GetChallengeMgr() : nullptr;
}

CDuelMgr* CGameWorld::GetDuelMgr()
{
    CChampionshipMgr* pManager = GetChampionshipMgr();
    return pManager ? &pManager->GetDuelMgr() : nullptr;
}

CEventMgr* CGameWorld::GetEventMgr()
{
    const CCity* pCity = GetCity();
    return pCity ? pCity->GetEventMgr() : nullptr;
}

// Held by the world itself, not by the city. Init creates it after the city, so it is still null
// while the city initialises.
CRankingMgr* CGameWorld::GetRankingMgr()
{
    const CGameWorld* pWorld = GetInstance();
    return pWorld ? pWorld->m_pRankingMgr : nullptr;
}

// Goes through the static getter, so it asks the service's world and not this object's own
// championship manager.
CCardData* CGameWorld::GetRivalCard(int32_t nCardDefID)
{
    CChallengeMgr* pChallenges = GetChallengeMgr();
    return pChallenges ? pChallenges->GetRivalCard(nCardDefID) : nullptr;
}

CLeagueMgr* CGameWorld::GetLeagueMgr()
{
    CChampionshipMgr* pManager = GetChampionshipMgr();
    return pManager ? &pManager->GetLeagueMgr() : nullptr;
}

CMatchMgr* CGameWorld::GetMatchMgr()
{
    CChampionshipMgr* pManager = GetChampionshipMgr();
    return pManager ? &pManager->GetMatchMgr() : nullptr;
}

// Uses the first stadium the city lists. A building without a record gets level -1, which fails
// the range check below, so it yields 0 just as a level of 11 does.
int CGameWorld::GetStadiumCapacity() const
{
    std::vector<CBuilding*> stadiums;
    if (m_pCity == nullptr || !m_pCity->GetBuildingsOfType(CBuildingDef::kStadium, &stadiums) || stadiums.empty())
        return 0;
    const CBuildingData* pRecord = stadiums.front()->GetBuildingData();
    const CBuildingDef* pDef = pRecord ? pRecord->GetDef<CBuildingDef>() : nullptr;
    const int nLevel = pRecord ? pRecord->GetLevel() : -1;
    // A stored level outside the definition's lists seats nobody.
    return pDef != nullptr && nLevel >= 0 && nLevel <= 10 ? pDef->GetLevelCapacity(nLevel) : 0;
}

bool CGameWorld::HasRunningMatch() const
{
    return m_pChampionshipMgr != nullptr && m_pChampionshipMgr->GetMatchMgr().IsMatchRunning();
}

CGameWorld::~CGameWorld()
{
    // The qualified name fixes the call to this class's Release, since virtual dispatch no longer
    // reaches a derived class here. After an explicit Release it returns at once.
    CGameWorld::Release();
}

bool CGameWorld::Init(const TInitInfoBase& info)
{
    // When the base declines, nothing below is built, and the caller gets the present state
    // instead of a plain failure.
    if (!CGameObject::Init(info))
        return IsInitialised();
    // The old link has to be read before Register replaces it, or the world would remember itself.
    // Registering ahead of the player and the city lets calls made during their Init arrive here,
    // which is why the overrides check their members for null.
    m_pPreviousLink = &IGameWorldLink::Get();
    IGameWorldLink::Register(this);
    const auto* pWorld = dynamic_cast<const CGameWorldData*>(info.data);
    CGameObjectData* pPlayerData = pWorld ? pWorld->GetPlayerData() : nullptr;
    // The pointer is stored before Init runs, so code called from inside it can already find the
    // player. Without a world record the player is still made, with a null definition and record.
    m_pPlayer = new CGamePlayer();
    (void)m_pPlayer->Init(TInitInfoBase(pPlayerData ? pPlayerData->GetDef() : nullptr, pPlayerData));
    CGameObjectData* pCityData = pWorld ? pWorld->GetCityData() : nullptr;
    // Made after the player, so the city's Init can rely on the player being there.
    m_pCity = new CCity();
    (void)m_pCity->Init(TInitInfoBase(pCityData ? pCityData->GetDef() : nullptr, pCityData));
    // Borrowed from the city and fetched only after its Init; Release clears it and leaves the
    // deletion to the city.
    m_pChampionshipMgr = m_pCity->GetChampionshipMgr();
    m_pRankingMgr = new CRankingMgr();
    (void)m_pRankingMgr->Init(TInitInfoBase());
#if GAME_DEVELOPER
    m_pDebugTeamEditorMgr = new CDebugTeamEditorMgr();
    m_pDebugTeamEditorMgr->Init();
#endif
    return IsInitialised();
}

void CGameWorld::Release()
{
    if (!IsInitialised())
        return;
    // Cleared before the city is deleted, so the static getters give null for the championship
    // managers instead of pointing into a city being destroyed.
    m_pChampionshipMgr = nullptr;
    // The city goes before the player, so its teardown can still reach a live player.
    delete m_pCity;
    m_pCity = nullptr;
    delete m_pPlayer;
    m_pPlayer = nullptr;
    delete m_pRankingMgr;
    m_pRankingMgr = nullptr;
#if GAME_DEVELOPER
    delete m_pDebugTeamEditorMgr;
#endif
    // Stands outside the developer block because the member exists in each build.
    m_pDebugTeamEditorMgr = nullptr;
    // Restores the old link only while this world is still the registered one; a link registered
    // later stays in place.
    if (&IGameWorldLink::Get() == this)
        IGameWorldLink::Register(m_pPreviousLink);
    m_pPreviousLink = nullptr;
    CGameObject::Release();
}

// An override team takes precedence, so during an event this is the ID of the event team's record.
// Without a player, team or record it is -1.
int32_t CGameWorld::GetSelectedTeamDataID()
{
    const CTeam* pTeam = m_pPlayer ? m_pPlayer->GetActiveTeam() : nullptr;
    const CGameObjectData* pRecord = pTeam ? pTeam->GetData() : nullptr;
    return pRecord ? pRecord->GetDataID() : -1;
}

// Amounts add up under the item's ID: 2 and then 3 new ones count as 5 until the player's count
// for that item is reset. Items arriving before the player exists are not counted.
void CGameWorld::OnNewItems(const CItemDef& item, int nAmount)
{
    if (m_pPlayer != nullptr)
        m_pPlayer->AddPowerupCount(item.GetID(), nAmount);
}

void CGameWorld::ApplyTimeModifier(int /*nTaskType*/, const CModifierDef& modifier, int32_t nNow, int32_t nDuration)
{
    // The task manager record picks the running tasks the modifier concerns.
    const CCity* pCity = m_pCity;
    // Works on the city's record, not on the live task manager; without that record the modifier
    // changes no task.
    CCityData* pCityData = pCity ? pCity->GetCityData() : nullptr;
    if (pCityData != nullptr && pCityData->GetTaskMgrData() != nullptr)
        pCityData->GetTaskMgrData()->ApplyTimeModifier(modifier, nNow, nDuration);
}
