/*
 * Owns the player and city records of one game world and carries them through creation, saving,
 * loading and release. Init builds both fresh, while LoadFromSnapshot fills new ones from the
 * inner objects "playerData" and "cityData". Both paths end in RegisterPlayer, which needs the
 * player to exist already. Unregister deletes both records before the base class unregisters.
 */
#include "classes/common/data/CGameWorldData.h"

#include "classes/common/IPlayerModifiers.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CPlayerDef.h"

CGameWorldData::~CGameWorldData()
{
    CGameWorldData::Unregister();
}

bool CGameWorldData::Init(const TInitInfo& info)
{
    // When the base refuses, no records are created and the current registration state is the
    // answer.
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    m_pCityData = nullptr;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPlayerDef* pBalance = pContent ? pContent->GetPlayerDef() : nullptr;
    // Without content or a player definition, the player is initialised with definition ID -1.
    m_pPlayerData = new CGamePlayerData();
    (void)m_pPlayerData->Init(TInitInfo(pBalance ? pBalance->GetID() : -1, false));
    m_pCityData = new CCityData();
    (void)m_pCityData->Init(TInitInfo(-1, false));
    RegisterPlayer();
    return IsRegistered();
}

void CGameWorldData::Unregister()
{
    // Makes a repeated call harmless, such as the destructor's after an explicit Unregister.
    if (!IsRegistered())
        return;
    delete m_pCityData;
    m_pCityData = nullptr;
    delete m_pPlayerData;
    m_pPlayerData = nullptr;
    CGameObjectData::Unregister();
}

void CGameWorldData::RegisterPlayer()
{
    // Only the logged-in user's world may answer modifier queries; loading another user's world
    // leaves the registered player in place.
    if (GetRegistryUniverse() == CGameDataMgr::GetLoggedUserId())
        IPlayerModifiers::Register(m_pPlayerData);
}

bool CGameWorldData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    // A null record is left out of the snapshot and the save still succeeds.
    if (m_pPlayerData != nullptr)
        handler.SaveProperty("playerData", *m_pPlayerData);
    if (m_pCityData != nullptr)
        handler.SaveProperty("cityData", *m_pCityData);
    return true;
}

bool CGameWorldData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    const bool bResult = CGameObjectData::LoadFromSnapshot(handler);
    if (!bResult)
        return bResult;
    m_pPlayerData = new CGamePlayerData();
    CDataSnapshot::CObjectItemHandler player = handler.LoadInnerObject("playerData");
    (void)m_pPlayerData->LoadFromSnapshot(player);
    m_pCityData = new CCityData();
    CDataSnapshot::CObjectItemHandler city = handler.LoadInnerObject("cityData");
    (void)m_pCityData->LoadFromSnapshot(city);
    RegisterPlayer();
    return bResult;
}
