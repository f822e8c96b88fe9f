/*
 * Defines the shared pause hook, null until SetPauseHook sets it.
 */
#include "classes/client/system/Ads.h"

Ads::Callback Ads::ms_pauseHook = nullptr;
