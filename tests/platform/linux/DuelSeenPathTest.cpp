#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/RestGameRun.h"
#include "tests/platform/linux/SeenPath.h"

namespace
{
using GameRun::Has;

const char* const kWorld = "international00";

// A first start: the empty forward place filled as the squad's path does, then the duel page, with no other club in
// the world to offer.
const std::vector<std::string> kFirstPath = SeenPath::Join({{
                                                                "1 wait CCityLayer",
                                                            },
                                                            SeenPath::kFillForward,
                                                            {
                                                                "+10 open CDuelMainLayer",
                                                                "+120 wait CDuelMainLayer",
                                                            }});

// A second start with other clubs on the peer: the rivals' list; the even rival's duel refused (a new club cannot
// cover its bet) and left; the weak rival's duel played to its result, which is finished.
const std::vector<std::string> kDuelPath = SeenPath::Join({
    {
        "1 wait CStarterPackOfferPopup",
        "+30 tap closeBtn",
        "+1 wait CCityLayer",
        "+30 open CDuelMainLayer",
        "+120 wait CDuelMainLayer",
        // The rows run from the weakest rival up: the weak one, then the even and the hard one.
        "+10 tap containerList#2/dificultadLbl",
        "+60 wait CMatchStatistics",
        "+10 tap playButton",
        "+60 wait CBasicPopup",
        "+10 tap btn_simple",
        "+30 wait CMatchStatistics",
        "+10 tap headerBack/m_backBtn",
        "+60 wait CDuelMainLayer",
        "+10 tap containerList#1/dificultadLbl",
        "+60 wait CMatchStatistics",
    },
    // The match's preparation, then the simulated match.
    SeenPath::kToPreMatch,
    SeenPath::kSimulateToFinish,
    {
        "+60 wait CDuelFinishLayer",
        // The stakes and prizes revealed.
        "+300 wait CDuelFinishLayer",
        "+10 tap finishBtn",
        "+120 wait CDuelMainLayer",
    },
});

// A third start: a rival's duel against the player, reported while he was away, waits over the city; once
// collected, the duel page's reports show it, opened.
const std::vector<std::string> kReportPath = {
    "1 wait CStarterPackOfferPopup",
    "+30 tap closeBtn",
    "+1 wait CDuelReportPopup",
    "+120 wait CDuelReportPopup",
    "+10 tap aceptarBtn",
    "+120 wait CCityLayer",
    "+10 open CDuelMainLayer",
    "+120 wait CDuelMainLayer",
    "+10 tap cabeceraTabs/tab2Btn",
    "+60 wait CDuelMainLayer",
    "+10 tap containerListInforme#1",
    "+120 wait CDuelMainLayer",
};

std::string Print(const cJSON* pItem)
{
    char* szText = cJSON_PrintUnformatted(pItem);
    std::string text = szText != nullptr ? szText : "";
    cJSON_free(szText);
    return text;
}

void Set(cJSON* pObject, const char* szKey, cJSON* pValue)
{
    cJSON_DeleteItemFromObjectCaseSensitive(pObject, szKey);
    cJSON_AddItemToObject(pObject, szKey, pValue);
}

// Another club of the player's world.
struct SClub
{
    const char* user;
    const char* data;
    int nQualityPercent; // the blackboard's quality, in percent of the player's
    bool bShielded;
    int nCards; // its published line-up's size
};

// The even and the hard club are found in the windows of configurations 1 and 2 with the player's own line-up; the
// shielded one is not offered; the weak one, one card strong, is the local duel a new club can afford.
const SClub kClubs[] = {{"u-even", "m-even", 100, false, 11},
                        {"u-hard", "m-hard", 120, false, 11},
                        {"u-shield", "m-shield", 100, true, 11},
                        {"u-weak", "m-weak", 50, false, 1}};

// Duels over the REST back end against the loopback peer, the peer's clock fixed, on one user data folder: the
// player's first start, a second one that duels a rival of the clubs seeded meanwhile, a third that collects the
// report of a rival's duel against the player.
class DuelSeenPathTest : public RestGameRun::CGameRestTest
{
protected:
    void SetUp() override
    {
        RestGameRun::CGameRestTest::SetUp();
        m_nNow = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                     .count();
        ASSERT_TRUE(m_pServer->SetTimeMillis(m_nNow * 1000));
        m_strHome = TestSupport::MakeTempDir("home").string();
    }

