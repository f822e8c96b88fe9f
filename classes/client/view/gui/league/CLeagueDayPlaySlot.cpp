#include "classes/client/view/gui/league/CLeagueDayPlaySlot.h"

#include "classes/client/view/gui/framework/CScreenLog.h"

void CLeagueDayPlaySlot::PlayNow()
{
    CScreenLog::StandIn("CLeagueDayPlaySlot", "play now");
}
