/*
 * Takes a quest record from activation to collection and owns it in between. ActivateQuest builds
 * the record, gives it a first update and either files it by category in m_mapActiveQuests or, if
 * it is already complete, passes it to OnQuestCompleted. UpdateQuests sends progress to the active
 * records and moves the finished ones the same way. OnQuestCompleted opens child quests, informs
 * the daily set and the achievements, and then keeps or deletes the record according to its
 * family. CollectQuest ends the path by paying the rewards and deleting the record. The snapshot
 * methods store and rebuild the same containers.
 */
#include "classes/common/data/quest/CQuestMgrData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CDailyQuestDef.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/data/quest/CAcelTimeQuestData.h"
#include "classes/common/data/quest/CAchievementMgrData.h"
#include "classes/common/data/quest/CCardQuestData.h"
#include "classes/common/data/quest/CChangeProfileQuestData.h"
#include "classes/common/data/quest/CChangeStrategyQuestData.h"
#include "classes/common/data/quest/CCompetitionQuestData.h"
#include "classes/common/data/quest/CDailyQuestData.h"
#include "classes/common/data/quest/CItemsQuestData.h"
#include "classes/common/data/quest/CLineUpQuestData.h"
#include "classes/common/data/quest/CMatchQuestData.h"
#include "classes/common/data/quest/CStarsQuestData.h"
#include "classes/common/data/quest/CTaskQuestData.h"
#include "classes/common/data/quest/CTechQuestData.h"
#include "classes/common/data/quest/CTrophyQuestData.h"
#include "classes/common/data/quest/CVisitScreenQuestData.h"
#include "classes/common/game/CGameRandomizer.h"
#include "sg2d/platform/SGCommon.h"

#include <algorithm>
#include <set>

// Both events are static, so their listeners are shared by all managers, and Unregister on a
// registered manager detaches every one of them.
TEvent<CQuestData*> CQuestMgrData::ms_questCompleted;
TEvent<CQuestData*> CQuestMgrData::ms_questCollected;

namespace
{
constexpr int kRegular = CQuestDef::kFamilyQuest;
constexpr int kAchievement = CQuestDef::kFamilyAchievement;
constexpr int kDaily = CQuestDef::kFamilyDaily;

// Gives -1 for a null quest or one without a definition, so callers can compare families without a
// null test of their own.
int FamilyOf(const CQuestData* pQuest)
{
    const CQuestDef* pDef = pQuest ? pQuest->GetQuestDef() : nullptr;
    return pDef ? pDef->GetFType() : -1;
}

// Gives the constructors of the different quest classes one common function type, so that they fit
// in the table of NewRecordOfCode.
template <typename T> CQuestData* NewQuest()
{
    return new T();
}
} // namespace

// Builds the book of a new city: first the top-level quests, then the achievements. A failing base
// Init ends it early, before any quest is made.
bool CQuestMgrData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    m_pCurrDailyQuest = nullptr;
    ActivateAvailableQuests();
    auto* pAchievements = new CAchievementMgrData();
    (void)pAchievements->Init(CAchievementMgrData::SAMInitInfo(-1, false, this));
    // Stored only after its Init has run. On a new record the pointer is null until here, so
    // quests that complete during ActivateAvailableQuests are not reported through it.
    m_pAchievementMgr = pAchievements;
    return IsRegistered();
}

// Deletes the records this manager owns and leaves its record containers empty and its pointers
// null. The base call comes last because the block above depends on IsRegistered.
void CQuestMgrData::Unregister()
{
    if (IsRegistered())
    {
        // Active daily steps are in this map too, since ActivateQuest files them here like other
        // quests.
        for (auto& [nCat, quests] : m_mapActiveQuests)
            for (CQuestData* pQuest : quests)
                delete pQuest;
        m_mapActiveQuests.clear();
        for (CQuestData* pQuest : m_vecCompletedQuests)
            delete pQuest;
        m_vecCompletedQuests.clear();
        delete m_pCurrDailyQuest;
        m_pCurrDailyQuest = nullptr;
        delete m_pAchievementMgr;
        m_pAchievementMgr = nullptr;
        ms_questCompleted.DetachAll();
        ms_questCollected.DetachAll();
    }
    CGameObjectData::Unregister();
}

