#include "classes/common/control/commands/GameCmdCollectDuelReportReward.h"

#include "KeloFramework/classes/core/CKeloSaveBatch.h"
#include "classes/common/IGameServiceLink.h"
#include "classes/common/control/commands/DuelRecords.h"
#include "classes/common/data/CDuelReportData.h"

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
    // The reward, the reports' marks and the game reach the store in one write, whether or not a frame's batch is
    // open: a run cut before it leaves them to collect again, never collected with nothing paid, nor paid and still
    // to collect. The back end hears of them once the device holds them.
    const CKeloSaveBatch batch;
    const int nQuality = DuelRecords::TeamQualityWithoutBench();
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
        pReport->collectedUntold = true;
    }
    const auto nPrestige = static_cast<int32_t>(std::clamp<int64_t>(nSum, INT32_MIN, INT32_MAX));
    m_result.membersLost = DuelRecords::PayPrestige(nPrestige);
    m_result.membersLost += DuelRecords::UpdateAnger(nPrestige, nQuality);
    pBook->SaveReportsLocally();
    CKeloLatentResult* pKept = IGameServiceLink::Get().KeepGameOnDevice();
    if (pKept == nullptr)
        return TellMarked();
    WaitFor(pKept,
            [this](CKeloLatentResult* pResult)
            {
                if (!CKeloLatentResult::IsDone(pResult))
                    return SetStatus(kFailed, -1);
                TellMarked();
            });
}
