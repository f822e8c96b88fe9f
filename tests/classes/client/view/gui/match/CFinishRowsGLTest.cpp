#include "classes/client/view/gui/challenge/CRewardStarsSlot.h"
#include "classes/client/view/gui/framework/GameUtilsLabels.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/match/CFinishCardXpSlot.h"
#include "classes/client/view/gui/match/CFinishEventSlot.h"
#include "classes/client/view/gui/match/CFinishEventSlotAttendance.h"
#include "classes/client/view/gui/match/CFinishMembersSlot.h"
#include "classes/common/IGameSound.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/CMembersLostDef.h"
#include "classes/common/data/GameUtils.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/classes/client/view/gui/match/MatchTestSupport.h"

namespace
{
// Counted in the frames that Frames() advances, so kSecond * 3 runs 180 of them.
constexpr int kSecond = 60;

class CFinishRowsGLTest : public match_test::CMatchGLTest
{
protected:
    // The rows take their values from init structs, and the mood bar also from Player(), so no
    // test here reads a match.
    bool PreparesMatch() const override { return false; }
};

struct EventCase
{
    // Becomes the suffix of the generated test's name, so it must be unique in its table and hold
    // only letters, digits or underscores.
    const char* name;
    // A default side, written {} in the table, stands for no event on that half.
    CFinishEventSlot::TSide left;
    CFinishEventSlot::TSide right;
    const char* leftText;  // null: the half is hidden
    const char* rightText; // null: the half is hidden
};

class CFinishEventSlotGLTest : public CFinishRowsGLTest, public ::testing::WithParamInterface<EventCase>
{
};

TEST_P(CFinishEventSlotGLTest, EachSideShowsItsEventWithTheMinuteAndOnlyItsKindsIcon)
{
    const EventCase& c = GetParam();
    CFinishEventSlot::FESInitInfo line;
    // The same pooled row showed a red card on both sides before.
    line.left = {CFinishEventSlot::kRedCard, "X", "1'"};
    line.right = {CFinishEventSlot::kRedCard, "Y", "2'"};
    CFinishEventSlot* pSlot = MakeSlot<CFinishEventSlot>(TLayoutClassName<CFinishEventSlot>::kName, line);
    ASSERT_NE(pSlot, nullptr);
    line.left = c.left;
    line.right = c.right;
    // The second Init runs over the red cards of the first. A row that only switched icons on, and
    // never off, would fail here.
    ASSERT_TRUE(pSlot->Init(line));
    const struct
    {
        bool bRight;
        const CFinishEventSlot::TSide& side;
        const char* szText;
        sg2d::SGNode* pHalf;
        CShadowLabel* pLabel;
    } halves[] = {{false, c.left, c.leftText, pSlot->GetLeft(), pSlot->GetLeftLabel()},
                  {true, c.right, c.rightText, pSlot->GetRight(), pSlot->GetRightLabel()}};
    for (const auto& half : halves)
    {
        EXPECT_EQ(half.pHalf->isVisible(), half.szText != nullptr) << half.bRight;
        // A hidden half is never seen, so whatever text and icons it still carries do not matter.
        if (half.szText == nullptr)
            continue;
        EXPECT_EQ(Text(half.pLabel), half.szText);
        // kGoal is not in this list: for a goal no kind matches, so all three icons must be
        // hidden.
        for (int nKind : {CFinishEventSlot::kRedCard, CFinishEventSlot::kYellowCard, CFinishEventSlot::kInjury})
        {
            EXPECT_EQ(pSlot->GetIcon(half.bRight, nKind)->isVisible(), nKind == half.side.kind)
                << half.bRight << " kind " << nKind;
            // The icon's frame is in the shipped sheet (a missing frame draws nothing).
            EXPECT_GT(pSlot->GetIcon(half.bRight, nKind)->getContentSize().width, 0.0f)
                << half.bRight << " kind " << nKind;
        }
    }
}

// The halves mirror each other: the left reads name then minute, "A. Paz (45'+2)", and the right
// reads minute then name, "(30') B. Gil".
const EventCase kEventCases[] = {
    {"OnlyARivalYellowCard", {}, {CFinishEventSlot::kYellowCard, "B. Gil", "30'"}, nullptr, "(30') B. Gil"},
    {"AHomeGoalShowsNoIcon", {CFinishEventSlot::kGoal, "A. Paz", "45'+2"}, {}, "A. Paz (45'+2)", nullptr},
    {"BothSides",
     {CFinishEventSlot::kInjury, "C. Ros", "60'"},
     {CFinishEventSlot::kRedCard, "D. Sanz", "88'"},
     "C. Ros (60')",
     "(88') D. Sanz"},
};
INSTANTIATE_TEST_SUITE_P(Lines, CFinishEventSlotGLTest, ::testing::ValuesIn(kEventCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CFinishRowsGLTest, TheExperienceRowPutsTheLevelAfterTheNameAndTheLevelUpTextAfterTheExperience)
{
    IGameLocalization& texts = IGameLocalization::Get();
    CFinishCardXpSlot::FCXSInitInfo card;
    card.name = "J. Jurado";
    card.level = 3;
    card.experience = 40;
    CFinishCardXpSlot* pSlot = MakeSlot<CFinishCardXpSlot>(TLayoutClassName<CFinishCardXpSlot>::kName, card);
    ASSERT_NE(pSlot, nullptr);
    EXPECT_EQ(Text(pSlot->GetXpLabel()), texts.LocalizeParam("##IDS_CARD_XP_EARNED##", "40"));
    EXPECT_EQ(Text(pSlot->GetLevelLabel()), texts.LocalizeParam("##IDS_CARD_LEVEL##", "3"));
    // Kept from the short name, to be compared with the position after the longer one.
    const float fShortX = pSlot->GetLevelLabel()->getPositionX();
    // The level starts where the name's measured text ends, plus the gap, so it depends on the
    // name's width and not on a fixed place in the layout.
    EXPECT_FLOAT_EQ(fShortX, pSlot->GetNameLabel()->getPositionX() + pSlot->GetNameLabel()->GetLabelSize().width +
                                 CFinishCardXpSlot::kLevelGap);
    card.name = "Jose Antonio Jurado Gonzalez";
    card.levelledUp = true;
    // The level label has to be placed again on each Init; a position set only at creation would
    // stay at fShortX.
    ASSERT_TRUE(pSlot->Init(card));
    EXPECT_GT(pSlot->GetLevelLabel()->getPositionX(), fShortX);
    EXPECT_EQ(Text(pSlot->GetXpLabel()),
              texts.LocalizeParam("##IDS_CARD_XP_EARNED##", "40") + " " + texts.Localize("##IDS_CARD_LEVEL_UP##"));
}

TEST_F(CFinishRowsGLTest, TheAttendanceRowShowsTheCountOrInItsPlaceTheMood)
{
    CFinishEventSlotAttendance::FESAInitInfo row;
    // moodShown is left at its default, which must give the count.
    row.attendance = 12500;
    CFinishEventSlotAttendance* pSlot =
        MakeSlot<CFinishEventSlotAttendance>(TLayoutClassName<CFinishEventSlotAttendance>::kName, row);
    ASSERT_NE(pSlot, nullptr);
    EXPECT_TRUE(pSlot->GetLabel()->isVisible());
    EXPECT_FALSE(pSlot->GetMoodNode()->isVisible());
    EXPECT_EQ(Text(pSlot->GetLabel()),
              IGameLocalization::Get().LocalizeParam("##IDS_ATTENDANCES##", GameUtils::FormatNumber(12500, 0)));
    row.moodShown = true;
    row.moodLevel = 2;
    // The attendance of 12500 is still set in the struct, so the mood has to win over a count that
    // is present.
    ASSERT_TRUE(pSlot->Init(row));
    EXPECT_FALSE(pSlot->GetLabel()->isVisible());
    EXPECT_TRUE(pSlot->GetMoodNode()->isVisible());
    EXPECT_EQ(Text(pSlot->GetMoodLabel()), L("##IDS_SUPPORTERS_STATE_BAD##"));
    const sg2d::sgColor3B colour = pSlot->GetMoodLabel()->getColor();
    // Widened to int, so that one comparison covers the three channels and a failure prints them
    // as numbers.
    EXPECT_EQ((std::vector<int>{colour.r, colour.g, colour.b}), (std::vector<int>{235, 133, 38}));
}

struct StarsCase
{
    const char* name;
    int itemId;
    int amount;
    // How many stars are lit, counted from the first; 0 hides them all.
    int stars;
    const char* prefix;
};

class CRewardStarsGLTest : public CFinishRowsGLTest, public ::testing::WithParamInterface<StarsCase>
{
};

TEST_P(CRewardStarsGLTest, TheRewardReadsItsAmountAndShowsAsManyStars)
{
    const StarsCase& c = GetParam();
    CRewardStarsSlot::SRSSInitInfo reward;
    reward.itemId = c.itemId;
    reward.amount = c.amount;
    reward.stars = c.stars;
    CRewardStarsSlot* pSlot = MakeSlot<CRewardStarsSlot>(TLayoutClassName<CRewardStarsSlot>::kName, reward);
    ASSERT_NE(pSlot, nullptr);
    // The expected name comes from the item's own definition, so the test holds no copy of the
    // content's text.
    const CItemDef* pItem = CGameContentMgr::FindDef<CItemDef>(c.itemId);
    ASSERT_NE(pItem, nullptr);
    // Item 110 with amount 5 reads "x5", a space and the localized item name; item 100 with 500
    // reads "500" and its name.
    EXPECT_EQ(Text(pSlot->GetLabel()),
              std::string(c.prefix) + std::to_string(c.amount) + " " + L(pItem->GetName().c_str()));
    for (int i = 0; i < CRewardStarsSlot::kStars; ++i)
        EXPECT_EQ(pSlot->GetStar(i)->isVisible(), i < c.stars) << i;
    EXPECT_EQ(pSlot->GetIconContainer()->getChildrenCount(), 1u);
    EXPECT_EQ(pSlot->GetInfo().stars, c.stars);
}

const StarsCase kStarsCases[] = {
    {"CoinsOfSubcategoryZeroHaveNoX", 100, 500, 0, ""},
    {"CountedItemsReadX", 110, 5, 3, "x"},
    {"OneStar", 102, 2, 1, "x"},
};
INSTANTIATE_TEST_SUITE_P(Rewards, CRewardStarsGLTest, ::testing::ValuesIn(kStarsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Effects played with ids, so that a stop can be told from none.
class CNumberedSound : public IGameSound
{
public:
    // Stays registered for its own lifetime, so a test declares it before making the row. The
    // destructor registers null and not an earlier sound, so two instances must not overlap.
    CNumberedSound() { IGameSound::Register(this); }
    ~CNumberedSound() override { IGameSound::Register(nullptr); }
    int PlayEffect(const std::string& strName, bool bLoop) override
    {
        played.push_back(strName + (bLoop ? " looped" : ""));
        // The id is the count after the push: the first effect gets 1, which is why the tests
        // expect {1} in stopped. It never returns -1, the row's value for no effect.
        return static_cast<int>(played.size());
    }
    void StopEffect(int nId) override { stopped.push_back(nId); }
    std::vector<std::string> played;
    std::vector<int> stopped;
};

struct MoodCase
{
    const char* name;
    // Fractions of the league's members-lost size, from a calm club (anger 0).
    float changeShare;
    // Where the marker ends once the change is held between 0 and the size: a change of 2.0 ends
    // at 1.0 and one of -0.5 at 0.0.
    float targetShare;
    // Null means that nothing may be played.
    const char* sound;
    const char* moodText;
};

class CFinishMembersGLTest : public CFinishRowsGLTest, public ::testing::WithParamInterface<MoodCase>
{
};

TEST_P(CFinishMembersGLTest, TheMarkerRestsASecondThenTravelsToTheClampedTarget)
{
    const MoodCase& c = GetParam();
    const int nSize = Player()->GetAngerMax();
    // With a size of 0 every share would come to 0 and the cases could not be told apart.
    ASSERT_GT(nSize, 0);
    // From an anger of 0 the change alone gives the target, before clamping.
    ASSERT_EQ(Player()->GetMembersAnger(), 0);
    CNumberedSound sound;
    CFinishMembersSlot::TSlotInitInfo row;
    // Cut to an int in the same way as the expected target below. For a size of 100, a share of
    // 2.0 asks for 200 and the target stays at 100.
    row.angerChange = static_cast<int>(c.changeShare * static_cast<float>(nSize));
    CFinishMembersSlot* pSlot = MakeSlot<CFinishMembersSlot>(TLayoutClassName<CFinishMembersSlot>::kName, row);
    ASSERT_NE(pSlot, nullptr);
    EXPECT_EQ(pSlot->GetMaximum(), nSize);
    EXPECT_EQ(pSlot->GetTarget(), static_cast<int>(c.targetShare * static_cast<float>(nSize)));
    Frames(2);
    // The calm end is on the right.
    const float fStart = pSlot->GetMarker()->getPositionX();
    EXPECT_NEAR(fStart, pSlot->GetOriginX() + pSlot->GetBarWidth(), 0.5f);
    EXPECT_EQ(Text(pSlot->GetMoodLabel()), L("##IDS_SUPPORTERS_STATE_VERYGOOD##"));
    // 2 + 50 = 52 frames so far, still inside the first second, so the marker has not moved and
    // nothing has played.
    Frames(kSecond - 10);
    EXPECT_FLOAT_EQ(pSlot->GetMarker()->getPositionX(), fStart);
    EXPECT_TRUE(sound.played.empty());
    // 232 frames in all: after the second of rest, 172 are left for the travel, enough for it to
    // have ended.
    Frames(kSecond * 3);
    EXPECT_FLOAT_EQ(pSlot->GetShown(), static_cast<float>(pSlot->GetTarget()));
    // Anger grows to the left: a share of 0.6 rests at 0.4 of the width from the origin. The
    // tolerance leaves room for the target having been cut to an int.
    EXPECT_NEAR(pSlot->GetMarker()->getPositionX(), pSlot->GetOriginX() + pSlot->GetBarWidth() * (1.0f - c.targetShare),
                0.5f);
    EXPECT_EQ(Text(pSlot->GetMoodLabel()), L(c.moodText));
    if (c.sound == nullptr)
    {
        EXPECT_TRUE(sound.played.empty());
        return;
    }
    // One looped effect for the whole travel, however many frames it takes.
    EXPECT_EQ(sound.played, (std::vector<std::string>{std::string(c.sound) + " looped"}));
    // The loop is stopped once, by the id that PlayEffect gave, and the row then forgets that id.
    EXPECT_EQ(sound.stopped, (std::vector<int>{1}));
    EXPECT_EQ(pSlot->GetEffectId(), -1);
}

const MoodCase kMoodCases[] = {
    {"NoChangeStaysAndIsSilent", 0.0f, 0.0f, nullptr, "##IDS_SUPPORTERS_STATE_VERYGOOD##"},
    {"AngrierPassesTwoTicks", 0.6f, 0.6f, "FX_LEAGUE_POINTS_NEG", "##IDS_SUPPORTERS_STATE_BAD##"},
    {"BeyondTheSizeStopsAtTheSize", 2.0f, 1.0f, "FX_LEAGUE_POINTS_NEG", "##IDS_SUPPORTERS_STATE_VERYBAD##"},
    {"BelowZeroStopsAtZero", -0.5f, 0.0f, nullptr, "##IDS_SUPPORTERS_STATE_VERYGOOD##"},
};
INSTANTIATE_TEST_SUITE_P(Mood, CFinishMembersGLTest, ::testing::ValuesIn(kMoodCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CFinishRowsGLTest, AMembersLostSizeOfZeroKeepsTheMarkerStillAtTheCalmEnd)
{
    const CLeagueDef* pLeague = CGameContentMgr::FindDef<CLeagueDef>(Player()->GetLeagueDefID());
    ASSERT_NE(pLeague, nullptr);
    CMembersLostDef* pTable = CGameContentMgr::GetInstance()->GetMembersLostDef(pLeague->GetLeagueType());
    ASSERT_NE(pTable, nullptr);
    // The table belongs to the content manager and not to this test, so its shipped state is kept
    // to be loaded back at the end.
    cJSON* pShipped = pTable->Save();
    // A deep copy, so that replacing the size leaves pShipped as it was.
    cJSON* pEmpty = cJSON_Duplicate(pShipped, true);
    // The new number passes to pEmpty, which frees it along with the rest when deleted.
    cJSON_ReplaceItemInObject(pEmpty, "size", cJSON_CreateNumber(0));
    ASSERT_TRUE(pTable->Load(pEmpty));
    cJSON_Delete(pEmpty);
    // Shows that the edited table is the one the player's league reads; otherwise the checks below
    // would run on the shipped size.
    ASSERT_EQ(Player()->GetAngerMax(), 0);
    CNumberedSound sound;
    CFinishMembersSlot::TSlotInitInfo row;
    // A real change, so the marker stays still because the target is held to a maximum of 0, not
    // because nothing was asked.
    row.angerChange = 10;
    CFinishMembersSlot* pSlot = MakeSlot<CFinishMembersSlot>(TLayoutClassName<CFinishMembersSlot>::kName, row);
    ASSERT_NE(pSlot, nullptr);
    EXPECT_EQ(pSlot->GetMaximum(), 0);
    EXPECT_EQ(pSlot->GetTarget(), 0);
    for (int nFrames : {2, kSecond * 3})
    {
        Frames(nFrames);
        // Dividing by a maximum of 0 could give NaN, which equals nothing and so fails this
        // comparison too.
        EXPECT_EQ(pSlot->GetFraction(), 0.0f) << nFrames;
        EXPECT_FLOAT_EQ(pSlot->GetMarker()->getPositionX(), pSlot->GetOriginX() + pSlot->GetBarWidth()) << nFrames;
    }
    EXPECT_TRUE(sound.played.empty());
    EXPECT_TRUE(pTable->Load(pShipped));
    cJSON_Delete(pShipped);
}

TEST_F(CFinishRowsGLTest, LeavingTheScreenStopsTheMovingBarsSound)
{
    CNumberedSound sound;
    CFinishMembersSlot::TSlotInitInfo row;
    // The whole size, the longest travel there is from a calm club.
    row.angerChange = Player()->GetAngerMax();
    CFinishMembersSlot* pSlot = MakeSlot<CFinishMembersSlot>(TLayoutClassName<CFinishMembersSlot>::kName, row);
    ASSERT_NE(pSlot, nullptr);
    // 90 frames: 60 of rest and 30 of travel, so the row leaves while its loop is still playing.
    Frames(kSecond + kSecond / 2);
    ASSERT_EQ(sound.played.size(), 1u);
    EXPECT_NE(pSlot->GetEffectId(), -1);
    // False asks for no cleanup, so the stop has to come from the removal itself.
    pSlot->removeFromParentAndCleanup(false);
    EXPECT_EQ(sound.stopped, (std::vector<int>{1}));
    EXPECT_EQ(pSlot->GetEffectId(), -1);
}
} // namespace