    SeenPath::SShot Run(const std::vector<std::string>& path)
    {
        return SeenPath::Run(path, path.size(), RestArgs(CLoopbackServer::CaFile().string()) + " --skip-first-run", "",
                             m_strHome);
    }
    // The stored entities of a type (to be freed by the caller).
    cJSON* Stored(const std::string& family, const std::string& type) const
    {
        std::string reply;
        if (!m_pServer->Control("GET", "entities/" + family + "/" + type, "", &reply))
            return nullptr;
        return cJSON_Parse(reply.c_str());
    }
    // The one stored entity of a type whose key holds the value, detached without the peer's envelope; null when
    // there is not exactly one.
    cJSON* StoredOne(const std::string& family, const std::string& type, const char* szKey,
                     const std::string& strValue) const
    {
        cJSON* pRoot = Stored(family, type);
        cJSON* pFound = nullptr;
        int nFound = 0;
        cJSON* pItem = nullptr;
        cJSON_ArrayForEach(pItem, cJSON_GetObjectItemCaseSensitive(pRoot, "entities"))
        {
            const char* szValue = cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(pItem, szKey));
            if (szValue != nullptr && strValue == szValue)
            {
                pFound = pItem;
                ++nFound;
            }
        }
        cJSON* pCopy = nFound == 1 ? cJSON_Duplicate(pFound, true) : nullptr;
        cJSON_Delete(pRoot);
        if (pCopy != nullptr)
        {
            cJSON_DeleteItemFromObjectCaseSensitive(pCopy, "_owner");
            cJSON_DeleteItemFromObjectCaseSensitive(pCopy, "_acl");
        }
        return pCopy;
    }
    static int Number(const cJSON* pObject, const char* szKey)
    {
        const cJSON* pItem = cJSON_GetObjectItemCaseSensitive(pObject, szKey);
        return cJSON_IsNumber(pItem) ? pItem->valueint : -1;
    }

    // Each club: the player's published profile and line-up under its names (the line-up cut to its size), and a
    // blackboard of its quality, shielded for an hour when asked.
    void SeedClubs(const std::string& strUser, int nOwnQuality)
    {
        cJSON* pProfile = StoredOne("plain", "sharedProfile", "userID", strUser);
        cJSON* pTeam = StoredOne("plain", "sharedTeam", "id", m_strOwnData);
        ASSERT_NE(pProfile, nullptr);
        ASSERT_NE(pTeam, nullptr);
        for (const SClub& club : kClubs)
        {
            Set(pProfile, "id", cJSON_CreateString(club.data));
            Set(pProfile, "userID", cJSON_CreateString(club.user));
            Set(pProfile, "nick", cJSON_CreateString((std::string("n-") + club.user).c_str()));
            Set(cJSON_GetObjectItemCaseSensitive(pProfile, "profile"), "teamName",
                cJSON_CreateString((std::string("FC ") + club.user).c_str()));
            Set(pTeam, "id", cJSON_CreateString(club.data));
            cJSON* pLinedUp = cJSON_GetObjectItemCaseSensitive(pTeam, "linedUp");
            while (cJSON_GetArraySize(pLinedUp) > club.nCards)
                cJSON_DeleteItemFromArray(pLinedUp, 0);
            EXPECT_TRUE(m_pServer->Seed("plain", "sharedProfile", Print(pProfile), club.user));
            EXPECT_TRUE(m_pServer->Seed("plain", "sharedTeam", Print(pTeam), club.user));
            // As clients write it: the owner under "userId".
            EXPECT_TRUE(m_pServer->Seed(
                "occ", "mpBlackBoard",
                std::string(R"({"id":")") + club.data + R"(","userId":")" + club.user + R"(","universe":")" + kWorld +
                    R"(","quality":)" + std::to_string(nOwnQuality * club.nQualityPercent / 100) +
                    R"(,"dayReports":0,"activeShield":)" + std::to_string(club.bShielded ? m_nNow + 3600 : 0) + "}",
                club.user));
        }
        cJSON_Delete(pProfile);
        cJSON_Delete(pTeam);
    }

    int64_t m_nNow = 0;
    std::string m_strHome;
    std::string m_strOwnData;
};

