#include "KeloFramework/classes/core/CKeloSaveBatch.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace
{
struct SHeld
{
    const void* pOwner;
    std::function<bool()> write;
};

struct SBatches
{
    int nOpen = 0;
    std::vector<SHeld> held;
};

SBatches& Batches()
{
    static SBatches batches;
    return batches;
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
    std::vector<SHeld>& held = Batches().held;
    if (std::none_of(held.begin(), held.end(), [pOwner](const SHeld& entry) { return entry.pOwner == pOwner; }))
        held.push_back({pOwner, std::move(write)});
}

void CKeloSaveBatch::Drop(const void* pOwner)
{
    std::erase_if(Batches().held, [pOwner](const SHeld& entry) { return entry.pOwner == pOwner; });
}

bool CKeloSaveBatch::WriteHeld()
{
    // A write may hold again (a file saved from inside another's save): taken out first, those wait for the next.
    std::vector<SHeld> held = std::exchange(Batches().held, {});
    bool bAll = true;
    for (SHeld& entry : held)
        bAll = entry.write() && bAll;
    return bAll;
}
