/*
 * Carries a task record through its life: Create picks the concrete kind from the definition's
 * type, StartRun fixes the times and pays the costs, the time getters correct those times, and
 * Finish gives the rewards and returns the record to idle. The stored start and finish stay as set
 * at the start; acceleration and the two modifier slots are kept as separate corrections and
 * subtracted on reading. Figures such as costs, rewards and base duration come from the CTaskDef
 * entry selected by the current level. Time changes, starts and finishes are announced through the
 * events of CCityData, after the record's own fields have been updated.
 */
#include "classes/common/data/CTaskData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IPlayerModifiers.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CConstructionTaskData.h"
#include "classes/common/data/CDemolishTaskData.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGenericTaskData.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPromoteTaskData.h"
#include "classes/common/data/CSearchTaskData.h"
#include "classes/common/data/CTrainingTaskData.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/RecordLookup.h"

#include <algorithm>

namespace
{
// The order must match the values arrays in SaveToSnapshot and LoadFromSnapshot, which are paired
// with these keys by index. A new key needs an entry at the same position in both arrays.
const char* const kTimeKeys[] = {"startTS",
                                 "finishTS",
                                 "accelTime",
                                 "baseTimeAcceleratedByModifier",
                                 "baseTimeAcceleratedByGlobalModifier",
                                 "modifierPercent",
                                 "globalModifierPercent"};

std::string Localize(const std::string& strId)
{
    return IGameLocalization::Get().Localize(strId);
}

std::string LevelText(int32_t nLevel)
{
    return IGameLocalization::Get().LocalizeParam("##IDS_BUILD_LVL##", std::to_string(nLevel));
}

// The product is formed in 64 bits because it can exceed 32 bits before the division: 50 percent
// of 100000000 passes through 5000000000. The division drops the fraction, so 10 percent of 95
// gives 9.
int32_t PercentOf(int32_t nPercent, int32_t nBase)
{
    return static_cast<int32_t>(static_cast<int64_t>(nPercent) * nBase / 100);
}
} // namespace

bool CTaskData::TStartInfo::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!handler.HasJSON())
        return false;
    handler.SaveProperty("taskID", static_cast<int>(taskID));
    // The flag is written only when set; LoadFromSnapshot reads a missing key as false.
    if (premium)
        handler.SaveProperty("premium", true);
    return true;
}

bool CTaskData::TStartInfo::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!handler.HasJSON())
        return false;
    int nTaskID = 0;
    handler.LoadProperty("taskID", nTaskID, 0);
    taskID = nTaskID;
    handler.LoadProperty("premium", premium, false);
    return true;
}

CTaskData::~CTaskData()
{
    // Virtual dispatch no longer reaches a derived class from here, so the qualified call states
    // which Unregister runs. A derived kind has to undo its own registration work in its own
    // destructor.
    CTaskData::Unregister();
}

// The definition's type alone chooses the class, and several types share CGenericTaskData. A new
// task type needs a case here, otherwise Create returns null for it. A non-null result tells only
// that the type was known, since the result of Init is not passed on.
CTaskData* CTaskData::Create(const TTaskInitInfo& info)
{
    const CTaskDef* pDef = RecordLookup::FindDef<CTaskDef>(info.defID);
    if (pDef == nullptr)
        return nullptr;
    CTaskData* pTask = nullptr;
    switch (pDef->GetType())
    {
    case CTaskDef::kConstruction:
        pTask = new CConstructionTaskData();
        break;
    case CTaskDef::kDemolition:
    case CTaskDef::kFreeDemolition:
        pTask = new CDemolishTaskData();
        break;
    case CTaskDef::kOtherTask:
    case CTaskDef::kResearch:
    case CTaskDef::kShopTask:
    case CTaskDef::kFanParty:
    case CTaskDef::kFanCampaign:
    case CTaskDef::kTravel:
        pTask = new CGenericTaskData();
        break;
    case CTaskDef::kPlayerSearch:
        pTask = new CSearchTaskData();
        break;
    case CTaskDef::kSigning:
        pTask = new CPromoteTaskData();
        break;
    case CTaskDef::kCardTraining:
        pTask = new CTrainingTaskData();
        break;
    default:
        return nullptr;
    }
    (void)pTask->Init(info);
    return pTask;
}

