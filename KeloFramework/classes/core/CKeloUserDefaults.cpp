/*
 * Tracks initialisation; Init runs Release first, including a derived class's override.
 */
#include "KeloFramework/classes/core/CKeloUserDefaults.h"

bool CKeloUserDefaults::Init()
{
    Release();
    m_bInitialized = true;
    return true;
}

void CKeloUserDefaults::Release()
{
    m_bInitialized = false;
}
