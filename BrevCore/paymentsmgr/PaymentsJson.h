#pragma once

#include "BrevCore/paymentsmgr/SProductInfo.h"
#include "BrevCore/paymentsmgr/STransactionInfo.h"

#include <string>
#include <vector>

namespace BrevCoreLib
{
// The JSON texts that the payments manager hands to the game. Texts from the store are escaped.

// [{"productId":...,"titleLocalized":...,"descLocalized":...,"price":0.99,"priceLocaleStr":...},...]
std::string productsJson(const std::vector<SProductInfo>& products);

// {"verified":1,"productId":...,"transactionId":...,"transactionState":1,"transactionDate":...,
// "transactionError":0} followed by ,"transactionIsNew":1 when isNew is given.
std::string purchaseJson(const STransactionInfo& transaction, const bool* pIsNew);

// [{"verified":"1",...,"transactionError":0},...]: the finish and restore lists.
std::string transactionListJson(const std::vector<STransactionInfo>& transactions);

// {"pending_transactions" : [purchase records without "transactionIsNew"]}
std::string pendingJson(const std::vector<STransactionInfo>& transactions);
} // namespace BrevCoreLib