bool CTaskData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    // Same order as kTimeKeys. Zero values are left out below, which keeps an idle task's snapshot
    // small and loses nothing, as loading uses 0 for a missing key.
    const int32_t values[] = {m_nStartTS,
                              m_nFinishTS,
                              m_nAccelTime,
                              m_nBaseTimeAcceleratedByModifier,
                              m_nBaseTimeAcceleratedByGlobalModifier,
                              m_nModifierPercent,
                              m_nGlobalModifierPercent};
    if (m_nLevel != 0)
        handler.SaveProperty("level", static_cast<int>(m_nLevel));
    for (size_t i = 0; i < std::size(kTimeKeys); ++i)
        if (values[i] != 0)
            handler.SaveProperty(kTimeKeys[i], static_cast<int>(values[i]));
    return true;
}

// When the base class refuses the snapshot, the fields of this class keep their former values.
// Otherwise each one is overwritten, with 0 for a key the snapshot lacks, so no time of an earlier
// run survives the load.
bool CTaskData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return IsRegistered();
    int32_t* const values[] = {&m_nStartTS,
                               &m_nFinishTS,
                               &m_nAccelTime,
                               &m_nBaseTimeAcceleratedByModifier,
                               &m_nBaseTimeAcceleratedByGlobalModifier,
                               &m_nModifierPercent,
                               &m_nGlobalModifierPercent};
    int nValue = 0;
    handler.LoadProperty("level", nValue, 0);
    m_nLevel = nValue;
    for (size_t i = 0; i < std::size(kTimeKeys); ++i)
    {
        handler.LoadProperty(kTimeKeys[i], nValue, 0);
        *values[i] = nValue;
    }
    // The cached pointer may belong to the state before the load, so it is dropped and
    // GetBuildingData looks the building up again by its id. The premium flag is not part of the
    // snapshot and starts as false.
    m_pBuilding = nullptr;
    m_bPremiumStart = false;
    return IsRegistered();
}

bool CTaskData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    // A caller may pass a plain TInitInfo; the cast then yields null and the task starts without a
    // building (-1).
    const auto* pInfo = dynamic_cast<const TTaskInitInfo*>(&info);
    m_nBuildingDataID = pInfo ? pInfo->buildingDataID : -1;
    m_nLevel = 0;
    m_bPremiumStart = false;
    ResetTimes();
    m_nModifierPercent = 0;
    m_nGlobalModifierPercent = 0;
    m_pBuilding = nullptr;
    return IsRegistered();
}

void CTaskData::Unregister()
{
    if (IsRegistered())
        m_pBuilding = nullptr;
    CGameObjectData::Unregister();
}

int CTaskData::GetTaskType() const
{
    const CTaskDef* pDef = GetTaskDef();
    return pDef ? pDef->GetType() : -1;
}

// Pointer and id are set together so that a later lookup by id, after the pointer has been
// dropped, finds the same building.
void CTaskData::SetBuilding(CBuildingData* pBuilding)
{
    m_pBuilding = pBuilding;
    m_nBuildingDataID = pBuilding ? pBuilding->GetDataID() : -1;
}

// The pointer is looked up on first use and then kept, which is why the member is mutable. A
// failed lookup leaves it null, so the next call tries again, for instance once the building has
// been registered.
CBuildingData* CTaskData::GetBuildingData() const
{
    if (m_pBuilding == nullptr)
    {
        const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
        m_pBuilding = pMgr ? pMgr->GetObjData<CBuildingData>(GetRegistryUniverse(), m_nBuildingDataID) : nullptr;
    }
    return m_pBuilding;
}

// With three level entries, levels 0, 1 and 2 give themselves and level 3 gives 2. Without a
// definition or entries the result is 0, which is not a valid index then; the getters below
// therefore test GetLevelCount() before using it.
int CTaskData::GetLevelIndex() const
{
    const CTaskDef* pDef = GetTaskDef();
    const int nCount = pDef ? pDef->GetLevelCount() : 0;
    return std::clamp(m_nLevel, 0, std::max(nCount - 1, 0));
}

// The level counts the upgrades already made, so a definition with three entries is exhausted at
// level 3, not at 2.
bool CTaskData::IsMaxLevel() const
{
    const CTaskDef* pDef = GetTaskDef();
    return pDef != nullptr && m_nLevel >= pDef->GetLevelCount();
}

