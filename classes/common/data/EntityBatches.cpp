/*
 * Sends a long list slice by slice, with nNext as the caller's place between calls.
 */
#include "classes/common/data/EntityBatches.h"

#include "KeloFramework/classes/server/CKeloServer.h"

#include <algorithm>

CKeloLatentResult* EntityBatches::QueueNext(const std::vector<TOperation>& operations, size_t& nNext)
{
    KeloServer::CKeloServer* pServer = KeloServer::CKeloServer::GetInstance();
    if (pServer == nullptr || nNext >= operations.size())
        return nullptr;
    // At least 1, so nNext always advances; with 60 operations, a limit of 25 and nNext 50, the
    // slice is 50 to 59.
    const size_t nLimit = static_cast<size_t>(std::max(pServer->GetMaxBatchSize(), 1));
    const size_t nEnd = std::min(operations.size(), nNext + nLimit);
    (void)pServer->BeginBatch();
    for (; nNext < nEnd; ++nNext)
        operations[nNext]();
    return pServer->CommitBatch();
}