// Starts from the quests without a parent (parent id 0); deeper ones are opened by
// ActivateChildren. A repeated call adds no duplicates, because ActivateQuest refuses regular
// quests that are active, completed or collected.
void CQuestMgrData::ActivateAvailableQuests()
{
    const CGameContentMgr* pContent = RecordLookup::Content();
    if (pContent == nullptr)
        return;
    for (const CQuestDef* pDef : pContent->GetQuestsOfParent(0))
        if (pDef->GetFType() == kRegular && ArePreconditionsMet(pDef->GetPrecondition()))
            (void)ActivateQuest(pDef);
}

// Every condition must hold, and an id or league category of -1 switches its condition off. The
// level is always tested, so without a player the answer is false.
bool CQuestMgrData::ArePreconditionsMet(const CQuestDef::TPrecondition& precond) const
{
    const CGamePlayerData* pPlayer = CityLookup::Player();
    if (pPlayer == nullptr || pPlayer->GetLevel() < precond.nLvl)
        return false;
    if (precond.nLCat != -1)
    {
        const CLeagueDef* pLeague = pPlayer->GetLeagueDef();
        if (pLeague == nullptr || pLeague->GetLeagueType() != precond.nLCat)
            return false;
    }
    const CCityData* pCity = CityLookup::City();
    if (precond.nBId != -1)
    {
        std::set<CBuildingData*> buildings;
        // One building of the kind at the required level is enough: with nBLvl 3, buildings of
        // levels 2 and 4 pass, while two of level 2 fail.
        if (pCity == nullptr || !pCity->GetBuildingsByDefId(precond.nBId, &buildings) ||
            std::none_of(buildings.begin(), buildings.end(),
                         [&](const CBuildingData* p) { return p->GetLevel() >= precond.nBLvl; }))
            return false;
    }
    return precond.nTId == -1 || (pCity != nullptr && pCity->GetTechLevel(precond.nTId) >= precond.nTLvl);
}

// Creates and files the quest of a definition without testing preconditions;
// ActivateAvailableQuests does that for top-level quests. Null means the quest was refused, could
// not be created, or completed at once and was deleted by OnQuestCompleted, so callers must use
// the returned pointer only.
CQuestData* CQuestMgrData::ActivateQuest(const CQuestDef* pDef)
{
    if (pDef == nullptr)
        return nullptr;
    const int32_t nID = pDef->GetID();
    // Regular quests and achievements run only once at a time, and an id in the collected list is
    // never opened again. Daily steps skip these tests, so a later set can use the same step
    // again.
    if (pDef->GetFType() != kDaily &&
        (std::any_of(m_vecCompletedQuests.begin(), m_vecCompletedQuests.end(),
                     [nID](const CQuestData* p) { return p->GetDefID() == nID; }) ||
         IsQuestActive(pDef) ||
         std::find(m_vecCollectedQuestIds.begin(), m_vecCollectedQuestIds.end(), nID) != m_vecCollectedQuestIds.end()))
        return nullptr;
    if (pDef->IsDeprecated())
        return nullptr;
    CQuestData* pQuest = CreateQuestFromType(nID, pDef->GetType());
    if (pQuest == nullptr)
        return nullptr;
    // This first update runs before the quest is filed, so a goal that is already met goes
    // straight to completion and never enters the active map. As completion can activate children,
    // a whole chain of met quests may pass through in one call.
    pQuest->ApplyUpdate(nullptr);
    if (pQuest->GetState() == CQuestData::kCompleted)
        return OnQuestCompleted(pQuest);
    m_mapActiveQuests[pDef->GetCatId()].push_back(pQuest);
    return pQuest;
}

