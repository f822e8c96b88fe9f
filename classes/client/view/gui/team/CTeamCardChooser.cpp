/*
 * Opens the card choice for a team slot or for match substitutes and returns the pending answer.
 * Each of the two paths first tries a replaceable function, held in a static shared by the whole
 * program, and otherwise opens the standard screen.
 */
#include "classes/client/view/gui/team/CTeamCardChooser.h"

#include "classes/client/view/gui/cards/CPlayerCardsLayer.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"

#include <utility>

class CMatchCardsLayer;

namespace
{
CTeamCardChooser::TChooser& Chooser()
{
    // Built on first use, so it can be set safely even while other statics are still being
    // initialised.
    static CTeamCardChooser::TChooser chooser;
    return chooser;
}
CTeamCardChooser::TSubstituteChooser& SubstituteChooser()
{
    static CTeamCardChooser::TSubstituteChooser chooser;
    return chooser;
}
} // namespace

void CTeamCardChooser::Set(TChooser chooser)
{
    // Setting an empty function brings the standard screen back.
    Chooser() = std::move(chooser);
}

void CTeamCardChooser::SetSubstituteChooser(TSubstituteChooser chooser)
{
    SubstituteChooser() = std::move(chooser);
}

CTeamCardChooser::TResult* CTeamCardChooser::OpenSubstitutes(const TSubstitutes& substitutes)
{
    if (SubstituteChooser())
        return SubstituteChooser()(substitutes);
    // No answer, or one of another type, becomes the shared failed result.
    auto* pAnswer = dynamic_cast<TResult*>(ScreenOpeners::TryAsk<CMatchCardsLayer, TSubstitutes>(substitutes));
    return pAnswer != nullptr ? pAnswer : TResult::FailShared();
}

CTeamCardChooser::TResult* CTeamCardChooser::Open(const TRequest& request)
{
    if (Chooser())
        return Chooser()(request);
    CPlayerCardsLayer::SPCInitInfo info;
    // Only these request fields reach the layer; the flags below are the same for every request.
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
