/*
 * Answers product queries from the shop packs in the content manager, using the App Store ID
 * throughout.
 */
#include "classes/common/data/CShopProducts.h"

#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CShopPackDef.h"

void CShopProducts::GetProductIds(std::vector<std::string>& productIds)
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pContent == nullptr)
        return;
    // Appends without clearing the list or removing duplicates; without a content manager it stays
    // unchanged.
    for (const CShopPackDef* pPack : pContent->GetAppStoreShopPacks())
        productIds.push_back(pPack->GetProductIdiTunes());
}

std::string CShopProducts::GetProductId(const CShopPackDef& pack)
{
    return pack.GetProductIdiTunes();
}

CShopPackDef* CShopProducts::FindPackByProductId(const std::string& strProductId)
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    // Null also when there is no content manager, so callers must test the result.
    return pContent ? pContent->FindShopPackByProductId(strProductId) : nullptr;
}
