/*
 * Replaces the club profile in the player's record, pays for it with an item where one is named,
 * and copies it to the shared profile. The quests are told last, once by type alone and once with
 * the request's questValue, so both updates follow the profile change.
 */
#include "classes/common/control/commands/GameCmdChangePlayerProfile.h"

#include "classes/common/IGameWorldLink.h"
#include "classes/common/control/commands/CommandRecords.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/CSharedProfileData.h"

namespace
{
constexpr int kProfileQuest = CQuestDef::kTypeTrophy;
constexpr int kProfileValueQuest = CQuestDef::kTypeChangeProfile;
} // namespace

bool CGameCmdChangePlayerProfile::Init(const TInitInfoBase& info)
{
    if (CGameCommand::Init(info))
        m_info = dynamic_cast<const TInitInfo&>(info);
    return IsInitialised();
}

int CGameCmdChangePlayerProfile::CanExecute()
{
    // A free change is accepted without looking at the player; Execute() makes its own test for a
    // missing one.
    if (m_info.profileItemId == -1)
        return kCanExecute;
    const CGamePlayerData* pPlayer = CommandRecords::Player();
    return pPlayer != nullptr && pPlayer->GetItemCountById(m_info.profileItemId) > 0 ? kCanExecute : kCannotExecute;
}

void CGameCmdChangePlayerProfile::Execute()
{
    CGamePlayerData* pPlayer = CommandRecords::Player();
    if (pPlayer == nullptr)
    {
        SetStatus(kFailed, -1);
        return;
    }
    pPlayer->SetProfile(m_info.profile);
    // One item is spent, matching the count above 0 that CanExecute() asks for.
    if (m_info.profileItemId != -1)
        pPlayer->SpendResource(m_info.profileItemId, 1);
    if (CSharedProfileData* pShared = CommandRecords::SharedProfile())
        pShared->SetTeamProfile(m_info.profile);
    IGameWorldLink::Get().UpdateQuests(kProfileQuest);
    IGameWorldLink::Get().UpdateQuestsWithValue(kProfileValueQuest, m_info.questValue);
    SetStatus(kExecuted, -1);
}
