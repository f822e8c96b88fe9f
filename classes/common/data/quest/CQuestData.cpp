/*
 * Holds what the quest types share: saving, starting, updating and completing. Init and
 * LoadFromSnapshot both end in the type's own Setup, after the common fields have their values.
 * ApplyUpdate wraps the type's Update, reports a changed amount and then checks the target.
 */
#include "classes/common/data/quest/CQuestData.h"

#include "classes/common/data/CCityData.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/quest/CDailyQuestData.h"
#include "classes/common/data/quest/CQuestMgrData.h"

#include <cmath>

bool CQuestData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("state", m_iState);
    if (m_bNew)
        handler.SaveProperty("new", true);
    if (m_iAmount > 0)
        handler.SaveProperty("amount", m_iAmount);
    return true;
}

bool CQuestData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return false;
    handler.LoadProperty("state", m_iState, 0);
    handler.LoadProperty("new", m_bNew, false);
    handler.LoadProperty("amount", m_iAmount, 0);
    // Runs last because a type's setup may read the loaded state and amount, as the item quest
    // does when it decides whether to recount.
    Setup(false);
    return true;
}

bool CQuestData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    m_sName.clear();
    m_iAmount = 0;
    m_iState = kActive;
    m_bNew = false;
    Setup(true);
    return IsRegistered();
}

const CQuestDef::TRequisites& CQuestData::Req() const
{
    // Static, so the returned reference stays valid when there is no definition.
    static const CQuestDef::TRequisites s_none;
    const CQuestDef* pDef = GetQuestDef();
    return pDef ? pDef->GetRequisites() : s_none;
}

void CQuestData::ApplyUpdate(const SUpdateInfo* pInfo)
{
    const CCityData* pCity = CityLookup::City();
    if (pCity == nullptr)
        return;
    const CQuestDef* pDef = GetQuestDef();
    if (pDef != nullptr && pDef->GetFType() == 2)
    {
        const CQuestMgrData* pQuests = pCity->GetQuestMgrData();
        const CDailyQuestData* pDaily = pQuests ? pQuests->GetDailyQuest() : nullptr;
        // States above 1 are collected and expired; a finished set still lets updates through.
        if (pDaily == nullptr || pDaily->GetState() > 1)
            return;
    }
    const int nBefore = m_iAmount;
    Update(pInfo);
    // Fires before the completion check, so a listener still sees the old state on the update that
    // reaches the target.
    if (m_iAmount != nBefore)
        OnProgress.Fire(this);
    UpdateCompletion();
}

void CQuestData::UpdateCompletion()
{
    if (m_iAmount < m_iTarget)
        return;
    m_bNew = false;
    m_iState = kCompleted;
}

int CQuestData::GetSortPriority() const
{
    const CQuestDef* pDef = GetQuestDef();
    const int nPriority = pDef ? pDef->GetPriority() : 0;
    const int nHalf = static_cast<int>(static_cast<float>(nPriority) * 0.5f);
    // A target of 0 or less is met from the start: the whole bonus.
    const float fRatio = m_iTarget > 0 ? static_cast<float>(m_iAmount) / static_cast<float>(m_iTarget) : 1.0f;
    // Adding 0.5 before the floor rounds to the nearest whole number. Priority 9 has half 4; at 1
    // of 2 the bonus is floor(2.5) = 2 and the key 7.
    return nPriority - static_cast<int>(std::floor(fRatio * static_cast<float>(nHalf) + 0.5f));
}
