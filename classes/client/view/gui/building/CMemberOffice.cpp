#include "classes/client/view/gui/building/CMemberOffice.h"
