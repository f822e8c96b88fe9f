#include "classes/client/view/gui/screens/CProfileScreenLoaders.h"

#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/profile/CAvatarSlot.h"
#include "classes/client/view/gui/profile/CChangeNamePopup.h"
#include "classes/client/view/gui/profile/CProfileColorMatrix.h"
#include "classes/client/view/gui/profile/CProfileColorMatrixElement.h"
#include "classes/client/view/gui/profile/CProfileColorPicker.h"
#include "classes/client/view/gui/profile/CProfileEditShield.h"
#include "classes/client/view/gui/profile/CProfileEditShieldItem.h"
#include "classes/client/view/gui/profile/CProfileEditShirt.h"
#include "classes/client/view/gui/profile/CProfileInfoLayer.h"
#include "classes/client/view/gui/profile/CProfileInfoSlotGeneral.h"
#include "classes/client/view/gui/profile/CProfileInfoSlotGeneralBar.h"
#include "classes/client/view/gui/profile/CProfileInfoSlotNickServer.h"
#include "classes/client/view/gui/profile/CProfileInfoSlotProduction.h"
#include "classes/client/view/gui/profile/CProfileInfoSlotResources.h"
#include "classes/client/view/gui/profile/CProfileItemSlot.h"
#include "classes/client/view/gui/profile/CProfileKitLayer.h"
#include "classes/client/view/gui/profile/CProfileLayer.h"
#include "classes/client/view/gui/profile/CProfileRowSlot.h"
#include "classes/client/view/gui/profile/CProfileShieldItemButton.h"
#include "classes/client/view/gui/profile/CProfileTabs.h"
#include "classes/client/view/gui/profile/CProfileTabsComponent.h"
#include "classes/client/view/gui/profile/CProfileTrophy.h"
#include "classes/client/view/gui/profile/CPublicProfileLayer.h"
#include "classes/client/view/gui/profile/CTrophiesLayer.h"
#include "classes/client/view/gui/profile/CTrophySlot.h"
#include "classes/client/view/gui/profile/CTrophyTooltip.h"

void CProfileScreenLoaders::Register()
{
    AddGenericLoader<CPublicProfileLayer>();
    AddGenericLoader<CProfileTabs>();
    AddGenericLoader<CProfileLayer>();
    AddGenericLoader<CProfileTrophy>();
    AddGenericLoader<CChangeNamePopup>();
    AddGenericLoader<CProfileInfoLayer>();
    AddGenericLoader<CProfileKitLayer>();
    AddGenericLoader<CProfileEditShirt>();
    AddGenericLoader<CProfileEditShield>();
    AddGenericLoader<CProfileEditShieldItem>();
    AddGenericLoader<CProfileColorPicker>();
    AddGenericLoader<CProfileColorMatrix>();
    AddGenericLoader<CProfileColorMatrixElement>();
    AddGenericLoader<CProfileItemSlot>();
    AddGenericLoader<CProfileRowSlot>();
    AddGenericLoader<CAvatarSlot>();
    AddGenericLoader<CProfileShieldItemButton>();
    AddGenericLoader<CProfileTabsComponent>();
    AddGenericLoader<CProfileInfoSlotGeneral>();
    AddGenericLoader<CProfileInfoSlotGeneralBar>();
    AddGenericLoader<CProfileInfoSlotNickServer>();
    AddGenericLoader<CProfileInfoSlotProduction>();
    AddGenericLoader<CProfileInfoSlotResources>();
    AddGenericLoader<CTrophiesLayer>();
    ScreenKit::RegisterOpener<CTrophiesLayer>();
    AddGenericLoader<CTrophySlot>();
    AddGenericLoader<CTrophyTooltip>();

    // What the profile's screens open of their own, by class.
    ScreenKit::RegisterOpener<CPublicProfileLayer>();
    ScreenKit::RegisterOpener<CChangeNamePopup>();
    ScreenKit::RegisterOpener<CProfileKitLayer>();
    ScreenKit::RegisterOpener<CProfileEditShieldItem>();
    ScreenKit::RegisterOpener<CProfileColorMatrix>();
}
