/*
 * Raises the amount by one per matching visit; null or another kind of info fails the cast and
 * changes nothing.
 */
#include "classes/common/data/quest/CVisitScreenQuestData.h"

void CVisitScreenQuestData::Setup(bool /*bAfterInit*/)
{
    m_iTarget = Req().nQuantity;
}

void CVisitScreenQuestData::Update(const SUpdateInfo* pInfo)
{
    const auto* pVisit = dynamic_cast<const TVSQInitInfo*>(pInfo);
    if (pVisit != nullptr && pVisit->screenId == Req().nScreenId)
        ++m_iAmount;
}
