/*
 * Turns game events into quest progress. Init connects handlers to the events of tasks, items,
 * cards, championships, challenges and leagues; they pack what happened into the update info of a
 * quest type and send it through UpdateQuests and Modify as a quest command. Seen marks and
 * collected rewards take the command route too, and Tick asks for a new daily quest when one is
 * due. OnQuestCompleted works in the other direction: it announces achievements and sends a
 * metric, using the recommended quest that Modify noted before its last command.
 */
#include "classes/common/game/CQuestMgr.h"

#include "classes/common/IGameServiceLink.h"
#include "classes/common/SGameMetricEvent.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/control/commands/GameCmdCollectDaily.h"
#include "classes/common/control/commands/GameCmdCreateDaily.h"
#include "classes/common/control/commands/GameCmdModifyQuest.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CChampionshipDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/championship/CChallengeMgrData.h"
#include "classes/common/data/quest/CAcelTimeQuestData.h"
#include "classes/common/data/quest/CAchievementMgrData.h"
#include "classes/common/data/quest/CChangeProfileQuestData.h"
#include "classes/common/data/quest/CChangeStrategyQuestData.h"
#include "classes/common/data/quest/CCompetitionQuestData.h"
#include "classes/common/data/quest/CDailyQuestData.h"
#include "classes/common/data/quest/CItemsQuestData.h"
#include "classes/common/data/quest/CLineUpQuestData.h"
#include "classes/common/data/quest/CMatchQuestData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "classes/common/data/quest/CTaskQuestData.h"
#include "classes/common/data/quest/CVisitScreenQuestData.h"
#include "classes/common/game/CChampionship.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CMatch.h"

#include <memory>

// Static, so listeners can connect before a quest manager exists and stay connected when it is
// replaced.
TEvent<const CAchievementDef*> CQuestMgr::ms_achievementCompleted;

namespace
{
// Packs of this category do not count for item quests; see OnLockerItemUsed.
constexpr int kSpareCategory = CItemDef::kCategorySafetyBoxes;
}

CQuestMgr::~CQuestMgr()
{
    CQuestMgr::Release();
}

bool CQuestMgr::Init(const TInitInfoBase& info)
{
    // When the base refuses, no listener is connected here and the answer is the object's present
    // state.
    if (!CGameObject::Init(info))
        return IsInitialised();
    CPlayerDataEvents& events = CPlayerDataEvents::Get();
    m_taskStarted.Connect(CCityData::ms_events.TaskStarted, {this, &CQuestMgr::OnTaskStarted});
    m_taskFinished.Connect(CCityData::ms_events.TaskFinished, {this, &CQuestMgr::OnTaskFinished});
    m_itemGained.Connect(events.OnResourceGained, {this, &CQuestMgr::OnItemGained});
    m_itemSpent.Connect(events.OnResourceLost, {this, &CQuestMgr::OnItemSpent});
    m_lockerItemUsed.Connect(events.OnPackUsed, {this, &CQuestMgr::OnLockerItemUsed});
    m_cardAdded.Connect(events.OnCardAdded, {this, &CQuestMgr::OnCardAdded});
    m_championshipMatch.Connect(CChampionship::ms_OnMatchFinished, {this, &CQuestMgr::OnChampionshipMatchFinished});
    // This event is reached through the challenge data, so if there is none at this moment,
    // episode changes go unheard until another Init.
    if (CChallengeMgrData* pChallenges = CityLookup::Challenges())
        m_challengeProgress.Connect(pChallenges->EpisodeChanged, {this, &CQuestMgr::OnChallengeProgress});
    m_questCompleted.Connect(CQuestMgrData::ms_questCompleted, {this, &CQuestMgr::OnQuestCompleted});
    m_leagueJoined.Connect(CLeagueData::OnLeagueJoined, {this, &CQuestMgr::OnLeagueEntered});
    m_leagueFinished.Connect(CLeagueData::OnLeagueFinished, {this, &CQuestMgr::OnLeagueEnded});
    // Needed for the daily quest, which Tick renews.
    SetTickEnabled(true);
    return IsInitialised();
}

