#pragma once

#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CLeagueData.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/BrevCore/loopback/CLoopbackServer.h"
#include "tests/classes/common/data/RecordTestSupport.h"

namespace LeagueTest
{
// The league entity of the id as the peer stores it; null when it holds none.
inline CJson::Ptr StoredLeague(CLoopbackServer& loopback, const std::string& strID)
{
    std::string strStored;
    EXPECT_TRUE(loopback.Control("GET", "entities/occ/LEAGUE", "", &strStored));
    CJson::Ptr all = CJson::Parse(strStored);
    cJSON* pItem = nullptr;
    cJSON_ArrayForEach(pItem, cJSON_GetObjectItemCaseSensitive(all.get(), "entities"))
    {
        const cJSON* pID = cJSON_GetObjectItemCaseSensitive(pItem, "id");
        if (cJSON_IsString(pID) && strID == pID->valuestring)
            return CJson::Ptr(cJSON_Duplicate(pItem, true));
    }
    return nullptr;
}

// Another member of a league: a user of its own on the loopback back end, who reads and writes the league entity
// through the REST interface with its own session, changing it with a league record of its own. Its main data id is
// "main-" followed by its user id.
class CPeer
{
public:
    CPeer(const std::string& strDevice, const std::string& strBaseUrl, const std::string& strAppID)
        : m_strBase(strBaseUrl), m_strAppID(strAppID)
    {
        long nStatus = 0;
        const std::string strToken = "tok-" + strDevice;
        CJson::Ptr user = CJson::Parse(
            Fetch("POST", "/users", R"({"authentication":{"internalToken":{"accessToken":")" + strToken + R"("}}})",
                  nStatus));
        EXPECT_EQ(nStatus, 201);
        CJson::Ptr session =
            CJson::Parse(Fetch("POST", "/session/internalToken", R"({"accessToken":")" + strToken + R"("})", nStatus));
        m_strSession = Text(session.get(), "sessionToken");
        m_strUser = Text(session.get(), "userId");
    }

    const std::string& User() const { return m_strUser; }
    std::string MainDataID() const { return "main-" + m_strUser; }

    // Creates a league of the division in the world as its creator, open to everyone's writes; its id.
    std::string CreateLeague(int32_t nNow, int32_t nDivision, const std::string& strUniverse)
    {
        const CAsPeer as(*this, nNow);
        CLeagueData league;
        CLeagueData::TLeagueDataInitInfo info;
        info.defID = nDivision;
        info.transient = true;
        info.universe = strUniverse;
        EXPECT_TRUE(league.Init(info));
        league.InitNewLeague(nNow);
        std::string strBody = SaveText(league);
        strBody.insert(strBody.size() - 1,
                       R"(,"acl":{"rw":{"user":["ALL"]},"admin":{"user":[")" + m_strUser + R"("]}})");
        long nStatus = 0;
        CJson::Ptr created = CJson::Parse(Fetch("POST", "/entities-occ/LEAGUE", strBody, nStatus));
        EXPECT_EQ(nStatus, 201);
        return Text(created.get(), "id");
    }

    // Reads the league, changes it and writes it with the version read; the answer's status.
    long Change(const std::string& strID, int32_t nNow, const std::function<void(CLeagueData&)>& fnChange)
    {
        const CAsPeer as(*this, nNow);
        long nStatus = 0;
        const std::string strText = Fetch("GET", "/entities-occ/LEAGUE/" + strID, "", nStatus);
        CLeagueData league;
        const CJson::Ptr json = CJson::Parse(strText);
        CDataSnapshot::CObjectItemHandler handler(json.get());
        EXPECT_TRUE(league.LoadFromSnapshot("PEER-" + m_strUser, handler)) << strText;
        fnChange(league);
        std::string strBody = SaveText(league);
        strBody.insert(strBody.size() - 1, ",\"version\":" + std::to_string(league.GetVersion()));
        Fetch("PUT", "/entities-occ/LEAGUE/" + strID, strBody, nStatus);
        return nStatus;
    }

    // Reads the league and writes it back with the stored form's members as the edit leaves them, as a client of
    // its own could; the answer's status.
    long Rewrite(const std::string& strID, const std::function<void(cJSON*)>& fnEdit)
    {
        long nStatus = 0;
        CJson::Ptr json = CJson::Parse(Fetch("GET", "/entities-occ/LEAGUE/" + strID, "", nStatus));
        if (json == nullptr)
            return nStatus;
        fnEdit(json.get());
        Fetch("PUT", "/entities-occ/LEAGUE/" + strID, CJsonPrinter::Print(json.get()), nStatus);
        return nStatus;
    }

    long Join(const std::string& strID, int32_t nNow)
    {
        return Change(strID, nNow,
                      [this](CLeagueData& league)
                      {
                          TTeamProfile profile;
                          profile.teamName = "Peer " + m_strUser;
                          league.AddPlayer(m_strUser, MainDataID(), "peer", profile, 10, CLeagueDef::TStrikeInfo(), 0);
                      });
    }

private:
    // The peer's user and clock for the records' lookups while it works.
    class CAsPeer : public RecordTest::CFakeServerInfo
    {
    public:
        CAsPeer(const CPeer& peer, int32_t nNow)
        {
            strUser = peer.m_strUser;
            nTime = nNow;
            properties["mainDataID"] = peer.MainDataID();
        }
    };

    static std::string Text(const cJSON* pObject, const char* szKey)
    {
        const cJSON* pItem = cJSON_GetObjectItemCaseSensitive(pObject, szKey);
        return cJSON_IsString(pItem) ? pItem->valuestring : "";
    }
    static std::string SaveText(const CLeagueData& league)
    {
        CDataSnapshot::CObjectItemHandler handler(league);
        std::string strText;
        handler.ToString(strText, false);
        return strText;
    }
    std::string Fetch(const std::string& strMethod, const std::string& strPath, const std::string& strBody,
                      long& nStatus) const
    {
        std::vector<std::string> headers = {"Vantari-App-Id: " + m_strAppID, "Content-Type: application/json"};
        if (!m_strSession.empty())
            headers.push_back("Vantari-Session-Token: " + m_strSession);
        return CLoopbackServer::Fetch(strMethod, m_strBase + strPath, strBody, nStatus, headers);
    }

    std::string m_strBase;
    std::string m_strAppID;
    std::string m_strSession;
    std::string m_strUser;
};
} // namespace LeagueTest
