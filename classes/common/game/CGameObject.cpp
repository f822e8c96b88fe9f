/*
 * Ties an object's life to its place in the time manager. Release takes the object off both lists
 * before it forgets the record, and Init runs Release before it takes a new one. The two
 * registration flags turn a repeated request into a no-op and tell TimeMgrFor when a manager may
 * be chosen anew.
 */
#include "classes/common/game/CGameObject.h"

#include "KeloFramework/classes/core/CKeloTimeMgr.h"
#include "classes/common/IGameServiceLink.h"

CGameObject::~CGameObject()
{
    CGameObject::Release();
}

bool CGameObject::Init(const TInitInfoBase& info)
{
    // A virtual call: a derived Release runs too, so a subclass can drop its own links before the
    // new record is set.
    Release();
    m_bInitialised = true;
    m_bTickRegistered = false;
    m_bUpdateRegistered = false;
    m_pDef = info.def;
    m_pData = info.data;
    return true;
}

void CGameObject::Release()
{
    if (!m_bInitialised)
        return;
    SetTickEnabled(false);
    SetUpdateEnabled(false);
    m_pDef = nullptr;
    m_pData = nullptr;
    m_bInitialised = false;
}

void CGameObject::SetTickEnabled(bool bOn)
{
    if (bOn == m_bTickRegistered)
        return;
    if (CKeloTimeMgr* pTime = TimeMgrFor(bOn))
    {
        if (bOn)
            pTime->AddTickableObj(this);
        else
            pTime->RemoveTickableObj(this);
    }
    m_bTickRegistered = bOn;
}

void CGameObject::SetUpdateEnabled(bool bOn)
{
    if (bOn == m_bUpdateRegistered)
        return;
    if (CKeloTimeMgr* pTime = TimeMgrFor(bOn))
    {
        if (bOn)
            pTime->AddUpdatableObj(this);
        else
            pTime->RemoveUpdatableObj(this);
    }
    m_bUpdateRegistered = bOn;
}

CKeloTimeMgr* CGameObject::TimeMgrFor(bool bOn)
{
    // Leaving goes to the manager the object joined, even if the service has changed its own since.
    if (bOn && !m_bTickRegistered && !m_bUpdateRegistered)
        m_pTimeMgr = IGameServiceLink::Get().GetTimeMgr();
    return m_pTimeMgr;
}