// The destructor calls this as well, so it can run a second time after an explicit Release. The
// listeners go before the base part, so that no event reaches a manager that is already released.
void CQuestMgr::Release()
{
    m_taskStarted.Disconnect();
    m_taskFinished.Disconnect();
    m_itemGained.Disconnect();
    m_itemSpent.Disconnect();
    m_lockerItemUsed.Disconnect();
    m_cardAdded.Disconnect();
    m_championshipMatch.Disconnect();
    m_challengeProgress.Disconnect();
    m_questCompleted.Disconnect();
    m_leagueJoined.Disconnect();
    m_leagueFinished.Disconnect();
    CGameObject::Release();
}

// Null without data or with data of another type; every caller here tests for it.
CQuestMgrData* CQuestMgr::GetQuestMgrData() const
{
    return dynamic_cast<CQuestMgrData*>(GetData());
}

// A daily quest is requested once the player has the minimum level and has either no daily quest
// or one that can be renewed. With a minimum of 5, a player of level 4 is passed over and one of
// level 5 is served.
void CQuestMgr::Tick()
{
    const CQuestMgrData* pQuests = GetQuestMgrData();
    const CGamePlayerData* pPlayer = CityLookup::Player();
    const CPlayerDef* pBalance = pPlayer ? pPlayer->GetBalanceDef() : nullptr;
    if (pQuests == nullptr || pBalance == nullptr || pPlayer->GetLevel() < pBalance->GetMinDailyLvl())
        return;
    const CDailyQuestData* pDaily = pQuests->GetDailyQuest();
    if (pDaily != nullptr && !pDaily->CanRenew())
        return;
    CGameCmdMgr* pCmdMgr = IGameServiceLink::Get().GetCmdMgr();
    // The result is not kept: if no new daily quest comes of it, the conditions above still hold
    // and a later Tick asks again.
    if (pCmdMgr != nullptr)
        (void)pCmdMgr->AddCommand<CGameCmdCreateDaily>(CGameCmdCreateDaily::TInitInfo());
}

// The common way to the quest command for updates, seen marks and collecting. Gives null when the
// command manager or the quest data is missing, so callers must check before they listen to the
// result.
CGameCommand::TResult* CQuestMgr::Modify(int nOperation, int nType, int32_t nDataId, int32_t nDefId,
                                         const CQuestData::SUpdateInfo* pInfo)
{
    CGameCmdMgr* pCmdMgr = IGameServiceLink::Get().GetCmdMgr();
    const CQuestMgrData* pQuests = GetQuestMgrData();
    if (pCmdMgr == nullptr || pQuests == nullptr)
        return nullptr;
    // Noted before the command is added, because the command can change which quest is
    // uncollected. OnQuestCompleted compares the completed quest with this id; -1 stands for no
    // such quest.
    const CQuestData* pRecommended = pQuests->FindUncollectedQuest();
    m_nRecommendedBefore = pRecommended ? pRecommended->GetDefID() : -1;
    CGameCmdModifyQuest::SCQInitInfo info;
    info.operation = nOperation;
    info.questType = nType;
    info.questDataId = nDataId;
    info.questDefId = nDefId;
    // Only the address is handed over. The event handlers pass a local object, which lives no
    // longer than their own call.
    info.updateInfo = pInfo;
    return pCmdMgr->AddCommand<CGameCmdModifyQuest>(info);
}

// The data id alone picks the quest; the type and the definition id are filled with 0 and -1. The
// result is null when Modify could not send the command.
CGameCommand::TResult* CQuestMgr::MarkQuestSeen(const CQuestData& quest)
{
    return Modify(CGameCmdModifyQuest::kMarkSeen, 0, quest.GetDataID(), -1, nullptr);
}

CGameCommand::TResult* CQuestMgr::CollectQuest(const CQuestData& quest)
{
    return Modify(CGameCmdModifyQuest::kCollect, 0, quest.GetDataID(), -1, nullptr);
}

