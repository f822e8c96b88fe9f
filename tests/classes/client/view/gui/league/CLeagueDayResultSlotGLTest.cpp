/*
 * Checks the matchday row that shows one tie between two clubs of the league, given only their row
 * numbers. The tests write a match time or a result into the league, build the row and read its
 * labels and crests. A pending tie shows its local hour and date, a played one its score. Row 0 is
 * the player and gets their current name, nick and crest, while a row number outside the league
 * leaves dashes.
 */
#include "classes/client/view/gui/components/CProfileNode.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/league/CLeagueDayResultSlot.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/GameUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/client/view/gui/league/LeagueScreensTestSupport.h"

namespace
{
using league_test::CLeagueScreenGLTest;

class CLeagueDayResultSlotGLTest : public CLeagueScreenGLTest
{
protected:
    // The tests set times and results themselves, so they use a league that is not running yet.
    bool Running() const override { return false; }
    CLeagueDayResultSlot* MakeTie(int nHome, int nAway)
    {
        return MakeSlot<CLeagueDayResultSlot>(TLayoutClassName<CLeagueDayResultSlot>::kName,
                                              CLeagueDayResultSlot::TLSInitInfo(nHome, nAway));
    }
    // The server time whose local time of day, at the device's hour offset, is the one given.
    int32_t LocalTime(int nHours, int nMinutes) const
    {
        // The offset is subtracted because the display adds it back. With an offset of 2, 09:05
        // becomes the day's start plus 86400 + 32400 + 300 - 7200 seconds. The extra day keeps the
        // moment from falling before the start of the present day.
        const int32_t nDay = GameUtils::DayStart(m_server.nTime);
        const int32_t nOffset = IGameServerInfo::Get().GetLocalHourOffset();
        return nDay + 86400 + nHours * 3600 + nMinutes * 60 - nOffset * 3600;
    }
};

// A pending match shows its local hour and the date of its start.
struct HourCase
{
    const char* name;
    // A negative hour marks the case without a match time; the minutes are then ignored.
    int hours;
    int minutes;
    const char* text;
};

class CLeagueDayResultHourGLTest : public CLeagueDayResultSlotGLTest, public testing::WithParamInterface<HourCase>
{
};

TEST_P(CLeagueDayResultHourGLTest, ShowsTheLocalHourAndDate)
{
    const HourCase& c = GetParam();
    // The league itself uses -1 for a match without a time, so LocalTime must not be applied to
    // that case.
    const int32_t nTime = c.hours < 0 ? -1 : LocalTime(c.hours, c.minutes);
    // Rows 1 and 2 leave out the player's row 0, which is why the mark of the own match is
    // expected to stay hidden.
    League().SetMatchTime(1, 2, nTime);
    CLeagueDayResultSlot* pTie = MakeTie(1, 2);
    ASSERT_NE(pTie, nullptr);
    EXPECT_TRUE(pTie->GetHourNode()->isVisible());
    EXPECT_EQ(Text(pTie->GetLabel("horaPartidoLabel")), c.text);
    // A match without a time has an empty date label, while its hour label shows dashes.
    EXPECT_EQ(Text(pTie->GetLabel("fechaPartidoLabel")), nTime < 0 ? std::string() : GameUtils::FormatDate(nTime));
    EXPECT_FALSE(pTie->GetOwnMatchShape()->isVisible());
}

// 09:05 needs a leading zero in both parts, and 23:30 shows that the hour runs on 24 hours and
// stays on the right day.
INSTANTIATE_TEST_SUITE_P(Hours, CLeagueDayResultHourGLTest,
                         testing::Values(HourCase{"Morning", 9, 5, "09:05"}, HourCase{"LateEvening", 23, 30, "23:30"},
                                         HourCase{"NoTime", -1, 0, "--:--"}),
                         [](const testing::TestParamInfo<HourCase>& info) { return std::string(info.param.name); });

TEST_F(CLeagueDayResultSlotGLTest, APlayedNilNilShowsBothZerosAndHidesTheHour)
{
    // A goalless draw is the case where a test for goals instead of the played flag would take the
    // match for a pending one.
    ASSERT_TRUE(League().RecordResult(1, 2, 0, 0, true, false));
    CLeagueDayResultSlot* pTie = MakeTie(1, 2);
    ASSERT_NE(pTie, nullptr);
    EXPECT_FALSE(pTie->GetHourNode()->isVisible());
    EXPECT_EQ(Text(pTie->GetLabel("SGLabelResultadoA")), "0");
    EXPECT_EQ(Text(pTie->GetLabel("SGLabelResultadoB")), "0");
    EXPECT_EQ(Text(pTie->GetLabel("labelGuion")), "-");
    EXPECT_EQ(Text(pTie->GetLabel("SGLabelEquipoA")), League().GetPlayers()[1].tN);
    EXPECT_EQ(Text(pTie->GetLabel("nickEquipoB")), League().GetPlayers()[2].pNc);
    // True selects the crest of the home side, here row 1.
    EXPECT_EQ(pTie->GetCrest(true)->GetUserId(), League().GetPlayers()[1].pId);
}

TEST_F(CLeagueDayResultSlotGLTest, ThePlayersOwnMatchShowsTheirCurrentNameNickAndCrest)
{
    CLeagueDayResultSlot* pTie = MakeTie(0, 1);
    ASSERT_NE(pTie, nullptr);
    EXPECT_TRUE(pTie->GetOwnMatchShape()->isVisible());
    // The name comes from the player's present profile through LeagueScreens, not from the copy
    // stored in the league's row.
    EXPECT_EQ(Text(pTie->GetLabel("SGLabelEquipoA")), LeagueScreens::OwnTeamName());
    EXPECT_EQ(Text(pTie->GetLabel("nickEquipoA")), LeagueScreens::OwnNick());
    const sg2d::sgColor3B colour = pTie->GetLabel("SGLabelEquipoA")->getColor();
    EXPECT_TRUE(colour.r == 255 && colour.g == 255 && colour.b == 255);
    // The crest is tied to the signed-in user's own ids, so it also follows the profile.
    EXPECT_EQ(pTie->GetCrest(true)->GetUserId(), m_server.strUser);
    EXPECT_EQ(pTie->GetCrest(true)->GetMainDataId(), "main-1");
}

TEST_F(CLeagueDayResultSlotGLTest, RowsOutsideTheLeagueReadNothing)
{
    CLogCapture log;
    // The home row is valid and only the away row is not, so the failure has to stay on its own
    // side.
    CLeagueDayResultSlot* pTie = MakeTie(1, -1);
    ASSERT_NE(pTie, nullptr);
    EXPECT_EQ(Text(pTie->GetLabel("SGLabelEquipoB")), "-");
    EXPECT_EQ(Text(pTie->GetLabel("horaPartidoLabel")), "--:--");
    // No crest is built for the invalid side; its node stays empty.
    EXPECT_EQ(pTie->GetCrest(false)->getChildrenCount(), 0u);
    EXPECT_NE(LeagueTest::LogText(log).find("CLeagueDayResultSlot::FillSide(): row -1"), std::string::npos);
}
} // namespace
