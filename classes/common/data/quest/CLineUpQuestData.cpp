/*
 * Adds one for each update whose kind equals the required one; a null or foreign update counts
 * nothing.
 */
#include "classes/common/data/quest/CLineUpQuestData.h"

void CLineUpQuestData::Setup(bool /*bAfterInit*/)
{
    m_iTarget = Req().nQuantity;
}

void CLineUpQuestData::Update(const SUpdateInfo* pInfo)
{
    const auto* pChange = dynamic_cast<const TLUQInitInfo*>(pInfo);
    if (pChange != nullptr && pChange->kind == Req().nLuType)
        ++m_iAmount;
}
