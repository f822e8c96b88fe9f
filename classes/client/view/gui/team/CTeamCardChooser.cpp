#include "classes/client/view/gui/team/CTeamCardChooser.h"

#include "classes/client/view/gui/cards/CPlayerCardsLayer.h"

#include <utility>

namespace
{
CTeamCardChooser::TChooser& Chooser()
{
    static CTeamCardChooser::TChooser chooser;
    return chooser;
}
} // namespace

void CTeamCardChooser::Set(TChooser chooser)
{
    Chooser() = std::move(chooser);
}

CTeamCardChooser::TResult* CTeamCardChooser::Open(const TRequest& request)
{
    if (Chooser())
        return Chooser()(request);
    CPlayerCardsLayer::SPCInitInfo info;
    info.nSelectedCardId = request.nPreselectedDef;
    info.nPositionFilter = request.nPositionFilter;
    info.nCardFilter = request.nCardFilter;
    info.categories.insert(request.categories.begin(), request.categories.end());
    info.bEventTeam = request.bEventSquad;
    info.bPullEnabled = true;
    info.bOwnedLook = true;
    info.bHideCopiesMark = true;
    info.nCompareSlot = request.nLineupIndex;
    return CPlayerCardsLayer::Show(info);
}