// A definition without an upgrade list keeps its level, so such a task can be repeated with the
// same costs and rewards. No upper bound is applied here.
void CTaskData::RaiseLevel()
{
    const CTaskDef* pDef = GetTaskDef();
    if (pDef != nullptr && pDef->IsMultiLevel())
        ++m_nLevel;
}

// The pointer refers into the definition, not to a copy, so it must not be kept beyond the
// definition's life.
const CTaskDef::SRequisites* CTaskData::GetRequisites() const
{
    const CTaskDef* pDef = GetTaskDef();
    return pDef && pDef->GetLevelCount() > 0 ? &pDef->GetRequisites(GetLevelIndex()) : nullptr;
}

const CTaskDef::SRewards* CTaskData::GetNextRewards() const
{
    const CTaskDef* pDef = GetTaskDef();
    return pDef && pDef->GetLevelCount() > 0 ? &pDef->GetRewards(GetLevelIndex()) : nullptr;
}

CTaskDef::SCosts CTaskData::GetCosts() const
{
    const CTaskDef* pDef = GetTaskDef();
    return pDef && pDef->GetLevelCount() > 0 ? pDef->GetCosts(GetLevelIndex()) : CTaskDef::SCosts();
}

// The base duration, before modifiers. Start hands this value to StartRun, which takes off the
// permanent percentage itself; handing over GetModifiedDuration would count that percentage twice.
int32_t CTaskData::GetDuration() const
{
    const CTaskDef* pDef = GetTaskDef();
    return pDef && pDef->GetLevelCount() > 0 ? pDef->GetBaseDuration(GetLevelIndex()) : 0;
}

int32_t CTaskData::GetModifiedDuration() const
{
    const CTaskDef* pDef = GetTaskDef();
    return pDef && pDef->GetLevelCount() > 0 ? pDef->GetDuration(GetLevelIndex()) : 0;
}

bool CTaskData::CanStart(const TStartInfo& info) const
{
    if (m_nFinishTS > 0)
        return false;
    const CGamePlayerData* pPlayer = CityLookup::Player();
    return pPlayer != nullptr && pPlayer->CanPayTaskRecordCosts(this, info.premium, nullptr);
}

void CTaskData::Start(const TStartInfo& info)
{
    StartRun(info, GetDuration());
}

// Fixes the times first, then pays, then runs the kind's hook and announces the start last, so
// listeners of TaskStarted see a running and paid task. It does not repeat the checks of CanStart,
// which the caller has to make beforehand.
void CTaskData::StartRun(const TStartInfo& info, int32_t nDuration)
{
    const CTaskDef* pDef = GetTaskDef();
    CTaskDef::STimeModifiers modifiers;
    if (pDef != nullptr)
        pDef->GetTimeModifiers(modifiers);
    // The permanent percentage shortens the stored finish itself, unlike the timed and global
    // ones, which are kept as corrections. The part taken off is truncated: 10 percent of 95
    // seconds removes 9 and leaves 86.
    if (modifiers.nPercent >= 1)
        nDuration -=
            static_cast<int32_t>(static_cast<float>(static_cast<int64_t>(nDuration) * modifiers.nPercent) / 100.0f);
    const int32_t nNow = RecordLookup::Now();
    m_nStartTS = nNow;
    // The sum is formed in 64 bits so that a long duration cannot overflow before StoredSeconds
    // turns it into the stored value.
    m_nFinishTS = StoredSeconds(int64_t{nNow} + nDuration);
    // Leftovers of an earlier run must go before the modifiers are applied; ResetTimes clears the
    // covered seconds but not the percentages.
    m_nAccelTime = 0;
    m_nBaseTimeAcceleratedByModifier = 0;
    m_nBaseTimeAcceleratedByGlobalModifier = 0;
    m_nModifierPercent = 0;
    m_nGlobalModifierPercent = 0;
    m_bPremiumStart = info.premium;
    if (info.premium)
    {
        // A premium run has its own short length and takes no modifiers, so the corrections stay
        // at the zeros set above.
        m_nFinishTS = m_nStartTS + GetPremiumDuration();
    }
    else
    {
        // A modifier covers the run up to its own end.
        auto cover = [&](const IPlayerModifiers::SActiveModifier& active, int32_t& nPercent, int32_t& nCovered)
        {
            if (active.pDef != nullptr && active.pDef->GetType() == CTaskDef::kDemolition)
                nPercent = active.pDef->GetVal();
            const int32_t nEnd = active.nStart + active.nLength;
            // At time 1000 a run of 900 seconds finishes at 1900. A modifier ending at 1400 covers
            // 400 seconds of it, and one ending at 2500 covers the whole 900. GetModifierReduction
            // later takes the percentage of these covered seconds.
            nCovered = nEnd > m_nFinishTS ? nDuration : nEnd - nNow;
            CCityData::ms_events.OnTaskTimeChanged.Fire(this);
        };
        if (modifiers.bHasTimed)
            cover(modifiers.timed, m_nModifierPercent, m_nBaseTimeAcceleratedByModifier);
        IPlayerModifiers::SActiveModifier global;
        if (IPlayerModifiers::Get().FindActiveGlobalTimeModifier(global))
            cover(global, m_nGlobalModifierPercent, m_nBaseTimeAcceleratedByGlobalModifier);
    }
    PayCosts(info.premium);
    OnStart(info);
    CCityData::ms_events.TaskStarted.Fire(this);
}

