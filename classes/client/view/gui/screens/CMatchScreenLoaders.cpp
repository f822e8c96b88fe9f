/*
 * Makes the match screens available by class, in two ways. The statistics and the match's own
 * screens are pushed on the city, while the substitutes' cards and the effort slider are asks,
 * whose CKeloLatentResult lets the caller wait for the player's choice. The slider's ask opens
 * nothing: it works on a node that the caller already has.
 */
#include "classes/client/view/gui/screens/CMatchScreenLoaders.h"

#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/kit/CTeamCardChooser.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/match/CMatchCardsLayer.h"
#include "classes/client/view/gui/match/CMatchEffortSlider.h"
#include "classes/client/view/gui/match/CMatchFinish.h"
#include "classes/client/view/gui/match/CMatchMainLayer.h"
#include "classes/client/view/gui/match/CMatchPausePopup.h"
#include "classes/client/view/gui/match/CMatchPreviousInfo.h"
#include "classes/client/view/gui/match/CMatchStatistics.h"
#include "classes/client/view/gui/match/CMatchTeamLayer.h"

void CMatchScreenLoaders::Register()
{
    // What other families open or show by class.
    Screens::Register<CMatchStatistics>(
        [](CChampionship* const& pChampionship)
        {
            CMatchStatistics::TMSInitInfo info;
            info.pChampionship = pChampionship;
            return CityScreens::Push<CMatchStatistics>(info);
        });
    ScreenOpeners::RegisterAsk<CMatchCardsLayer, CTeamCardChooser::TSubstitutes>(
        [](const CTeamCardChooser::TSubstitutes& substitutes) -> CKeloLatentResult*
        {
            // The substitutes come as pairs of place and card, and the place is kept as the key,
            // so a pair of 7 and a card ends up in info.cards[7]. Empty substitutes run the loop
            // zero times and leave info.cards as the struct made it.
            CMatchCardsLayer::SMCInitInfo info;
            for (const auto& [nPlace, pCard] : substitutes)
                info.cards[nPlace] = pCard;
            return CMatchCardsLayer::Show(info);
        });
    // Null when the node is not the effort slider.
    ScreenOpeners::RegisterAsk<CMatchEffortSlider, TEffortDirectionArgs>(
        [](const TEffortDirectionArgs& args) -> CKeloLatentResult*
        {
            // The cast yields null both for a node of another class and for a null args.slider, so
            // the one test below covers the two cases. The caller has to check the result before
            // waiting on it.
            auto* pSlider = dynamic_cast<CMatchEffortSlider*>(args.slider);
            // The flag has just two outcomes: attack true waits for kAttack, and false waits for
            // kDefence, so there is no way to ask for either direction.
            return pSlider != nullptr ? pSlider->WaitForDirection(args.attack ? CMatchEffortSlider::kAttack
                                                                              : CMatchEffortSlider::kDefence)
                                      : nullptr;
        });
    // The match's own screens, opened by their class as the city's buttons push them.
    ScreenKit::RegisterCityPush<CMatchMainLayer>();
    // Registered without a lambda, like its neighbours, because no caller's data is turned into an
    // init struct for these screens here.
    ScreenKit::RegisterCityPush<CMatchTeamLayer>();
    ScreenKit::RegisterCityPush<CMatchPausePopup>();
    ScreenKit::RegisterCityPush<CMatchFinish>();

    // The screen before a match, which the statistics screen opens.
    ScreenKit::RegisterCityPush<CMatchPreviousInfo>();
}
