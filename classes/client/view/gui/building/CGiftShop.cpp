#include "classes/client/view/gui/building/CGiftShop.h"

const char* CGiftShop::GetSGBFile()
{
    return "common/resources/layout/building/tiendaregalos.sgbi";
}
