/*
 * Holds only the shared initialised flag; scheduling itself is left to the platform subclasses.
 */
#include "KeloFramework/classes/notifications/CKeloNotificationsMgr.h"

#include <cassert>

bool CKeloNotificationsMgr::Init()
{
    assert(!m_bIsOk);
    m_bIsOk = true;
    return true;
}

void CKeloNotificationsMgr::Release()
{
    m_bIsOk = false;
}

void CKeloNotificationsMgr::SetOption(int)
{
}
