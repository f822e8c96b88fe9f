#pragma once

#include "BrevCore/paymentsmgr/SProductInfo.h"
#include "BrevCore/paymentsnative/SStoreTransaction.h"

#include <cstdint>
#include <string>
#include <vector>

namespace BrevCoreLib
{
// What the store tells its observer. Transactions come from the store's own thread; the answers to product and
// restore requests come on the main thread.
class IStoreObserver
{
public:
    virtual ~IStoreObserver() = default;
    // Store thread.
    virtual void onTransactionsUpdated(const std::vector<SStoreTransaction>& transactions) = 0;
    // Main thread.
    virtual void onProductsResponse(const std::vector<SProductInfo>& products) = 0;
    virtual void onProductsFailed(const std::string& error) = 0;
    virtual void onRestoreFinished(uint32_t restoredCount) = 0;
    virtual void onRestoreFailed(const std::string& error) = 0;
};
} // namespace BrevCoreLib
