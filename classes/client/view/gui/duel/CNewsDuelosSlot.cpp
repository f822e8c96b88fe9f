#include "classes/client/view/gui/duel/CNewsDuelosSlot.h"
