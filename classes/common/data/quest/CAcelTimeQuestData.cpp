/*
 * Sets the target from the quest's requisites and adds up the seconds of matching updates; a null
 * or other update changes nothing.
 */
#include "classes/common/data/quest/CAcelTimeQuestData.h"

#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CityLookup.h"

void CAcelTimeQuestData::Setup(bool /*bAfterInit*/)
{
    m_iTarget = Req().nQuantity;
    const CGamePlayerData* pPlayer = CityLookup::Player();
    // An assignment, so a repeated Setup does not add the player's total twice.
    if (Req().nQType == 1 && pPlayer != nullptr)
        m_iAmount = pPlayer->GetStats().accsecs;
}

void CAcelTimeQuestData::Update(const SUpdateInfo* pInfo)
{
    if (const auto* pAccel = dynamic_cast<const SATQInitInfo*>(pInfo))
        m_iAmount += pAccel->seconds;
}
