/*
 * Ties a hiring task to the card it will hire. OnStart takes the card id from the start info, the
 * snapshot methods keep it while the task has a start time, and GetCardData resolves it to the
 * card each time it is needed. OnFinish moves that card into the collection and clears the
 * remaining market cards.
 */
#include "classes/common/data/CPromoteTaskData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CityLookup.h"

bool CPromoteTaskData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CTaskData::SaveToSnapshot(handler))
        return false;
    if (GetStartTS() != 0)
        handler.SaveProperty("cardDataID", static_cast<int>(m_nCardDataID));
    return true;
}

bool CPromoteTaskData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CTaskData::LoadFromSnapshot(handler))
        return IsRegistered();
    int nCard = -1;
    // An idle task keeps -1. A started one whose key is missing reads 0.
    if (GetStartTS() != 0)
        handler.LoadProperty("cardDataID", nCard, 0);
    m_nCardDataID = nCard;
    return IsRegistered();
}

CCardData* CPromoteTaskData::GetCardData() const
{
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    return pMgr ? pMgr->GetObjData<CCardData>(GetRegistryUniverse(), m_nCardDataID) : nullptr;
}

void CPromoteTaskData::OnStart(const TStartInfo& info)
{
    // Start info of another type gives -1, so no card from an earlier start is kept.
    const auto* pInfo = dynamic_cast<const SPTStartInfo*>(&info);
    m_nCardDataID = pInfo ? pInfo->cardDataID : -1;
}

void CPromoteTaskData::OnFinish()
{
    CCardData* pCard = GetCardData();
    CGamePlayerData* pPlayer = CityLookup::Player();
    // Without a card or player nothing changes, and the market cards stay too.
    if (pCard == nullptr || pPlayer == nullptr)
    {
        g_pLogFunc("ERROR", "CPromoteTaskData::OnFinish(): no card to hire: %d", static_cast<int>(m_nCardDataID));
        return;
    }
    // The card joins the collection before the other offers go; out of the list first, since joining may
    // merge it into a card already held and delete it.
    pPlayer->DetachMarketCard(pCard);
    pPlayer->AddCardRecord(pCard);
    pPlayer->ClearMarketCards(nullptr);
}

std::string CPromoteTaskData::GetCompletionText() const
{
    const CCardData* pCard = GetCardData();
    // The card may be gone by now, in which case the text gets an empty name.
    return IGameLocalization::Get().LocalizeParam("##IDS_PROCANDNOT_TEXT_HIRE_COMPLETE##",
                                                  pCard ? pCard->GetFullName() : std::string());
}
