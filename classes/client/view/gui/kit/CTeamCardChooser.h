#pragma once

#include "KeloFramework/classes/core/TKeloLatentResult.h"

#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

class CCard;

// Where the squad's places open the card chooser: what a place asks of it, answered with the chosen card by the
// card picker, or by the chooser a test sets in its place. In a match a place asks instead for a substitute among
// the bench players still free to come on.
class CTeamCardChooser
{
public:
    struct TRequest
    {
        int nPreselectedDef = -1;
        int nPositionFilter = 0; // 0 all, 1 goalkeepers, 2 defenders, 3 midfielders, 4 forwards
        int nCardFilter = 0;     // a CCardFlowList::ECardFilter
        std::set<int32_t> categories;
        bool bEventSquad = false;
        int nLineupIndex = -2;
    };
    using TResult = TKeloLatentResult<CCard*>;
    using TChooser = std::function<TResult*(const TRequest&)>;

    // The bench players offered in a match, by bench place.
    using TSubstitutes = std::vector<std::pair<int, CCard*>>;
    using TSubstituteChooser = std::function<TResult*(const TSubstitutes&)>;

    static void Set(TChooser chooser);
    static void SetSubstituteChooser(TSubstituteChooser chooser);
    // The chooser's result (a failed one when the picker cannot open).
    static TResult* Open(const TRequest& request);
    // The substitute chooser's result: the match's bench picker, or the chooser a test set.
    static TResult* OpenSubstitutes(const TSubstitutes& substitutes);
};
