// Before the raise capture, which prints raises.
#include "classes/common/data/CSharedProfileData.h"

#include "classes/common/IGameSettings.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CSharedTeamData.h"
#include "classes/common/data/CTeamData.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/RaiseCapture.h"
#include "tests/classes/common/data/RecordTestSupport.h"

using namespace RecordTest;

namespace
{
// Takes the place of the game's settings while it lives, so a test that declares one decides how
// long a new blackboard lasts; tests without it run on the default.
class CFakeSettings : public IGameSettings
{
public:
    CFakeSettings() { Register(this); }
    ~CFakeSettings() override { Register(nullptr); }
    double GetNumber(const std::string& strName, double fDefault) override
    {
        // Other names fall through to the caller's default.
        return strName == "blackBoardExpiration" ? fExpiration : fDefault;
    }
    double fExpiration = 1000.0;
};

class CSharedRecordsTest : public CRecordTest
{
protected:
    CSharedRecordsTest() : m_player(NewGame()) {}
    CGamePlayerData& m_player;
};

TEST_F(CSharedRecordsTest, TheOwnProfileIsMadeFromThePlayersRecords)
{
    // Both changes come before the profile is made, since it takes the player's values when it is
    // created.
    m_data.GetMainData()->SetNick("Typed", false);
    m_player.AddLeaguePoints(120);
    CSharedProfileData* pProfile = m_data.CreateSharedProfile();
    EXPECT_FALSE(pProfile->IsDirty());
    // Compared up to the "profile" block; that block is checked as an object below.
    EXPECT_EQ(SaveText(*pProfile).substr(0, SaveText(*pProfile).find(R"(,"profile")")),
              R"({"dataID":)" + std::to_string(pProfile->GetDataID()) +
                  R"(,"id":"main-1","universe":"international00","nick":"Typed","userID":"user1","leaguePoints":120,)"
                  R"("prestige":10,"members":0,"level":1,"leagueDefID":4001,"lastLeagueTime":)" +
                  std::to_string(kNow));
    EXPECT_EQ(pProfile->GetTeamProfile(), m_player.GetProfile());
}

TEST_F(CSharedRecordsTest, EverySetterMarksTheProfile)
{
    CSharedProfileData* pProfile = m_data.CreateSharedProfile();
    const std::vector<std::function<void()>> setters = {
        [&] { pProfile->SetNick("n"); },         [&] { pProfile->SetTeamProfile(TTeamProfile()); },
        [&] { pProfile->SetLeaguePoints(1); },   [&] { pProfile->SetPrestige(2); },
        [&] { pProfile->SetMembers(3); },        [&] { pProfile->SetLevel(4); },
        [&] { pProfile->SetLeagueDefID(5); },    [&] { pProfile->SetLastLeagueTime(6); },
        [&] { pProfile->SetUniverse("world9"); }};
    for (size_t i = 0; i < setters.size(); ++i)
    {
        // Cleared before each setter, so one that does not mark the record can't hide behind the
        // one before it.
        pProfile->ClearDirty();
        setters[i]();
        EXPECT_TRUE(pProfile->IsDirty()) << i;
    }
    EXPECT_EQ(pProfile->GetGameWorld(), "world9");
}

TEST_F(CSharedRecordsTest, AStoredProfileTakesItsDefaults)
{
    CSharedProfileData profile;
    // Records read after this count as another user's and are filed under "user2".
    m_data.SetLoadingUniverse("user2");
    EXPECT_TRUE(LoadText(profile, R"({"dataID":8})"));
    // A profile without a universe takes "international00", while a blackboard without one keeps
    // an empty text.
    EXPECT_EQ(SaveText(profile),
              R"({"dataID":8,"id":"","universe":"international00","nick":"","userID":"","leaguePoints":0,)"
              R"("prestige":0,"members":0,"level":0,"leagueDefID":0,"lastLeagueTime":0,"profile":)" +
                  SaveBlock(TTeamProfile()) + "}");
}

// Another player's nick and club name are cut when read to what a player can choose (15 and 20 characters), at a
// character boundary, each cut logged without the text; a published team's club name too. The nick he is addressed
// by is kept whole up to the bound of a kept nick.
TEST_F(CSharedRecordsTest, AnotherPlayersNickAndClubNameAreCutWhenRead)
{
    std::string strLong;
    // Each round adds one three-byte character and one of a single byte: 50000 rounds are 100000
    // characters and 200000 bytes, the size the log lines report.
    for (int i = 0; i < 50000; ++i)
        strLong += "\xE2\x82\xAC"
                   "x";
    m_data.SetLoadingUniverse("user2");
    CLogCapture log;
    CSharedProfileData profile;
    EXPECT_TRUE(
        LoadText(profile, R"({"dataID":9,"nick":")" + strLong + R"(","profile":{"teamName":")" + strLong + R"("}})"));
    // 15 characters are 7 pairs of 4 bytes and one more three-byte character, 31 bytes in all. The
    // kept nick is 64 characters, or 32 pairs, and the club name 20, or 10 pairs.
    EXPECT_EQ(profile.GetNick(), strLong.substr(0, 7 * 4 + 3));
    EXPECT_EQ(profile.GetWholeNick(), strLong.substr(0, 32 * 4));
    EXPECT_EQ(profile.GetTeamProfile().teamName, strLong.substr(0, 10 * 4));
    CSharedTeamData team;
    EXPECT_TRUE(LoadText(team, R"({"dataID":10,"teamName":")" + strLong + R"("})"));
    ASSERT_NE(team.GetTeam(), nullptr);
    EXPECT_EQ(team.GetTeam()->GetName(), strLong.substr(0, 10 * 4));
    // The line names the 64 characters of the kept nick, not the 15 of the shown one.
    EXPECT_TRUE(
        log.Contains("WARN: CSharedProfileData::LoadFromSnapshot(): the nick of 200000 bytes cut to 64 characters"));
    EXPECT_TRUE(log.Contains("WARN: TTeamProfile::Load(): the club name of 200000 bytes cut to 20 characters"));
    EXPECT_TRUE(
        log.Contains("WARN: CSharedTeamData::LoadFromSnapshot(): the club name of 200000 bytes cut to 20 characters"));
}

// A nick longer than a player can choose now is shown cut and kept whole to address its player; a short one is
// the same either way.
TEST_F(CSharedRecordsTest, ALongNickIsShownCutAndKeptWholeToAddressItsPlayer)
{
    m_data.SetLoadingUniverse("user2");
    CSharedProfileData profile;
    EXPECT_TRUE(LoadText(profile, R"({"dataID":9,"nick":"TheRivalOfLongNick_42"})"));
    // The nick has 21 characters: above 15, so the shown one is cut, and below 64, so the whole
    // one is kept.
    EXPECT_EQ(profile.GetNick(), "TheRivalOfLongN");
    EXPECT_EQ(profile.GetWholeNick(), "TheRivalOfLongNick_42");
    CSharedProfileData other;
    EXPECT_TRUE(LoadText(other, R"({"dataID":11,"nick":"rival1"})"));
    EXPECT_EQ(other.GetNick(), "rival1");
    EXPECT_EQ(other.GetWholeNick(), "rival1");
}

TEST_F(CSharedRecordsTest, AnotherUsersRecordsAreReplacedWhenFetchedAgain)
{
    CSharedProfileData older;
    CSharedProfileData fresher;
    CMPBlackBoardData olderBoard;
    CMPBlackBoardData fresherBoard;
    m_data.SetLoadingUniverse("user2");
    // Started before the loads, so a raise over the second record with the same dataID would be
    // caught.
    CRaiseCapture raises;
    EXPECT_TRUE(LoadText(older, R"({"dataID":70,"nick":"a"})"));
    EXPECT_TRUE(LoadText(fresher, R"({"dataID":70,"nick":"b"})"));
    EXPECT_TRUE(LoadText(olderBoard, R"({"dataID":71})"));
    EXPECT_TRUE(LoadText(fresherBoard, R"({"dataID":71})"));
    EXPECT_TRUE(raises.Raises().empty());
    // The address is that of the record loaded last, so the lookup gives the record itself and no
    // copy.
    EXPECT_EQ(m_data.GetObjData<CSharedProfileData>("user2", 70), &fresher);
    EXPECT_EQ(m_data.GetObjData<CMPBlackBoardData>("user2", 71), &fresherBoard);
}

TEST_F(CSharedRecordsTest, ANewBlackBoardBelowTheDuelLevelHasNoQuality)
{
    // Declared before the board, because the lifetime is read when the board is created. kNow is
    // in seconds and the expiry in milliseconds, hence kNow * 1000 + 1000.
    CFakeSettings settings;
    CMPBlackBoardData* pBoard = m_data.CreateBlackBoard(true);
    EXPECT_EQ(pBoard->GetQuality(), 0);
    EXPECT_GE(pBoard->GetRandomIndex(), 0);
    EXPECT_LE(pBoard->GetRandomIndex(), 10);
    EXPECT_EQ(pBoard->GetExpireAt(), static_cast<double>(kNow) * 1000.0 + 1000.0);
    // The random index is read back from the board since its value can't be known, and the expiry
    // is written as a whole number, without a decimal part.
    EXPECT_EQ(SaveText(*pBoard), R"({"dataID":)" + std::to_string(pBoard->GetDataID()) +
                                     R"(,"version":0,"id":"main-1","userId":"user1","universe":"international00",)"
                                     R"("quality":0,"dayReports":0,"activeShield":0,"randomIndex":)" +
                                     std::to_string(pBoard->GetRandomIndex()) + R"(,"expireAt":)" +
                                     std::to_string(static_cast<long long>(kNow) * 1000 + 1000) + "}");
    // 300 XP lift the player to the level at which quality counts. It is computed at creation, so
    // a second board is needed to see it: the sum of the three line strengths.
    m_player.AddXP(300);
    pBoard = m_data.CreateBlackBoard(true);
    const CTeamData::TLines lines = m_player.GetTeam()->ComputeStrength(true, false);
    EXPECT_EQ(pBoard->GetQuality(), lines[0] + lines[1] + lines[2]);
}

struct SBoardLoadCase
{
    const char* name;
    const char* szStored;
    const char* szUniverse;
    // True where the stored text has no index: the value is then drawn, and the test checks just
    // its upper bound, 10.
    bool bFreshRandom;
    double fExpireAt;
};

class CBlackBoardLoadTest : public CSharedRecordsTest, public testing::WithParamInterface<SBoardLoadCase>
{
};

TEST_P(CBlackBoardLoadTest, MissingKeysTakeTheirDefaults)
{
    CMPBlackBoardData board;
    m_data.SetLoadingUniverse("user2");
    EXPECT_TRUE(LoadText(board, GetParam().szStored));
    EXPECT_EQ(board.GetGameWorld(), GetParam().szUniverse);
    if (!GetParam().bFreshRandom)
    {
        EXPECT_EQ(board.GetRandomIndex(), 7);
    }
    EXPECT_LE(board.GetRandomIndex(), 10);
    EXPECT_EQ(board.GetExpireAt(), GetParam().fExpireAt);
}

// 1209600000 milliseconds are 14 days (14 * 86400 * 1000), the default without CFakeSettings. A
// stored expiry of 0 counts as missing and gets it too, while 1700000000000 is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, CBlackBoardLoadTest,
    testing::Values(SBoardLoadCase{"Empty", R"({"dataID":3})", "", true, kNow * 1000.0 + 1209600000.0},
                    SBoardLoadCase{"ZeroExpiry", R"({"dataID":3,"randomIndex":7,"expireAt":0,"universe":"w"})", "w",
                                   false, kNow * 1000.0 + 1209600000.0},
                    SBoardLoadCase{"Stored", R"({"dataID":3,"randomIndex":7,"expireAt":1700000000000.0})", "", false,
                                   1700000000000.0}),
    [](const auto& info) { return info.param.name; });

