#pragma once

// The sparkle is a shared component now; this name stays until its last includer moves to the new one.
#include "classes/client/view/gui/components/CPowerupSpark.h"
