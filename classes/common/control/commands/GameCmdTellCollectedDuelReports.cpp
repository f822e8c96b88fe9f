/*
 * Collects the ids of the untold reports in m_told and one save per report in m_saves, then sends
 * the saves in batches through EntityBatches. Each finished batch starts the next from its
 * callback, with m_nNextSave as the cursor they share. Marks are cleared after the last batch and
 * not before, so when a batch fails this command leaves every mark set and a later run saves those
 * reports again.
 */
#include "classes/common/control/commands/GameCmdTellCollectedDuelReports.h"

#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "classes/common/control/commands/DuelRecords.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/data/EntityBatches.h"

#include <algorithm>

namespace
{
CDuelReportData* FindReport(const std::string& strID)
{
    const CDuelMgrData* pBook = DuelRecords::Book();
    if (pBook == nullptr)
        return nullptr;
    const auto& reports = pBook->GetReports();
    const auto it = std::find_if(reports.begin(), reports.end(),
                                 [&](const CDuelReportData* pReport) { return pReport->id == strID; });
    return it != reports.end() ? *it : nullptr;
}
} // namespace

int CGameCmdTellCollectedDuelReports::CanExecute()
{
    const CDuelMgrData* pBook = DuelRecords::Book();
    return pBook != nullptr && !pBook->GetUntoldReports().empty() ? kCanExecute : kCannotExecute;
}

void CGameCmdTellCollectedDuelReports::Execute()
{
    // Waiting must be set first, since TellMarked can end the command at once and a later kWaiting
    // would overwrite that outcome.
    SetStatus(kWaiting, -1);
    TellMarked();
}

void CGameCmdTellCollectedDuelReports::TellMarked()
{
    const CDuelMgrData* pBook = DuelRecords::Book();
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    if (pBook == nullptr || pStorage == nullptr)
        return SetStatus(kFailed, -1);
    m_told.clear();
    m_saves.clear();
    m_nNextSave = 0;
    // By id: the book's reports may be replaced while the batches wait.
    for (const CDuelReportData* pReport : pBook->GetUntoldReports())
    {
        m_told.push_back(pReport->id);
        m_saves.emplace_back(
            [pStorage, strID = pReport->id]()
            {
                // A report gone from the book by the time its save runs is skipped.
                if (CDuelReportData* pFound = FindReport(strID))
                    (void)pStorage->SaveEntity("duelReport", strID.c_str(), pFound);
            });
    }
    SaveNextBatch();
}

void CGameCmdTellCollectedDuelReports::SaveNextBatch()
{
    CKeloLatentResult* pCommit = EntityBatches::QueueNext(m_saves, m_nNextSave);
    if (pCommit == nullptr)
    {
        // A null commit has two meanings: with saves left over the batch could not be queued,
        // while a cursor at the end means all are done.
        if (m_nNextSave < m_saves.size())
            return SetStatus(kFailed, -1);
        ClearMarks();
        return SetStatus(kExecuted, -1);
    }
    WaitFor(pCommit,
            [this](CKeloLatentResult* pResult)
            {
                if (!CKeloLatentResult::IsDone(pResult))
                    return SetStatus(kFailed, -1);
                SaveNextBatch();
            });
}

void CGameCmdTellCollectedDuelReports::ClearMarks()
{
    CDuelMgrData* pBook = DuelRecords::Book();
    if (pBook == nullptr || m_told.empty())
        return;
    for (const std::string& strID : m_told)
        if (CDuelReportData* pReport = FindReport(strID))
            pReport->collectedUntold = false;
    // One local write covers all the cleared marks.
    pBook->SaveReportsLocally();
}