CQuestData* CQuestMgrData::NewRecordOfCode(int nObjType)
{
    using TMaker = CQuestData* (*)();
    // The position in the table is the record code minus 110, so the order must follow the codes:
    // 116 gives index 6, CStarsQuestData. A swapped entry would create the wrong class.
    static const TMaker makers[] = {
        NewQuest<CTaskQuestData>,         NewQuest<CItemsQuestData>,    NewQuest<CMatchQuestData>,
        NewQuest<CCardQuestData>,         NewQuest<CAcelTimeQuestData>, NewQuest<CCompetitionQuestData>,
        NewQuest<CStarsQuestData>,        NewQuest<CTechQuestData>,     NewQuest<CTrophyQuestData>,
        NewQuest<CVisitScreenQuestData>,  NewQuest<CLineUpQuestData>,   NewQuest<CChangeStrategyQuestData>,
        NewQuest<CChangeProfileQuestData>};
    const int nIndex = nObjType - kFirstRecordCode;
    // A code outside the table gives null instead of reading past its end.
    return nIndex >= 0 && nIndex < static_cast<int>(std::size(makers)) ? makers[nIndex]() : nullptr;
}

// Maps the objective type to a record code, creates the matching class and initialises it with the
// definition id. The caller owns the result.
CQuestData* CQuestMgrData::CreateQuestFromType(int32_t nDefID, int nType)
{
    // The record's type code of each objective type, from type 1.
    static const int codes[] = {110, 111, 112, 115, 114, 117, 118, 113, 116, 119, 120, 121, 122};
    static_assert(std::size(codes) == CQuestDef::kTypeLast, "one record code per quest type");
    // A type outside the table yields null, which ActivateQuest passes on to its own caller.
    if (nType < CQuestDef::kTypeTask || nType > CQuestDef::kTypeLast)
    {
        sg2d::SGLog("CQuestMgrData::CreateQuestFromType -  type %d not found, basic QuestData will be created", nType);
        return nullptr;
    }
    // The codes do not rise with the type, hence the two steps: the fourth type reads codes[3],
    // 115, which NewRecordOfCode turns into index 5, CCompetitionQuestData. All codes listed lie
    // between 110 and 122, so the result is not null here.
    CQuestData* pQuest = NewRecordOfCode(codes[nType - CQuestDef::kTypeTask]);
    (void)pQuest->Init(TInitInfo(nDefID, false));
    return pQuest;
}

// Searches only the category of the definition, which works because ActivateQuest and
// LoadActiveQuests file each quest under that same category.
bool CQuestMgrData::IsQuestActive(const CQuestDef* pDef) const
{
    // A null definition takes the end iterator, so the lambda below never dereferences it.
    const auto it = pDef ? m_mapActiveQuests.find(pDef->GetCatId()) : m_mapActiveQuests.end();
    return it != m_mapActiveQuests.end() &&
           std::any_of(it->second.begin(), it->second.end(),
                       [pDef](const CQuestData* p) { return p->GetDefID() == pDef->GetID(); });
}

// An id alone does not tell the category, so all categories are searched; null means that no
// active quest has it.
CQuestData* CQuestMgrData::FindActiveQuest(int32_t nDefID) const
{
    for (const auto& [nCat, quests] : m_mapActiveQuests)
        for (CQuestData* pQuest : quests)
            if (pQuest->GetDefID() == nDefID)
                return pQuest;
    return nullptr;
}

