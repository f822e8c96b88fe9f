#pragma once

#include <cstdint>
#include <string>

namespace BrevCoreLib
{
// One store transaction as the library reports it.
struct STransactionInfo
{
    // True only for a purchase whose verification answered that it is valid.
    bool verified = false;
    std::string productId;
    std::string transactionId;
    // 0 purchasing, 1 purchased, 2 failed, 3 restored, 5 any other store state.
    int32_t transactionState = 1;
    // Seconds since 1970.
    int64_t transactionDate = 0;
    // 0 none; 6 the purchase failed or the store does not describe the product.
    int32_t transactionError = 0;
    // Readable reason, set only when the store does not describe the product; never written to JSON.
    std::string errorText;
};
} // namespace BrevCoreLib
