#include "classes/client/view/gui/match/CCardClashTimer.h"

CCardClashTimer::~CCardClashTimer()
{
    CBaseSGBLayer::Release();
}

const char* CCardClashTimer::GetSGBFile()
{
    return "common/resources/layout/components/partidoComps/noTiempoFX.sgbi";
}
