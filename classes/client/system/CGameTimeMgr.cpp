/*
 * Adds one saved float to the framework's time manager: Init zeroes it after the base has started,
 * and Save and Load carry it through a snapshot under one key.
 */
#include "classes/client/system/CGameTimeMgr.h"

#include "classes/common/IGameServiceLink.h"

namespace
{
const char* const kTimeForwardKey = "timeForward";
} // namespace

CGameTimeMgr::~CGameTimeMgr()
{
    if (IsOk())
        CKeloTimeMgr::Release();
}

CGameTimeMgr* CGameTimeMgr::GetInstance()
{
    // The cast also yields null when the linked manager is of another type.
    return dynamic_cast<CGameTimeMgr*>(IGameServiceLink::Get().GetTimeMgr());
}

bool CGameTimeMgr::Init(const SInitInfo& info)
{
    const bool bOk = CKeloTimeMgr::Init(info);
    if (bOk)
        m_fTimeForward = 0.0f;
    return bOk;
}

void CGameTimeMgr::Release()
{
    if (IsOk())
        CKeloTimeMgr::Release();
}

bool CGameTimeMgr::Save(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!handler.HasJSON())
        return false;
    handler.SaveProperty(kTimeForwardKey, m_fTimeForward);
    return true;
}

bool CGameTimeMgr::Load(CDataSnapshot::CObjectItemHandler& handler)
{
    // Without JSON the current value stays and the load still succeeds.
    if (handler.HasJSON())
        handler.LoadProperty(kTimeForwardKey, m_fTimeForward, 0.0f);
    return true;
}
