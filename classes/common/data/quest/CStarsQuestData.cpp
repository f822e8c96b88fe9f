#include "classes/common/data/quest/CStarsQuestData.h"

int (*CStarsQuestData::ms_pfnTotalStars)() = nullptr;

void CStarsQuestData::Setup(bool bAfterInit)
{
    m_iTarget = Req().nQuantity;
    if (bAfterInit)
        Update(nullptr);
}

void CStarsQuestData::Update(const SUpdateInfo* /*pInfo*/)
{
    if (ms_pfnTotalStars != nullptr)
        m_iAmount = ms_pfnTotalStars();
}