// Both slots are measured against their own covered seconds and added, not chained: 25 percent of
// 400 and 10 percent of 900 take away 100 + 90 = 190 seconds. A slot with no covered seconds
// contributes nothing, whatever its percentage.
int32_t CTaskData::GetModifierReduction() const
{
    return PercentOf(m_nModifierPercent, m_nBaseTimeAcceleratedByModifier) +
           PercentOf(m_nGlobalModifierPercent, m_nBaseTimeAcceleratedByGlobalModifier);
}

// A finish at 1900 with 100 accelerated seconds and a reduction of 190 becomes due at 1610.
int32_t CTaskData::GetEffectiveFinishTS() const
{
    return m_nFinishTS - m_nAccelTime - GetModifierReduction();
}

int32_t CTaskData::GetTimeLeft() const
{
    if (!IsRunning())
        return 0;
    return GetEffectiveFinishTS() - RecordLookup::Now();
}

// Modifiers shorten the length, while acceleration counts as time already done. With start 1000,
// finish 1900, a reduction of 100 and 100 accelerated seconds, at time 1300 the result is (1300 +
// 100 - 1000) / 800 = 0.5. The value is not capped and passes 1 once the run is overdue. An idle
// task has length 0 and so gives 1.
float CTaskData::GetProgress() const
{
    const int64_t nLength = int64_t{m_nFinishTS} - GetModifierReduction() - m_nStartTS;
    const int64_t nDone = int64_t{RecordLookup::Now()} + m_nAccelTime - m_nStartTS;
    if (nLength <= 0)
        return 1.0f;
    return static_cast<float>(nDone) / static_cast<float>(nLength);
}

// The seconds add up over repeated calls and are not limited to the time left, so GetTimeLeft can
// become negative at once.
void CTaskData::Accelerate(int32_t nSeconds)
{
    m_nAccelTime += nSeconds;
    CCityData::ms_events.OnTaskTimeChanged.Fire(this);
}

void CTaskData::ApplyTimeModifier(const CModifierDef& modifier, int32_t nStart, int32_t nDuration)
{
    if (modifier.GetType() != 1)
        return;
    const int32_t nEnd = nStart + nDuration;
    // The property value selects the slot to change; the references below let the same arithmetic
    // serve both slots.
    const bool bGlobal = modifier.GetProp() == 23;
    int32_t& nPercent = bGlobal ? m_nGlobalModifierPercent : m_nModifierPercent;
    int32_t& nCovered = bGlobal ? m_nBaseTimeAcceleratedByGlobalModifier : m_nBaseTimeAcceleratedByModifier;
    // The percentage replaces the former one of its slot, while the covered seconds add up. It is
    // stored before GetTimeLeft is called, so the time left already reflects the new percentage on
    // the seconds covered earlier.
    nPercent = modifier.GetVal();
    const int32_t nFull = GetDuration();
    const int32_t nLeft = GetTimeLeft();
    // The bound nFull - nCovered keeps the covered seconds of the slot from rising above the base
    // duration. For a modifier outlasting the run, with a base of 1000, 500 seconds covered and
    // 600 left, min(500, 600) adds 500.
    if (nEnd > m_nFinishTS)
        nCovered += std::min(nFull - nCovered, nLeft);
    else
        nCovered += std::min({nEnd - m_nStartTS, nLeft, nFull - nCovered});
    CCityData::ms_events.OnTaskTimeChanged.Fire(this);
}

