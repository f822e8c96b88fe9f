/*
 * Keeps the list of timed shop pack offers and tells which of them run now. Refresh asks the
 * storage manager for the offer entities of the game world, and OnFound parses the JSON reply,
 * drops the earlier server offers and adds those that Accepts lets through. Lookups and counts
 * compare each window with the clock at the time of the call, so an offer that has ended stops
 * being found although it is still listed. All refreshes share one latent result, and m_pFind
 * marks a search still under way.
 */
#include "classes/common/game/COffersMgr.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/CKeloStorageMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "KeloFramework/classes/server/KeloServerDefines.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/RecordLookup.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cmath>

namespace
{
// Times arrive in milliseconds and are kept as whole seconds: 1700000000999 becomes 1700000000.
// The value is clamped before the cast, since converting a double outside the int32_t range is
// undefined. A missing or non-numeric field gives 0.
int32_t ReadTime(const cJSON* pObject, const char* szKey)
{
    const cJSON* pValue = cJSON_GetObjectItemCaseSensitive(pObject, szKey);
    if (!cJSON_IsNumber(pValue))
        return 0;
    const double fSeconds = std::trunc(pValue->valuedouble / 1000.0);
    return fSeconds >= 2147483647.0    ? 2147483647
           : fSeconds <= -2147483648.0 ? INT32_MIN
                                       : static_cast<int32_t>(fSeconds);
}

// A missing or non-numeric field reads as 0, which Accepts refuses when it is the price.
int32_t ReadInt(const cJSON* pObject, const char* szKey)
{
    const cJSON* pValue = cJSON_GetObjectItemCaseSensitive(pObject, szKey);
    return cJSON_IsNumber(pValue) ? pValue->valueint : 0;
}
} // namespace

COffersMgr::~COffersMgr()
{
    // A search still running would otherwise call OnFound on a destroyed object.
    if (m_pFind != nullptr)
        m_pFind->RemoveListenersOf(this);
}

// The stored window is in milliseconds, so three zeros are appended to the seconds as text, which
// cannot overflow 32 bits: 1700000000 becomes 1700000000000. Both bounds are strict, as in
// SOffer::IsActive.
std::string COffersMgr::MakeFilter(const std::string& strUniverse, int32_t nNow)
{
    std::string strFilter = "{$or:[{\"universe\":";
    CJsonPrinter::AppendString(strFilter, strUniverse);
    const std::string strTime = std::to_string(nNow) + "000";
    return strFilter + "},{\"universe\":\"\"}],\"startTime\" : {$lt:" + strTime + "},\"endTime\" : {$gt:" + strTime +
           "}}";
}

CKeloLatentResult* COffersMgr::Refresh()
{
    // Resetting m_Result here would pull it from under the caller of the running search, so a
    // second caller gets the shared failure instead.
    if (m_pFind != nullptr)
        return CKeloLatentResult::FailShared();
    m_Result.Reset();
    (void)m_Result.Start();
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    const std::string strUniverse = pMgr ? pMgr->GetGameWorld() : std::string();
    if (strUniverse == "limbo" || (pServer != nullptr && pServer->GetServerType() == KeloServer::SERVER_TYPE_OFFLINE))
    {
        // A success that leaves the list as it was.
        m_Result.Complete(true, -1);
        return &m_Result;
    }
    CKeloStorageMgr* pStorage = pMgr ? pMgr->GetStorageMgr() : nullptr;
    if (pStorage == nullptr)
    {
        m_Result.Complete(false, -1);
        return &m_Result;
    }
    const std::string strFilter = MakeFilter(strUniverse, RecordLookup::Now());
    CKeloLatentResult* pFind = pStorage->FindEntities("offer", strFilter.c_str(), -1, -1, "", "ASC");
    // Only an unfinished search is remembered, and before the listener is attached, because
    // OnFound clears the pointer. A leftover pointer would make every later Refresh fail.
    if (!pFind->IsReady())
        m_pFind = pFind;
    ::AddListener(pFind, this, &COffersMgr::OnFound);
    return &m_Result;
}

