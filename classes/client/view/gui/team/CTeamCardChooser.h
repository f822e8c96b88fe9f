#pragma once

#include "KeloFramework/classes/core/TKeloLatentResult.h"

#include <cstdint>
#include <functional>
#include <set>

class CCard;

// Where the squad's places open the card chooser: what a place asks of it, answered with the chosen card by the
// card picker, or by the chooser a test sets in its place.
class CTeamCardChooser
{
public:
    struct TRequest
    {
        int nPreselectedDef = -1;
        int nPositionFilter = 0; // 0 all, 1 goalkeepers, 2 defenders, 3 midfielders, 4 forwards
        int nCardFilter = 0;     // 1 cards not in the line-up, 2 neither in the line-up nor on the bench
        std::set<int32_t> categories;
        bool bEventSquad = false;
        int nLineupIndex = -2;
    };
    using TResult = TKeloLatentResult<CCard*>;
    using TChooser = std::function<TResult*(const TRequest&)>;

    static void Set(TChooser chooser);
    // The chooser's result (a failed one when the picker cannot open).
    static TResult* Open(const TRequest& request);
};
