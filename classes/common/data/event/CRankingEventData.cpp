/*
 * Keeps one event's leaderboard as plain rows copied out of fetched profiles. BuildRanking takes
 * the entries and requests a profile for each; OnProfilesLoaded then joins the two lists by index
 * into rows and frees both. One build runs at a time, and its caller follows it through the shared
 * result. Loading rebuilds the rows from JSON under a row limit, checking the type of each field.
 */
#include "classes/common/data/event/CRankingEventData.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/PlayerTexts.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/data/TTeamProfile.h"
#include "classes/common/data/event/CRankingEventEntityData.h"

#include <cjson/cJSON.h>

namespace
{
// cJSON's type check fails on null, so a missing key and a value of another type both come back as
// empty text.
std::string Text(const cJSON* pObject, const char* szKey)
{
    const cJSON* pItem = cJSON_GetObjectItemCaseSensitive(pObject, szKey);
    return cJSON_IsString(pItem) && pItem->valuestring ? pItem->valuestring : "";
}
} // namespace

CRankingEventData::~CRankingEventData()
{
    CRankingEventData::Unregister();
    // Unregister clears only the finished rows. A fetch may still be running with callbacks that
    // hold this object, so it is cancelled here and its records freed.
    DeleteBuildRecords();
}

bool CRankingEventData::Init(const TInitInfo& info)
{
    // A reference cast throws std::bad_cast for another info type, before the base Init has run.
    const auto& rankingInfo = dynamic_cast<const TREDInitInfo&>(info);
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    m_strEventID = rankingInfo.eventID;
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CMainData* pMain = pMgr ? pMgr->GetMainData() : nullptr;
    m_strUniverse = pMain ? pMain->GetGameWorld() : std::string();
    m_nUpdate = RecordLookup::Now();
    return IsRegistered();
}

void CRankingEventData::Unregister()
{
    m_rows.clear();
    CGameObjectData::Unregister();
}

void CRankingEventData::DeleteBuildRecords()
{
    // Cancelled first, since a running fetch is filling the profiles deleted below.
    m_fetch.Cancel();
    for (CRankingEventEntityData* pEntry : m_entries)
        delete pEntry;
    m_entries.clear();
    for (CSharedProfileData* pProfile : m_profiles)
        delete pProfile;
    m_profiles.clear();
}

CKeloLatentResult* CRankingEventData::BuildRanking(std::vector<CRankingEventEntityData*> entries)
{
    // While a build runs, the new entries are freed and the caller gets the result of the earlier
    // build.
    if (m_refreshResult.GetState() == CKeloLatentObject::STATE_PENDING)
    {
        for (CRankingEventEntityData* pEntry : entries)
            delete pEntry;
        return &m_refreshResult;
    }
    (void)m_refreshResult.Start();
    DeleteBuildRecords();
    // Ownership is taken before the registration check, so the refused path frees the entries
    // through the same cleanup.
    m_entries = std::move(entries);
    if (!IsRegistered())
    {
        DeleteBuildRecords();
        m_refreshResult.Complete(false, -1);
        return &m_refreshResult;
    }
    m_nUpdate = RecordLookup::Now();
    // The old rows go now, so a failed fetch leaves an empty leaderboard and not the earlier one.
    m_rows.clear();
    std::vector<std::string> ids;
    for (const CRankingEventEntityData* pEntry : m_entries)
    {
        ids.push_back(pEntry->GetUserDataID());
        // Entries, ids and profiles share an index. All profiles exist before the fetch starts, so
        // the target callback only looks one up.
        m_profiles.push_back(new CSharedProfileData());
    }
    m_fetch.Start(
        std::move(ids), [this](size_t uIndex) { return m_profiles[uIndex]; },
        [this](bool bOk) { OnProfilesLoaded(bOk); });
    // The result can already be complete here, since the fetch reports failure at once without a
    // server or data manager.
    return &m_refreshResult;
}

void CRankingEventData::OnProfilesLoaded(bool bOk)
{
    // One failed batch means no rows at all, even if earlier batches arrived. The amount comes
    // from the entry, the names, ids and shield from the profile.
    if (bOk)
        for (size_t i = 0; i < m_profiles.size(); ++i)
        {
            const CSharedProfileData& profile = *m_profiles[i];
            TRankingRow row;
            row.teamName = profile.GetTeamProfile().teamName;
            row.nick = profile.GetNick();
            row.userID = profile.GetUserID();
            row.userDataID = profile.GetEntityID();
            row.amount = m_entries[i]->GetAmount();
            row.shield = profile.GetTeamProfile().shieldLayers;
            m_rows.push_back(std::move(row));
        }
    // Freed before the result completes: a build started in response would otherwise lose its own
    // records to this cleanup.
    DeleteBuildRecords();
    m_refreshResult.Complete(bOk, -1);
}

