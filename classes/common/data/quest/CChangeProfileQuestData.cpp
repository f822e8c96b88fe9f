/*
 * Counts the updates whose kind equals the one fixed in Setup.
 */
#include "classes/common/data/quest/CChangeProfileQuestData.h"

void CChangeProfileQuestData::Setup(bool /*bAfterInit*/)
{
    m_iTarget = Req().nQuantity;
    const int nType = Req().nCpType;
    m_nKind = (nType == 0 || nType == 1) ? nType : kUnset;
}

void CChangeProfileQuestData::Update(const SUpdateInfo* pInfo)
{
    const auto* pChange = dynamic_cast<const TQuestUpdateInfo*>(pInfo);
    // The kUnset test is needed because an update with kind -1 would otherwise match an unset
    // quest.
    if (pChange != nullptr && m_nKind != kUnset && pChange->kind == m_nKind)
        ++m_iAmount;
}
