#include "classes/client/view/gui/mail/CNewsProfileSlot.h"

const char* CNewsProfileSlot::GetSGBFile()
{
    return "common/resources/layout/slots/popupInfoSlotPerfil.sgbi";
}
