#include "classes/client/view/gui/mail/CNewsQuestsSlot.h"

const char* CNewsQuestsSlot::GetSGBFile()
{
    return "common/resources/layout/slots/popupInfoSlotRetosDiarios.sgbi";
}
