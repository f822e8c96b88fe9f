/*
 * Builds, saves, loads and frees a best-first list of rows, each pairing a profile with an entity.
 * BuildFromEntities fills in the profiles through the fetch and answers through a shared latent
 * result, while BuildFromProfiles finishes at once. Both replace the old rows and stamp the start
 * of the day. Callers give up the objects they pass, even when a build is refused.
 */
#include "classes/common/data/event/CRankingData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/data/event/CRankingEntity.h"

#include <cjson/cJSON.h>

namespace
{
CRankingEntity* NewRowEntity()
{
    return CGameObjectData::Create<CRankingEntity>(CGameObjectData::TInitInfo(-1, true));
}
} // namespace

bool CRankingData::UsesRankingEntities()
{
    // The setting defaults to 0, in which case the "rankingEntities" array is neither saved nor
    // loaded.
    return IGameSettings::Get().GetNumber("flagUseNewRankingEntity", 0.0) != 0.0;
}

int32_t CRankingData::GetMaxUsers()
{
    return static_cast<int32_t>(IGameSettings::Get().GetNumber("ranking_maxUsers", 200.0));
}

CRankingData::~CRankingData()
{
    CRankingData::Unregister();
    // Unregister frees rows only while registered, so whatever is left after it is freed here.
    DeleteRows();
}

bool CRankingData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CMainData* pMain = pMgr ? pMgr->GetMainData() : nullptr;
    m_strUniverse = pMain ? pMain->GetGameWorld() : std::string();
    m_nUpdate = 0;
    return IsRegistered();
}

void CRankingData::Unregister()
{
    if (IsRegistered())
        DeleteRows();
    CGameObjectData::Unregister();
}

void CRankingData::DeleteRows()
{
    // The fetch is stopped first because its callbacks index into the rows.
    m_fetch.Cancel();
    for (const TRow& row : m_rows)
    {
        delete row.first;
        delete row.second;
    }
    m_rows.clear();
}

CKeloLatentResult* CRankingData::BuildFromEntities(std::vector<CRankingEntity*> entities)
{
    // During a running build the new entities are freed and the caller gets that build's result.
    // An unregistered object completes the result as failed instead, so the caller still gets an
    // answer.
    if (m_refreshResult.GetState() == CKeloLatentObject::STATE_PENDING || !IsRegistered())
    {
        for (CRankingEntity* pEntity : entities)
            delete pEntity;
        if (m_refreshResult.GetState() != CKeloLatentObject::STATE_PENDING && m_refreshResult.Start())
            m_refreshResult.Complete(false, -1);
        return &m_refreshResult;
    }
    (void)m_refreshResult.Start();
    DeleteRows();
    std::vector<std::string> ids;
    for (CRankingEntity* pEntity : entities)
    {
        // Row and id share an index, which the target callback relies on. The profile stays null
        // until its batch is prepared: with a batch size of 2, rows 2 and up have none while the
        // first batch runs.
        m_rows.emplace_back(nullptr, pEntity);
        ids.push_back(pEntity->GetID());
    }
    m_nUpdate = GameUtils::DayStart(RecordLookup::Now());
    m_fetch.Start(
        std::move(ids),
        [this](size_t uIndex)
        {
            m_rows[uIndex].first = new CSharedProfileData();
            return m_rows[uIndex].first;
        },
        [this](bool bOk) { OnProfilesLoaded(bOk); });
    return &m_refreshResult;
}

// A failed fetch keeps the rows; those whose batch never began have no profile.
void CRankingData::OnProfilesLoaded(bool bOk)
{
    m_refreshResult.Complete(bOk, -1);
}

void CRankingData::BuildFromProfiles(std::vector<CSharedProfileData*> profiles)
{
    if (!IsRegistered())
    {
        for (CSharedProfileData* pProfile : profiles)
            delete pProfile;
        return;
    }
    DeleteRows();
    for (CSharedProfileData* pProfile : profiles)
    {
        CRankingEntity* pEntity = NewRowEntity();
        pEntity->SetLeaguePoints(pProfile->GetLeaguePoints());
        m_rows.emplace_back(pProfile, pEntity);
    }
    m_nUpdate = GameUtils::DayStart(RecordLookup::Now());
}

