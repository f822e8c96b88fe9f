/*
 * Closes a duel: it works out the score, settles both sides' rewards, files a report and tells the
 * rival. Init fixes the coin prize; Execute builds the report and has Settle fill in the rewards
 * before it is sent. OnReportCreated sends a notification with the new report's id, and OnNotified
 * finishes the duel in the book. These steps share m_pReport, which is freed in the last one or
 * when the report can't be created.
 */
#include "classes/common/control/commands/GameCmdFinishDuelMatch.h"

#include "BrevCore/SEntityAcl.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/control/commands/DuelRecords.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/CMatchData.h"
#include "classes/common/game/CSocialNotificationMgr.h"

#include <cmath>

namespace
{
constexpr int kCoins = 100;
constexpr int kPrestige = 106;
constexpr int kMatchFinished = 2;
constexpr int kDuelNotice = 2;

// A match that exists but is not finished counts as no match.
const CMatchData* FinishedMatch(int32_t nDataID)
{
    const CMatchData* pMatch = CommandRecords::Own<CMatchData>(nDataID);
    return pMatch && pMatch->GetState() == kMatchFinished ? pMatch : nullptr;
}
} // namespace

// Deleting m_pReport needs the full CDuelReportData type, which this file includes.
CGameCmdFinishDuelMatch::~CGameCmdFinishDuelMatch() = default;

int32_t CGameCmdFinishDuelMatch::CoinPrize(int32_t nAttendance)
{
    const CGamePlayerData* pPlayer = CommandRecords::Player();
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CLeagueDef* pLeague = pPlayer && pContent ? pContent->GetLeagueDef(pPlayer->GetLeagueDefID()) : nullptr;
    if (pLeague == nullptr)
    {
        g_pLogFunc("WARN", "CGameCmdFinishDuelMatch: no league definition, the duel pays no coins");
        return 0;
    }
    // Rounds up: a value of 1.5 and an attendance of 1001 give 1501.5, so 1502 coins.
    return static_cast<int32_t>(std::ceil(pLeague->GetMTValue() * static_cast<float>(nAttendance)));
}

bool CGameCmdFinishDuelMatch::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    const auto& finish = dynamic_cast<const TInitInfo&>(info);
    m_nDuelDataID = finish.duelDataID;
    m_nMatchDataID = finish.matchDataID;
    // Fixed here, so a change of league before Execute does not alter the prize.
    m_nCoinPrize = CoinPrize(finish.attendance);
    return IsInitialised();
}

int CGameCmdFinishDuelMatch::CanExecute()
{
    // It must be the book's current duel, since OnNotified later calls FinishDuel without naming
    // one.
    const CDuelMgrData* pBook = DuelRecords::Book();
    const CDuelData* pDuel = DuelRecords::Duel(m_nDuelDataID);
    return pBook && pDuel && pBook->GetCurrentDuel() == pDuel && pDuel->GetState() != CDuelData::kStateFinished
               ? kCanExecute
               : kCannotExecute;
}

void CGameCmdFinishDuelMatch::Execute()
{
    SetStatus(kWaiting, -1);
    CDuelData* pDuel = DuelRecords::Duel(m_nDuelDataID);
    if (pDuel == nullptr)
        return SetStatus(kFailed, -1);
    const CMatchData* pMatch = FinishedMatch(m_nMatchDataID);
    // Three cases: a finished match gives the score; without one, a duel with both results at 0 or
    // more keeps them; otherwise the player loses 0:3.
    const bool bSettledBefore = pMatch == nullptr && pDuel->GetLocalResult() >= 0 && pDuel->GetVisitorResult() >= 0;
    CDuelReportData::TDRDInitInfo info;
    info.defID = -1;
    info.transient = false;
    if (pMatch != nullptr)
    {
        info.visitorPlayer = CDuelReportData::TPlayerInfo::Of(pMatch->GetVisitorTeam(), false, false);
        info.localResult = pMatch->GetResult().homeGoals;
        info.visitorResult = pMatch->GetResult().awayGoals;
    }
    else
    {
        // Integer division spreads the rival's quality over three values: 100 gives 33 each and
        // the rest is dropped.
        const int nThird = pDuel->GetRivalQuality() / 3;
        info.visitorPlayer.qDef = info.visitorPlayer.qMid = info.visitorPlayer.qAtk = nThird;
        info.localResult = bSettledBefore ? pDuel->GetLocalResult() : 0;
        info.visitorResult = bSettledBefore ? pDuel->GetVisitorResult() : 3;
    }
    info.duelTS = IGameServerInfo::Get().GetServerTime();
    info.visitorID = pDuel->GetRivalUserID();
    m_pReport = std::make_unique<CDuelReportData>();
    (void)m_pReport->Init(info);
    // Runs after the report's Init, as it reads the score from the report, and before
    // CreateEntity, so the rewards are in the report that is sent.
    Settle(*pDuel, bSettledBefore);

    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    SEntityAcl acl;
    acl.admin.push_back(pDuel->GetRivalUserID());
    WaitFor(pStorage ? pStorage->CreateEntity("duelReport", m_pReport.get(), &acl) : nullptr,
            [this](CKeloLatentResult* pResult) { OnReportCreated(pResult); });
}

