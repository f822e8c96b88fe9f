/*
 * Keeps a chat room's user estimate, open flag and recent lines, and moves them to and from the
 * shared snapshot. Nobody is counted out: Join adds one, and UpdateUserCount halves the sum after
 * each refresh interval, which stands in for departures. Join, AddMessage and LoadFromSnapshot all
 * trigger that decay, and the open flag follows from the count and MaxUsers.
 */
#include "classes/common/data/CChatData.h"

#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/RecordLookup.h"

#include <cmath>

CChatData::~CChatData()
{
    CChatData::Unregister();
}

bool CChatData::Init(const TInitInfo& info)
{
    if (!CGameObjectData::Init(info))
        return IsRegistered();
    // With a plain TInitInfo the cast gives null and the room falls back to the default game
    // world.
    const auto* pInfo = dynamic_cast<const TChatDataInitInfo*>(&info);
    m_strUniverse = pInfo ? pInfo->universe : CGameDataMgr::kDefaultGameWorld;
    m_bOpen = true;
    m_nUserCount = 0;
    m_nVersion = -1;
    m_nLastRefresh = 0;
    return IsRegistered();
}

void CChatData::Unregister()
{
    if (!IsRegistered())
        return;
    m_messages.Clear();
    CGameObjectData::Unregister();
}

int32_t CChatData::MaxUsers()
{
    return static_cast<int32_t>(IGameSettings::Get().GetNumber("chat_maxUsers", 100));
}

bool CChatData::Join()
{
    if (!m_bOpen)
        return false;
    ++m_nUserCount;
    UpdateUserCount();
    // With a limit of 100, the player who brings the count from 99 to 100 still gets in and closes
    // the room, unless the update just before has halved it to 50.
    m_bOpen = m_nUserCount < MaxUsers();
    return true;
}

void CChatData::UpdateUserCount()
{
    const int32_t nNow = RecordLookup::Now();
    const auto nTicks = static_cast<int32_t>(IGameSettings::Get().GetNumber("chat_ticksToRefresh", 60));
    // The sum is made in 64 bits so that a late timestamp cannot overflow. With a last refresh of
    // 1000 and 60 ticks, 1060 still returns and 1061 halves.
    if (static_cast<int64_t>(nNow) <= static_cast<int64_t>(m_nLastRefresh) + nTicks)
        return;
    // Rounding up turns 5 into 3 and keeps 1 at 1, so decay alone does not empty a room. A long
    // pause still counts as one halving.
    m_nUserCount = static_cast<int32_t>(std::ceil(static_cast<float>(m_nUserCount) * 0.5f));
    m_nLastRefresh = nNow;
    m_bOpen = m_nUserCount < MaxUsers();
}

void CChatData::AddMessage(const std::string& strText)
{
    m_messages.Append(CChatMsgData::MakeOwnLine(strText));
    UpdateUserCount();
}

std::string CChatData::MakeFindFilter(const std::string& strUniverse)
{
    // The text stops after the colon because AppendString has to supply the quotes around the
    // universe.
    std::string strFilter = "{\"open\":true,\"universe\":";
    CJsonPrinter::AppendString(strFilter, strUniverse);
    return strFilter + "}";
}

bool CChatData::SaveToSnapshot(CDataSnapshot::CObjectItemHandler& handler) const
{
    if (!CGameObjectData::SaveToSnapshot(handler))
        return false;
    handler.SaveProperty("universe", m_strUniverse.c_str());
    // -1 means that no version is known; Load puts it back when the key is missing.
    if (m_nVersion != -1)
        handler.SaveProperty("version", static_cast<int>(m_nVersion));
    handler.SaveProperty("open", m_bOpen);
    handler.SaveProperty("numUsers", static_cast<int>(m_nUserCount));
    handler.SaveProperty("lastRefreshedTS", static_cast<int>(m_nLastRefresh));
    // Written as an empty array; nothing here fills it or reads it back.
    handler.SaveInnerArray("users");
    m_messages.Save(handler, "messages");
    return true;
}

bool CChatData::LoadFromSnapshot(CDataSnapshot::CObjectItemHandler& handler)
{
    if (!CGameObjectData::LoadFromSnapshot(handler))
        return IsRegistered();
    int nValue = 0;
    handler.LoadProperty("universe", m_strUniverse, CGameDataMgr::kDefaultGameWorld);
    handler.LoadProperty("version", nValue, -1);
    m_nVersion = nValue;
    handler.LoadProperty("open", m_bOpen, true);
    handler.LoadProperty("id", m_strID, "");
    handler.LoadProperty("numUsers", nValue, 0);
    m_nUserCount = nValue;
    handler.LoadProperty("lastRefreshedTS", nValue, 0);
    m_nLastRefresh = nValue;
    // Has to follow the loading of the count and the refresh time, since it works on both.
    UpdateUserCount();
    const auto nLife = static_cast<int64_t>(IGameSettings::Get().GetNumber("chat_maxLifeTime", 86400));
    // With a time of 100000 and a life of 86400 the limit is 13600: a line of 13600 is dropped,
    // one of 13601 stays.
    const int64_t nLimit = static_cast<int64_t>(RecordLookup::Now()) - nLife;
    m_messages.Load(handler, "messages", "CChatData::LoadFromSnapshot()",
                    static_cast<int32_t>(std::max<int64_t>(nLimit, INT32_MIN)));
    return IsRegistered();
}