// The order matters. Rewards are chosen by the current level, so they are given before the
// OnFinish hook, which a kind may use to change it. The times are cleared before the hooks and the
// event, so these see an idle task. OnFinished runs after the listeners of TaskFinished.
void CTaskData::Finish()
{
    GiveRewards();
    ResetTimes();
    OnFinish();
    CountFinishInStats();
    CCityData::ms_events.TaskFinished.Fire(this);
    OnFinished();
}

void CTaskData::CountFinishInStats() const
{
    CGamePlayerData* pPlayer = CityLookup::Player();
    if (pPlayer == nullptr)
        return;
    SPlayerStats& stats = pPlayer->GetStats();
    // Types without a case, such as construction and research, change no counter here.
    switch (GetTaskType())
    {
    case CTaskDef::kShopTask:
        ++stats.shopTks;
        break;
    case CTaskDef::kPlayerSearch:
        ++stats.pSearch;
        break;
    case CTaskDef::kSigning:
        ++stats.pPromo;
        break;
    case CTaskDef::kCardTraining:
        ++stats.pTrain;
        break;
    case CTaskDef::kFanParty:
        ++stats.marketTks;
        break;
    case CTaskDef::kFanCampaign:
        ++stats.commTks;
        break;
    case CTaskDef::kTravel:
        ++stats.travels;
        break;
    default:
        break;
    }
}

// The percentages and the premium flag stay. With no covered seconds the percentages have no
// effect, and the next StartRun sets them anew.
void CTaskData::ResetTimes()
{
    m_nStartTS = 0;
    m_nFinishTS = 0;
    m_nAccelTime = 0;
    m_nBaseTimeAcceleratedByModifier = 0;
    m_nBaseTimeAcceleratedByGlobalModifier = 0;
}

void CTaskData::PayCosts(bool bPremium)
{
    if (CGamePlayerData* pPlayer = CityLookup::Player())
        pPlayer->PayTaskCosts(*this, bPremium);
}

// Nothing is given when the player or the reward entry is missing. The coins include the player
// and building bonuses, whereas XP, members and fans are passed on as the definition states them.
void CTaskData::GiveRewards()
{
    CGamePlayerData* pPlayer = CityLookup::Player();
    const CTaskDef::SRewards* pRewards = GetNextRewards();
    if (pPlayer == nullptr || pRewards == nullptr)
        return;
    pPlayer->AddCoins(GetTotalRewardCoins());
    pPlayer->AddXP(pRewards->nXP);
    pPlayer->AddMembers(pRewards->nMembers);
    pPlayer->AddFans(pRewards->nFans);
    if (pRewards->nModId != -1)
        if (const CModifierDef* pModifier = RecordLookup::FindDef<CModifierDef>(pRewards->nModId))
            pPlayer->AddImprovement(*pModifier);
    for (const CTaskDef::SRewardItem& item : pRewards->items)
        pPlayer->ChangeResource(item.nItemId, item.nQuantity);
}

int32_t CTaskData::GetRewardCoins() const
{
    const CTaskDef::SRewards* pRewards = GetNextRewards();
    const CGamePlayerData* pPlayer = CityLookup::Player();
    const int32_t nCoins = pRewards ? pRewards->nCoins : 0;
    if (pPlayer == nullptr)
        return nCoins;
    const CGamePlayerData::SBonus bonus = pPlayer->GetBonus24();
    // The percentage applies to the base coins, not to the absolute bonus: 200 coins with 15
    // percent and 10 absolute give 200 + 10 + 30 = 240.
    return nCoins + bonus.nAbsolute + static_cast<int32_t>(static_cast<float>(nCoins * bonus.nPercent) / 100.0f);
}

// The factor works on coins that already contain the player's bonus. With 240 coins and a factor
// of 0.25 the extra is 60, and GetTotalRewardCoins gives 300. Other types than shop work, and
// tasks whose building is not found, get no extra.
int32_t CTaskData::GetRewardCoinsBuildingBonus() const
{
    const CBuildingData* pBuilding = GetTaskType() == CTaskDef::kShopTask ? GetBuildingData() : nullptr;
    if (pBuilding == nullptr)
        return 0;
    return static_cast<int32_t>(static_cast<float>(GetRewardCoins()) * pBuilding->GetMembersRewardFactor());
}

