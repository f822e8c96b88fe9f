#include "classes/client/view/gui/screens/CMatchScreenLoaders.h"

#include "classes/client/view/gui/kit/CTeamCardChooser.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/match/CMatchCardsLayer.h"
#include "classes/client/view/gui/match/CMatchEffortSlider.h"
#include "classes/client/view/gui/match/CMatchStatistics.h"

void CMatchScreenLoaders::Register()
{
    // What other families open or show by class.
    Screens::Register<CMatchStatistics>([](CChampionship* const& pChampionship)
                                        { return CMatchStatistics::Show(pChampionship); });
    ScreenOpeners::RegisterAsk<CMatchCardsLayer, CTeamCardChooser::TSubstitutes>(
        [](const CTeamCardChooser::TSubstitutes& substitutes) -> CKeloLatentResult*
        {
            CMatchCardsLayer::SMCInitInfo info;
            for (const auto& [nPlace, pCard] : substitutes)
                info.cards[nPlace] = pCard;
            return CMatchCardsLayer::Show(info);
        });
    // Null when the node is not the effort slider.
    ScreenOpeners::RegisterAsk<CMatchEffortSlider, TEffortDirectionArgs>(
        [](const TEffortDirectionArgs& args) -> CKeloLatentResult*
        {
            auto* pSlider = dynamic_cast<CMatchEffortSlider*>(args.slider);
            return pSlider != nullptr ? pSlider->WaitForDirection(args.attack ? CMatchEffortSlider::kAttack
                                                                              : CMatchEffortSlider::kDefence)
                                      : nullptr;
        });
}