// Works in two passes: it first updates the matching quests and takes the finished ones out of the
// map, then completes them.
void CQuestMgrData::UpdateQuests(int nType, const CQuestData::SUpdateInfo* pInfo, bool bRefresh)
{
    // Completion is put off until the walk is over, because OnQuestCompleted can activate children
    // and so add to the vectors and the map being walked here.
    std::vector<CQuestData*> completed;
    for (auto& [nCat, quests] : m_mapActiveQuests)
    {
        // The index advances only when the quest stays; after an erase the next quest has moved
        // into the same position.
        for (size_t i = 0; i < quests.size();)
        {
            CQuestData* pQuest = quests[i];
            const CQuestDef* pDef = pQuest->GetQuestDef();
            // With kAllTypes a quest without a definition is still updated; with a given type it
            // is passed over.
            if ((nType != kAllTypes && (pDef == nullptr || pDef->GetType() != nType)) ||
                pQuest->GetState() == CQuestData::kCompleted)
            {
                ++i;
                continue;
            }
            if (bRefresh)
                pQuest->Refresh();
            // A quest its own refresh completed is moved like one its update completes.
            if (pQuest->GetState() == CQuestData::kActive)
                pQuest->ApplyUpdate(pInfo);
            if (pQuest->GetState() != CQuestData::kCompleted)
            {
                ++i;
                continue;
            }
            quests.erase(quests.begin() + static_cast<std::ptrdiff_t>(i));
            completed.push_back(pQuest);
        }
    }
    // Children opened here missed the walk above, so they do not receive pInfo; they had only the
    // null update of ActivateQuest.
    for (CQuestData* pQuest : completed)
        (void)OnQuestCompleted(pQuest);
}

// Sends a recount to every active quest that is not yet completed and then refreshes the
// achievements, so these see the quests after their update.
void CQuestMgrData::RefreshQuests()
{
    const CQuestData::SRecountInfo recount;
    UpdateQuests(kAllTypes, &recount, true);
    if (m_pAchievementMgr != nullptr)
        m_pAchievementMgr->Refresh(this);
}

// Settles who owns a finished quest. A regular one goes to m_vecCompletedQuests, a daily step
// stays with its set, and an achievement or a daily step without a set is deleted. Null tells the
// caller that the record is gone.
CQuestData* CQuestMgrData::OnQuestCompleted(CQuestData* pQuest)
{
    if (pQuest == nullptr)
        return nullptr;
    const int nFamily = FamilyOf(pQuest);
    // Determined before the daily set is notified below, since that call may change which quests
    // the set holds as active.
    const bool bOrphan = nFamily == kDaily && !m_bPlacingDaily &&
                         (m_pCurrDailyQuest == nullptr || !m_pCurrDailyQuest->HoldsActive(pQuest));
    ActivateChildren(pQuest);
    if (m_pCurrDailyQuest != nullptr)
        m_pCurrDailyQuest->OnQuestCompleted(pQuest);
    AddCompletedQuest(pQuest);
    if (m_pAchievementMgr != nullptr)
        m_pAchievementMgr->OnQuestCompleted(pQuest);
    // Fired while the record still exists, even if it is deleted below. A listener must therefore
    // not keep the pointer of an achievement.
    ms_questCompleted.Fire(pQuest);
    if (bOrphan)
        g_pLogFunc("ERROR", "CQuestMgrData::OnQuestCompleted(): daily step %d has no daily set, deleted",
                   static_cast<int>(pQuest->GetDefID()));
    if (nFamily != kAchievement && !bOrphan)
        return pQuest;
    delete pQuest;
    return nullptr;
}

// Takes over regular quests only. Others are ignored and remain the caller's to own, which
// LoadCompletedQuests relies on.
void CQuestMgrData::AddCompletedQuest(CQuestData* pQuest)
{
    if (pQuest != nullptr && FamilyOf(pQuest) == kRegular)
        m_vecCompletedQuests.push_back(pQuest);
}

// Runs both at completion and at collection, and the definition's GetCState picks which of the two
// opens the children. With kCompleted they appear as soon as the parent finishes, with kCollected
// only once it has been collected. Their preconditions are not tested.
void CQuestMgrData::ActivateChildren(CQuestData* pQuest)
{
    const CQuestDef* pDef = pQuest ? pQuest->GetQuestDef() : nullptr;
    const CGameContentMgr* pContent = RecordLookup::Content();
    if (pDef == nullptr || pContent == nullptr || pQuest->GetState() != pDef->GetCState())
        return;
    for (const CQuestDef* pChild : pContent->GetQuestsOfParent(pDef->GetID()))
        (void)ActivateQuest(pChild);
}

// Takes the pointer out of all categories but does not delete the record; that is left to the
// caller.
void CQuestMgrData::RemoveActive(const CQuestData* pQuest)
{
    for (auto& [nCat, quests] : m_mapActiveQuests)
        quests.erase(std::remove(quests.begin(), quests.end(), pQuest), quests.end());
}

