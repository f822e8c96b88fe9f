#pragma once

#include <cstdint>
#include <string>

namespace BrevCoreLib
{
// A transaction as the store hands it over.
struct SStoreTransaction
{
    enum EState : int32_t
    {
        Purchasing = 0,
        Purchased = 1,
        Failed = 2,
        Restored = 3
    };

    // Empty while the payment is still being made.
    std::string transactionId;
    std::string productId;
    int32_t state = Purchasing;
    // Seconds since 1970; 0 when unknown.
    int64_t date = 0;
    // Why a failed payment failed.
    std::string errorText;
    // The earlier transaction this one repeats (a restored or bought-again product); empty when none.
    std::string originalTransactionId;
    int64_t originalDate = 0;
};
} // namespace BrevCoreLib