// The daily quest is looked up here and not passed in, so the reward is asked for the current one,
// and without one the result is null. The resource and amount go into the command as given.
CGameCommand::TResult* CQuestMgr::CollectDailyReward(int nResourceType, int nAmount)
{
    CGameCmdMgr* pCmdMgr = IGameServiceLink::Get().GetCmdMgr();
    const CQuestMgrData* pQuests = GetQuestMgrData();
    const CDailyQuestData* pDaily = pQuests ? pQuests->GetDailyQuest() : nullptr;
    if (pCmdMgr == nullptr || pDaily == nullptr)
        return nullptr;
    CGameCmdCollectDaily::SGCCDInitInfo info;
    info.dailyDataId = pDaily->GetDataID();
    info.resourceId = nResourceType;
    info.amount = nAmount;
    return pCmdMgr->AddCommand<CGameCmdCollectDaily>(info);
}

void CQuestMgr::OnScreenVisited(int nScreenId)
{
    const CGameWorld* pWorld = CGameWorld::GetInstance();
    // The world is tested first, so a screen visited before it exists is not recorded.
    CQuestMgr* pManager = pWorld ? CGameWorld::GetQuestMgr() : nullptr;
    const CVisitScreenQuestData::TVSQInitInfo info(nScreenId);
    if (pManager != nullptr)
        pManager->UpdateQuests(CQuestDef::kTypeVisitScreen, &info);
}

// Addresses a quest type and no single quest, hence -1 for both ids. The info may be null for
// types that need no details.
void CQuestMgr::UpdateQuests(int nType, const CQuestData::SUpdateInfo* pInfo)
{
    (void)Modify(CGameCmdModifyQuest::kUpdate, nType, -1, -1, pInfo);
}

// Wraps a plain number in the info class that belongs to the quest type, for callers that do not
// know these classes. The pointer owns the info until UpdateQuests has returned.
void CQuestMgr::UpdateQuestsWithValue(int nType, int nValue)
{
    std::unique_ptr<CQuestData::SUpdateInfo> pInfo;
    switch (nType)
    {
    case CQuestDef::kTypeAcelTime:
        pInfo = std::make_unique<CAcelTimeQuestData::SATQInitInfo>(nValue);
        break;
    case CQuestDef::kTypeLineUp:
        pInfo = std::make_unique<CLineUpQuestData::TLUQInitInfo>(nValue);
        break;
    case CQuestDef::kTypeChangeStrategy:
        pInfo = std::make_unique<CChangeStrategyQuestData::TCSQInitInfo>(nValue);
        break;
    case CQuestDef::kTypeChangeProfile:
        pInfo = std::make_unique<CChangeProfileQuestData::TQuestUpdateInfo>(nValue);
        break;
    // Other types are still updated, but with null info, so nValue is lost for them.
    default:
        break;
    }
    UpdateQuests(nType, pInfo.get());
}

// Goes straight to the quest data, without a command.
void CQuestMgr::ActivateAvailableQuests()
{
    if (CQuestMgrData* pQuests = GetQuestMgrData())
        pQuests->ActivateAvailableQuests();
}

void CQuestMgr::OnTaskStarted(CTaskData* pTask)
{
    const CTaskQuestData::SHTUpdateInfo info(pTask->GetDefID(), CTaskQuestData::SHTUpdateInfo::kStarted);
    UpdateQuests(CQuestDef::kTypeTask, &info);
}

void CQuestMgr::OnTaskFinished(CTaskData* pTask)
{
    const CTaskQuestData::SHTUpdateInfo info(pTask->GetDefID(), CTaskQuestData::SHTUpdateInfo::kFinished);
    UpdateQuests(CQuestDef::kTypeTask, &info);
    // A finished task prompts two quest types. This one gets no info, so it learns nothing about
    // which task it was.
    UpdateQuests(CQuestDef::kTypeTech, nullptr);
}

