/*
 * Finds the starter offer by a configured ID and, when run, sets its end to the current time plus
 * a configured duration, replacing the end it had.
 */
#include "classes/common/control/commands/GameCmdActivateStarterPackOffer.h"

#include "classes/common/IGameSettings.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/game/COffersMgr.h"

#include <algorithm>

namespace
{
COffersMgr::SOffer* StarterOffer()
{
    CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    if (pMgr == nullptr)
        return nullptr;
    const auto nID = static_cast<int32_t>(IGameSettings::Get().GetNumber("starterPackId", 5450));
    return pMgr->GetOffersMgr()->FindOffer(nID);
}
} // namespace

int CGameCmdActivateStarterPackOffer::CanExecute()
{
    return StarterOffer() != nullptr ? kCanExecute : kCannotExecute;
}

void CGameCmdActivateStarterPackOffer::Execute()
{
    // Looked up again instead of kept from CanExecute; without an offer the command changes
    // nothing and still ends as executed.
    if (COffersMgr::SOffer* pOffer = StarterOffer())
    {
        const int64_t nEnd =
            int64_t{RecordLookup::Now()} +
            static_cast<int64_t>(IGameSettings::Get().GetNumber("starterPackOfferExpireSeconds", 129600));
        // The sum is made in 64 bits and capped, so a very long duration ends at 2147483647
        // instead of wrapping to a negative time.
        pOffer->endTime = static_cast<int32_t>(std::min<int64_t>(nEnd, 2147483647));
    }
    SetStatus(kExecuted, -1);
}