bool CRankingEventData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("update", static_cast<int>(m_nUpdate));
    handler.SaveProperty("universe", m_strUniverse.c_str());
    handler.SaveProperty("version", m_nVersion);
    handler.SaveProperty("eventDataID", m_strEventID.c_str());
    CDataSnapshot::CArrayItemHandler rows = handler.SaveInnerArray("rankingDatas");
    for (const TRankingRow& row : m_rows)
    {
        CDataSnapshot::CObjectItemHandler item = rows.SaveInnerObject();
        item.SaveProperty("teamName", row.teamName.c_str());
        item.SaveProperty("nick", row.nick.c_str());
        item.SaveProperty("userID", row.userID.c_str());
        item.SaveProperty("userDataID", row.userDataID.c_str());
        item.SaveProperty("amount", static_cast<int>(row.amount));
        CDataSnapshot::CArrayItemHandler shield = item.SaveInnerArray("shield");
        // Layers are written in order as strings, the form LoadRow reads back with FromString.
        for (const TProfileItem& layer : row.shield)
            shield.SaveElement(layer.ToString().c_str());
    }
    return true;
}

bool CRankingEventData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    const bool bResult = CGameObjectData::LoadFromSnapshot(handler);
    if (!bResult)
        return bResult;
    handler.LoadProperty("id", m_strID, "");
    int nValue = 0;
    handler.LoadProperty("update", nValue, 0);
    m_nUpdate = nValue;
    handler.LoadProperty("universe", m_strUniverse, "");
    handler.LoadProperty("version", m_nVersion, 0);
    handler.LoadProperty("eventDataID", m_strEventID, "");
    m_rows.clear();
    const cJSON* pRows = cJSON_GetObjectItemCaseSensitive(handler.GetJSON(), "rankingDatas");
    if (!cJSON_IsArray(pRows))
        return bResult;
    const cJSON* pElement = nullptr;
    cJSON_ArrayForEach(pElement, pRows)
    {
        // Only accepted rows count towards the limit: with a limit of 2, a good, a bad and a good
        // element give two rows and no warning about dropped ones.
        if (static_cast<int>(m_rows.size()) >= m_nMaxRows)
        {
            g_pLogFunc("WARN", "CRankingEventData::LoadFromSnapshot(): rows beyond %d dropped", m_nMaxRows);
            break;
        }
        if (!cJSON_IsObject(pElement))
        {
            g_pLogFunc("WARN", "CRankingEventData::LoadFromSnapshot(): a row that is no object skipped");
            continue;
        }
        LoadRow(pElement);
    }
    return bResult;
}

void CRankingEventData::LoadRow(const cJSON* pElement)
{
    TRankingRow row;
    row.teamName = Text(pElement, "teamName");
    row.nick = Text(pElement, "nick");
    (void)PlayerTexts::Cut(row.teamName, PlayerTexts::kMaxTeamNameChars, "CRankingEventData::LoadRow()",
                           "the club name");
    (void)PlayerTexts::Cut(row.nick, PlayerTexts::kMaxNickChars, "CRankingEventData::LoadRow()", "the nick");
    row.userID = Text(pElement, "userID");
    row.userDataID = Text(pElement, "userDataID");
    const cJSON* pAmount = cJSON_GetObjectItemCaseSensitive(pElement, "amount");
    // Converting a double outside the 32-bit range is undefined behaviour, so 2147483648 is
    // ignored and the row keeps its initial amount, while 12.9 is cut to 12.
    if (cJSON_IsNumber(pAmount) && pAmount->valuedouble >= -2147483648.0 && pAmount->valuedouble <= 2147483647.0)
        row.amount = static_cast<int32_t>(pAmount->valuedouble);
    const cJSON* pShield = cJSON_GetObjectItemCaseSensitive(pElement, "shield");
    if (cJSON_IsArray(pShield))
    {
        const cJSON* pLayer = nullptr;
        cJSON_ArrayForEach(pLayer, pShield)
        {
            if (static_cast<int>(row.shield.size()) >= TTeamProfile::kMaxShieldLayers)
                break;
            TProfileItem item;
            if (cJSON_IsString(pLayer) && pLayer->valuestring)
                item.FromString(pLayer->valuestring);
            // A layer that is no string still adds a default item, so later layers keep their
            // place: after one text and one number, the next text stays at index 2.
            row.shield.push_back(item);
        }
    }
    m_rows.push_back(std::move(row));
}
