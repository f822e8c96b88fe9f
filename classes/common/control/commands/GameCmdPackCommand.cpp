/*
 * Supplies the pack commands with their pack and with the test that the player has it. Init turns
 * the ID into a definition, and HeldPack looks into the locker at each call, so the answer is
 * current in both CanExecute and Execute.
 */
#include "classes/common/control/commands/GameCmdPackCommand.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/RecordLookup.h"

namespace
{
bool Holds(const std::map<int32_t, int32_t>* pEntries, int32_t nID)
{
    if (pEntries == nullptr)
        return false;
    auto it = pEntries->find(nID);
    // An entry with a count of 0 is treated like a missing one.
    return it != pEntries->end() && it->second >= 1;
}
} // namespace

bool CGameCmdPackCommand::Init(const TInitInfoBase& info)
{
    if (!CGameCommand::Init(info))
        return IsInitialised();
    m_nPackID = dynamic_cast<const TInitInfo&>(info).packId;
    // An unknown ID leaves null here and does not fail Init; HeldPack logs it later.
    m_pPack = RecordLookup::FindDef<CShopPackDef>(m_nPackID);
    return IsInitialised();
}

const CShopPackDef* CGameCmdPackCommand::HeldPack(const char* szWhere) const
{
    const CGamePlayerData* pPlayer = CommandRecords::Player();
    if (m_pPack == nullptr || pPlayer == nullptr)
    {
        g_pLogFunc("WARN", "%s: no pack %d", szWhere, m_nPackID);
        return nullptr;
    }
    const int32_t nCategory = m_pPack->GetCategory();
    // The category selects two maps, and one unit in either is enough.
    if (!Holds(pPlayer->FindLockerPack(nCategory), m_nPackID) && !Holds(pPlayer->FindLockerItems(nCategory), m_nPackID))
    {
        g_pLogFunc("WARN", "%s: the locker holds no pack %d", szWhere, m_nPackID);
        return nullptr;
    }
    return m_pPack;
}
