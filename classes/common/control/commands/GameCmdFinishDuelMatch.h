#pragma once

#include "classes/common/control/commands/CGameCommand.h"

#include <memory>

class CDuelData;
class CDuelReportData;
class CMatchData;

// Closes a played duel: settles the player's rewards in the duel record, sends the rival a duel report with the
// opposite side and a notice, and marks the duel finished. Without a finished match the duel counts as lost 0:3,
// unless the duel already holds the score it was settled with (an earlier try whose report did not reach the
// back end), which is sent again.
class CGameCmdFinishDuelMatch : public CGameCommand
{
public:
    struct TInitInfo : public CGameCommand::TInitInfoBase
    {
        int32_t duelDataID = -1;
        int32_t matchDataID = -1;
        int32_t attendance = 0;
    };

    ~CGameCmdFinishDuelMatch() override;

    bool Init(const TInitInfoBase& info) override;
    // Refused without the started duel record.
    int CanExecute() override;
    void Execute() override;

    // Coins of a duel: the current league's match value times the attendance, rounded up; 0 (logged) without a
    // league definition.
    static int32_t CoinPrize(int32_t nAttendance);

private:
    void Settle(CDuelData& duel, bool bSettledBefore);
    void OnReportCreated(CKeloLatentResult* pResult);
    void OnNotified(CKeloLatentResult* pResult);

    int32_t m_nDuelDataID = -1;
    int32_t m_nMatchDataID = -1;
    int32_t m_nCoinPrize = 0;
    std::unique_ptr<CDuelReportData> m_pReport;
};
