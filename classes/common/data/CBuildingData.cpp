/*
 * Carries a building's records from creation or loading through upgrades, income and demolition.
 * Init and LoadFromSnapshot let the base class go first and then fill the task map, whose records
 * the building owns. Income is worked out from the level, the time of the last reward, the
 * definition's values for that level and the player's balance definition; where a needed one of
 * these is missing, the calculations give zero. Level-ups, and changes to the upgrading and
 * demolishing states, are announced through the events of CCityData.
 */
#include "classes/common/data/CBuildingData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTaskMgrData.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/RecordLookup.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t kDemolitionItem = 126;
} // namespace

CBuildingData::~CBuildingData()
{
    // The qualified call names this class's version, as virtual dispatch inside a destructor goes
    // no further down, and the base destructor could no longer reach this override.
    CBuildingData::Unregister();
}

bool CBuildingData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    // Plain init info without a slot is accepted too and leaves the building at slot -1.
    const auto* pInfo = dynamic_cast<const TBuildingInitInfo*>(&info);
    m_nSlot = pInfo ? pInfo->slot : -1;
    m_nLevel = 0;
    m_fRewardRemaind = 0.0f;
    m_nUpgradeTS = 0;
    m_nState = -1;
    // Income counts from now on; a start at 0 would make the first collection cover the whole time
    // since the epoch, up to the cap.
    m_nRewardTS = RecordLookup::Now();
    DeleteTasks();
    AddMissingTasks();
    return IsRegistered();
}

void CBuildingData::Unregister()
{
    // The tasks go while the building is still registered, before the base class gives up its
    // registration. After an explicit Unregister the destructor's second call finds nothing to do
    // here.
    if (IsRegistered())
        DeleteTasks();
    CGameObjectData::Unregister();
}

void CBuildingData::DeleteTasks()
{
    for (auto& [nDefID, pTask] : m_tasks)
        delete pTask;
    m_tasks.clear();
}

void CBuildingData::AddTask(int32_t nTaskDefID)
{
    // Needs the building's own data ID, so the base Init or load must have run before. A task that
    // can't be created leaves no entry in the map.
    CTaskData* pTask = CTaskData::Create(CTaskData::TTaskInitInfo(nTaskDefID, false, GetDataID()));
    if (pTask == nullptr)
        return;
    pTask->SetBuilding(this);
    m_tasks[nTaskDefID] = pTask;
}

void CBuildingData::AddMissingTasks()
{
    const CGameContentMgr* pContent = RecordLookup::Content();
    if (pContent == nullptr)
        return;
    // Definitions that already have a record are passed over, so a repeated call keeps running
    // tasks and adds only what is absent.
    for (const CTaskDef* pTaskDef : pContent->GetTaskDefsByBuilding(GetDefID()))
        if (m_tasks.find(pTaskDef->GetID()) == m_tasks.end())
            AddTask(pTaskDef->GetID());
}

bool CBuildingData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("slot", static_cast<int>(m_nSlot));
    handler.SaveProperty("level", static_cast<int>(m_nLevel));
    handler.SaveProperty("upgradeTS", static_cast<int>(m_nUpgradeTS));
    handler.SaveProperty("rewardTS", static_cast<int>(m_nRewardTS));
    handler.SaveProperty("rewardRemaind", m_fRewardRemaind);
    // State 1 (ready) is left out to keep the snapshot small; loading puts 1 back when the
    // property is absent, so the two defaults must stay equal.
    if (m_nState != 1)
        handler.SaveProperty("state", static_cast<int>(m_nState));
    CDataSnapshot::CArrayItemHandler tasks = handler.SaveInnerArray("tasks");
    for (const auto& [nDefID, pTask] : m_tasks)
    {
        CDataSnapshot::CObjectItemHandler task = tasks.SaveInnerObject(nullptr, pTask->GetObjType());
        (void)pTask->SaveToSnapshot(task);
    }
    return true;
}