std::string CTaskData::GetTitleText() const
{
    const CTaskDef* pDef = GetTaskDef();
    if (pDef == nullptr)
        return std::string();
    std::string strText = Localize(pDef->GetTitle());
    // The title shows the level reached so far, whereas GetProgressText shows the next one, to
    // which the run leads.
    if (pDef->GetType() == CTaskDef::kResearch)
        strText += " " + LevelText(m_nLevel);
    return strText;
}

std::string CTaskData::GetProgressText() const
{
    const CTaskDef* pDef = GetTaskDef();
    // Type -1 stands for a missing definition and matches none of the cases below, so pDef can be
    // used in them without another test.
    const int nType = pDef ? pDef->GetType() : -1;
    if (nType == CTaskDef::kShopTask || nType == CTaskDef::kFanParty || nType == CTaskDef::kFanCampaign)
        return Localize(pDef->GetTitle());
    if (nType == CTaskDef::kResearch)
        return Localize(pDef->GetTitle()) + " " + LevelText(m_nLevel + 1);
    return std::string();
}

std::string CTaskData::GetCompletionText() const
{
    const CTaskDef* pDef = GetTaskDef();
    const int nType = pDef ? pDef->GetType() : -1;
    IGameLocalization& localization = IGameLocalization::Get();
    if (nType == CTaskDef::kFanParty || nType == CTaskDef::kFanCampaign)
        return Localize("##IDS_PROCANDNOT_TEXT_MEMBERTASK_COMPLETE##");
    if (nType == CTaskDef::kResearch && m_nLevel == 0)
        return localization.LocalizeParam("##IDS_PROCANDNOT_TEXT_TEC_COMPLETE##", Localize(pDef->GetTitle())) + ". ";
    if (nType == CTaskDef::kResearch)
        return localization.LocalizeParam("##IDS_PROCANDNOT_TEXT_UPGRADING_T_COMPLETE##", Localize(pDef->GetTitle())) +
               " " + LevelText(m_nLevel);
    if (nType == CTaskDef::kShopTask)
        return Localize("##IDS_PROCANDNOT_TEXT_SHOPTASK_COMPLETE##");
    return std::string();
}

std::string CTaskData::GetRewardsText() const
{
    const CTaskDef* pDef = GetTaskDef();
    if (pDef == nullptr || pDef->GetLevelCount() == 0)
        return std::string();
    // Looks one level back, at the entry of the upgrade last completed: levels 0 and 1 both read
    // entry 0, and level 3 reads entry 2. GetNextRewards reads the entry of the current level
    // instead.
    const int nIndex = std::clamp(m_nLevel - 1, 0, pDef->GetLevelCount() - 1);
    const CTaskDef::SRewards& rewards = pDef->GetRewards(nIndex);
    std::string strText;
    auto add = [&strText](const std::string& strPart) { strText += (strText.empty() ? "" : ", ") + strPart; };
    if (rewards.nFans > 0)
        add(Localize("##IDS_RES_FAN##") + ": +" + std::to_string(rewards.nFans));
    if (rewards.nXP > 0)
        add(Localize("##IDS_RES_EXP##") + ": +" + std::to_string(rewards.nXP));
    if (rewards.nCoins > 0)
        add(Localize("##IDS_RES_MONEDA##") + ": +" + std::to_string(GetTotalRewardCoins()));
    if (rewards.nMembers > 0)
        add(Localize("##IDS_RES_SOCIO##") + ": +" + std::to_string(rewards.nMembers));
    // The improvement is shown as the sum up to this level: a modifier of value 5 at entry 2 is
    // displayed as 15%.
    if (rewards.nModId > 0)
        if (const CModifierDef* pModifier = RecordLookup::FindDef<CModifierDef>(rewards.nModId))
            add(Localize("##IDS_TEC_IMPROV##") + " " + std::to_string(pModifier->GetVal() * (nIndex + 1)) + "%");
    return strText;
}

