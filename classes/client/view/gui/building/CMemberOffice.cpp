#include "classes/client/view/gui/building/CMemberOffice.h"

const char* CMemberOffice::GetSGBFile()
{
    return "common/resources/layout/building/asociacion.sgbi";
}