void COffersMgr::OnFound(CKeloLatentResult* pResult)
{
    // Cleared before any Complete below, so that code run by it finds no search pending.
    m_pFind = nullptr;
    // No content counts as success, any other unfinished state as failure. Both leave before the
    // erase, so offers already listed stay until their own window ends.
    if (pResult->GetState() != CKeloLatentObject::STATE_DONE)
        return m_Result.Complete(pResult->GetError() == KeloServer::HTTP_NO_CONTENT, -1);
    std::erase_if(m_Offers, [](const SOffer& offer) { return offer.fromServer; });
    const std::string* pReply = static_cast<TKeloLatentResult<std::string>*>(pResult)->GetResult();
    CJson::Ptr json = pReply ? CJson::Parse(*pReply) : nullptr;
    if (!cJSON_IsArray(json.get()))
    {
        g_pLogFunc("WARN", "COffersMgr::Refresh(): the offers reply is no array");
        return m_Result.Complete(true, -1);
    }
    for (const cJSON* pEntity = json->child; pEntity != nullptr; pEntity = pEntity->next)
    {
        if (!cJSON_IsObject(pEntity))
            continue;
        SOffer offer;
        offer.itemId = ReadInt(pEntity, "itemId");
        offer.offerPrice = ReadInt(pEntity, "offerPrice");
        offer.startTime = ReadTime(pEntity, "startTime");
        offer.endTime = ReadTime(pEntity, "endTime");
        const cJSON* pUniverse = cJSON_GetObjectItemCaseSensitive(pEntity, "universe");
        offer.universe = cJSON_IsString(pUniverse) ? pUniverse->valuestring : "";
        // Must be set before AddOffer copies the offer; without it the next refresh would not
        // remove the entry.
        offer.fromServer = true;
        if (Accepts(offer))
            AddOffer(offer);
    }
    m_Result.Complete(true, -1);
}

bool COffersMgr::Accepts(const SOffer& offer)
{
    if (RecordLookup::FindDef<CShopPackDef>(offer.itemId) == nullptr)
    {
        g_pLogFunc("WARN", "COffersMgr::Refresh(): the offer of pack %d names no shop pack: ignored", offer.itemId);
        return false;
    }
    if (offer.offerPrice < 1)
    {
        g_pLogFunc("WARN", "COffersMgr::Refresh(): the offer of pack %d is priced %d: ignored", offer.itemId,
                   offer.offerPrice);
        return false;
    }
    return true;
}

void COffersMgr::AddOffer(const SOffer& offer)
{
    // Equality covers every field, so two offers of one pack with different prices or windows are
    // both kept, and FindOffer returns the one added first.
    if (std::find(m_Offers.begin(), m_Offers.end(), offer) == m_Offers.end())
        m_Offers.push_back(offer);
}

// The result points into m_Offers and is invalid once an offer is added or a refresh erases some.
const COffersMgr::SOffer* COffersMgr::FindOffer(int32_t nItemID) const
{
    const int32_t nNow = RecordLookup::Now();
    for (const SOffer& offer : m_Offers)
        if (offer.itemId == nItemID && offer.IsActive(nNow))
            return &offer;
    return nullptr;
}

// Counts offers, not packs: two active offers of one pack give 2.
int COffersMgr::CountOffersInCategory(int32_t nCategory) const
{
    const int32_t nNow = RecordLookup::Now();
    return static_cast<int>(
        std::count_if(m_Offers.begin(), m_Offers.end(),
                      [&](const SOffer& offer)
                      {
                          const CShopPackDef* pPack = RecordLookup::FindDef<CShopPackDef>(offer.itemId);
                          return offer.IsActive(nNow) && pPack != nullptr && pPack->GetCategory() == nCategory;
                      }));
}

int COffersMgr::CountActiveOffers() const
{
    const int32_t nNow = RecordLookup::Now();
    return static_cast<int>(std::count_if(m_Offers.begin(), m_Offers.end(),
                                          [&](const SOffer& offer) {
                                              // Checked again because AddOffer is public and does
                                              // not go through Accepts.
                                              return offer.IsActive(nNow) &&
                                                     RecordLookup::FindDef<CShopPackDef>(offer.itemId) != nullptr;
                                          }));
}