void CGameCmdFinishDuelMatch::Settle(CDuelData& duel, bool bSettledBefore)
{
    const int nLocal = m_pReport->localResult;
    const int nVisitor = m_pReport->visitorResult;
    // On a draw an odd prize loses a coin: 101 gives 50 to each side.
    const int nHalf = m_nCoinPrize / 2;
    // A duel settled before keeps the rewards and the prize it was given then.
    const bool bReward = !bSettledBefore;
    if (nLocal > nVisitor)
    {
        // Worked out even without a new reward, because the report needs it too. A win bet of 20
        // plus 5 for a revenge gives the player 25 and the report -25.
        int nPrestige = duel.GetPrestigeBetWin();
        if (duel.GetType() == CDuelData::kTypeRevenge)
            nPrestige += duel.GetPrestigeBetRev();
        if (bReward)
        {
            duel.SetReward(kCoins, m_nCoinPrize);
            duel.SetReward(kPrestige, nPrestige);
            if (duel.GetType() == CDuelData::kTypeList)
                duel.SelectPrize();
        }
        m_pReport->SetReward(kPrestige, -nPrestige);
    }
    else if (nLocal == nVisitor)
    {
        if (bReward)
        {
            duel.SetReward(kCoins, nHalf);
            duel.SetReward(kPrestige, duel.GetPrestigeBetDraw());
        }
        m_pReport->SetReward(kCoins, nHalf);
        m_pReport->SetReward(kPrestige, -duel.GetPrestigeBetDraw());
    }
    else
    {
        if (bReward)
            duel.SetReward(kPrestige, duel.GetPrestigeBetLose());
        // The report carries the rival's side: all the coins, and the player's prestige with its
        // sign turned, so -10 becomes 10.
        m_pReport->SetReward(kCoins, m_nCoinPrize);
        m_pReport->SetReward(kPrestige, -duel.GetPrestigeBetLose());
    }
    duel.SetScore(nLocal, nVisitor);
}

void CGameCmdFinishDuelMatch::OnReportCreated(CKeloLatentResult* pResult)
{
    if (pResult == nullptr || pResult->GetState() != CKeloLatentObject::STATE_DONE)
    {
        // The duel is not finished in the book on this path, so CanExecute can still accept
        // another run.
        m_pReport.reset();
        return SetStatus(kFailed, -1);
    }
    const CDuelData* pDuel = DuelRecords::Duel(m_nDuelDataID);
    CSocialNotificationMgr* pNotices = CSocialNotificationMgr::GetInstance();
    CSocialNotificationMgr::SNotification notice;
    notice.senderId = CGameDataMgr::GetLoggedUserId();
    // If the duel is gone by now, the report still holds the rival's id.
    notice.receiverId = pDuel ? pDuel->GetRivalUserID() : m_pReport->visitorID;
    notice.type = kDuelNotice;
    notice.relatedEntityId = *static_cast<TKeloLatentResult<std::string>*>(pResult)->GetResult();
    if (pNotices == nullptr)
        g_pLogFunc("WARN", "CGameCmdFinishDuelMatch: no notices, the rival is not told");
    WaitFor(pNotices ? pNotices->SendNotification(notice) : nullptr,
            [this](CKeloLatentResult* pNotified) { OnNotified(pNotified); });
}

void CGameCmdFinishDuelMatch::OnNotified(CKeloLatentResult* pResult)
{
    m_pReport.reset();
    // The duel is finished even if the notification failed, as the report already exists; only the
    // status tells the difference.
    if (CDuelMgrData* pBook = DuelRecords::Book())
        pBook->FinishDuel();
    SetStatus(pResult && pResult->GetState() == CKeloLatentObject::STATE_DONE ? kExecuted : kFailed, -1);
}