// Ends the life of a quest: the record is deleted at the end, so the caller's pointer is invalid
// afterwards. The earlier state is not tested here; the caller decides that the quest may be
// collected.
void CQuestMgrData::CollectQuest(CQuestData* pQuest)
{
    if (pQuest == nullptr)
        return;
    // Set first, because ActivateChildren below compares this state with the one the definition
    // asks for.
    pQuest->SetState(CQuestData::kCollected);
    const auto it = std::find(m_vecCompletedQuests.begin(), m_vecCompletedQuests.end(), pQuest);
    // Daily steps are not in this vector, so finding nothing is normal.
    if (it != m_vecCompletedQuests.end())
        m_vecCompletedQuests.erase(it);
    // No map may keep a record that is deleted below.
    RemoveActive(pQuest);
    const CQuestDef* pDef = pQuest->GetQuestDef();
    // The id outlives the record, and ActivateQuest reads it to refuse the quest later. It is
    // added before ActivateChildren so that the refusal already holds there.
    if (pDef != nullptr && pDef->GetFType() == kRegular)
        m_vecCollectedQuestIds.push_back(pDef->GetID());
    if (m_pCurrDailyQuest != nullptr)
        m_pCurrDailyQuest->OnQuestCollected(pQuest);
    ActivateChildren(pQuest);
    // Listeners run before this quest's rewards are added and while the record is still valid.
    ms_questCollected.Fire(pQuest);
    if (pDef != nullptr)
        PayRewards(*pDef);
    delete pQuest;
}

// Adds coins, experience and then each resource with its amount. Without a player nothing is paid.
void CQuestMgrData::PayRewards(const CQuestDef& def) const
{
    CGamePlayerData* pPlayer = CityLookup::Player();
    if (pPlayer == nullptr)
        return;
    const CQuestDef::TRewards& rewards = def.GetRewards();
    pPlayer->AddCoins(rewards.nCoins);
    pPlayer->AddXP(rewards.nXp);
    for (const auto& [nResource, nAmount] : rewards.items)
        pPlayer->ChangeResource(nResource, nAmount);
}

void CQuestMgrData::MarkQuestSeen(CQuestData* pQuest)
{
    if (pQuest != nullptr)
        pQuest->SetNew(false);
}

// Replaces the current daily set. A known id selects that set; any other id leads to a random
// choice among the sets for the player's level band.
void CQuestMgrData::CreateDailyQuest(int32_t nDailyDefID)
{
    delete m_pCurrDailyQuest;
    m_pCurrDailyQuest = nullptr;
    const CDailyQuestDef* pDef = RecordLookup::FindDef<CDailyQuestDef>(nDailyDefID);
    const CGamePlayerData* pPlayer = CityLookup::Player();
    const CGameContentMgr* pContent = RecordLookup::Content();
    if (pDef == nullptr && pPlayer != nullptr && pContent != nullptr)
    {
        const auto sets = pContent->GetDailyQuestDefsByTier(pPlayer->GetLevelBand());
        CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
        // Returning here leaves the manager without a daily set, as the old one is already
        // deleted. The test also keeps the upper bound of the draw below from becoming -1.
        if (sets.empty() || pRandom == nullptr)
        {
            g_pLogFunc("ERROR", "CQuestMgrData::CreateDailyQuest(): no daily set for tier %d", pPlayer->GetLevelBand());
            return;
        }
        pDef = sets[static_cast<size_t>(pRandom->GetRandomInt(0, static_cast<int>(sets.size()) - 1))];
    }
    if (pDef == nullptr)
        return;
    // The set has to exist before its steps are activated, because a step that completes at once
    // reaches it through OnQuestCompleted.
    m_pCurrDailyQuest = CGameObjectData::Create<CDailyQuestData>(TInitInfo(pDef->GetID(), false));
    m_bPlacingDaily = true;
    for (int32_t nQuestID : pDef->GetQuestIds())
    {
        const CQuestDef* pQuestDef = RecordLookup::FindDef<CQuestDef>(nQuestID);
        // Null covers an unknown id, a deprecated definition and a type without a record class.
        // Such a step is logged and the rest of the set goes on.
        CQuestData* pQuest = pQuestDef ? ActivateQuest(pQuestDef) : nullptr;
        if (pQuest == nullptr)
            g_pLogFunc("ERROR", "CQuestMgrData::CreateDailyQuest(): step %d of daily set %d cannot run, left out",
                       static_cast<int>(nQuestID), static_cast<int>(pDef->GetID()));
        else if (pQuest->GetState() == CQuestData::kCompleted)
            m_pCurrDailyQuest->AddCompletedQuest(pQuest);
        else
            m_pCurrDailyQuest->AddActiveQuest(pQuest);
    }
    m_bPlacingDaily = false;
    // A set none of whose steps could run is over at once, with nothing to collect.
    if (m_pCurrDailyQuest->GetActiveQuestDatas().empty() && m_pCurrDailyQuest->GetCompletedQuestDatas().empty())
        m_pCurrDailyQuest->SetState(CDailyQuestData::kExpired);
    // Called once, after all steps are placed, so the set is not settled while half filled.
    m_pCurrDailyQuest->SettleState();
}

