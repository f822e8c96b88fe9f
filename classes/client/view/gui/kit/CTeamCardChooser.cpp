/*
 * Routes a request for a card to one of two places: a replaceable chooser function if one is set,
 * otherwise the screen registered with ScreenOpeners. The full squad and the match substitutes
 * each have their own function and screen, so replacing one leaves the other alone.
 */
#include "classes/client/view/gui/kit/CTeamCardChooser.h"

#include "classes/client/view/gui/kit/ScreenOpeners.h"

#include <utility>

class CMatchCardsLayer;
class CPlayerCardsLayer;

namespace
{
CTeamCardChooser::TChooser& Chooser()
{
    // Built on first use, so Set works even during another file's static initialisation.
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
    // Moving in an empty function brings the registered screen back.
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
    auto* pAnswer = dynamic_cast<TResult*>(ScreenOpeners::TryAsk<CMatchCardsLayer, TSubstitutes>(substitutes));
    return pAnswer != nullptr ? pAnswer : TResult::FailShared();
}

CTeamCardChooser::TResult* CTeamCardChooser::Open(const TRequest& request)
{
    if (Chooser())
        return Chooser()(request);
    // The cast gives null both for no answer and for one of another result type, and either
    // becomes the shared failure.
    auto* pAnswer = dynamic_cast<TResult*>(ScreenOpeners::TryAsk<CPlayerCardsLayer, TRequest>(request));
    return pAnswer != nullptr ? pAnswer : TResult::FailShared();
}
