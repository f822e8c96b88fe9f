#include "classes/client/view/gui/building/CShopList.h"

const char* CShopList::GetSGBFile()
{
    return "common/resources/layout/building/tiendasList.sgbi";
}