// Adds the completed regular quests and the daily set's completed steps: 2 regular quests and 1
// step give 3. The state comparison relies on the order of the enum, in which states from
// kCollected on no longer count.
int CQuestMgrData::GetPendingQuestCount() const
{
    int nCount = static_cast<int>(m_vecCompletedQuests.size());
    if (m_pCurrDailyQuest != nullptr && m_pCurrDailyQuest->GetState() < CDailyQuestData::kCollected)
        nCount += static_cast<int>(m_pCurrDailyQuest->GetCompletedQuestDatas().size());
    return nCount;
}

// Returns the active, unfinished regular quest with the lowest priority number, or null. With
// priorities 5, 2 and 2 the first 2 in category order wins, because a tie does not replace it.
CQuestData* CQuestMgrData::FindUncollectedQuest() const
{
    CQuestData* pBest = nullptr;
    int nBest = 0;
    for (const auto& [nCat, quests] : m_mapActiveQuests)
        for (CQuestData* pQuest : quests)
        {
            const CQuestDef* pDef = pQuest->GetQuestDef();
            if (pDef == nullptr || pDef->GetFType() != kRegular || pQuest->GetState() == CQuestData::kCompleted)
                continue;
            if (pBest == nullptr || pDef->GetPriority() < nBest)
            {
                pBest = pQuest;
                nBest = pDef->GetPriority();
            }
        }
    return pBest;
}

// The key names must match those read by LoadFromSnapshot. Empty lists and null records are left
// out, and loading treats a missing key as nothing stored.
bool CQuestMgrData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    CDataSnapshot::CArrayItemHandler active = handler.SaveInnerArray("activeQuests");
    for (const auto& [nCat, quests] : m_mapActiveQuests)
        for (const CQuestData* pQuest : quests)
            active.SaveElement(*pQuest);
    if (!m_vecCompletedQuests.empty())
    {
        CDataSnapshot::CArrayItemHandler completed = handler.SaveInnerArray("completedQuests");
        for (const CQuestData* pQuest : m_vecCompletedQuests)
            completed.SaveElement(*pQuest);
    }
    if (!m_vecCollectedQuestIds.empty())
    {
        CDataSnapshot::CArrayItemHandler collected = handler.SaveInnerArray("collectedQuest");
        for (int nId : m_vecCollectedQuestIds)
            collected.SaveElement(nId);
    }
    if (m_pCurrDailyQuest != nullptr)
        handler.SaveProperty("daily", *m_pCurrDailyQuest);
    if (m_pAchievementMgr != nullptr)
        handler.SaveProperty("achievMgr", *m_pAchievementMgr);
    return true;
}

