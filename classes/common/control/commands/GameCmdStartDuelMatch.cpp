/*
 * Prepares a duel as a chain of waits: Execute shields the player's blackboard, ShieldRival
 * fetches the rival's, OnRivalBlackBoard shields it and counts the duel, and Start starts the
 * duel. A revenge goes on to save its report and ends in OnReportSaved. The duel and the book are
 * looked up again by ID after each wait instead of being kept as pointers. Both shield steps share
 * m_nShieldTime, so they must run one after the other.
 */
#include "classes/common/control/commands/GameCmdStartDuelMatch.h"

#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/server/KeloServerDefines.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/control/commands/DuelRecords.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/game/CChampionshipMgr.h"
#include "classes/common/game/CGameWorld.h"

namespace
{

CPlayerDef::SDuelParams DuelParams()
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPlayerDef* pDef = pContent ? pContent->GetPlayerDef() : nullptr;
    // Without a player definition the default-constructed parameters apply.
    return pDef ? pDef->GetDuelParams() : CPlayerDef::SDuelParams();
}

CMPBlackBoardData* OwnBlackBoard()
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    return pMgr ? pMgr->GetBlackBoard() : nullptr;
}
} // namespace

bool CGameCmdStartDuelMatch::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_nDuelDataID = dynamic_cast<const TInitInfo&>(info).duelDataID;
    return IsInitialised();
}

int CGameCmdStartDuelMatch::CanExecute()
{
    const CDuelMgrData* pBook = DuelRecords::Book();
    const CDuelData* pDuel = DuelRecords::Duel(m_nDuelDataID);
    // The record must be the very one the book holds as pending for this rival; another duel with
    // the same rival is refused.
    const bool bPending = pBook && pDuel && pBook->GetPendingDuel(pDuel->GetRivalUserID()) == pDuel;
    return bPending && OwnBlackBoard() ? kCanExecute : kCannotExecute;
}

void CGameCmdStartDuelMatch::Execute()
{
    m_pBlackBoard = OwnBlackBoard();
    if (m_pBlackBoard == nullptr || DuelRecords::Duel(m_nDuelDataID) == nullptr)
        return SetStatus(kFailed, -1);
    const int32_t nShield = DuelParams().nLocalDuelShield;
    CMPBlackBoardData* pOwn = m_pBlackBoard;
    SaveShared(
        "mpBlackBoard", pOwn, pOwn->GetEntityID(), pOwn->GetUserId(),
        [this, pOwn, nShield]()
        {
            // This check runs before the change on every pass and computes the time the change
            // then stores. At server time 1000 with a shield of 300 it asks for 1300: a stored
            // 1400 is settled without a write, while 1200 is raised to 1300.
            m_nShieldTime = StoredSeconds(IGameServerInfo::Get().GetServerTime64() + nShield);
            return m_nShieldTime <= pOwn->GetActiveShield();
        },
        [this, pOwn]()
        {
            pOwn->SetActiveShield(m_nShieldTime);
            return true;
        },
        [this]() { ShieldRival(); });
}

void CGameCmdStartDuelMatch::ShieldRival()
{
    const CDuelData* pDuel = DuelRecords::Duel(m_nDuelDataID);
    CChampionshipMgr* pChampionships = CGameWorld::GetChampionshipMgr();
    if (pDuel == nullptr || pChampionships == nullptr)
        return SetStatus(kFailed, -1);
    WaitFor(pChampionships->GetMPBlackBoard(pDuel->GetRivalUserID(), pDuel->GetRivalUserDataID()),
            [this](CKeloLatentResult* pResult) { OnRivalBlackBoard(pResult); });
}

