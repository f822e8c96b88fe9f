#include "classes/client/view/gui/building/CShopList.h"
