/*
 * Drives the path a player takes after gaining a level: the announcement, the rewards popup it
 * leads to, and the question or offer that can follow on closing. The shared fixture gives the
 * player experience, waits for the city to react and presses the popups' own handlers, letting the
 * screens settle before looking at the stack. Other cases skip the announcement, open the rewards
 * popup for a chosen range of levels and compare its rows as plain strings. The last test calls
 * the calculations directly with a missing level and a broken building. The notification
 * permission is replaced for each test, and the answers passed on to its callback are collected.
 */
#include "classes/client/system/Notifications.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/kit/CFinishEventSlotTitle.h"
#include "classes/client/view/gui/kit/CTaskSlot.h"
#include "classes/client/view/gui/rewards/CLevelRewardsPopup.h"
#include "classes/client/view/gui/rewards/CLevelUpPopup.h"
#include "classes/client/view/gui/rewards/CStarterPackOfferPopup.h"
#include "classes/client/view/gui/settings/CSettingsPopup.h"
#include "classes/client/view/gui/widgets/CBasicPopupImage.h"
#include "classes/client/view/gui/widgets/CLineSlot.h"
#include "classes/client/view/gui/widgets/CRewardSlot.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/IGameSound.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CLevelDef.h"
#include "classes/common/data/CTaskDef.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/shop/ShopTestSupport.h"

namespace
{
// The system's notification permission as a test sets it.
class CFakePermission : public Notifications
{
public:
    void ShowAskPermissionPopup() override {}
    void ShowPermissionDeniedPopup() override {}
    // Read from a field so that a test can switch the notification question on or off before the
    // popup is closed.
    bool IsUserNotificationSettingsSupported() override { return supported; }
    bool AreNotificationsAllowed() override { return false; }
    bool supported = true;
};

// Takes the place of the global game sound for as long as it lives and keeps the names played, in
// order. It must exist before the action whose sound is checked.
class CSoundRecorder : public IGameSound
{
public:
    CSoundRecorder() { IGameSound::Register(this); }
    ~CSoundRecorder() override { IGameSound::Register(nullptr); }
    int PlayEffect(const std::string& strName, bool) override
    {
        played.push_back(strName);
        return -1;
    }
    void StopEffect(int) override {}
    std::vector<std::string> played;
};

class CLevelUpPopupGLTest : public shop_test::ShopGLTest
{
protected:
    void SetUp() override
    {
        ShopGLTest::SetUp();
        // Hands over a pointer to a member and a callback that captures the fixture, so both are
        // valid only while this test runs.
        CSettingsPopup::SetPermission({&m_permission, [this](int nAnswer) { m_answers.push_back(nAnswer); }});
    }
    void TearDown() override
    {
        // The permission is cleared before the base teardown, so that nothing reached from there
        // can call back into this fixture.
        CSettingsPopup::SetPermission({});
        ShopGLTest::TearDown();
    }