bool CBuildingData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return IsRegistered();
    int nValue = 0;
    handler.LoadProperty("slot", nValue, 0);
    m_nSlot = nValue;
    handler.LoadProperty("level", nValue, 0);
    m_nLevel = nValue;
    handler.LoadProperty("upgradeTS", nValue, 0);
    m_nUpgradeTS = nValue;
    handler.LoadProperty("rewardTS", nValue, 0);
    m_nRewardTS = nValue;
    handler.LoadProperty("rewardRemaind", m_fRewardRemaind, 0.0f);
    handler.LoadProperty("state", nValue, 1);
    m_nState = nValue;
    const CBuildingDef* pDef = GetBuildingDef();
    // The highest level index: 11 levels give 10, so a stored level of 14 becomes 10. A definition
    // with no levels gives -1 and skips the clamp, whose upper bound would otherwise lie below its
    // lower one.
    const int32_t nMaxLevel = pDef ? static_cast<int32_t>(pDef->GetLevelCount()) - 1 : 0;
    // A building without definition is set aside by the city once everything is loaded.
    if (pDef != nullptr && nMaxLevel >= 0 && (m_nLevel < 0 || m_nLevel > nMaxLevel))
    {
        g_pLogFunc("ERROR", "CBuildingData::LoadFromSnapshot(): level %d outside the definition's, clamped",
                   static_cast<int>(m_nLevel));
        m_nLevel = std::clamp(m_nLevel, 0, nMaxLevel);
    }
    DeleteTasks();
    const CDataSnapshot::CArrayItemHandler tasks = handler.LoadInnerArray("tasks");
    for (int i = 0; i < tasks.Length(); ++i)
    {
        IStorableObject* pObject = tasks.CreateElementObject(i);
        auto* pTask = dynamic_cast<CTaskData*>(pObject);
        // Of two records for the same task definition the first stays; a second would overwrite
        // the pointer in the map and leak the earlier record.
        if (pTask == nullptr || !pTask->IsRegistered() || m_tasks.count(pTask->GetDefID()) != 0)
        {
            g_pLogFunc("ERROR", "CBuildingData::LoadFromSnapshot(): task %d of building %d dropped", i,
                       static_cast<int>(GetDataID()));
            // Deletes through pObject, since pTask is null when the object was of another type.
            delete pObject;
            continue;
        }
        pTask->SetBuilding(this);
        m_tasks[pTask->GetDefID()] = pTask;
    }
    (void)CollectShopIncome();
    // Runs after the level is read and clamped, because the ticket limit is derived from it.
    if (pDef && pDef->GetType() == CBuildingDef::kStadium)
        ApplyStadiumTickets();
    return IsRegistered();
}

const CBuildingDef* CBuildingData::GetBuildingDef() const
{
    return GetDef<CBuildingDef>();
}

int CBuildingData::LevelIndex() const
{
    const CBuildingDef* pDef = GetBuildingDef();
    const int nCount = pDef ? static_cast<int>(pDef->GetLevelCount()) : 0;
    // Gives an index usable with the definition's level lists, except that an empty list also
    // gives 0; callers therefore check GetLevelCount() before they look a value up.
    return std::clamp(static_cast<int>(m_nLevel), 0, std::max(nCount - 1, 0));
}

CTaskData* CBuildingData::FindTaskOfType(int nTaskType, std::vector<CTaskData*>* pOut) const
{
    CTaskData* pFirst = nullptr;
    for (const auto& [nDefID, pTask] : m_tasks)
    {
        if (pTask->GetTaskType() != nTaskType)
            continue;
        // The map is ordered by task definition ID, so the first match is the one with the lowest
        // ID. Without an output vector the search can stop there.
        if (pFirst == nullptr)
            pFirst = pTask;
        if (pOut == nullptr)
            break;
        pOut->push_back(pTask);
    }
    return pFirst;
}

CTaskData* CBuildingData::GetActiveTaskOfType(int nTaskType) const
{
    CTaskData* pActive = nullptr;
    for (const auto& [nDefID, pTask] : m_tasks)
        if (pTask->GetTaskType() == nTaskType && pTask->GetFinishTS() > 0)
            pActive = pTask;
    return pActive;
}

CTaskData* CBuildingData::GetTaskForDef(int32_t nTaskDefID) const
{
    const auto it = m_tasks.find(nTaskDefID);
    return it == m_tasks.end() ? nullptr : it->second;
}

