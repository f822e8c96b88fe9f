/*
 * Tracks progress on city tasks in one of three modes, which Setup chooses by the first requisite
 * present: technology id, task id, then task type. Setup also takes a starting amount from the
 * city or the player's statistics and ends with Refresh, which fixes the category threshold and
 * checks completion. Afterwards Update changes the amount on task events whose kind matches the
 * quest.
 */
#include "classes/common/data/quest/CTaskQuestData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTaskDef.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/RecordLookup.h"

#include <algorithm>
#include <set>

namespace
{
// Indexed by card category from 0 to 4; Refresh caps its index at 4 to stay inside.
const char* const kCategoryNames[] = {"##IDS_CATEGORY_BASIC##", "##IDS_CATEGORY_BRONZE##", "##IDS_CATEGORY_SILVER##",
                                      "##IDS_CATEGORY_GOLD##", "##IDS_CATEGORY_DIAMOND##"};

// The table covers task types 5 to 11 in this order, so type 7 reads index 2, pPromo. There is no
// bounds check here; StartFromStatistics tests the range first.
int FinishedTasksOfType(const SPlayerStats& stats, int nTaskType)
{
    const int32_t SPlayerStats::*const counters[] = {
        &SPlayerStats::shopTks,   &SPlayerStats::pSearch, &SPlayerStats::pPromo, &SPlayerStats::pTrain,
        &SPlayerStats::marketTks, &SPlayerStats::commTks, &SPlayerStats::travels};
    return stats.*counters[nTaskType - 5];
}
} // namespace

void CTaskQuestData::Setup(bool /*bAfterInit*/)
{
    const CQuestDef::TRequisites& req = Req();
    SetDisplayFlags(true, true);
    m_iTarget = req.nQuantity;
    m_pTask = nullptr;
    if (req.nTechId != 0)
    {
        m_nMode = 0;
        // In this mode the goal is a technology level, so it replaces the quantity set above.
        m_iTarget = req.nLvl;
        m_pTask = CGameContentMgr::FindTaskDefByTech(req.nTechId);
        if (m_pTask != nullptr)
        {
            m_iAmount = TechLevel();
            SetDisplayFlags(false, m_pTask->GetType() != CTaskDef::kConstruction);
        }
    }
    else if (req.nTaskId != 0)
    {
        m_nMode = 1;
        m_pTask = RecordLookup::FindDef<CTaskDef>(req.nTaskId);
        if (m_pTask != nullptr && m_pTask->GetType() != CTaskDef::kConstruction)
            StartFromStatistics(m_pTask->GetType());
        else if (m_pTask != nullptr)
        {
            m_iAmount = BuildingCount();
            SetDisplayFlags(true, false);
        }
    }
    else
    {
        m_nMode = 2;
        StartFromStatistics(req.nTaskType);
    }
    // Mode 2 follows a task type and has no single task, so a null m_pTask is normal there.
    if (m_nMode != 2 && m_pTask == nullptr)
        g_pLogFunc("ERROR", "CTaskQuestData::Setup(): quest %d names no task, it makes no progress",
                   static_cast<int>(GetDefID()));
    // Comes last because it checks completion, which needs the target and starting amount set
    // above.
    Refresh();
}

void CTaskQuestData::StartFromStatistics(int nTaskType)
{
    const CGamePlayerData* pPlayer = CityLookup::Player();
    // Past tasks count only for nQType 1 and for types that have a counter; otherwise the amount
    // stays as it is.
    if (Req().nQType == 1 && nTaskType >= CTaskDef::kShopTask && nTaskType <= CTaskDef::kTravel && pPlayer != nullptr)
        m_iAmount = FinishedTasksOfType(pPlayer->GetStats(), nTaskType);
}

// Never returns less than the amount already reached, and keeps that amount when there is no city.
int CTaskQuestData::TechLevel() const
{
    const CCityData* pCity = CityLookup::City();
    return pCity ? std::max(m_iAmount, static_cast<int>(pCity->GetTechLevel(Req().nTechId))) : m_iAmount;
}

// Counts the buildings that the task's definition refers to, leaving out those in state 0.
int CTaskQuestData::BuildingCount() const
{
    const CCityData* pCity = CityLookup::City();
    if (pCity == nullptr || m_pTask == nullptr)
        return 0;
    std::set<CBuildingData*> buildings;
    pCity->GetBuildingsByDefId(m_pTask->GetBuildingID(), &buildings);
    return static_cast<int>(std::count_if(buildings.begin(), buildings.end(),
                                          [](const CBuildingData* pBuilding) { return pBuilding->GetState() != 0; }));
}

