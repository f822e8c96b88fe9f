#include "classes/client/view/gui/building/CExchanger.h"

const char* CExchanger::GetSGBFile()
{
    return "common/resources/layout/building/intercambiador.sgbi";
}