TEST_F(DuelSeenPathTest, AClubDuelsARivalAndCollectsTheReportOfARivalsDuel)
{
    // The first start: an empty duel page, its search asking the three windows around the player's line-up.
    const SeenPath::SShot first = Run(kFirstPath);
    SeenPath::ExpectShot(first, {"INFO: screen: push CTeamLayer", "INFO: screen: pop CTeamLayer",
                                 "INFO: screen: push CDuelMainLayer", "INFO: screen: push CWaitPopup",
                                 "INFO: screen: pop CWaitPopup"});
    const std::vector<std::string> users = m_pServer->UserIds();
    ASSERT_EQ(users.size(), 1u);
    const std::string& strUser = users[0];
    std::smatch match;
    ASSERT_TRUE(std::regex_search(first.run.strOutput, match, std::regex(R"("quality":\{\$gt:(\d+),\$lte:(\d+)\})")))
        << first.run.strOutput;
    const int nOwnQuality = (std::stoi(match[1].str()) + std::stoi(match[2].str())) / 2;
    ASSERT_GT(nOwnQuality, 0);
    ASSERT_TRUE(std::regex_search(first.run.strOutput, match, std::regex("\n  mainDataID: (\\w+)\n")))
        << first.run.strOutput;
    m_strOwnData = match[1].str();
    SeedClubs(strUser, nOwnQuality);

    // The second start duels the weak club.
    const SeenPath::SShot duel = Run(kDuelPath);
    SeenPath::ExpectShot(duel, {"INFO: screen: pop CStarterPackOfferPopup", "INFO: screen: push CDuelMainLayer",
                                "INFO: screen: push CWaitPopup", "INFO: screen: pop CWaitPopup",
                                "INFO: screen: push CMatchStatistics", "INFO: screen: push CBasicPopup",
                                "INFO: screen: pop CBasicPopup", "INFO: screen: pop CMatchStatistics",
                                "INFO: screen: push CMatchStatistics", "INFO: screen: push CMatchPreviousInfo",
                                "INFO: screen: pop CMatchStatistics", "INFO: screen: push CMatchFinish",
                                "INFO: screen: pop CMatchFinish", "INFO: screen: push CDuelFinishLayer",
                                "INFO: screen: pop CDuelFinishLayer"});
    const std::string& out = duel.run.strOutput;
    // The three clubs found had their profiles read; the shielded one was never offered.
    for (const char* szData : {"m-even", "m-hard", "m-weak"})
        EXPECT_TRUE(Has(out, std::string("EntityType = sharedProfile. EntityId = ") + szData + "\n")) << szData;
    EXPECT_FALSE(Has(out, "EntityId = m-shield")) << out;
    EXPECT_FALSE(Has(out, "ERROR")) << out;
    // The duel stored its report for the weak club, and shielded and counted it on its blackboard.
    cJSON* pReport = StoredOne("plain", "duelReport", "visitorID", "u-weak");
    ASSERT_NE(pReport, nullptr);
    EXPECT_EQ(std::string(cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(pReport, "localID"))), strUser);
    EXPECT_GE(Number(pReport, "localResult"), 0);
    EXPECT_GE(Number(pReport, "visitorResult"), 0);
    EXPECT_FALSE(cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(pReport, "collected")));
    cJSON* pBoard = StoredOne("occ", "mpBlackBoard", "userId", "u-weak");
    ASSERT_NE(pBoard, nullptr);
    EXPECT_EQ(Number(pBoard, "dayReports"), 1);
    EXPECT_GT(Number(pBoard, "activeShield"), m_nNow);
    cJSON_Delete(pBoard);

    // The even club's duel against the player, ten minutes ago: the weak club's report turned round.
    Set(pReport, "id", cJSON_CreateString("report-even"));
    Set(pReport, "localID", cJSON_CreateString("u-even"));
    Set(pReport, "localDataID", cJSON_CreateString("m-even"));
    Set(pReport, "localNick", cJSON_CreateString("n-u-even"));
    Set(pReport, "visitorID", cJSON_CreateString(strUser.c_str()));
    Set(pReport, "duelTS", cJSON_CreateNumber(static_cast<double>(m_nNow - 600)));
    Set(pReport, "localResult", cJSON_CreateNumber(2));
    Set(pReport, "visitorResult", cJSON_CreateNumber(1));
    Set(pReport, "rewards", cJSON_Parse("[[100,30]]"));
    cJSON_DeleteItemFromObjectCaseSensitive(pReport, "dataID");
    ASSERT_TRUE(m_pServer->Seed("plain", "duelReport", Print(pReport), "u-even",
                                R"({"read":{"user":[")" + strUser + R"("],"groups":[]},"admin":{"user":[")" + strUser +
                                    R"("],"groups":[]}})"));
    cJSON_Delete(pReport);

    // The third start shows it over the city; accept collects it on the peer.
    const SeenPath::SShot report = Run(kReportPath);
    SeenPath::ExpectShot(report, {"INFO: screen: pop CStarterPackOfferPopup", "INFO: screen: push CDuelReportPopup",
                                  "INFO: screen: pop CDuelReportPopup"});
    cJSON* pCollected = StoredOne("plain", "duelReport", "id", "report-even");
    ASSERT_NE(pCollected, nullptr);
    EXPECT_TRUE(cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(pCollected, "collected"))) << Print(pCollected);
    cJSON_Delete(pCollected);
}
} // namespace