int32_t CRankingData::GetPositionForPoints(int32_t nPoints) const
{
    if (m_rows.empty())
        return -1;
    for (size_t i = 1; i < m_rows.size(); ++i)
    {
        // A row whose profile never arrived cannot be compared.
        if (m_rows[i].first == nullptr)
            continue;
        if (m_rows[i].first->GetLeaguePoints() <= nPoints)
            return static_cast<int32_t>(i) - 1;
    }
    return static_cast<int32_t>(m_rows.size()) - 1;
}

bool CRankingData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("update", static_cast<int>(m_nUpdate));
    handler.SaveProperty("universe", m_strUniverse.c_str());
    handler.SaveProperty("version", m_nVersion);
    CDataSnapshot::CArrayItemHandler profiles = handler.SaveInnerArray("rankingDatas");
    for (const TRow& row : m_rows)
    {
        // A missing profile still writes an empty object, so later rows keep their index and match
        // the entities array: of three rows without a middle profile, the last stays at index 2.
        CDataSnapshot::CObjectItemHandler item = profiles.SaveInnerObject();
        if (row.first != nullptr)
            row.first->SaveToSnapshot(item);
    }
    if (!UsesRankingEntities())
        return true;
    CDataSnapshot::CArrayItemHandler entities = handler.SaveInnerArray("rankingEntities");
    for (const TRow& row : m_rows)
    {
        CDataSnapshot::CObjectItemHandler item = entities.SaveInnerObject();
        // The entity is not checked for null, so whatever adds a row must supply one.
        row.second->SaveToSnapshot(item);
    }
    return true;
}

bool CRankingData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    const bool bResult = CGameObjectData::LoadFromSnapshot(handler);
    // A refused base load returns before any field or row of this class is replaced.
    if (!bResult)
        return bResult;
    int nUpdate = 0;
    handler.LoadProperty("update", nUpdate, 0);
    m_nUpdate = nUpdate;
    handler.LoadProperty("universe", m_strUniverse, "");
    handler.LoadProperty("version", m_nVersion, 0);
    handler.LoadProperty("id", m_strID, "");
    DeleteRows();
    const cJSON* pProfiles = cJSON_GetObjectItemCaseSensitive(handler.GetJSON(), "rankingDatas");
    const int32_t nMaxRows = GetMaxUsers();
    const cJSON* pElement = nullptr;
    // cJSON's loop macro makes no passes over null, so a missing or mistyped list leaves no rows.
    cJSON_ArrayForEach(pElement, (cJSON_IsArray(pProfiles) ? pProfiles : nullptr))
    {
        if (static_cast<int32_t>(m_rows.size()) >= nMaxRows)
        {
            g_pLogFunc("WARN", "CRankingData::LoadFromSnapshot(): rows beyond %d dropped", static_cast<int>(nMaxRows));
            break;
        }
        if (!cJSON_IsObject(pElement))
        {
            g_pLogFunc("WARN", "CRankingData::LoadFromSnapshot(): a row that is no object skipped");
            continue;
        }
        auto* pProfile = new CSharedProfileData();
        CDataSnapshot::CObjectItemHandler item(const_cast<cJSON*>(pElement), handler.GetSnapshot());
        (void)pProfile->LoadFromSnapshot(item);
        // Each loaded row gets an entity of its own, which the second pass below fills if the
        // snapshot has one.
        m_rows.emplace_back(pProfile, NewRowEntity());
    }
    const cJSON* pEntities = cJSON_GetObjectItemCaseSensitive(handler.GetJSON(), "rankingEntities");
    if (!UsesRankingEntities() || !cJSON_IsArray(pEntities))
        return bResult;
    size_t uRow = 0;
    cJSON_ArrayForEach(pElement, pEntities)
    {
        if (uRow >= m_rows.size())
            break;
        if (!cJSON_IsObject(pElement))
            g_pLogFunc("WARN", "CRankingData::LoadFromSnapshot(): an entity that is no object skipped");
        else
        {
            CDataSnapshot::CObjectItemHandler item(const_cast<cJSON*>(pElement), handler.GetSnapshot());
            (void)m_rows[uRow].second->LoadFromSnapshot(item);
        }
        // A skipped entity still uses up its row, so the element at index 2 goes to row 2.
        ++uRow;
    }
    return bResult;
}
