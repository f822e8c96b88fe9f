/*
 * Fills one match record, moves it through its states and carries it to and from a snapshot. Init
 * or LoadFromSnapshot supplies the two teams and the identity, then SetStarted and SetResult move
 * the state forward without checking the one before, so the order of calls rests with the caller.
 * SetResult also passes the costs and gains of the match on to the local team. Snapshots hold
 * teams by data ID, and loading turns the IDs back into pointers.
 */
#include "classes/common/data/CMatchData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/GameUtils.h"

#include <vector>

std::string CMatchData::TMatchUID::ToString() const
{
    return std::to_string(localUserID) + ":" + std::to_string(matchNumber) + ":" + std::to_string(visitorUserID);
}

CMatchData::TMatchUID CMatchData::TMatchUID::Parse(const std::string& strText)
{
    // "7:3:12" gives {7, 3, 12}; "7:3" gives {7, 3, -1} and logs one part as lacking. Parts beyond
    // the third are ignored.
    const std::vector<std::string> parts = GameUtils::Split(strText, ':');
    int32_t values[3] = {-1, -1, -1};
    for (size_t i = 0; i < 3 && i < parts.size(); ++i)
        values[i] = GameUtils::ToInt(parts[i]);
    if (parts.size() < 3)
        g_pLogFunc("WARN", "CMatchData::TMatchUID::Parse(): \"%s\" lacks %d of its three parts", strText.c_str(),
                   static_cast<int>(3 - parts.size()));
    return {values[0], values[1], values[2]};
}

CMatchData::~CMatchData()
{
    // Base destructors cannot reach this override, so the record unregisters here; the
    // registration check makes it harmless after an earlier Unregister.
    CMatchData::Unregister();
}

bool CMatchData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    // An info of another type leaves both teams null and all three parts of the identity at -1,
    // yet the match still becomes prepared.
    const auto* pInfo = dynamic_cast<const TMatchInitInfo*>(&info);
    m_pLocalTeam = pInfo ? pInfo->localTeam : nullptr;
    m_pVisitorTeam = pInfo ? pInfo->visitorTeam : nullptr;
    m_uid = {m_pLocalTeam ? m_pLocalTeam->GetUserID() : -1, pInfo ? pInfo->matchNumber : -1,
             m_pVisitorTeam ? m_pVisitorTeam->GetUserID() : -1};
    m_nState = 0;
    return IsRegistered();
}

void CMatchData::Unregister()
{
    if (!IsRegistered())
        return;
    m_nState = -1;
    CGameObjectData::Unregister();
}

void CMatchData::SetStarted()
{
    m_nState = 1;
}

void CMatchData::SetResult(const TMatchResult& result)
{
    m_nState = 2;
    m_result = result;
    // The result is already stored at this point; a missing local team, or one in another user's
    // universe, just pays and gains nothing.
    if (m_pLocalTeam == nullptr || m_pLocalTeam->GetRegistryUniverse() != CGameDataMgr::GetLoggedUserId())
        return;
    m_pLocalTeam->SpendEnergies(m_result.energyLost);
    m_pLocalTeam->AddXPByCardDef(m_result.experience);
}

bool CMatchData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("matchUID", m_uid.ToString().c_str());
    handler.SaveProperty("state", static_cast<int>(m_nState));
    // Of the result, the two goal counts are all that is written; after a load the energy and
    // experience have their TMatchResult defaults.
    CDataSnapshot::CObjectItemHandler result = handler.SaveInnerObject("result");
    result.SaveProperty("local", static_cast<int>(m_result.homeGoals));
    result.SaveProperty("visitor", static_cast<int>(m_result.awayGoals));
    if (m_pLocalTeam != nullptr)
        handler.SaveProperty("localTeamID", static_cast<int>(m_pLocalTeam->GetDataID()));
    if (m_pVisitorTeam != nullptr)
        handler.SaveProperty("visitorTeamID", static_cast<int>(m_pVisitorTeam->GetDataID()));
    return true;
}

bool CMatchData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return IsRegistered();
    std::string strUID;
    handler.LoadProperty("matchUID", strUID, "");
    m_uid = TMatchUID::Parse(strUID);
    int nValue = 0;
    handler.LoadProperty("state", nValue, 0);
    m_nState = nValue;
    m_result = TMatchResult();
    const CDataSnapshot::CObjectItemHandler result = handler.LoadInnerObject("result");
    if (result.HasJSON())
    {
        result.LoadProperty("local", nValue, 0);
        m_result.homeGoals = nValue;
        result.LoadProperty("visitor", nValue, 0);
        m_result.awayGoals = nValue;
    }
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    handler.LoadProperty("localTeamID", nValue, -1);
    // The team is looked up in the universe being loaded, at this moment and not again later, so
    // it has to be findable by now or the pointer stays null.
    m_pLocalTeam = pMgr ? pMgr->GetObjData<CTeamData>(pMgr->GetLoadingUniverse(), nValue) : nullptr;
    handler.LoadProperty("visitorTeamID", nValue, -1);
    m_pVisitorTeam = pMgr ? pMgr->GetObjData<CTeamData>(pMgr->GetLoadingUniverse(), nValue) : nullptr;
    return IsRegistered();
}
