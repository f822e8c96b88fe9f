#include "classes/client/view/gui/league/CLeagueDayResultSeparatorSlot.h"

const char* CLeagueDayResultSeparatorSlot::GetSGBFile()
{
    return "common/resources/layout/building/stadium/slots/ligaOficialResultadosNone.sgbi";
}