const CModifierDef* CTaskData::GetRewardModifier() const
{
    const CTaskDef::SRewards* pRewards = GetNextRewards();
    const int32_t nModId = pRewards ? pRewards->nModId : 0;
    const CModifierDef* pModifier = nModId > 0 ? RecordLookup::FindDef<CModifierDef>(nModId) : nullptr;
    if (pModifier == nullptr)
        g_pLogFunc("WARN", "CTaskData::GetRewardModifier(): task %d rewards no known modifier (%d)",
                   static_cast<int>(GetDefID()), static_cast<int>(nModId));
    return pModifier;
}

// Description and summary share this choice and differ only for research, where the summary asks
// for no figure. Asking for the research figure may log a warning through GetRewardModifier, and a
// modifier that is not found is shown as 0.
int32_t CTaskData::TextFigure(bool bResearch) const
{
    const CTaskDef::SRewards* pRewards = GetNextRewards();
    switch (GetTaskType())
    {
    case CTaskDef::kResearch:
    {
        if (!bResearch)
            return -1;
        const CModifierDef* pModifier = GetRewardModifier();
        return pModifier != nullptr ? pModifier->GetVal() : 0;
    }
    case CTaskDef::kShopTask:
        return GetTotalRewardCoins();
    case CTaskDef::kFanParty:
    case CTaskDef::kFanCampaign:
        return pRewards != nullptr ? pRewards->nMembers : 0;
    default:
        return -1;
    }
}

std::string CTaskData::GetDescriptionText() const
{
    const CTaskDef* pDef = GetTaskDef();
    if (pDef == nullptr)
        return std::string();
    return IGameLocalization::Get().LocalizeParam(pDef->GetDescription(), GameUtils::FormatNumber(TextFigure(true), 0));
}

std::string CTaskData::GetSummaryText() const
{
    const CTaskDef* pDef = GetTaskDef();
    if (pDef == nullptr)
        return std::string();
    return IGameLocalization::Get().LocalizeParam(pDef->GetSummary(), GameUtils::FormatNumber(TextFigure(false), 0));
}

std::string CTaskData::BarText(bool bEnglish) const
{
    IGameLocalization& localization = IGameLocalization::Get();
    // The two helpers hide the choice of language, so the player's text and the metric label go
    // through the same switch and cannot drift apart.
    const auto text = [&](const char* szId)
    { return bEnglish ? localization.LocalizeEnglish(szId) : localization.Localize(szId); };
    const auto level = [&](int32_t nLevel)
    {
        const std::string strLevel = std::to_string(nLevel);
        return bEnglish ? localization.LocalizeEnglishParam("##IDS_BUILD_LVL##", strLevel)
                        : localization.LocalizeParam("##IDS_BUILD_LVL##", strLevel);
    };
    switch (GetTaskType())
    {
    case CTaskDef::kConstruction:
        // A first construction has no level to show; a building at level 1 shows level 2, the one
        // the run leads to.
        if (m_nLevel == 0)
            return text("##IDS_REQ_BAR_BUILDING##");
        return text("##IDS_REQ_BAR_UPGRADE_BUILDING##") + " " + level(m_nLevel + 1);
    case CTaskDef::kDemolition:
    case CTaskDef::kFreeDemolition:
        return text("##IDS_BUILD_SMASH##");
    case CTaskDef::kResearch:
        return text("##IDS_REQ_BAR_TEC##") + " " + level(m_nLevel + 1);
    case CTaskDef::kShopTask:
        return text("##IDS_REQ_BAR_SHOP_TASK##");
    case CTaskDef::kPlayerSearch:
        return text("##IDS_REQ_BAR_SEARCH##");
    case CTaskDef::kSigning:
        return text("##IDS_REQ_BAR_SIGN##");
    case CTaskDef::kFanParty:
    case CTaskDef::kFanCampaign:
        return text("##IDS_REQ_BAR_PARTNER_TASK##");
    default:
        return std::string();
    }
}

std::string CTaskData::GetWaitText() const
{
    switch (GetTaskType())
    {
    case CTaskDef::kResearch:
    case CTaskDef::kShopTask:
    case CTaskDef::kFanParty:
    case CTaskDef::kFanCampaign:
        // The call is virtual, so a kind that overrides GetProgressText changes the wait text as
        // well.
        return GetProgressText();
    default:
        return std::string();
    }
}
