#include "classes/client/view/gui/mail/CNewsFussionSlot.h"

const char* CNewsFussionSlot::GetSGBFile()
{
    return "common/resources/layout/slots/popupInfoSlotFusion.sgbi";
}
