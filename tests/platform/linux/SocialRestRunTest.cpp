/*
 * Checks a mail reply and a ranking visit between two players, although just one of them ever
 * plays. The first run makes the peer store a real player; his stored profile is reworked into the
 * rival's, and that text is seeded both as a profile of its own and as the ranking's row. The
 * scripted second run then works on the seeded data, and the result is read from its log and from
 * the mails the peer holds. The seeding has to fall between the runs, because it needs the user id
 * and world that the first one produces.
 */
#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/RestGameRun.h"
#include "tests/platform/linux/SeenPath.h"

namespace
{
using GameRun::Has;
using GameRun::RunGame;
using GameRun::SRunResult;

// These two ids tie the seeded records together: the user id owns the profile and receives the
// reply, the data id names the profile that the last log check looks for.
const char* const kRivalUser = "u-rival";
const char* const kRivalData = "m-rival";

// cJSON hands over a text the caller must free, so it is copied before cJSON_free. A failed print
// gives an empty string.
std::string Print(const cJSON* pItem)
{
    char* szText = cJSON_PrintUnformatted(pItem);
    std::string text = szText != nullptr ? szText : "";
    cJSON_free(szText);
    return text;
}

// Two runs on one data folder over the REST back end: the first makes the player; the peer is then seeded with
// rival1 of his world (shared profile, blackboard), a mail from rival1 and a ranking whose one row is rival1; the
// second run answers the mail and opens rival1's profile from the ranking.
class SocialRestRunTest : public RestGameRun::CGameRestTest
{
protected:
    // The stored entities of a type, as the peer holds them (each with its "_owner").
    cJSON* Stored(const std::string& family, const std::string& type) const
    {
        // The caller owns the tree and must delete it. A failed request or an unreadable reply
        // gives null, which both callers pass on without a check: cJSON's lookups, loop and delete
        // accept null, so it acts like an empty list.
        std::string reply;
        if (!m_pServer->Control("GET", "entities/" + family + "/" + type, "", &reply))
            return nullptr;
        return cJSON_Parse(reply.c_str());
    }
    // The player's own shared profile turned into rival1's.
    std::string RivalProfile(const std::string& strUser, const std::string& strWorld) const
    {
        cJSON* pRoot = Stored("plain", "sharedProfile");
        cJSON* pOwn = nullptr;
        cJSON* pItem = nullptr;
        cJSON_ArrayForEach(pItem, cJSON_GetObjectItemCaseSensitive(pRoot, "entities"))
        {
            // The null check has to come before the comparison, as an item without "_owner" gives
            // null and a std::string must not be compared with that.
            const char* szOwner = cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(pItem, "_owner"));
            if (szOwner != nullptr && strUser == szOwner)
                pOwn = pItem;
        }
        // Without a stored profile for the player the result is empty, and the test stops on it
        // before seeding anything.
        if (pOwn == nullptr)
        {
            cJSON_Delete(pRoot);
            return "";
        }
        // The old value is deleted first because cJSON_AddItemToObject appends without replacing:
        // a second "nick" would sit behind the first, and lookups would still find the player's
        // own. The new value then belongs to pOwn.
        const auto set = [pOwn](const char* szKey, cJSON* pValue)
        {
            cJSON_DeleteItemFromObjectCaseSensitive(pOwn, szKey);
            cJSON_AddItemToObject(pOwn, szKey, pValue);
        };
        // The player's owner and access entries must not travel in the rival's text; the owner is
        // given to Seed separately.
        cJSON_DeleteItemFromObjectCaseSensitive(pOwn, "_owner");
        cJSON_DeleteItemFromObjectCaseSensitive(pOwn, "_acl");
        set("id", cJSON_CreateString(kRivalData));
        set("userID", cJSON_CreateString(kRivalUser));
        set("nick", cJSON_CreateString("rival1"));
        set("universe", cJSON_CreateString(strWorld.c_str()));
        set("leaguePoints", cJSON_CreateNumber(12345));
        cJSON* pClub = cJSON_GetObjectItemCaseSensitive(pOwn, "profile");
        if (cJSON_IsObject(pClub))
        {
            cJSON_DeleteItemFromObjectCaseSensitive(pClub, "teamName");
            cJSON_AddStringToObject(pClub, "teamName", "Rival FC");
        }
        // pOwn points into pRoot's tree, so it has to be printed before the tree is deleted.
        const std::string text = Print(pOwn);
        cJSON_Delete(pRoot);
        return text;
    }
    // The mails stored for a user, of a type.
    int Mails(const std::string& strUser, int nType) const
    {
        // A failed read counts as 0 mails, so only the later check for exactly 1 proves that the
        // peer answered.
        cJSON* pRoot = Stored("plain", "mailInbox");
        int nCount = 0;
        cJSON* pItem = nullptr;
        cJSON_ArrayForEach(pItem, cJSON_GetObjectItemCaseSensitive(pRoot, "entities"))
        {
            const char* szUser = cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(pItem, "user_id"));
            const cJSON* pType = cJSON_GetObjectItemCaseSensitive(pItem, "type");
            if (szUser != nullptr && strUser == szUser && cJSON_IsNumber(pType) && pType->valueint == nType)
                ++nCount;
        }
        cJSON_Delete(pRoot);
        return nCount;
    }
};