bool CBuildingData::HasActiveTask() const
{
    return std::any_of(m_tasks.begin(), m_tasks.end(),
                       [](const auto& entry) {
                           return entry.second->GetFinishTS() > 0 &&
                                  entry.second->GetTaskType() != CTaskDef::kConstruction;
                       });
}

bool CBuildingData::IsDestructible(bool bNeedItem) const
{
    const CBuildingDef* pDef = GetBuildingDef();
    if (pDef == nullptr || !pDef->IsDestructible())
        return false;
    const CGamePlayerData* pPlayer = CityLookup::Player();
    // The item is only counted here, not used up; without bNeedItem the player isn't consulted at
    // all.
    return !bNeedItem || (pPlayer && pPlayer->GetItemCountById(kDemolitionItem) >= 1);
}

bool CBuildingData::CanPayUpgrade(bool bPremium) const
{
    const CTaskData* pConstruction = FindTaskOfType(CTaskDef::kConstruction);
    const CGamePlayerData* pPlayer = CityLookup::Player();
    return pConstruction && pPlayer &&
           pPlayer->CanPayTaskCosts(pConstruction->GetTaskDef(), m_nLevel, bPremium, nullptr);
}

int32_t CBuildingData::GetIncomePerHour() const
{
    const CBuildingDef* pDef = GetBuildingDef();
    // The basic rate only, without members' bonus or modifier: 5 coins per minute give 300.
    return pDef && pDef->GetLevelCount() > 0 ? pDef->GetLevelMoneyPerMinute(LevelIndex()) * 60 : 0;
}

float CBuildingData::GetMembersBonusFactor() const
{
    const CBuildingDef* pDef = GetBuildingDef();
    const CGamePlayerData* pPlayer = CityLookup::Player();
    const CPlayerDef* pBalance = pPlayer ? pPlayer->GetBalanceDef() : nullptr;
    if (pDef == nullptr || pDef->GetLevelCount() == 0 || pBalance == nullptr || pBalance->GetOptimalSupporters() == 0)
        return 0.0f;
    // The arc tangent makes the bonus flatten out as members grow. With a multiplier of 2, members
    // equal to the optimum give 2 * 0.785 = 1.57, and no number of members gets past about 3.14.
    // The check above keeps the optimum from being a zero divisor.
    return pDef->GetLevelMoneyMultiplier(LevelIndex()) *
           std::atan(static_cast<float>(pPlayer->GetMembers()) / static_cast<float>(pBalance->GetOptimalSupporters()));
}

float CBuildingData::GetMembersIncomeFactor() const
{
    const CGamePlayerData* pPlayer = CityLookup::Player();
    const CPlayerDef* pBalance = pPlayer ? pPlayer->GetBalanceDef() : nullptr;
    // The balance definition's share splits the bonus in two: at 0.25, three quarters go to the
    // income here and one quarter to GetMembersRewardFactor, so both add up to the whole.
    return GetMembersBonusFactor() * (1.0f - (pBalance ? pBalance->GetIntervalMembersReward() : 0.0f));
}

float CBuildingData::GetMembersRewardFactor() const
{
    const CGamePlayerData* pPlayer = CityLookup::Player();
    const CPlayerDef* pBalance = pPlayer ? pPlayer->GetBalanceDef() : nullptr;
    return GetMembersBonusFactor() * (pBalance ? pBalance->GetIntervalMembersReward() : 0.0f);
}

float CBuildingData::GetIncomeBonus() const
{
    const CBuildingDef* pDef = GetBuildingDef();
    if (pDef == nullptr || pDef->GetLevelCount() == 0)
        return 0.0f;
    // Extra coins per minute, on top of the basic rate: 10 per minute with a factor of 0.5 add 5.
    return static_cast<float>(pDef->GetLevelMoneyPerMinute(LevelIndex())) * GetMembersIncomeFactor();
}

void CBuildingData::SetState(int32_t nState)
{
    // Stored before the event fires, so listeners already read the new state. Only upgrading (2)
    // and demolishing (3) are announced.
    m_nState = nState;
    if (nState == 2 || nState == 3)
        CCityData::ms_events.BuildingStateChanged.Fire(this);
}

