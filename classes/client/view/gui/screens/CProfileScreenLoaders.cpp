#include "classes/client/view/gui/screens/CProfileScreenLoaders.h"

#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/profile/CChangeNamePopup.h"
#include "classes/client/view/gui/profile/CProfileColorMatrix.h"
#include "classes/client/view/gui/profile/CProfileEditShieldItem.h"
#include "classes/client/view/gui/profile/CProfileKitLayer.h"
#include "classes/client/view/gui/profile/CProfileTabs.h"
#include "classes/client/view/gui/profile/CPublicProfileLayer.h"
#include "classes/client/view/gui/profile/CTrophiesLayer.h"

void CProfileScreenLoaders::Register()
{
    ScreenKit::RegisterOpener<CTrophiesLayer>();

    // What the profile's screens open of their own, by class.
    ScreenKit::RegisterOpener<CPublicProfileLayer>();
    ScreenKit::RegisterOpener<CChangeNamePopup>();
    ScreenKit::RegisterOpener<CProfileKitLayer>();
    ScreenKit::RegisterOpener<CProfileEditShieldItem>();
    ScreenKit::RegisterOpener<CProfileColorMatrix>();

    // What the city header opens, as its buttons push it.
    ScreenKit::RegisterCityPush<CProfileTabs>();
}