TEST_F(SocialRestRunTest, ASecondRunAnswersRivalsMailAndOpensHisProfileFromTheRanking)
{
    const std::string home = TestSupport::MakeTempDir("home").string();
    // Both runs share these arguments and the home folder, so the second continues as the same
    // player.
    const std::string args = RestArgs(CLoopbackServer::CaFile().string()) + " --skip-first-run --seed 1";
    const SRunResult first = RunGame(home, args);
    ASSERT_EQ(first.nExit, 0) << first.strOutput;
    const std::vector<std::string> users = m_pServer->UserIds();
    // Exactly one user must exist, or users[0] might not be the player who just ran.
    ASSERT_EQ(users.size(), 1u);
    const std::string& strUser = users[0];
    // The world is taken from its own indented line in the log: "  world: w12" gives "w12". The
    // match points into first.strOutput, which has to outlive it.
    std::smatch match;
    ASSERT_TRUE(std::regex_search(first.strOutput, match, std::regex("\n  world: (\\w+)\n"))) << first.strOutput;
    const std::string strWorld = match[1].str();

    const std::string strRival = RivalProfile(strUser, strWorld);
    ASSERT_FALSE(strRival.empty());
    ASSERT_TRUE(m_pServer->Seed("plain", "sharedProfile", strRival, kRivalUser));
    const std::string strNow = std::to_string(std::time(nullptr));
    // The JSON is joined from raw pieces without escaping, so the values put in must hold no
    // quotes or backslashes; the world is limited to word characters by the pattern above.
    ASSERT_TRUE(m_pServer->Seed("occ", "mpBlackBoard",
                                std::string(R"({"id":")") + kRivalData + R"(","userID":")" + kRivalUser +
                                    R"(","userId":")" + kRivalUser + R"(","universe":")" + strWorld +
                                    R"(","quality":100,"dayReports":0,"activeShield":0})",
                                kRivalUser));
    // The date is in milliseconds, made by adding three zeros to the seconds: 1700000000 becomes
    // 1700000000000. The ranking's "update" below keeps plain seconds. The sender's ids are the
    // rival's, so that the reply has somewhere to go.
    ASSERT_TRUE(m_pServer->Seed("plain", "mailInbox",
                                R"({"id":"from-rival","user_id":")" + strUser + R"(","from":"rival1","fromUserID":")" +
                                    kRivalUser + R"(","fromUserDataID":")" + kRivalData +
                                    R"(","subject":"Hola","text":"Un partido?","read":false,"type":1,)"
                                    R"("date":)" +
                                    strNow + "000}",
                                strUser));
    // The rival's profile text is placed whole as the single row, so the script's vlist#1 can only
    // be him.
    ASSERT_TRUE(m_pServer->Seed("occ", "ranking",
                                R"({"universe":")" + strWorld + R"(","update":)" + strNow +
                                    R"(,"version":1,"rankingDatas":[)" + strRival + "]}"));
    // Starting from none makes the one mail counted at the end the reply sent by the second run.
    ASSERT_EQ(Mails(kRivalUser, 1), 0);

    const std::vector<std::string> path = {
        // A second start offers the starter pack over the city.
        "1 wait CStarterPackOfferPopup",
        "+30 tap closeBtn",
        "+1 wait CCityLayer",
        "+30 tap draggerBar",
        "+30 tap message_btn",
        "+1 wait CMailMainLayer",
        "+60 tap containerList#1",
        "+1 wait CMailOpenLayer",
        "+30 tap SGButtonResponder",
        "+1 wait CMailNewPopup",
        "+30 tap SGBFileTextimputContenido",
        "+5 text Vamos",
        "+5 key return",
        "+5 tap SGLabelA",
        "+5 tap enviarBtn2",
        "+60 tap homeBtn",
        "+30 wait CCityLayer",
        "+30 tap asociacion_btn",
        "+60 tap vlist#1",
        "+1 wait CPublicProfileLayer",
        "+60 wait CPublicProfileLayer",
    };
    const std::filesystem::path dir = TestSupport::MakeTempDir("seen");
    std::ofstream script(dir / "script.txt");
    for (const std::string& line : path)
        script << line << "\n";
    // The script must be complete on disk before the game reads it.
    script.close();
    const SRunResult second =
        RunGame(home, args + " --script '" + (dir / "script.txt").string() + "' --screenshot '" + dir.string() + "'");
    ASSERT_EQ(second.nExit, 0) << second.strOutput;
    const std::vector<size_t> at =
        SeenPath::Positions(second.strOutput, {"INFO: screen: push CMailMainLayer", "INFO: screen: push CMailOpenLayer",
                                               "INFO: screen: push CMailNewPopup", "INFO: screen: pop CMailNewPopup",
                                               "INFO: screen: push CPublicProfileLayer"});
    // A screen change that was not found shows as npos, and the printed index tells which one is
    // missing.
    for (size_t i = 0; i < at.size(); ++i)
        EXPECT_NE(at[i], std::string::npos) << i << "\n" << second.strOutput;
    EXPECT_FALSE(Has(second.strOutput, "script: line")) << second.strOutput;
    // The ranking row opened rival1's profile.
    EXPECT_TRUE(Has(second.strOutput, std::string("EntityType = sharedProfile. EntityId = ") + kRivalData));
    // The peer now holds one mail of type 1 addressed to the rival, so the reply left the game and
    // was stored.
    EXPECT_EQ(Mails(kRivalUser, 1), 1) << second.strOutput;
}
} // namespace