TEST_F(CSharedRecordsTest, BlackBoardSettersMarkItAndTheVersionDoesNot)
{
    CMPBlackBoardData* pBoard = m_data.CreateBlackBoard(true);
    // The version and the day reports change without marking the board; the shield and the daily
    // reset mark it.
    pBoard->SetVersion(4);
    EXPECT_EQ(pBoard->GetVersion(), 4);
    EXPECT_FALSE(pBoard->IsDirty());
    pBoard->AddDayReport();
    EXPECT_FALSE(pBoard->IsDirty());
    EXPECT_EQ(pBoard->GetDayReports(), 1);
    pBoard->SetActiveShield(kNow + 300);
    EXPECT_TRUE(pBoard->IsDirty());
    pBoard->ClearDirty();
    // The clock moves before the reset, so the new expiry counts from the later time: one day on,
    // plus the 14 days.
    m_server.nTime = kNow + 86400;
    pBoard->ResetDay();
    EXPECT_TRUE(pBoard->IsDirty());
    EXPECT_EQ(pBoard->GetDayReports(), 0);
    EXPECT_EQ(pBoard->GetExpireAt(), (kNow + 86400) * 1000.0 + 1209600000.0);
    // Sets up a board of another world than its owner's. The flag is cleared after that, so the
    // mark seen below can come from ClaimForOwner alone.
    pBoard->SetUniverse("elsewhere");
    m_data.GetMainData()->SetGameWorld("world2");
    pBoard->ClearDirty();
    CLogCapture log;
    pBoard->ClaimForOwner();
    EXPECT_EQ(pBoard->GetGameWorld(), "world2");
    EXPECT_TRUE(pBoard->IsDirty());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"WARN: CMPBlackBoardData: the player's blackboard held "
                                                    "\"universe\" \"elsewhere\": the player's \"world2\" kept"});
    // A board that is the player's already is left as it is.
    pBoard->ClearDirty();
    log.Clear();
    pBoard->ClaimForOwner();
    EXPECT_FALSE(pBoard->IsDirty());
    EXPECT_TRUE(log.Lines().empty());
}
} // namespace
