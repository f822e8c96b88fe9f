#pragma once

#include "classes/client/view/gui/framework/Screens.h"

class CPremiumShopPopUp;
class CProfileTabs;

// The screens the city header opens by class (Screens::Open), with the info each opens with: the families above
// register their openers.
template <> struct TScreenInfoOf<CPremiumShopPopUp>
{
    using Type = TNoArgs;
};
template <> struct TScreenInfoOf<CProfileTabs>
{
    using Type = TNoArgs;
};
