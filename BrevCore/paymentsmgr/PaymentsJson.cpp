/*
 * Builds the payment JSON by joining strings, with no JSON tree in between. The exported functions
 * differ in their wrapping and in how they write "verified", and share the transaction members and
 * the array writer. Strings go through jsonQuote, while numbers are written bare.
 */
#include "BrevCore/paymentsmgr/PaymentsJson.h"

#include "BrevCore/brevcore/BrevEscape.h"

#include <cmath>
#include <sstream>

namespace BrevCoreLib
{
namespace
{
// An infinite or not-a-number price becomes 0, because JSON has no text for it. The stream's
// default six significant digits hide float noise: 0.99f prints as 0.99, and 1234.567 as 1234.57.
std::string priceText(float price)
{
    std::ostringstream stream;
    stream << (std::isfinite(price) ? static_cast<double>(price) : 0.0);
    return stream.str();
}

// The members every transaction form shares, after "verified".
std::string transactionMembers(const STransactionInfo& t)
{
    return ",\"productId\":" + jsonQuote(t.productId) + ",\"transactionId\":" + jsonQuote(t.transactionId) +
           ",\"transactionState\":" + std::to_string(t.transactionState) +
           ",\"transactionDate\":" + std::to_string(t.transactionDate) +
           ",\"transactionError\":" + std::to_string(t.transactionError);
}

// The comma goes before an item when its index is not 0, so no items give "[]" and two give
// "[a,b]".
template <typename T, typename F> std::string array(const std::vector<T>& items, F write)
{
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i)
        out += (i ? "," : "") + write(items[i]);
    return out + "]";
}
} // namespace

std::string productsJson(const std::vector<SProductInfo>& products)
{
    return array(products,
                 [](const SProductInfo& p)
                 {
                     return "{\"productId\":" + jsonQuote(p.productId) +
                            ",\"titleLocalized\":" + jsonQuote(p.titleLocalized) +
                            ",\"descLocalized\":" + jsonQuote(p.descLocalized) + ",\"price\":" + priceText(p.price) +
                            ",\"priceLocaleStr\":" + jsonQuote(p.priceLocaleStr) + "}";
                 });
}

// A null pIsNew leaves "transactionIsNew" out altogether, which differs from a pointer to false,
// which writes 0.
std::string purchaseJson(const STransactionInfo& transaction, const bool* pIsNew)
{
    std::string out =
        std::string("{\"verified\":") + (transaction.verified ? "1" : "0") + transactionMembers(transaction);
    if (pIsNew)
        out += std::string(",\"transactionIsNew\":") + (*pIsNew ? "1" : "0");
    return out + "}";
}

// Here "verified" is the text "1" or "0", while purchaseJson writes a number, so the two forms
// cannot be swapped for a reader that checks types.
std::string transactionListJson(const std::vector<STransactionInfo>& transactions)
{
    return array(
        transactions, [](const STransactionInfo& t)
        { return std::string("{\"verified\":") + (t.verified ? "\"1\"" : "\"0\"") + transactionMembers(t) + "}"; });
}

std::string pendingJson(const std::vector<STransactionInfo>& transactions)
{
    return "{\"pending_transactions\" : " +
           array(transactions, [](const STransactionInfo& t) { return purchaseJson(t, nullptr); }) + "}";
}
} // namespace BrevCoreLib
