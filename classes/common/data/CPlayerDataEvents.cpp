#include "classes/common/data/CPlayerDataEvents.h"

std::unique_ptr<CPlayerDataEvents>& CPlayerDataEvents::Block()
{
    static std::unique_ptr<CPlayerDataEvents> s_pBlock = std::make_unique<CPlayerDataEvents>();
    return s_pBlock;
}

CPlayerDataEvents& CPlayerDataEvents::Get()
{
    return *Block();
}

void CPlayerDataEvents::Reset()
{
    // The old events disconnect their listeners as they are destroyed, also in the middle of a firing.
    std::unique_ptr<CPlayerDataEvents> pOld = std::move(Block());
    Block() = std::make_unique<CPlayerDataEvents>();
}