void CGameCmdStartDuelMatch::OnRivalBlackBoard(CKeloLatentResult* pResult)
{
    if (pResult == nullptr)
        return SetStatus(kFailed, -1);
    if (pResult->GetState() != CKeloLatentObject::STATE_DONE)
    {
        // A rival without a blackboard has nothing to shield, so the duel starts directly; other
        // errors fail the command.
        if (pResult->GetError() == KeloServer::HTTP_NOT_FOUND)
            return Start();
        return SetStatus(kFailed, -1);
    }
    const CMPBlackBoardData* pFound = *static_cast<TKeloLatentResult<const CMPBlackBoardData*>*>(pResult)->GetResult();
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    // The answer gives a const record, so the changeable one is fetched from the data manager by
    // the same user and data ID.
    CMPBlackBoardData* pRival =
        pFound && pMgr ? pMgr->GetObjData<CMPBlackBoardData>(pFound->GetUserId(), pFound->GetDataID()) : nullptr;
    if (pRival == nullptr)
        return SetStatus(kFailed, -1);
    const int32_t nShield = DuelParams().nVisitorDuelShield;
    // Cleared so that the first pass always applies the change: until then m_nShieldTime still
    // holds the player's own shield time, which says nothing about the rival's.
    m_bRivalChanged = false;
    SaveShared(
        "mpBlackBoard", pRival, pRival->GetEntityID(), pRival->GetUserId(),
        // After a conflict, a rival shielded beyond this start by another client's save is left as it is.
        [this, pRival]() { return m_bRivalChanged && pRival->GetActiveShield() > m_nShieldTime; },
        [this, pRival, nShield]()
        {
            // From here on a reloaded shield can be compared with the time written below. If this
            // pass stores 1300 and a conflict brings back 1500, the next pass is settled; with
            // 1300 or less the shield and the day report are applied again.
            m_bRivalChanged = true;
            m_nShieldTime = StoredSeconds(IGameServerInfo::Get().GetServerTime64() + nShield);
            pRival->SetActiveShield(m_nShieldTime);
            pRival->AddDayReport();
            return true;
        },
        // A rival blackboard deleted meanwhile does not stop the start.
        [this]() { Start(); }, KeloServer::HTTP_NOT_FOUND);
}

void CGameCmdStartDuelMatch::Start()
{
    CDuelMgrData* pBook = DuelRecords::Book();
    CDuelData* pDuel = DuelRecords::Duel(m_nDuelDataID);
    // From a successful StartDuel on, the duel is started, and what follows concerns the revenge
    // report alone.
    if (pBook == nullptr || pDuel == nullptr || !pBook->StartDuel(m_nDuelDataID))
        return SetStatus(kFailed, -1);
    if (pDuel->GetType() != CDuelData::kTypeRevenge)
        return SetStatus(kExecuted, -1);
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    CDuelReportData* pReport =
        pMgr ? pMgr->GetObjData<CDuelReportData>(CGameDataMgr::kTransientUniverse, pDuel->GetRevengeReportID())
             : nullptr;
    // A revenge read back from the saved game, or first offered as another type, knows no report ID.
    if (pReport == nullptr || pReport->localID != pDuel->GetRivalUserID())
        pReport = pBook->FindReportByUser(pDuel->GetRivalUserID());
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    // A missing report or storage manager does not undo the start, so the command ends done.
    if (pReport == nullptr || pStorage == nullptr)
        return SetStatus(kExecuted, -1);
    // The mark is saved locally before the back end is asked, so it does not depend on that
    // answer.
    pReport->revenged = true;
    pBook->SaveReportsLocally();
    WaitFor(pStorage->SaveEntity("duelReport", pReport->id.c_str(), pReport),
            [this](CKeloLatentResult* pResult) { OnReportSaved(pResult); });
}

void CGameCmdStartDuelMatch::OnReportSaved(CKeloLatentResult* pResult)
{
    // A report the back end no longer has counts as saved, since there is nothing left to mark
    // there.
    const bool bOk = pResult && (pResult->GetState() == CKeloLatentObject::STATE_DONE ||
                                 pResult->GetError() == KeloServer::HTTP_NOT_FOUND);
    SetStatus(bOk ? kExecuted : kFailed, -1);
}
