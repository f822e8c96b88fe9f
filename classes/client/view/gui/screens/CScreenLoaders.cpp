#include "classes/client/view/gui/screens/CScreenLoaders.h"

#include "classes/client/view/gui/account/CAccountAssociatePopup.h"
#include "classes/client/view/gui/account/CAccountCreateLoginPasswordPopup.h"
#include "classes/client/view/gui/account/CAccountMailConfirmPopup.h"
#include "classes/client/view/gui/account/CUniverseJoinPopup.h"
#if GAME_DEVELOPER
#include "classes/client/view/gui/account/CDebugLoginPopup.h"
#endif
#include "classes/client/view/gui/building/CPowerupsPopup.h"
#include "classes/client/view/gui/cards/CCardsLevelUpPopup.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/duel/CDuelMainLayer.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/league/CLeagueMainLayer.h"
#include "classes/client/view/gui/mail/CNewsPopup.h"
#include "classes/client/view/gui/match/CMatchStatistics.h"
#include "classes/client/view/gui/profile/CPublicProfileLayer.h"
#include "classes/client/view/gui/rewards/CDailyBonusPopup.h"
#include "classes/client/view/gui/rewards/CDailyBoxNotifPopup.h"
#include "classes/client/view/gui/rewards/COpportunityPopup.h"
#include "classes/client/view/gui/scenes/CGameServiceView.h"
#include "classes/client/view/gui/scenes/CScreenOpeners.h"
#include "classes/client/view/gui/scenes/CStartupPopups.h"
#include "classes/client/view/gui/screens/CAccountScreenLoaders.h"
#include "classes/client/view/gui/screens/CBuildingScreenLoaders.h"
#include "classes/client/view/gui/screens/CCityScreenLoaders.h"
#include "classes/client/view/gui/screens/CCompetitionScreenLoaders.h"
#include "classes/client/view/gui/screens/CMatchScreenLoaders.h"
#include "classes/client/view/gui/screens/CProfileScreenLoaders.h"
#include "classes/client/view/gui/screens/CSocialScreenLoaders.h"
#include "classes/client/view/gui/screens/CSquadScreenLoaders.h"
#include "classes/client/view/gui/screens/CTutorialScreenLoaders.h"
#include "classes/client/view/gui/screens/ScreenLoaderList.h"
#include "classes/client/view/gui/shell/CFrameworkLoaders.h"
#include "classes/client/view/gui/shop/CCardOfferPopup.h"
#include "classes/client/view/gui/team/CTeamLayer.h"

namespace
{
// The screens a script opens by class name (demonstrations and screenshots reach them without the taps).
struct SOpener
{
    const char* szClass;
    std::string (*open)(const std::vector<std::string>& args);
};

template <class T> SOpener Opener()
{
    return {TLayoutClassName<T>::kClass, &T::OpenFromScript};
}

const SOpener kOpeners[] = {
    Opener<CCardsLevelUpPopup>(),
    Opener<CCardOfferPopup>(),
    Opener<CDailyBonusPopup>(),
    Opener<CDailyBoxNotifPopup>(),
    Opener<CDuelMainLayer>(),
    Opener<CLeagueMainLayer>(),
    Opener<CMatchStatistics>(),
    Opener<COpportunityPopup>(),
    Opener<CPowerupsPopup>(),
    Opener<CTeamLayer>(),
    Opener<CAccountCreateLoginPasswordPopup>(),
};
} // namespace

void CScreenLoaders::Register()
{
    // The screens' layouts hold the framework's buttons, labels and lists.
    CFrameworkLoaders::Register();
    // One maker per class of the layout class table, a list per folder.
    ScreenLoaderList::Add();
    // What each family opens or shows by class for the others.
    CAccountScreenLoaders::Register();
    CBuildingScreenLoaders::Register();
    CCityScreenLoaders::Register();
    CCompetitionScreenLoaders::Register();
    CMatchScreenLoaders::Register();
    CProfileScreenLoaders::Register();
    CSocialScreenLoaders::Register();
    CSquadScreenLoaders::Register();
    CTutorialScreenLoaders::Register();
    for (const SOpener& opener : kOpeners)
        CScreenOpeners::Add(opener.szClass, opener.open);
    // Nick labels, crests and ranking rows open the public profile.
    CShadowLabel::SetNickHandler([](const CShadowLabel::SNickTap& tap)
                                 { (void)CPublicProfileLayer::Open(tap.strNick, tap.strFirstKey, tap.strSecondKey); });
    // The start-up chain's welcome screen for a player without a world.
    CStartupPopups::SetWelcomeScreen(
        [](int nLanguage)
        {
            CUniverseJoinPopup::TPopupInitInfo info;
            info.language = nLanguage;
            return &CUniverseJoinPopup::Show(info);
        });
    // A lost connection takes the news page down before its popup.
    CGameServiceView::SetNewsPopupFinder([]() -> CSceneLayer* { return CNewsPopup::GetShown(); });
    CStartupPopups::SetAccountScreens(
        [] { return CAccountAssociatePopup::Show(CAccountAssociatePopup::TPopupInitInfo()); },
        [] { return CAccountMailConfirmPopup::Show(CAccountMailConfirmPopup::TPopupInitInfo()); });
#if GAME_DEVELOPER
    // The developers' login, in developer builds only.
    CStartupPopups::SetDebugLoginScreen([](const IStartupPopups::TCredentials& stored)
                                        { return CDebugLoginPopup::Show(CDebugLoginPopup::InfoFor(stored)); });
#endif
}
