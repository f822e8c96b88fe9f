#include "classes/common/control/commands/GameCmdCollectDuelReportReward.h"

#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "classes/common/IGameServiceLink.h"
#include "classes/common/control/commands/DuelRecords.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/data/EntityBatches.h"

#include <algorithm>
#include <climits>

namespace
{
constexpr int kPrestige = 106;
} // namespace

int CGameCmdCollectDuelReportReward::CanExecute()
{
    return DuelRecords::Book() && CommandRecords::Player() ? kCanExecute : kCannotExecute;
}

void CGameCmdCollectDuelReportReward::Execute()
{
    SetStatus(kWaiting, -1);
    CDuelMgrData* pBook = DuelRecords::Book();
    CGamePlayerData* pPlayer = CommandRecords::Player();
    if (pBook == nullptr || pPlayer == nullptr)
        return SetStatus(kFailed, -1);
    const int nQuality = DuelRecords::TeamQualityWithoutBench();
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    int64_t nSum = 0;
    for (CDuelReportData* pReport : pBook->GetPendingReports())
    {
        for (const auto& [nItem, nAmount] : pReport->rewards)
        {
            if (nItem == kPrestige)
                nSum += nAmount;
            else
                pPlayer->ChangeResource(nItem, nAmount);
        }
        pReport->collected = true;
        if (pStorage != nullptr)
            m_saves.emplace_back([pStorage, pReport]()
                                 { (void)pStorage->SaveEntity("duelReport", pReport->id.c_str(), pReport); });
    }
    const auto nPrestige = static_cast<int32_t>(std::clamp<int64_t>(nSum, INT32_MIN, INT32_MAX));
    m_result.membersLost = DuelRecords::PayPrestige(nPrestige);
    m_result.membersLost += DuelRecords::UpdateAnger(nPrestige, nQuality);
    pBook->SaveReportsLocally();
    if (pStorage == nullptr)
        return SetStatus(kFailed, -1);
    // The back end learns that the reports are collected once the device holds them collected with their reward:
    // a run cut in between leaves them to be collected again, never collected with nothing paid.
    CKeloLatentResult* pKept = IGameServiceLink::Get().KeepGameOnDevice();
    if (pKept == nullptr)
        return SaveNextBatch();
    WaitFor(pKept,
            [this](CKeloLatentResult* pResult)
            {
                if (!CKeloLatentResult::IsDone(pResult))
                    return SetStatus(kFailed, -1);
                SaveNextBatch();
            });
}

void CGameCmdCollectDuelReportReward::SaveNextBatch()
{
    CKeloLatentResult* pCommit = EntityBatches::QueueNext(m_saves, m_nNextSave);
    if (pCommit == nullptr)
        return SetStatus(m_nNextSave >= m_saves.size() ? kExecuted : kFailed, -1);
    WaitFor(pCommit,
            [this](CKeloLatentResult* pResult)
            {
                if (pResult == nullptr || pResult->GetState() != CKeloLatentObject::STATE_DONE)
                    return SetStatus(kFailed, -1);
                SaveNextBatch();
            });
}
