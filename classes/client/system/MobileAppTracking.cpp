/*
 * Defines the one shared tracker pointer, null until SetInstance gives one.
 */
#include "classes/client/system/MobileAppTracking.h"

MobileAppTracking* MobileAppTracking::ms_pInstance = nullptr;
