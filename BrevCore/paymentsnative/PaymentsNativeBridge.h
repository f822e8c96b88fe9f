/*
 * Declares the calls by which the payments manager drives the store glue without seeing its class.
 * Create comes first and destroy last; in between, nativeProcessTxns has to be called repeatedly,
 * since store answers and transactions reach the manager during that call.
 */
#pragma once

#include "BrevCore/paymentsmgr/STransactionInfo.h"

#include <string>
#include <vector>

namespace BrevCoreLib
{
class PaymentsMgr;

// The payments manager's only way to the store glue; each takes the manager first.
void nativeCreatePayments(PaymentsMgr* pMgr);
void nativeDestroyPayments(PaymentsMgr* pMgr);
bool nativeCanMakePayments(PaymentsMgr* pMgr);
void nativeRetrieveProductsInfo(PaymentsMgr* pMgr, const std::vector<std::string>& productIds);
void nativeBuyProduct(PaymentsMgr* pMgr, const std::string& productId);
std::vector<STransactionInfo> nativeRetrievePendingTransactions(PaymentsMgr* pMgr);
void nativeFinishTransactions(PaymentsMgr* pMgr, const std::vector<std::string>& transactionIds);
void nativeProcessTxns(PaymentsMgr* pMgr);
void nativeRemovePendingTransaction(PaymentsMgr* pMgr, const std::string& transactionId);
void nativeRestoreTransactions(PaymentsMgr* pMgr);
} // namespace BrevCoreLib