// Rebuilds the book in a fixed order, with the achievement record ready before any quest is read.
// The result is whether this record is registered; dropped quests do not make it fail.
bool CQuestMgrData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return IsRegistered();
    m_pCurrDailyQuest = new CDailyQuestData();
    m_pAchievementMgr = new CAchievementMgrData();
    if (CDataSnapshot::CObjectItemHandler achievements = handler.LoadInnerObject("achievMgr"); achievements.HasJSON())
        (void)m_pAchievementMgr->LoadFromSnapshot(achievements);
    // Covers a snapshot without usable achievements. The qualified call runs only the base Init,
    // so the record is registered without the work of its own class's Init. It must come before
    // LoadActiveQuests, where a completed quest is reported to this record.
    if (!m_pAchievementMgr->IsRegistered())
        (void)m_pAchievementMgr->CGameObjectData::Init(TInitInfo(-1, false));
    LoadActiveQuests(handler);
    LoadCompletedQuests(handler);
    const CDataSnapshot::CArrayItemHandler collected = handler.LoadInnerArray("collectedQuest");
    for (int i = 0; collected.HasJSON() && i < collected.Length(); ++i)
    {
        int nId = 0;
        collected.LoadElement(i, nId, 0);
        m_vecCollectedQuestIds.push_back(nId);
    }
    if (CDataSnapshot::CObjectItemHandler daily = handler.LoadInnerObject("daily"); daily.HasJSON())
        (void)m_pCurrDailyQuest->LoadFromSnapshot(daily);
    // The empty record created above serves only as a target for loading. If nothing valid was
    // read it is removed, so afterwards the pointer is either null or a registered set.
    if (!m_pCurrDailyQuest->IsRegistered())
    {
        delete m_pCurrDailyQuest;
        m_pCurrDailyQuest = nullptr;
    }
    return IsRegistered();
}

void CQuestMgrData::LoadActiveQuests(const CDataSnapshot::CObjectItemHandler& handler)
{
    const CDataSnapshot::CArrayItemHandler active = handler.LoadInnerArray("activeQuests");
    for (int i = 0; active.HasJSON() && i < active.Length(); ++i)
    {
        IStorableObject* pObject = active.CreateElementObject(i);
        auto* pQuest = dynamic_cast<CQuestData*>(pObject);
        const CQuestDef* pDef = pQuest ? pQuest->GetQuestDef() : nullptr;
        // Elements of another class, unregistered records and quests whose definition is absent or
        // deprecated are dropped one by one, and the rest still load.
        if (pQuest == nullptr || !pQuest->IsRegistered() || pDef == nullptr || pDef->IsDeprecated())
        {
            g_pLogFunc("ERROR", "CQuestMgrData::LoadFromSnapshot(): active quest %d dropped", i);
            // Deletes through pObject because pQuest is null when the element is of another class.
            delete pObject;
            continue;
        }
        // A stored quest that is already complete takes the normal completion path, including its
        // children and the event, instead of entering the active map.
        if (pQuest->GetState() == CQuestData::kCompleted)
            (void)OnQuestCompleted(pQuest);
        else
            m_mapActiveQuests[pDef->GetCatId()].push_back(pQuest);
    }
}

void CQuestMgrData::LoadCompletedQuests(const CDataSnapshot::CObjectItemHandler& handler)
{
    const CDataSnapshot::CArrayItemHandler completed = handler.LoadInnerArray("completedQuests");
    for (int i = 0; completed.HasJSON() && i < completed.Length(); ++i)
    {
        IStorableObject* pObject = completed.CreateElementObject(i);
        auto* pQuest = dynamic_cast<CQuestData*>(pObject);
        if (pQuest != nullptr && pQuest->IsRegistered())
        {
            AddCompletedQuest(pQuest);
            // AddCompletedQuest returns nothing, so the same family test shows whether it took the
            // quest. Any other family falls through and is logged and deleted.
            if (FamilyOf(pQuest) == kRegular)
                continue;
        }
        g_pLogFunc("ERROR", "CQuestMgrData::LoadFromSnapshot(): completed quest %d dropped", i);
        delete pObject;
    }
}
