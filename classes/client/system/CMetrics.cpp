/*
 * Keeps the client's metrics pointer and the game library's in step.
 */
#include "classes/client/system/CMetrics.h"

CMetrics* CMetrics::ms_pInstance = nullptr;

void CMetrics::SetInstance(CMetrics* pInstance)
{
    ms_pInstance = pInstance;
    IGameMetrics::Register(pInstance);
}