// Gains and losses go to the same quest type; the last argument tells them apart, true here and
// false in OnItemSpent.
void CQuestMgr::OnItemGained(const CPlayerDataEvents::SResourceEvent& event)
{
    const CItemsQuestData::SHIQDupdateInfo info(event.nItemId, event.nAmount, true);
    UpdateQuests(CQuestDef::kTypeItems, &info);
}

void CQuestMgr::OnItemSpent(const CPlayerDataEvents::SResourceEvent& event)
{
    const CItemsQuestData::SHIQDupdateInfo info(event.nItemId, event.nAmount, false);
    UpdateQuests(CQuestDef::kTypeItems, &info);
}

// Using a pack is reported as spending its content: a pack with a quantity of 3 counts as 3 of its
// object spent.
void CQuestMgr::OnLockerItemUsed(const CPlayerDataEvents::SPackEvent& event)
{
    if (event.pPack == nullptr || event.pPack->GetCategory() == kSpareCategory)
        return;
    const CItemsQuestData::SHIQDupdateInfo info(event.pPack->GetObjectId(), event.pPack->GetQuantity(), false);
    UpdateQuests(CQuestDef::kTypeItems, &info);
}

void CQuestMgr::OnCardAdded(CCardData* pCard)
{
    // Exactly one copy means that the card is new to the player. A second copy brings the count to
    // 2 and updates nothing.
    if (pCard != nullptr && pCard->GetCopies() == 1)
        UpdateQuests(CQuestDef::kTypeCard, nullptr);
}

void CQuestMgr::OnQuestCompleted(CQuestData* pQuest)
{
    const CQuestDef* pDef = pQuest ? pQuest->GetQuestDef() : nullptr;
    const CQuestMgrData* pQuests = GetQuestMgrData();
    if (pDef == nullptr)
        return;
    // An achievement is announced only if the quest leads to its definition; the metric below is
    // sent in either case.
    if (pDef->GetFType() == CQuestDef::kFamilyAchievement && pQuests != nullptr &&
        pQuests->GetAchievementMgr() != nullptr)
        if (const CAchievementDef* pAchievement = pQuests->GetAchievementMgr()->GetAchievementOfQuest(pQuest))
            ms_achievementCompleted.Fire(pAchievement);
    SGameMetricEvent event(GameMetricNames::kQuestCompleted, "Name", GetMetricText(pDef->GetName()));
    // 1 if the completed quest is the one noted in Modify: with 12 noted, completing quest 12
    // sends 1 and completing quest 15 sends 0.
    event.AddIntParam("Recommended", pDef->GetID() == m_nRecommendedBefore ? 1 : 0);
    event.Send();
}

namespace
{
// Gives -1 for a null league or one without a definition, so the league handlers need no check of
// their own.
int LeagueType(const CLeagueData* pLeague)
{
    const CLeagueDef* pDef = pLeague ? pLeague->GetDef<CLeagueDef>() : nullptr;
    return pDef ? pDef->GetLeagueType() : -1;
}
} // namespace

void CQuestMgr::OnLeagueEntered(CLeagueData* pLeague)
{
    // Joining is sent with kResultLost, the same value OnLeagueEnded uses for every place but the
    // first.
    const CCompetitionQuestData::SCCQInitInfo info(CMatch::kResultLost, CChampionshipDef::kLeague, LeagueType(pLeague),
                                                   0);
    UpdateQuests(CQuestDef::kTypeCompetition, &info);
}

void CQuestMgr::OnLeagueEnded(CLeagueData* pLeague)
{
    // The row is where the player is stored, not the rank, so the position is asked for
    // separately. Positions count from 0, and a null league or a player who is not in it gives row
    // -1 and so no win.
    const int nRow = pLeague ? pLeague->FindPlayerByUserId(CGameDataMgr::GetLoggedUserId()) : -1;
    const bool bFirst = nRow >= 0 && pLeague->GetPlayerPosition(nRow) == 0;
    const CCompetitionQuestData::SCCQInitInfo info(bFirst ? CMatch::kResultWon : CMatch::kResultLost,
                                                   CChampionshipDef::kLeague, LeagueType(pLeague), 0);
    UpdateQuests(CQuestDef::kTypeCompetition, &info);
}

