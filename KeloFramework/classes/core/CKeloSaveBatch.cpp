/*
 * Collects callbacks per owner in three process-wide lists and runs them when the open-batch count
 * falls to zero or when WriteHeld is called directly. Updates run first and may still add writes;
 * then come the writes held first, then the others.
 */
#include "KeloFramework/classes/core/CKeloSaveBatch.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
template <typename Function> struct SHeld
{
    // Serves only as an identity to compare; it is not dereferenced here.
    const void* pOwner;
    Function function;
};

template <typename Function> using THeldList = std::vector<SHeld<Function>>;

struct SBatches
{
    int nOpen = 0;
    THeldList<std::function<void()>> updates;
    THeldList<std::function<bool()>> first;
    THeldList<std::function<bool()>> writes;
};

SBatches& Batches()
{
    static SBatches batches;
    return batches;
}

template <typename Function> void Add(THeldList<Function>& list, const void* pOwner, Function function)
{
    // The first function of an owner wins, so it must write the owner's state as it is when
    // called, not as it was when held.
    if (std::none_of(list.begin(), list.end(), [pOwner](const auto& entry) { return entry.pOwner == pOwner; }))
        list.push_back({pOwner, std::move(function)});
}

template <typename Function> void Remove(THeldList<Function>& list, const void* pOwner)
{
    std::erase_if(list, [pOwner](const auto& entry) { return entry.pOwner == pOwner; });
}
} // namespace

CKeloSaveBatch::CKeloSaveBatch()
{
    ++Batches().nOpen;
}

CKeloSaveBatch::~CKeloSaveBatch()
{
    if (--Batches().nOpen == 0)
        (void)WriteHeld();
}

bool CKeloSaveBatch::IsOpen()
{
    return Batches().nOpen > 0;
}

void CKeloSaveBatch::Hold(const void* pOwner, std::function<bool()> write)
{
    Add(Batches().writes, pOwner, std::move(write));
}

void CKeloSaveBatch::HoldFirst(const void* pOwner, std::function<bool()> write)
{
    Add(Batches().first, pOwner, std::move(write));
}

void CKeloSaveBatch::Prepare(const void* pOwner, std::function<void()> update)
{
    Add(Batches().updates, pOwner, std::move(update));
}

void CKeloSaveBatch::Drop(const void* pOwner)
{
    Remove(Batches().updates, pOwner);
    Remove(Batches().first, pOwner);
    Remove(Batches().writes, pOwner);
}

bool CKeloSaveBatch::WriteHeld()
{
    // With the count raised, a batch opened and closed inside an update goes from 1 to 2 and back
    // to 1, so its destructor does not start a second WriteHeld.
    SBatches& batches = Batches();
    // The updates run as inside a batch, so that the saves they ask for join the writes below.
    ++batches.nOpen;
    // The list is emptied before the loop, so an update that calls Prepare adds to a fresh list
    // and does not disturb the iteration.
    for (auto& entry : std::exchange(batches.updates, {}))
        entry.function();
    --batches.nOpen;
    // A write may hold again (a file saved from inside another's save): taken out first, those wait for the next.
    THeldList<std::function<bool()>> held = std::exchange(batches.first, {});
    for (auto& entry : std::exchange(batches.writes, {}))
        held.push_back(std::move(entry));
    bool bAll = true;
    // The call stands left of the &&, so one failed write does not keep the later ones from
    // running.
    for (auto& entry : held)
        bAll = entry.function() && bAll;
    return bAll;
}