    // Raises the player to the level and lets the city announce it.
    CLevelUpPopup* LevelUpTo(int nLevel)
    {
        const CLevelDef* pDef = CGameContentMgr::GetInstance()->GetLevelDef(nLevel);
        EXPECT_NE(pDef, nullptr);
        // AddXP takes a difference, so the current experience is subtracted to land exactly on the
        // level's threshold. Several levels can be crossed in this one step.
        Player().AddXP(pDef->GetExp() - Player().GetXP());
        // The checks here are EXPECT because ASSERT cannot be used in a function that returns a
        // value. The result may therefore be null, and callers have to test it.
        EXPECT_TRUE(StepUntil([] { return TopAs<CLevelUpPopup>() != nullptr; }));
        Settle();
        return TopAs<CLevelUpPopup>();
    }
    CLevelRewardsPopup* RewardsFor(int nLevel)
    {
        CLevelUpPopup* pLevelUp = LevelUpTo(nLevel);
        EXPECT_NE(pLevelUp, nullptr);
        if (pLevelUp == nullptr)
            return nullptr;
        pLevelUp->OnPlay();
        Settle();
        return TopAs<CLevelRewardsPopup>();
    }
    // The popup's rows from the top down, each as "title KEY", "reward ID AMOUNT", "line" or "task ID LEVEL".
    static std::vector<std::string> Rows(CLevelRewardsPopup* pPopup)
    {
        std::vector<std::string> rows;
        // The slot with the highest index is the topmost row, so the loop runs backwards to read
        // the list as the player sees it.
        CScrollList* pList = pPopup->GetList()->GetList();
        float fAbove = 1e9f;
        for (int i = pList->GetSlotCount() - 1; i >= 0; --i)
        {
            CBaseSGBSlot* pSlot = pList->GetSlot(i);
            // Each row must lie strictly below the one before. Two rows at the same height fail
            // here even if their texts are right.
            EXPECT_LT(pSlot->getPositionY(), fAbove);
            fAbove = pSlot->getPositionY();
            // A slot of none of these types becomes "?", which makes the comparison with the
            // expected rows fail instead of silently dropping the row.
            if (auto* pTitle = dynamic_cast<CFinishEventSlotTitle*>(pSlot))
                rows.push_back("title " + Text(pTitle->GetTitle()));
            else if (auto* pReward = dynamic_cast<CRewardSlot*>(pSlot))
                rows.push_back("reward " + Text(pReward->GetLabel()));
            else if (dynamic_cast<CLineSlot*>(pSlot) != nullptr)
                rows.push_back("line");
            else if (auto* pTask = dynamic_cast<CTaskSlot*>(pSlot))
                rows.push_back("task " + std::to_string(pTask->GetTaskDef()->GetID()) + " " +
                               std::to_string(pTask->GetLevel()));
            else
                rows.push_back("?");
        }
        return rows;
    }
    CFakePermission m_permission;
    // One entry for each answer given, 0 being no. An empty list means that no answer was given.
    std::vector<int> m_answers;
};

// Level 2 from a fresh game: the announcement with its sound, one rewards popup for a double press granting its
// premium once, and on closing the notification question, answered no.
TEST_F(CLevelUpPopupGLTest, LevelTwoAnnouncesRewardsOnceAndAsksForNotifications)
{
    CSoundRecorder sound;
    ASSERT_EQ(Player().GetLevel(), 1);
    // Taken before the level is gained, so that premium granted at any stage, from the
    // announcement to the last close, shows up in the comparisons.
    const int32_t nPremium = Player().GetPremium();
    CLevelUpPopup* pLevelUp = LevelUpTo(2);
    ASSERT_NE(pLevelUp, nullptr);
    EXPECT_EQ(pLevelUp->GetPreviousLevel(), 1);
    EXPECT_EQ(pLevelUp->GetNewLevel(), 2);
    EXPECT_EQ(pLevelUp->GetTitle()->GetText(), L("##IDS_LEVELUP_HEAD##"));
    EXPECT_EQ(std::string(pLevelUp->GetSubtitle()->getString()), L("##IDS_LEVELUP_NEWLVL##"));
    EXPECT_EQ(std::string(pLevelUp->GetLevelLabel()->getString()),
              IGameLocalization::Get().LocalizeParam("##IDS_LEVELUP_LVL##", "2"));
    EXPECT_EQ(sound.played, std::vector<std::string>{"FX_LEVELUP"});
    // Two presses before the pop takes effect.
    pLevelUp->OnPlay();
    pLevelUp->OnPlay();
    Settle();
    auto* pRewards = TopAs<CLevelRewardsPopup>();
    ASSERT_NE(pRewards, nullptr);
    // The city itself is one entry of the stack, so 2 means a single popup over it: the second
    // press opened no second one.
    EXPECT_EQ(City()->GetStackSize(), 2u);
    EXPECT_EQ(pRewards->GetPreviousLevel(), 1);
    EXPECT_EQ(pRewards->GetNewLevel(), 2);
    EXPECT_EQ(pRewards->GetTitle()->GetText(), L("##IDS_LEVELUP_REWARDS##"));
    EXPECT_EQ(pRewards->GetTotal(), 5);
    // The premium is already paid while the popup is still open. The same sum is checked again at
    // the end to show that closing, even twice, pays nothing more.
    EXPECT_EQ(Player().GetPremium(), nPremium + 5);
    pRewards->OnClose();
    pRewards->OnClose();
    Settle();
    auto* pQuestion = TopAs<CBasicPopupImage>();
    ASSERT_NE(pQuestion, nullptr);
    EXPECT_EQ(City()->GetStackSize(), 2u);
    pQuestion->OnCancel();
    Settle();
    EXPECT_EQ(m_answers, std::vector<int>{0});
    EXPECT_EQ(City()->GetStackSize(), 1u);
    EXPECT_EQ(Player().GetPremium(), nPremium + 5);
}

struct SOfferCase
{
    const char* name;
    bool bShown;
    bool bShownTwice;
    bool bSupported;
    // "first", "reminder" or "" for no offer.
    const char* szOffer;
};

class CLevelSixOfferTest : public CLevelUpPopupGLTest, public testing::WithParamInterface<SOfferCase>
{
};

// Closing at level 6: the starter pack offer where the system asks no permission, by the two flags.
TEST_P(CLevelSixOfferTest, TheOfferFollowsItsTwoFlags)
{
    m_permission.supported = GetParam().bSupported;
    Main().SetBoolProp("starterPackPopupShown", GetParam().bShown);
    Main().SetBoolProp("starterPackPopupShownTwice", GetParam().bShownTwice);
    CLevelRewardsPopup* pRewards = RewardsFor(6);
    ASSERT_NE(pRewards, nullptr);
    // The experience for level 6 comes in one step, so one announcement covers the whole climb
    // from 1 and not just the last level.
    EXPECT_EQ(pRewards->GetPreviousLevel(), 1);
    pRewards->OnClose();
    Settle();
    // Holds for the supported system too: at this level neither the question nor the offer is left
    // on the stack, which is why that case expects the city alone.
    EXPECT_TRUE(m_answers.empty());
    const std::string strOffer = GetParam().szOffer;
    auto* pOffer = TopAs<CStarterPackOfferPopup>();
    if (strOffer.empty())
    {
        EXPECT_EQ(City()->GetStackSize(), 1u);
        return;
    }
    ASSERT_NE(pOffer, nullptr);
    // Compares two truths: "first" needs the starter text, while "reminder" needs some other text,
    // since there both sides must be false.
    EXPECT_EQ(Text(pOffer->GetText()) == L("##IDS_POPUP_STARTER_BODY##"), strOffer == "first");
}

INSTANTIATE_TEST_SUITE_P(Flags, CLevelSixOfferTest,
                         testing::Values(SOfferCase{"NeverShown", false, false, false, "first"},
                                         SOfferCase{"ShownOnce", true, false, false, "reminder"},
                                         SOfferCase{"ShownTwice", true, true, false, ""},
                                         SOfferCase{"AskingSystem", false, false, true, ""}),
                         [](const testing::TestParamInfo<SOfferCase>& info) { return std::string(info.param.name); });

// The rows leave out the heading and the reward row, which the test handles itself. Titles are
// given as localization keys, and a building made available is a task at level 0.
struct SRowsCase
{
    const char* name;
    int nPrevious;
    int nNew;
    int nTotal;
    std::vector<std::string> rows;
};

class CLevelRewardsRowsTest : public CLevelUpPopupGLTest, public testing::WithParamInterface<SRowsCase>
{
};

// The reward of every level gained, the buildings made available and the upgrades, each at its highest level;
// an upgrade asking the old level is not listed, a disabled building never.
TEST_P(CLevelRewardsRowsTest, ListsWhatTheLevelsGive)
{
    const SRowsCase& c = GetParam();
    CLevelRewardsPopup::TLRInitInfo info;
    info.previousLevel = c.nPrevious;
    info.newLevel = c.nNew;
    // The popup is opened directly with the range, so the rows depend on the levels passed in and
    // not on the player's own level.
    CLevelRewardsPopup* pRewards = Screens::Open<CLevelRewardsPopup>(info);
    ASSERT_NE(pRewards, nullptr);
    // The total sums the levels after the old one up to the new one. From 2 to 5 it is 20: 5 each
    // for levels 3 and 4, and 10 for level 5.
    EXPECT_EQ(pRewards->GetTotal(), c.nTotal);
    std::vector<std::string> expected{"title " + L("##IDS_COMP_DES_REWARD##")};
    // Titles are translated here because the case tables are built before any fixture has run. The
    // 6 skips the prefix "title ", leaving the key.
    for (const std::string& strRow : c.rows)
        expected.push_back(strRow.rfind("title ", 0) == 0 ? "title " + L(strRow.substr(6)) : strRow);
    std::vector<std::string> rows = Rows(pRewards);
    // Guards the access to the second row and its removal below, which would be undefined on a
    // shorter list.
    ASSERT_GE(rows.size(), 2u);
    // The reward row's text is the item line's; its amount is checked through the total.
    EXPECT_EQ(rows[1].rfind("reward ", 0), 0u);
    rows.erase(rows.begin() + 1);
    EXPECT_EQ(rows, expected);
}

const char* const kBuildings = "title ##IDS_LEVELUP_BUILDINGS##";
const char* const kUpgrades = "title ##IDS_LEVELUP_UPGRADES##";

// The upgrades of every enabled building but the one the range makes available, at one level.
std::vector<std::string> UpgradesAt(int nLevel, std::vector<int> skipped)
{
    std::vector<std::string> rows;
    // The even numbers from 4000 to 4024 are 13 tasks; without the disabled 4016 there are 12, and
    // skipping 4004 leaves 11. Buildings that ask a level beyond the range still count, so going
    // from 2 to 3 lists an upgrade for 4024 as well.
    for (int nTask = 4000; nTask <= 4024; nTask += 2)
        if (nTask != 4016 && std::find(skipped.begin(), skipped.end(), nTask) == skipped.end())
            rows.push_back("task " + std::to_string(nTask) + " " + std::to_string(nLevel));
    return rows;
}

std::vector<std::string> Join(std::vector<std::string> first, const std::vector<std::string>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Every building asks one more level than the one before; each upgrade k of every building asks level 3k.
INSTANTIATE_TEST_SUITE_P(
    Levels, CLevelRewardsRowsTest,
    testing::Values(SRowsCase{"OneLevel", 1, 2, 5, {"line", kBuildings, "task 4002 0"}},
                    SRowsCase{"UpgradeAtTheOldLevelLeftOut", 3, 4, 5, {"line", kBuildings, "task 4006 0"}},
                    SRowsCase{"BuildingsThenUpgrades", 2, 3, 5,
                              Join({"line", kBuildings, "task 4004 0", "line", kUpgrades}, UpgradesAt(1, {4004}))},
                    SRowsCase{"ThreeLevels", 2, 5, 20,
                              Join({"line", kBuildings, "task 4004 0", "task 4006 0", "task 4008 0", "line", kUpgrades},
                                   UpgradesAt(1, {4004, 4006, 4008}))},
                    SRowsCase{"TheHighestUpgradeWins", 2, 6, 30,
                              Join({"line", kBuildings, "task 4004 0", "task 4006 0", "task 4008 0", "task 4010 0",
                                    "line", kUpgrades},
                                   UpgradesAt(2, {4004, 4006, 4008, 4010}))},
                    SRowsCase{"UpgradesOnlyWithoutTheDisabledBuilding", 8, 9, 10,
                              Join({"line", kUpgrades}, UpgradesAt(3, {}))}),
    [](const testing::TestParamInfo<SRowsCase>& info) { return std::string(info.param.name); });

// A level or a building without definition adds nothing, and says so.
TEST_F(CLevelUpPopupGLTest, ALevelOrBuildingWithoutDefinitionAddsNothing)
{
    CLogCapture log;
    // Levels are numbered from 1 without gaps, so the count is also the last level. The two
    // assertions below confirm this before the test relies on it.
    const int nLast = static_cast<int>(CGameContentMgr::GetInstance()->GetLevelDefs().size());
    ASSERT_NE(CGameContentMgr::GetInstance()->GetLevelDef(nLast), nullptr);
    ASSERT_EQ(CGameContentMgr::GetInstance()->GetLevelDef(nLast + 1), nullptr);
    // The old level is not counted, so the range holds just the undefined level and the result
    // must be 0.
    EXPECT_EQ(CLevelRewardsPopup::RewardFor(nLast, nLast + 1), 0);
    EXPECT_TRUE(log.Contains("WARN: CLevelRewardsPopup: level " + std::to_string(nLast + 1) +
                             " has no definition: it gives nothing"));
    auto* pTask = CGameContentMgr::GetInstance()->GetDef<CTaskDef>(4002);
    ASSERT_NE(pTask, nullptr);
    cJSON* pJson = pTask->Save();
    // Points the task at a building that does not exist. The new number then belongs to the JSON
    // tree and is freed with it.
    cJSON_ReplaceItemInObject(pJson, "buildingID", cJSON_CreateNumber(9999));
    ASSERT_TRUE(pTask->Load(pJson));
    cJSON_Delete(pJson);
    std::vector<CLevelRewardsPopup::SUnlock> buildings;
    std::vector<CLevelRewardsPopup::SUnlock> upgrades;
    // With the definition intact this range gives exactly task 4002, as the OneLevel case shows,
    // so the empty lists come from the broken building alone.
    CLevelRewardsPopup::FindUnlocks(1, 2, buildings, upgrades);
    EXPECT_TRUE(buildings.empty());
    EXPECT_TRUE(upgrades.empty());
    EXPECT_TRUE(log.Contains("WARN: CLevelRewardsPopup: task 4002 names no building (9999): left out"));
}
} // namespace
