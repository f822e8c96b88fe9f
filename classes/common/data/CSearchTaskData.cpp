/*
 * Turns a finished search into card records for the player. OnFinish settles how many cards to
 * draw and whether an offer is due, copies the category's definitions into a pool, and has
 * PickCard take them out at random. The found cards and the offer then go to the player record
 * together with the pending flag.
 */
#include "classes/common/data/CSearchTaskData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/game/CGameRandomizer.h"

namespace
{
constexpr int kTopCategory = 4;

// Gives an index from 0 to nSize - 1, both ends included, so a list of 5 yields 0 to 4. nSize must
// be at least 1; without a randomizer the first entry is taken.
int Draw(int nSize)
{
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    return pRandom ? pRandom->GetRandomInt(0, nSize - 1) : 0;
}

// Returned by value, because PickCard erases from the pool it is given and must not touch the
// content manager's list.
std::vector<CCardDef*> CategoryPool(int nCategory)
{
    const CGameContentMgr* pContent = RecordLookup::Content();
    return pContent ? pContent->GetCardDefsByCategory(nCategory) : std::vector<CCardDef*>();
}
} // namespace

CCardData* CSearchTaskData::PickCard(std::vector<CCardDef*>& pool, bool bExclude, bool bRandomise)
{
    const CGamePlayerData* pPlayer = CityLookup::Player();
    while (!pool.empty())
    {
        const size_t nIndex = static_cast<size_t>(Draw(static_cast<int>(pool.size())));
        const CCardDef* pDef = pool[nIndex];
        // Erasing before the ownership test shrinks the pool on each pass, so the loop ends and a
        // skipped definition is not drawn again.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(nIndex));
        if (bExclude && pPlayer && pPlayer->FindCard(pDef->GetID()) != nullptr)
            continue;
        const CGameContentMgr* pContent = RecordLookup::Content();
        const auto promotions = pContent->GetTypeSevenTaskDefsByCardCategory(pDef->GetCategory());
        if (promotions.empty())
        {
            g_pLogFunc("ERROR", "CSearchTaskData::PickCard(): no hiring task for card category %d",
                       static_cast<int>(pDef->GetCategory()));
            return nullptr;
        }
        const CTaskDef* pPromotion = promotions[static_cast<size_t>(Draw(static_cast<int>(promotions.size())))];
        CCardData* pCard = CGameObjectData::Create<CCardData>(CCardData::TCDInitInfo(pDef->GetID(), false, bRandomise));
        pCard->SetPromoteTaskID(pPromotion->GetID());
        return pCard;
    }
    return nullptr;
}

void CSearchTaskData::OnFinish()
{
    CGamePlayerData* pPlayer = CityLookup::Player();
    const CBuildingData* pBuilding = GetBuildingData();
    const CBuildingDef* pBuildingDef = pBuilding ? pBuilding->GetBuildingDef() : nullptr;
    const CTaskDef* pDef = GetTaskDef();
    if (pPlayer == nullptr || pBuildingDef == nullptr || pDef == nullptr)
        return;
    const int nCategory = pDef->GetCardCat();
    // A premium start keeps these two values: three cards, and an offer without a roll.
    int nCount = 3;
    bool bOffer = true;
    if (!IsPremiumStart())
    {
        nCount = pBuildingDef->GetAvailableCards(pBuilding->GetLevel(), nCategory);
        const CPlayerDef* pBalance = pPlayer->GetBalanceDef();
        CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
        bOffer = pBalance && pRandom && pRandom->CheckPercent(pBalance->GetCardOfferProb());
    }
    std::vector<CCardDef*> pool = CategoryPool(nCategory);
    // Owned cards are skipped only when a category 0 search yields a single card.
    bool bExclude = nCategory == 0 && nCount == 1;
    std::vector<CCardData*> found;
    for (int i = 0; i < nCount; ++i)
    {
        CCardData* pCard = PickCard(pool, bExclude, true);
        if (pCard == nullptr)
        {
            // A second try from a full pool, with owned cards allowed. With 2 definitions and
            // nCount 3, the third draw finds the pool empty and repeats one of them; a player who
            // owns the whole category still gets a card this way.
            std::vector<CCardDef*> fresh = CategoryPool(nCategory);
            pCard = PickCard(fresh, false, true);
            bExclude = false;
        }
        // A draw that finds no card leaves no empty entry in the results.
        if (pCard != nullptr)
            found.push_back(pCard);
    }
    CCardData* pOffer = nullptr;
    if (bOffer && nCategory != kTopCategory)
    {
        std::vector<CCardDef*> next = CategoryPool(nCategory + 1);
        // The offer skips owned cards and has no second try, so it stays null when the player owns
        // the whole next category.
        pOffer = PickCard(next, true, false);
    }
    pPlayer->SetMarketCards(found, pOffer);
    pPlayer->SetOfferPending(pOffer != nullptr);
}

std::string CSearchTaskData::GetProgressText() const
{
    return IGameLocalization::Get().Localize("##IDS_PROCANDNOT_TEXT_SEARCHING##");
}

std::string CSearchTaskData::GetCompletionText() const
{
    return IGameLocalization::Get().Localize("##IDS_PROCANDNOT_TEXT_SEARCHING_COMPLETE##");
}