void CBuildingData::LevelUp()
{
    ++m_nLevel;
    m_nUpgradeTS = m_nRewardTS = RecordLookup::Now();
    const CBuildingDef* pDef = GetBuildingDef();
    CGamePlayerData* pPlayer = CityLookup::Player();
    if (pDef && pDef->GetType() == CBuildingDef::kStadium && pPlayer)
        pPlayer->RaiseMaxTickets(pPlayer->GetMaxTickets() + 1);
    CCityData::ms_events.BuildingLevelUp.Fire(this);
}

void CBuildingData::StartDemolition(bool bPremium)
{
    CTaskData* pDemolition = FindTaskOfType(CTaskDef::kDemolition);
    CCityData* pCity = CityLookup::City();
    if (pDemolition == nullptr || pCity == nullptr || pCity->GetTaskMgrData() == nullptr)
        return;
    // The start info carries the data ID of the task record, not that of the building.
    pCity->GetTaskMgrData()->StartTask(pDemolition, new CTaskData::TStartInfo(pDemolition->GetDataID(), bPremium));
}

void CBuildingData::OnDemolished()
{
    if (CCityData* pCity = CityLookup::City())
        pCity->RemoveBuilding(this);
}

int32_t CBuildingData::CollectShopIncome()
{
    const CBuildingDef* pDef = GetBuildingDef();
    CGamePlayerData* pPlayer = CityLookup::Player();
    const CPlayerDef* pBalance = pPlayer ? pPlayer->GetBalanceDef() : nullptr;
    if (pDef == nullptr || pDef->GetType() != CBuildingDef::kShop || pDef->GetLevelCount() == 0 || pPlayer == nullptr)
        return 0;
    const int32_t nNow = RecordLookup::Now();
    float fMinutes = static_cast<float>(nNow - m_nRewardTS) / 60.0f;
    // Moved forward before the income is known, so the same minutes can't be paid twice, even when
    // no whole coin results.
    m_nRewardTS = nNow;
    // The cap turns days into minutes: 2 days allow 2880. Without a balance definition it is 0 and
    // nothing is earned. The clamp below also turns negative time, from a clock set back, into 0.
    const float fCap = static_cast<float>((pBalance ? pBalance->GetShopRewardMaxDays() : 0) * 1440);
    fMinutes = std::clamp(fMinutes, 0.0f, std::max(fCap, 0.0f));
    float fIncome = fMinutes * (static_cast<float>(pDef->GetLevelMoneyPerMinute(LevelIndex())) + GetIncomeBonus());
    // The modifier is a percentage on top of the income with bonus: 100 coins with a value of 50
    // become 150.
    if (const SModifierEntry* pModifier = pPlayer->GetActiveIncomeModifier())
        fIncome += fIncome * static_cast<float>(pModifier->pModifier->GetVal()) / 100.0f;
    // Fractions of a coin are carried to the next collection. With 0.6 kept and 2.5 earned the sum
    // is 1.1, so 0.1 stays, the income becomes 3.5 and 3 coins are paid.
    float fRemainder = m_fRewardRemaind + (fIncome - std::floor(fIncome));
    if (fRemainder >= 1.0f)
    {
        fRemainder -= 1.0f;
        fIncome += 1.0f;
    }
    m_fRewardRemaind = fRemainder;
    const int32_t nCoins = static_cast<int32_t>(fIncome);
    if (nCoins >= 1)
        pPlayer->AddCoins(nCoins);
    return nCoins;
}

void CBuildingData::ApplyStadiumTickets()
{
    CGamePlayerData* pPlayer = CityLookup::Player();
    const CPlayerDef* pBalance = pPlayer ? pPlayer->GetBalanceDef() : nullptr;
    if (pBalance == nullptr)
        return;
    // Taking the larger value means that a repeated call changes nothing and a higher limit is
    // never lowered: 5 initial tickets at level 3 give 8, but a limit of 10 stays 10.
    pPlayer->RaiseMaxTickets(
        std::max(pPlayer->GetMaxTickets(), static_cast<int32_t>(pBalance->GetInitTickets()) + m_nLevel));
}