namespace
{
// The match update of one side of a match; the result is the home side's, turned for the away side.
CMatchQuestData::SPMUpdateInfo SideInfo(const CMatch& match, bool bHome, int nKind, int nChallenge)
{
    const CMatchTeam& side = bHome ? match.GetHome() : match.GetAway();
    const CTeamData* pTeam = side.GetTeamData();
    // A side without team data, formation or strategy reports 0 for the ids it lacks.
    const CFormationDef* pFormation = pTeam ? pTeam->GetFormation() : nullptr;
    const CStrategyDef* pStrategy = pTeam ? pTeam->GetStrategy() : nullptr;
    // For the away side the result is subtracted from kResultWon: a home win becomes 0, and 0
    // becomes kResultWon. This relies on a loss being 0 and a draw lying halfway between, so
    // changing those values breaks it.
    const int nHomeResult = match.GetLocalResult();
    return CMatchQuestData::SPMUpdateInfo(nKind, pFormation ? pFormation->GetID() : 0,
                                          pStrategy ? pStrategy->GetID() : 0,
                                          static_cast<int>(side.GetSubstitutionsMade().size()),
                                          bHome ? nHomeResult : CMatch::kResultWon - nHomeResult, nChallenge);
}
} // namespace

void CQuestMgr::OnLeagueMatchFinished(const CMatch& match)
{
    const std::string strMe = CGameDataMgr::GetLoggedUserId();
    const CTeamData* pHome = match.GetHome().GetTeamData();
    const CTeamData* pAway = match.GetAway().GetTeamData();
    // In a league match the player can be on either side, so the logged-in user id is compared
    // with the registry universe of both teams. The home side is tried first, and a match of two
    // other users is ignored.
    const bool bHome = pHome != nullptr && pHome->GetRegistryUniverse() == strMe;
    const bool bAway = !bHome && pAway != nullptr && pAway->GetRegistryUniverse() == strMe;
    if (!bHome && !bAway)
        return;
    const CMatchQuestData::SPMUpdateInfo info = SideInfo(match, bHome, CChampionshipDef::kLeague, 0);
    UpdateQuests(CQuestDef::kTypeMatch, &info);
}

void CQuestMgr::OnChampionshipMatchFinished(CChampionship* pChampionship)
{
    const CChampionshipDef* pDef = pChampionship ? pChampionship->GetChampionshipDef() : nullptr;
    const CMatch* pMatch = pChampionship ? pChampionship->GetMatch() : nullptr;
    if (pDef == nullptr || pMatch == nullptr)
        return;
    const int nKind = pDef->GetChampionshipType();
    // Stays null for other kinds and for a definition of another class; then 0 is sent as the
    // challenge, and the competition update below is skipped.
    const auto* pChallenge = nKind == CChampionshipDef::kChallenge ? dynamic_cast<const CChallengeDef*>(pDef) : nullptr;
    // The home side is taken as the player's here, so the result needs no turning.
    const CMatchQuestData::SPMUpdateInfo info = SideInfo(*pMatch, true, nKind, pChallenge ? pChallenge->GetID() : 0);
    UpdateQuests(CQuestDef::kTypeMatch, &info);
    if (pChallenge == nullptr)
        return;
    // A challenge match also counts as a competition with the same result. It has no league type,
    // hence -1, and is named by GetPId here but by GetID in the match update above.
    const CCompetitionQuestData::SCCQInitInfo result(info.result, CChampionshipDef::kChallenge, -1,
                                                     pChallenge->GetPId());
    UpdateQuests(CQuestDef::kTypeCompetition, &result);
}

// The episode is not passed on, so star quests get no detail of what changed.
void CQuestMgr::OnChallengeProgress(CChallengeEpData* /*pEpisode*/)
{
    UpdateQuests(CQuestDef::kTypeStars, nullptr);
}