void CTaskQuestData::Update(const SUpdateInfo* pInfo)
{
    const auto* pTaskInfo = dynamic_cast<const SHTUpdateInfo*>(pInfo);
    const CQuestDef::TRequisites& req = Req();
    // The cast yields null for a null update and for other kinds, such as the recount sent by
    // RefreshQuests, so these add no progress.
    if (pTaskInfo == nullptr || m_iState == kCompleted || pTaskInfo->event != req.nCType)
        return;
    if (m_nMode == 2)
    {
        const CTaskDef* pFired = RecordLookup::FindDef<CTaskDef>(pTaskInfo->taskDefId);
        if (pFired == nullptr || pFired->GetType() != req.nTaskType)
            return;
        // A given nTaskTypeCat must match exactly. Otherwise a negative nVIndx accepts every
        // category, and any other value needs at least the threshold: with threshold 2, category 3
        // counts and category 1 does not.
        if (req.nTaskTypeCat != -1 ? pFired->GetCardCat() == req.nTaskTypeCat
                                   : (req.nVIndx < 0 || pFired->GetCardCat() >= m_nThreshold))
            ++m_iAmount;
        return;
    }
    if (m_pTask == nullptr)
        return;
    // Ordinary tasks are added one per event, while construction is counted again from the city,
    // so a repeated event cannot count a building twice.
    if (m_nMode == 1 && m_pTask->GetType() != CTaskDef::kConstruction)
        m_iAmount += pTaskInfo->taskDefId == m_pTask->GetID() ? 1 : 0;
    else if (m_nMode == 1)
        m_iAmount = BuildingCount();
    else if (pTaskInfo->taskDefId == m_pTask->GetID())
        m_iAmount = TechLevel();
}

// Finds the highest card category among the tasks the player can use now in the highest building
// for the quest's task type. It gives 0 when no building or task fits. The city must exist, which
// Refresh checks before calling.
int CTaskQuestData::BestAvailableCategory() const
{
    const CCityData* pCity = CityLookup::City();
    const int nTaskType = Req().nTaskType;
    const int nBuildingType = nTaskType == CTaskDef::kCardTraining ? CBuildingDef::kTrainingFields
                              : (nTaskType == CTaskDef::kPlayerSearch || nTaskType == CTaskDef::kSigning)
                                  ? CBuildingDef::kPlayerMarket
                                  : -1;
    const CBuildingData* pBuilding = nBuildingType < 0 ? nullptr : pCity->GetHighestBuildingOfType(nBuildingType);
    if (pBuilding == nullptr)
        return 0;
    int nBest = 0;
    for (const auto& [nDataID, pTask] : pBuilding->GetTasks())
    {
        const CTaskDef* pDef = pTask->GetTaskDef();
        const CTaskDef::SRequisites* pReq = pTask->GetRequisites();
        if (pDef == nullptr || pDef->GetType() != nTaskType || pReq == nullptr ||
            pBuilding->GetLevel() < pReq->nBuildingLevel)
            continue;
        // Each further building requirement is held against the highest building of that
        // definition; having none fails it.
        const bool bOthersHold = std::all_of(pReq->extBuildReqs.begin(), pReq->extBuildReqs.end(),
                                             [&](const auto& it)
                                             {
                                                 const CBuildingData* pOther = nullptr;
                                                 std::set<CBuildingData*> found;
                                                 if (pCity->GetBuildingsByDefId(it.first, &found))
                                                     for (const CBuildingData* p : found)
                                                         if (pOther == nullptr || p->GetLevel() > pOther->GetLevel())
                                                             pOther = p;
                                                 return pOther != nullptr && pOther->GetLevel() >= it.second;
                                             });
        if (bOthersHold)
            nBest = std::max(nBest, static_cast<int>(pDef->GetCardCat()));
    }
    return nBest;
}

void CTaskQuestData::Refresh()
{
    const int nVIndx = Req().nVIndx;
    // The empty name marks that the threshold is still open. Once it is filled, later building
    // upgrades no longer move the goal.
    if (CityLookup::City() != nullptr && nVIndx >= 0 && m_sName.empty())
    {
        // With best category 3 and nVIndx 1 the threshold is 2, the silver name; a larger nVIndx
        // than the best category gives 0.
        m_nThreshold = std::max(0, BestAvailableCategory() - nVIndx);
        m_sName = kCategoryNames[std::min(m_nThreshold, 4)];
    }
    UpdateCompletion();
}
