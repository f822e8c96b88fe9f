#include "classes/client/view/gui/building/CExchanger.h"
