/*
 * Turns the caller's description of a rival into a duel record and files it in the player's duel
 * book. The definition's id comes from the game content, everything else about the rival from the
 * init info.
 */
#include "classes/common/control/commands/GameCmdCreateDuel.h"

#include "classes/common/control/commands/DuelRecords.h"
#include "classes/common/data/CGameContentMgr.h"

namespace
{
// Gives null both without a content manager and without a definition, so callers need only one
// test.
const CDuelDef* DuelDef()
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    return pContent ? pContent->GetDuelDef() : nullptr;
}
} // namespace

bool CGameCmdCreateDuel::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_info = dynamic_cast<const TInitInfo&>(info);
    return IsInitialised();
}

int CGameCmdCreateDuel::CanExecute()
{
    return DuelRecords::Book() && DuelDef() && !m_info.rivalUserID.empty() ? kCanExecute : kCannotExecute;
}

void CGameCmdCreateDuel::Execute()
{
    CDuelMgrData* pBook = DuelRecords::Book();
    const CDuelDef* pDef = DuelDef();
    if (pBook == nullptr || pDef == nullptr)
        return SetStatus(kFailed, -1);
    CDuelData::TDDInitInfo duel;
    duel.defID = pDef->GetID();
    duel.transient = false;
    duel.type = m_info.type;
    duel.rivalUserID = m_info.rivalUserID;
    duel.rivalUserDataID = m_info.rivalUserDataID;
    duel.rivalQuality = m_info.rivalQuality;
    duel.jackpot = m_info.jackpot;
    duel.revengeReportID = m_info.revengeReportID;
    // The result points at the record the book returned and is not a copy, so it is of use only
    // while that record exists.
    m_result.duel = pBook->AddPendingDuel(duel);
    SetStatus(kExecuted, -1);
}
