/*
 * Turns ticking of the target on or off at the time manager, comparing with the remembered state
 * first so that a repeated call does not register the target twice.
 */
#include "classes/client/view/gui/framework/CTickSwitch.h"

#include "KeloFramework/classes/core/CKeloTimeMgr.h"
#include "classes/common/IGameServiceLink.h"

void CTickSwitch::Set(bool bTicking)
{
    if (bTicking == m_bTicking)
        return;
    m_bTicking = bTicking;
    CKeloTimeMgr* pTime = IGameServiceLink::Get().GetTimeMgr();
    if (pTime == nullptr)
        return;
    if (bTicking)
        pTime->AddTickableObj(m_pTarget);
    else
        pTime->RemoveTickableObj(m_pTarget);
}
