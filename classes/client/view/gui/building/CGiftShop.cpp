#include "classes/client/view/gui/building/CGiftShop.h"
