/*
 * Sets progress to the number of completed trophies, reached from the city through its quest and
 * achievement records. Setup fixes the target, then counts and checks completion at once if a city
 * exists.
 */
#include "classes/common/data/quest/CTrophyQuestData.h"

#include "classes/common/data/CCityData.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/quest/CAchievementMgrData.h"
#include "classes/common/data/quest/CQuestMgrData.h"

void CTrophyQuestData::Setup(bool /*bAfterInit*/)
{
    m_iTarget = Req().nQuantity;
    if (CityLookup::City() == nullptr)
        return;
    Update(nullptr);
    UpdateCompletion();
}

void CTrophyQuestData::Update(const SUpdateInfo* /*pInfo*/)
{
    const CCityData* pCity = CityLookup::City();
    const CQuestMgrData* pQuests = pCity ? pCity->GetQuestMgrData() : nullptr;
    const CAchievementMgrData* pAchievements = pQuests ? pQuests->GetAchievementMgr() : nullptr;
    // A missing link in the chain keeps the previous amount.
    if (pAchievements != nullptr)
        m_iAmount = static_cast<int>(pAchievements->GetCompletedTrophies().size());
}
