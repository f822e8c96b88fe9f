#pragma once

#include <cstddef>
#include <functional>
#include <vector>

class CKeloLatentResult;

// Entity operations sent as batches no longer than the server interface takes.
namespace EntityBatches
{
// Queues one operation of the server interface (a save, a deletion) inside the open batch.
using TOperation = std::function<void()>;

// Queues a batch of the operations from nNext on, at most the server's batch size, and moves nNext past them; the
// commit's result, or null when nothing was left to queue or there is no server interface.
CKeloLatentResult* QueueNext(const std::vector<TOperation>& operations, size_t& nNext);
} // namespace EntityBatches
