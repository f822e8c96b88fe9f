/*
 * Adds one for each update whose change equals the quest's "sfcType"; a null or other update
 * counts nothing.
 */
#include "classes/common/data/quest/CChangeStrategyQuestData.h"

void CChangeStrategyQuestData::Setup(bool /*bAfterInit*/)
{
    m_iTarget = Req().nQuantity;
}

void CChangeStrategyQuestData::Update(const SUpdateInfo* pInfo)
{
    const auto* pChange = dynamic_cast<const TCSQInitInfo*>(pInfo);
    if (pChange != nullptr && pChange->change == Req().nSfcType)
        ++m_iAmount;
}
