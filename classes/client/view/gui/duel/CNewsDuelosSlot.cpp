#include "classes/client/view/gui/duel/CNewsDuelosSlot.h"

const char* CNewsDuelosSlot::GetSGBFile()
{
    return "common/resources/layout/slots/popupInfoSlotDuelos.sgbi";
}
