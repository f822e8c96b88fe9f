/*
 * Destruction runs the base layer's Release, named explicitly, before the base destructor.
 */
#include "classes/client/view/gui/match/CCardClashTimer.h"

CCardClashTimer::~CCardClashTimer()
{
    CBaseSGBLayer::Release();
}
