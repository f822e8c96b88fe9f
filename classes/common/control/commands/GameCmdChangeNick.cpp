/*
 * Renames the player first and settles the cost afterwards. Init() remembers the old nick and
 * whether it had been changed before; Execute() writes the new nick, starts the save and waits.
 * OnSaved() then either charges a repeat change or restores the remembered state.
 */
#include "classes/common/control/commands/GameCmdChangeNick.h"

#include "classes/common/IGameServiceLink.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CSharedProfileData.h"

namespace
{
// Keeps the main and shared records on the same nick; a record that is absent is skipped.
void SetNicks(const std::string& strNick, bool bChanged)
{
    if (CMainData* pMain = CommandRecords::Main())
        pMain->SetNick(strNick, bChanged);
    if (CSharedProfileData* pShared = CommandRecords::SharedProfile())
        pShared->SetNick(strNick);
}
} // namespace

bool CGameCmdChangeNick::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    m_strNick = dynamic_cast<const TInitInfo&>(info).nick;
    const CMainData* pMain = CommandRecords::Main();
    m_strOldNick = pMain ? pMain->GetNick() : std::string();
    m_bWasChanged = pMain != nullptr && pMain->IsNickChanged();
    return IsInitialised();
}

int32_t CGameCmdChangeNick::GetCost() const
{
    const CGamePlayerData* pPlayer = CommandRecords::Player();
    const CPlayerDef* pBalance = pPlayer ? pPlayer->GetBalanceDef() : nullptr;
    return pBalance ? pBalance->GetNickChangeCost() : 0;
}

int CGameCmdChangeNick::CanExecute()
{
    const CGamePlayerData* pPlayer = CommandRecords::Player();
    if (CommandRecords::Main() == nullptr || pPlayer == nullptr)
        return kCannotExecute;
    return !m_bWasChanged || pPlayer->GetPremium() >= GetCost() ? kCanExecute : kCannotExecute;
}

void CGameCmdChangeNick::Execute()
{
    SetStatus(kExecuted, -1);
    // Set before SaveGame() so that the save is started with the new nick in place.
    SetNicks(m_strNick, true);
    SetStatus(kWaiting, -1);
    WaitFor(IGameServiceLink::Get().SaveGame(true), [this](CKeloLatentResult* pSave) { OnSaved(pSave); });
}

void CGameCmdChangeNick::OnSaved(CKeloLatentResult* pSave)
{
    if (pSave == nullptr || pSave->GetState() != CKeloLatentObject::STATE_DONE)
    {
        // The old flag comes back too, so a failed first change leaves the next attempt free.
        SetNicks(m_strOldNick, m_bWasChanged);
        SetStatus(kFailed, -1);
        return;
    }
    // Tests the flag taken in Init(), because the main record's own flag is already true by now
    // and would make the first change cost premium.
    if (m_bWasChanged)
        if (CGamePlayerData* pPlayer = CommandRecords::Player())
            pPlayer->AddPremium(-GetCost());
    SetStatus(kExecuted, -1);
}
