#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"

#include <cstdint>
#include <string>
#include <vector>

// The shop's timed offers: special prices of shop packs during a time window, read from the back end ("offer"
// entities of the game world or of every world) and the starter pack offer made on the device.
class COffersMgr
{
public:
    struct SOffer
    {
        int32_t itemId = 0;
        int32_t offerPrice = 0;
        int32_t startTime = 0;
        int32_t endTime = 0;
        std::string universe;
        // Read from the back end (a refresh replaces these); false for offers made on the device.
        bool fromServer = false;

        bool operator==(const SOffer&) const = default;
        // Strictly inside its window.
        bool IsActive(int32_t nNow) const { return startTime < nNow && endTime > nNow; }
    };

    COffersMgr() = default;
    virtual ~COffersMgr();
    COffersMgr(const COffersMgr&) = delete;
    COffersMgr& operator=(const COffersMgr&) = delete;

    // Reads the active offers of the game world, replacing those read before; done at once in "limbo" and on
    // the offline back end.
    CKeloLatentResult* Refresh();
    // The first active offer of the item, or null.
    const SOffer* FindOffer(int32_t nItemID) const;
    SOffer* FindOffer(int32_t nItemID)
    {
        return const_cast<SOffer*>(static_cast<const COffersMgr*>(this)->FindOffer(nItemID));
    }
    // Active offers of packs the content has.
    int CountOffersInCategory(int32_t nCategory) const;
    int CountActiveOffers() const;
    // Appends the offer unless an equal one is listed.
    void AddOffer(const SOffer& offer);
    std::vector<SOffer>& GetOffers() { return m_Offers; }

    // The filter of the offers of the universe (or of every universe) active at the time.
    static std::string MakeFilter(const std::string& strUniverse, int32_t nNow);

private:
    void OnFound(CKeloLatentResult* pResult);
    // A back end's offer must name a shop pack and cost at least 1 (logged otherwise).
    static bool Accepts(const SOffer& offer);

    std::vector<SOffer> m_Offers;
    CKeloLatentResult m_Result;
    CKeloLatentResult* m_pFind = nullptr;
};
