/*
 * Measures progress as the player's current total of challenge stars, which each update reads anew
 * from the challenge records instead of adding up.
 */
#include "classes/common/data/quest/CStarsQuestData.h"

#include "classes/common/data/CityLookup.h"
#include "classes/common/data/championship/CChallengeMgrData.h"

void CStarsQuestData::Setup(bool bAfterInit)
{
    m_iTarget = Req().nQuantity;
    if (bAfterInit)
        Update(nullptr);
}

void CStarsQuestData::Update(const SUpdateInfo* /*pInfo*/)
{
    if (const CChallengeMgrData* pChallenges = CityLookup::Challenges())
        m_iAmount = pChallenges->GetTotalStars();
}
