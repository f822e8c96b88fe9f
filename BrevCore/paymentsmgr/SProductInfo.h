#pragma once

#include <string>

namespace BrevCoreLib
{
// One product as the store describes it; what the store does not supply stays empty (price 0).
struct SProductInfo
{
    std::string productId;
    std::string titleLocalized;
    std::string descLocalized;
    float price = 0.0f;
    // The currency code of the price.
    std::string priceLocaleStr;
};
} // namespace BrevCoreLib
