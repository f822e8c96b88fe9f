#include "classes/client/view/gui/league/CLeagueDayResultSeparatorSlot.h"
