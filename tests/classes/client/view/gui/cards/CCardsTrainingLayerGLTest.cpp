/*
 * Exercises the training screen of a building: choosing a card, choosing one of its skills, and
 * paying coins for a timed training or gems for a quick one. The chosen card is kept in a task of
 * the building, so it outlives the screen, and several tests close and reopen the screen to see
 * what it finds there. Time has two sources, the frames that move the scene and a server clock
 * that the fixture steps by hand, and a running training needs both. The remaining tests cover
 * refused, abandoned and impossible trainings, and check that no popup or input block stays
 * behind.
 */
#include "KeloFramework/classes/core/TEventListener.h"
#include "KeloFramework/classes/server/CKeloServer.h"
#include "classes/client/view/gui/building/CBuildingList.h"
#include "classes/client/view/gui/building/CBuildingListSlot.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/cards/CCardsTrainingLayer.h"
#include "classes/client/view/gui/cards/CPlayerCardsLayer.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/kit/CFieldPlayerSlot.h"
#include "classes/client/view/gui/kit/CRequisitesList.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/CGameCmdMgr.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CCitySlotDef.h"
#include "classes/common/data/CTrainingTaskData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CCity.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/classes/client/view/gui/cards/CardTestSupport.h"
#include "tests/support/NodeBounds.h"
#include "tests/support/ScreenChecks.h"

using ScreenChecks::Enabled;
using ScreenChecks::Shown;

namespace
{
// Definition of the building that every test trains on. The same number appears in the warning
// text one test expects.
constexpr int32_t kTrainingField = 403;
constexpr int kFieldLevel = 4;

// A null label gives a text no test expects, so it shows up as a failed comparison and not as a
// crash.
std::string TextOf(CShadowLabel* pLabel)
{
    return pLabel != nullptr ? std::string(pLabel->GetMainLabel()->getString()) : std::string("<none>");
}

std::string Localized(const char* szKey)
{
    return IGameLocalization::Get().Localize(szKey);
}

using city_test::CCommandCatcher;

// A fresh game whose city has a training field at level 4, with the server clock in the test's hands.
class CCardsTrainingLayerGLTest : public cards_test::CCardGLTest
{
protected:
    void SetUp() override
    {
        cards_test::CCardGLTest::SetUp();
        if (HasFatalFailure())
            return;
        // Starts from the real time, so timestamps are plausible, but from here on the clock moves
        // only when a test moves it.
        ms_nNow = static_cast<int32_t>(std::time(nullptr));
        // The lambda captures nothing and reads a static member, which is why ms_nNow cannot be an
        // ordinary field.
        KeloServer::CKeloServer::SetLocalClock([]() -> int64_t { return ms_nNow; });
        m_pField = Build(kTrainingField, kFieldLevel);
        ASSERT_NE(nullptr, m_pField);
        // Enough of both currencies that no training fails for lack of funds unless a test takes
        // them away.
        Player()->AddCoins(100000);
        Player()->AddPremium(1000);
    }
    void TearDown() override
    {
        City()->PopToFirstLayer();
        Frames(40);
        // The real clock comes back only after the screens have left, so none of them sees time
        // jump while it is closing.
        KeloServer::CKeloServer::SetLocalClock(nullptr);
        cards_test::CCardGLTest::TearDown();
    }
    // A building of the definition on the first free plot, raised to the level.
    static CBuilding* Build(int32_t nDefId, int nLevel) { return BuildOnFreePlot(nDefId, nLevel); }
    // Seconds on the server clock, a second's frames after each.
    void Seconds(int nSeconds)
    {
        for (int i = 0; i < nSeconds; ++i)
        {
            // The clock moves first and a second's worth of frames follows, so the game sees every
            // second in turn and not one large jump. Seconds(601) therefore runs 36,060 frames.
            ++ms_nNow;
            Frames(60);
        }
    }
    CCardsTrainingLayer* Open(CBuilding* pField = nullptr)
    {
        CCardsTrainingLayer::TCTInitInfo info;
        // Without an argument the fixture's own field is used.
        info.building = pField != nullptr ? pField : m_pField;
        // Passes on whatever task the field already has, which is how a reopened screen finds its
        // card or a running training.
        info.task = info.building->GetTrainingTask();
        // Each call overwrites the result, so m_pResult belongs to the latest screen opened.
        m_pResult = CCardsTrainingLayer::Show(info);
        Frames(40);
        // Null when some other layer ended up on top, so callers have to check it.
        return dynamic_cast<CCardsTrainingLayer*>(City()->GetTopLayer());
    }
    // The card chosen in the picker the slot opens, and the picker gone.
    void Pick(CCardsTrainingLayer* pLayer, CCard* pCard)
    {
        pLayer->OnCardSlotTapped(pLayer->GetCardSlot());
        Frames(40);
        auto* pPicker = dynamic_cast<CPlayerCardsLayer*>(City()->GetTopLayer());
        ASSERT_NE(nullptr, pPicker);
        // The choice is made before the picker is removed, because the screen takes the card from
        // this result.
        CPlayerCardsLayer::GetResult()->Complete(true, pCard, 0);
        (void)City()->RemoveLayer(pPicker);
        Frames(40);
    }
    // An owned card of the category that can train, or null.
    static CCard* CardOfCategory(int nCategory)
    {
        // Injured and tired cards are passed over because the screen takes such a card off the
        // field when it opens.
        for (const auto& [nKey, pCard] : CGameWorld::GetPlayer()->GetCards())
            if (pCard->GetCardDef()->GetCategory() == nCategory && !pCard->IsInjured() && !pCard->IsTired())
                return pCard;
        return nullptr;
    }
    // A skill of the card below its maximum, or -1.
    static int TrainableSkill(const CCard& card)
    {
        // Gives the first skill in index order with room to grow. With skills {80, 60, 70} and
        // maxima {80, 80, 80} it returns 1.
        for (int i = 0; i < CCardsTrainingLayer::kSkills; ++i)
            if (card.GetCardData()->GetSkills()[static_cast<size_t>(i)] <
                card.GetCardData()->GetMaxSkills()[static_cast<size_t>(i)])
                return i;
        return -1;
    }
    static int32_t TrainingDefFor(int nCategory)
    {
        // The field's definitions of task type 8 are ordered by category, so the category serves
        // as the index. With at(), a category beyond the list throws instead of reading past its
        // end.
        return CGameContentMgr::GetInstance()
            ->GetTaskDefsOfBuildingAndType(kTrainingField, 8)
            .at(static_cast<size_t>(nCategory))
            ->GetID();
    }
    // The field's state as the screen shows it.
    static std::vector<bool> SkillsEnabled(CCardsTrainingLayer* pLayer)
    {
        std::vector<bool> enabled;
        for (int i = 0; i < CCardsTrainingLayer::kSkills; ++i)
            enabled.push_back(Enabled(pLayer->GetSkillButton(i)));
        return enabled;
    }

    // Server time in seconds, shared with the clock lambda and set afresh in each SetUp.
    static inline int32_t ms_nNow = 0;
    CBuilding* m_pField = nullptr;
    // Result of the last screen opened. It stays pending while that screen is open and fails when
    // the screen goes without a training.
    CKeloLatentResult* m_pResult = nullptr;
};

TEST_F(CCardsTrainingLayerGLTest, AFieldWithoutACardAsksForOne)
{
    CCardsTrainingLayer* pLayer = Open();
    ASSERT_NE(nullptr, pLayer);
    EXPECT_EQ((std::vector<std::string>{"INFO: screen: push CCardsTrainingLayer"}), LinesWith("screen: push CCards"));
    EXPECT_EQ(CCardsTrainingLayer::kNoCard, pLayer->GetState());
    EXPECT_EQ(Localized("##IDS_TRAINING_LAB_SELECCIONA##"), TextOf(pLayer->GetTitleLabel()));
    EXPECT_EQ((std::vector<bool>{false, false, false}), SkillsEnabled(pLayer));
    EXPECT_FALSE(Shown(pLayer->GetTrainButtons()));
    EXPECT_FALSE(Shown(pLayer->GetAccelerateButton()));
    EXPECT_TRUE(pLayer->GetCardSlot()->IsPressable());
    for (int i = 0; i < CCardsTrainingLayer::kSkills; ++i)
    {
        EXPECT_EQ("-", TextOf(pLayer->GetValueLabel(i)));
        EXPECT_FALSE(Shown(pLayer->GetBar(i)));
    }
    EXPECT_EQ(CKeloLatentObject::STATE_PENDING, m_pResult->GetState());
    // A second screen while this one is open: nothing opens.
    CCardsTrainingLayer::TCTInitInfo again;
    again.building = m_pField;
    // While one screen is open, a second Show opens nothing and hands back a result that has
    // already failed.
    EXPECT_EQ(CKeloLatentObject::STATE_FAILED, CCardsTrainingLayer::Show(again)->GetState());
    // The back header closes it and its result says so.
    (void)City()->RemoveLayer(pLayer);
    Frames(40);
    EXPECT_EQ(CKeloLatentObject::STATE_FAILED, m_pResult->GetState());
    EXPECT_TRUE(IsCityIdle());
}

TEST_F(CCardsTrainingLayerGLTest, APickedCardStandsOnTheFieldsTaskForItsCategory)
{
    CCard* pCard = CardOfCategory(0);
    ASSERT_NE(nullptr, pCard);
    CCardsTrainingLayer* pLayer = Open();
    ASSERT_NE(nullptr, pLayer);
    Pick(pLayer, pCard);
    EXPECT_EQ(pLayer, City()->GetTopLayer());
    EXPECT_EQ(CCardsTrainingLayer::kCardReady, pLayer->GetState());
    EXPECT_EQ(pCard, pLayer->GetCard());
    EXPECT_EQ(pCard, pLayer->GetCardSlot()->GetCard());
    ASSERT_NE(nullptr, pLayer->GetTask());
    // The pick selects the field's task by the card's category, and the screen and the building
    // then share that one task.
    EXPECT_EQ(TrainingDefFor(0), pLayer->GetTask()->GetDefID());
    EXPECT_EQ(pCard->GetCardData(), pLayer->GetTask()->GetCardData());
    EXPECT_EQ(pLayer->GetTask(), m_pField->GetTrainingTask());
    EXPECT_EQ(Localized("##IDS_TRAINING_LAB_SELECCIONA_SKILL##"), TextOf(pLayer->GetTitleLabel()));
    // With a card in place all three skills can be chosen, but none is chosen yet, so the
    // selection frame stays hidden.
    EXPECT_EQ((std::vector<bool>{true, true, true}), SkillsEnabled(pLayer));
    EXPECT_EQ(-1, pLayer->GetSelectedSkill());
    EXPECT_FALSE(Shown(pLayer->GetSelectionFrame()));
    // Each bar is as long as the skill's share of its maximum.
    const CCardData* pRecord = pCard->GetCardData();
    for (int i = 0; i < CCardsTrainingLayer::kSkills; ++i)
    {
        const size_t u = static_cast<size_t>(i);
        EXPECT_EQ(std::to_string(pRecord->GetSkills()[u]) + "/", TextOf(pLayer->GetValueLabel(i)));
        EXPECT_EQ(std::to_string(pRecord->GetMaxSkills()[u]), TextOf(pLayer->GetMaxLabel(i)));
        // The width follows the ratio of current to maximum: a skill of 60 out of 80 fills three
        // quarters of the bar.
        EXPECT_FLOAT_EQ(pLayer->GetBarFullWidth(i) * static_cast<float>(pRecord->GetSkills()[u]) /
                            static_cast<float>(pRecord->GetMaxSkills()[u]),
                        pLayer->GetBar(i)->getContentSize().width);
    }
}

TEST_F(CCardsTrainingLayerGLTest, ChoosingASkillShowsWhatItsFirstStepCosts)
{
    CCard* pCard = CardOfCategory(0);
    ASSERT_NE(nullptr, pCard);
    // A skill at its maximum would hide the very prices this test reads.
    const int nSkill = TrainableSkill(*pCard);
    ASSERT_NE(-1, nSkill);
    CCardsTrainingLayer* pLayer = Open();
    ASSERT_NE(nullptr, pLayer);
    Pick(pLayer, pCard);
    pLayer->OnSkillPressed(nSkill);
    EXPECT_EQ(nSkill, pLayer->GetSelectedSkill());
    EXPECT_TRUE(Shown(pLayer->GetSelectionFrame()));
    // One frame serves all the skills and is moved onto the chosen button, so the two positions
    // have to match exactly.
    EXPECT_EQ(pLayer->GetSkillButton(nSkill)->getPosition().x, pLayer->GetSelectionFrame()->getPosition().x);
    EXPECT_EQ(pLayer->GetSkillButton(nSkill)->getPosition().y, pLayer->GetSelectionFrame()->getPosition().y);
    EXPECT_TRUE(Shown(pLayer->GetLitLed(nSkill)));
    EXPECT_TRUE(Shown(pLayer->GetTrainButtons()));
    EXPECT_TRUE(Enabled(pLayer->GetTrainButton()));
    // Step 0 of category 0: 600 seconds, 100 coins, 2 gems.
    EXPECT_EQ("2", TextOf(pLayer->GetPremiumPriceLabel()));
    EXPECT_EQ(Localized("##IDS_GEN_LAB_TIME##") + ": " + GameUtils::FormatTime(600, true, 3, 0),
              TextOf(pLayer->GetRequirements()->GetDurationLabel()));
    // In skill index order, so the chosen skill picks its own title.
    const char* const kTitles[] = {"##IDS_REQ_BAR_TRAIN_DEF##", "##IDS_REQ_BAR_TRAIN_CONTROL##",
                                   "##IDS_REQ_BAR_TRAIN_ATK##"};
    EXPECT_EQ(Localized(kTitles[nSkill]) + " (+1)", TextOf(pLayer->GetRequirements()->GetDescriptionLabel()));
}

TEST_F(CCardsTrainingLayerGLTest, ATrainingRunsClosedAndAddsOnePointWhenItEnds)
{
    CCard* pCard = CardOfCategory(0);
    ASSERT_NE(nullptr, pCard);
    const int nSkill = TrainableSkill(*pCard);
    ASSERT_NE(-1, nSkill);
    // Skill and coins are noted before the training, so the checks look at differences and do not
    // depend on the card or on the starting balance.
    const int32_t nBefore = pCard->GetCardData()->GetSkills()[static_cast<size_t>(nSkill)];
    const int32_t nCoins = Player()->GetCoins();
    CCardsTrainingLayer* pLayer = Open();
    ASSERT_NE(nullptr, pLayer);
    Pick(pLayer, pCard);
    pLayer->OnSkillPressed(nSkill);
    // Drops the lines from opening and picking, so the screen's own pop has to be the one screen
    // line logged afterwards.
    m_log.Clear();
    pLayer->OnTrainPressed();
    Frames(40);
    // The screen closes by itself once the training has started.
    EXPECT_TRUE(IsCityIdle());
    EXPECT_EQ((std::vector<std::string>{"INFO: screen: pop CCardsTrainingLayer"}), LinesWith("screen:"));
    CTrainingTaskData* pTask = m_pField->GetTrainingTask();
    ASSERT_NE(nullptr, pTask);
    // A finish time above zero marks a training that is running; the screen can be closed
    // meanwhile because the task stays with the building.
    EXPECT_GT(pTask->GetFinishTS(), 0);
    EXPECT_EQ(nCoins - 100, Player()->GetCoins());

    // Opened again while it runs: the card cannot change and only the trained skill is offered.
    pLayer = Open();
    ASSERT_NE(nullptr, pLayer);
    EXPECT_EQ(CCardsTrainingLayer::kTraining, pLayer->GetState());
    EXPECT_FALSE(pLayer->GetCardSlot()->IsPressable());
    EXPECT_FALSE(Shown(pLayer->GetTitleLabel()));
    EXPECT_TRUE(Shown(pLayer->GetAccelerateButton()));
    // While the training runs, just the trained skill's button is enabled. For skill 1 the
    // expected list is {false, true, false}.
    std::vector<bool> only(3, false);
    only[static_cast<size_t>(nSkill)] = true;
    EXPECT_EQ(only, SkillsEnabled(pLayer));
    EXPECT_FALSE(Shown(pLayer->GetTrainButtons()));

    // One second more than the 600 the step lasts. The screen stays open the whole time and has to
    // return to the ready state by itself.
    Seconds(601);
    EXPECT_EQ(CCardsTrainingLayer::kCardReady, pLayer->GetState());
    EXPECT_EQ(nBefore + 1, pCard->GetCardData()->GetSkills()[static_cast<size_t>(nSkill)]);
    // The points count finished trainings of this skill and choose the next step, so one point
    // leads to step 1.
    EXPECT_EQ(1, pCard->GetCardData()->GetTrainingPoints(nSkill));
    EXPECT_TRUE(pLayer->GetCardSlot()->IsPressable());
    // The next training of that skill is step 1: 1,200 seconds and 4 gems.
    pLayer->OnSkillPressed(nSkill);
    EXPECT_EQ("4", TextOf(pLayer->GetPremiumPriceLabel()));
}

TEST_F(CCardsTrainingLayerGLTest, APremiumTrainingWaitsUnderItsPopupAndTakesItAwayWhenDone)
{
    CCard* pCard = CardOfCategory(0);
    ASSERT_NE(nullptr, pCard);
    const int nSkill = TrainableSkill(*pCard);
    ASSERT_NE(-1, nSkill);
    const int32_t nBefore = pCard->GetCardData()->GetSkills()[static_cast<size_t>(nSkill)];
    const int32_t nGems = Player()->GetPremium();
    CCardsTrainingLayer* pLayer = Open();
    ASSERT_NE(nullptr, pLayer);
    Pick(pLayer, pCard);
    pLayer->OnSkillPressed(nSkill);
    // Pays with gems: the screen stays open and waits under a popup instead of closing as it does
    // for coins.
    pLayer->OnTrainNowPressed();
    Frames(30);
    EXPECT_EQ(CCardsTrainingLayer::kPremiumWait, pLayer->GetState());
    ASSERT_NE(nullptr, pLayer->GetWaitPopup());
    EXPECT_EQ(pLayer->GetWaitPopup(), City()->GetTopLayer());
    // A few seconds of server time are enough for the paid training, where the same step takes 600
    // seconds with coins.
    Seconds(4);
    EXPECT_EQ(pLayer, City()->GetTopLayer());
    EXPECT_EQ(nullptr, pLayer->GetWaitPopup());
    EXPECT_EQ(CCardsTrainingLayer::kCardReady, pLayer->GetState());
    EXPECT_EQ(nBefore + 1, pCard->GetCardData()->GetSkills()[static_cast<size_t>(nSkill)]);
    // Step 0 costs 2 gems, taken once, for the same single point that the slow training gives.
    EXPECT_EQ(nGems - 2, Player()->GetPremium());
    EXPECT_EQ(0, City()->GetInputBlockCount());
}

TEST_F(CCardsTrainingLayerGLTest, AFailedPremiumTrainingTakesItsPopupAwayAndSaysSo)
{
    CCard* pCard = CardOfCategory(0);
    ASSERT_NE(nullptr, pCard);
    const int nSkill = TrainableSkill(*pCard);
    ASSERT_NE(-1, nSkill);
    CCardsTrainingLayer* pLayer = Open();
    ASSERT_NE(nullptr, pLayer);
    Pick(pLayer, pCard);
    pLayer->OnSkillPressed(nSkill);
    // The back end refuses the training the game started.
    CCommandCatcher catcher;
    pLayer->OnTrainNowPressed();
    ASSERT_NE(nullptr, catcher.pCommand);
    // The command has to be still pending, so that the outcome set below is the one the screen
    // sees.
    ASSERT_EQ(CKeloLatentObject::STATE_PENDING, catcher.pCommand->GetLatentResult().GetState());
    EXPECT_NE(nullptr, pLayer->GetWaitPopup());
    // Ends the command as a failure. The screen has to remove its own popup, return to the ready
    // state and show an error.
    catcher.pCommand->GetLatentResult().Complete(false, -1);
    Frames(30);
    EXPECT_EQ(nullptr, pLayer->GetWaitPopup());
    EXPECT_EQ(CCardsTrainingLayer::kCardReady, pLayer->GetState());
    CErrorPopup* pError = ShownError();
    ASSERT_NE(nullptr, pError);
    EXPECT_EQ(Localized("##IDS_ERROR_GARRAFAL##"), pError->GetInfo().text);
    // Lets more time pass to catch a wait popup that would come up late, after the failure was
    // handled.
    Seconds(3);
    EXPECT_EQ(nullptr, dynamic_cast<CWaitPopup*>(City()->GetTopLayer()));
    EXPECT_EQ(0, City()->GetInputBlockCount());
}

// The city going back to its first layer while the premium training waits takes the popup with it, and nothing
// is left blocked.
TEST_F(CCardsTrainingLayerGLTest, LeavingDuringThePremiumWaitLeavesNothingBehind)
{
    CCard* pCard = CardOfCategory(0);
    ASSERT_NE(nullptr, pCard);
    CCardsTrainingLayer* pLayer = Open();
    ASSERT_NE(nullptr, pLayer);
    Pick(pLayer, pCard);
    pLayer->OnSkillPressed(TrainableSkill(*pCard));
    pLayer->OnTrainNowPressed();
    Frames(10);
    ASSERT_NE(nullptr, pLayer->GetWaitPopup());
    // Removes the screen and the popup above it together, while the command may still be running.
    City()->PopToFirstLayer();
    Frames(40);
    // Gives the training time to end with its screen gone; that must neither bring a layer back
    // nor leave input blocked.
    Seconds(3);
    EXPECT_TRUE(IsCityIdle());
    EXPECT_EQ(0, City()->GetInputBlockCount());
    // The screen left before the training was done, so whoever opened it is told that it failed.
    EXPECT_EQ(CKeloLatentObject::STATE_FAILED, m_pResult->GetState());
}

// The screen let go while the premium training waits under its popup: the popup goes with it, input is given
// back, the training still ends on the card, and nothing of the screen is reached afterwards.
TEST_F(CCardsTrainingLayerGLTest, TheScreenFreedDuringThePremiumWaitLeavesNothingDangling)
{
    CCard* pCard = CardOfCategory(0);
    ASSERT_NE(nullptr, pCard);
    const int nSkill = TrainableSkill(*pCard);
    ASSERT_NE(-1, nSkill);
    // Noted beforehand, because the card is the one place where the outcome can be read once the
    // screen is gone.
    const int32_t nBefore = pCard->GetCardData()->GetSkills()[static_cast<size_t>(nSkill)];
    CCardsTrainingLayer* pLayer = Open();
    ASSERT_NE(nullptr, pLayer);
    Pick(pLayer, pCard);
    pLayer->OnSkillPressed(nSkill);
    pLayer->OnTrainNowPressed();
    Frames(10);
    CWaitPopup* pWait = pLayer->GetWaitPopup();
    ASSERT_NE(nullptr, pWait);
    EXPECT_EQ(pWait, City()->GetTopLayer());
    // Lets the screen go directly, without the city popping it first, so the screen itself has to
    // take its popup down.
    pLayer->Release();
    EXPECT_EQ(nullptr, pLayer->GetWaitPopup());
    Frames(40);
    // The old popup pointer is used for a comparison of addresses and is not followed.
    EXPECT_NE(pWait, City()->GetTopLayer());
    Seconds(4);
    EXPECT_EQ(nullptr, dynamic_cast<CWaitPopup*>(City()->GetTopLayer()));
    EXPECT_EQ(0, City()->GetInputBlockCount());
    // The training belongs to the game and not to the screen, so the paid point still arrives.
    EXPECT_EQ(nBefore + 1, pCard->GetCardData()->GetSkills()[static_cast<size_t>(nSkill)]);
}

TEST_F(CCardsTrainingLayerGLTest, WithoutGemsThePremiumTrainingOpensTheShop)
{
    CCard* pCard = CardOfCategory(0);
    ASSERT_NE(nullptr, pCard);
    CCardsTrainingLayer* pLayer = Open();
    ASSERT_NE(nullptr, pLayer);
    Pick(pLayer, pCard);
    pLayer->OnSkillPressed(TrainableSkill(*pCard));
    // Empties the gems after the skill was chosen, so the shortage first shows when the button is
    // pressed.
    Player()->AddPremium(-Player()->GetPremium());
    m_log.Clear();
    pLayer->OnTrainNowPressed();
    Frames(30);
    ASSERT_FALSE(LinesWith("screen: push").empty());
    // The shop has to be the first layer pushed after the press; a wait popup ahead of it would
    // mean the training had started without payment.
    EXPECT_EQ("INFO: screen: push CPremiumShopPopUp", LinesWith("screen: push").front());
    EXPECT_EQ(CCardsTrainingLayer::kCardReady, pLayer->GetState());
    EXPECT_EQ(nullptr, pLayer->GetWaitPopup());
}

TEST_F(CCardsTrainingLayerGLTest, ASkillAtItsMaximumOffersNoTraining)
{
    CCard* pCard = CardOfCategory(0);
    ASSERT_NE(nullptr, pCard);
    CCardData::TSkills skills = pCard->GetCardData()->GetSkills();
    const CCardData::TSkills maxima = pCard->GetCardData()->GetMaxSkills();
    // Raises one skill to its limit and leaves the others as they were, so this one can be tested
    // alone.
    skills[0] = maxima[0];
    // Maxima go first and current values second; both have the same type, so swapping them would
    // still compile.
    pCard->GetCardData()->SetSkills(maxima, skills);
    CCardsTrainingLayer* pLayer = Open();
    ASSERT_NE(nullptr, pLayer);
    Pick(pLayer, pCard);
    pLayer->OnSkillPressed(0);
    EXPECT_EQ(Localized("##IDS_GEN_MAX_LVL_TRAIN##"), TextOf(pLayer->GetRequirements()->GetInfoLabel()));
    EXPECT_FALSE(Shown(pLayer->GetTrainButtons()));
    // At the maximum the ratio is 1 and the bar has its full width.
    EXPECT_FLOAT_EQ(pLayer->GetBarFullWidth(0), pLayer->GetBar(0)->getContentSize().width);
    // The other skills can still be chosen.
    EXPECT_EQ((std::vector<bool>{true, true, true}), SkillsEnabled(pLayer));
}

TEST_F(CCardsTrainingLayerGLTest, ASkillPastTheLastStepOffersNoTraining)
{
    CCard* pCard = CardOfCategory(0);
    ASSERT_NE(nullptr, pCard);
    const int nSkill = TrainableSkill(*pCard);
    ASSERT_NE(-1, nSkill);
    // Steps are numbered from 0, so as many points as there are steps means one past the last.
    // With five steps, 0 to 4 exist and 5 points find none.
    pCard->GetCardData()->SetTrainingPoints(
        nSkill, static_cast<int32_t>(CGameContentMgr::GetInstance()->GetTrainingStepCount()));
    CCardsTrainingLayer* pLayer = Open();
    ASSERT_NE(nullptr, pLayer);
    Pick(pLayer, pCard);
    m_log.Clear();
    pLayer->OnSkillPressed(nSkill);
    EXPECT_FALSE(Shown(pLayer->GetTrainButtons()));
    // The price is blank and not "0", which would read as a free training.
    EXPECT_EQ("", TextOf(pLayer->GetPremiumPriceLabel()));
    ASSERT_FALSE(LinesWith("CCardsTrainingLayer:").empty());
    EXPECT_EQ("WARN: CCardsTrainingLayer: card " + std::to_string(pCard->GetCardData()->GetDefID()) +
                  " has no further training step for skill " + std::to_string(nSkill),
              LinesWith("CCardsTrainingLayer:").front());
}

// Sets one number of a definition in place, and puts it back at the end.
class CDefChange
{
public:
    // Saves the definition twice: one copy is kept untouched for the destructor, the other is
    // edited and loaded back.
    CDefChange(CCardDef* pDef, const char* szKey, int nValue) : m_pDef(pDef), m_pSaved(pDef->Save())
    {
        cJSON* pJson = pDef->Save();
        // The old entry has to go first. cJSON appends without looking for the same key, and a
        // lookup would then still find the old value.
        cJSON_DeleteItemFromObject(pJson, szKey);
        cJSON_AddNumberToObject(pJson, szKey, nValue);
        EXPECT_TRUE(pDef->Load(pJson));
        cJSON_Delete(pJson);
    }
    // Runs at the end of the scope, also when a failed ASSERT leaves the test early, so the
    // changed number does not reach later users of the definition.
    ~CDefChange()
    {
        (void)m_pDef->Load(m_pSaved);
        cJSON_Delete(m_pSaved);
    }

private:
    CCardDef* m_pDef;
    // Owned by this object and freed in the destructor, once it has been loaded back.
    cJSON* m_pSaved;
};

TEST_F(CCardsTrainingLayerGLTest, ACardOfACategoryTheFieldDoesNotTrainGetsNoTask)
{
    CCard* pCard = CardOfCategory(0);
    ASSERT_NE(nullptr, pCard);
    // Changed only after the card was found, since the search goes by category 0. The cast is
    // needed because the card hands out its definition as const.
    CDefChange change(const_cast<CCardDef*>(pCard->GetCardDef()), "category", 7);
    CCardsTrainingLayer* pLayer = Open();
    ASSERT_NE(nullptr, pLayer);
    m_log.Clear();
    Pick(pLayer, pCard);
    EXPECT_EQ(nullptr, pLayer->GetTask());
    // The card is on the screen but there is no task behind it, so choosing a skill has to do
    // without one and offer nothing to buy.
    pLayer->OnSkillPressed(0);
    EXPECT_FALSE(Shown(pLayer->GetTrainButtons()));
    // Compares the whole list, so picking the card and pressing a skill may log the warning just
    // once between them.
    EXPECT_EQ(std::vector<std::string>{"WARN: CCardsTrainingLayer: field 403 has no training for category 7"},
              LinesWith("CCardsTrainingLayer:"));
}

TEST_F(CCardsTrainingLayerGLTest, ACardTrainsOnOneFieldAtMost)
{
    CCard* pCard = CardOfCategory(0);
    ASSERT_NE(nullptr, pCard);
    // A second field (built past the rule of one) holds the card ready to train.
    CBuilding* pOther = Build(kTrainingField, kFieldLevel);
    ASSERT_NE(nullptr, pOther);
    auto* pOtherTask = dynamic_cast<CTrainingTaskData*>(pOther->GetBuildingData()->GetTaskForDef(TrainingDefFor(0)));
    ASSERT_NE(nullptr, pOtherTask);
    // The task refers to its card by the record's id. Together with the next call, this puts the
    // card on the second field without going through a screen.
    pOtherTask->SetCardDataID(pCard->GetCardData()->GetDataID());
    pOther->SetTrainingTask(pOtherTask);
    CCardsTrainingLayer* pLayer = Open();
    ASSERT_NE(nullptr, pLayer);
    Pick(pLayer, pCard);
    EXPECT_EQ(pCard->GetCardData(), pLayer->GetTask()->GetCardData());
    // Picking the card for this field takes it off the other one, so two fields cannot train the
    // same card.
    EXPECT_EQ(nullptr, pOtherTask->GetCardData());
}

struct UnfitCase
{
    const char* name;
    bool bInjured;
    float fEnergy;
};

// Each row breaks one condition alone: the injured card keeps full energy, and the tired one has
// none but is not injured.
const UnfitCase kUnfitCases[] = {
    {"injured", true, 100.0f},
    {"tired", false, 0.0f},
};

class CUnfitCardTest : public CCardsTrainingLayerGLTest, public ::testing::WithParamInterface<UnfitCase>
{
};

// A card that got hurt or tired since it was put on the field leaves it when the screen opens.
TEST_P(CUnfitCardTest, LeavesTheFieldOnOpening)
{
    CCard* pCard = CardOfCategory(0);
    ASSERT_NE(nullptr, pCard);
    CCardsTrainingLayer* pLayer = Open();
    ASSERT_NE(nullptr, pLayer);
    Pick(pLayer, pCard);
    // Kept from before the screen closes, to check afterwards that the task itself has let go of
    // the card and not just the screen.
    CTrainingTaskData* pTask = pLayer->GetTask();
    ASSERT_NE(nullptr, pTask);
    (void)City()->RemoveLayer(pLayer);
    Frames(40);
    if (GetParam().bInjured)
        (void)pCard->GetCardData()->Injure();
    // Set in both cases; for the injured card the 100 rules out tiredness as the reason it leaves.
    pCard->GetCardData()->SetEnergy(GetParam().fEnergy);
    pLayer = Open();
    ASSERT_NE(nullptr, pLayer);
    EXPECT_EQ(CCardsTrainingLayer::kNoCard, pLayer->GetState());
    EXPECT_EQ(nullptr, pLayer->GetCard());
    EXPECT_EQ(nullptr, pTask->GetCardData());
}

INSTANTIATE_TEST_SUITE_P(Cards, CUnfitCardTest, ::testing::ValuesIn(kUnfitCases),
                         [](const ::testing::TestParamInfo<UnfitCase>& info) { return std::string(info.param.name); });

TEST_F(CCardsTrainingLayerGLTest, TheBuildingListsTrainingRowOpensTheScreen)
{
    CBuildingListSlot::TSlotInitInfo row;
    row.building = m_pField;
    CBuildingListSlot* pRow = Hold<CBuildingListSlot>(row);
    ASSERT_NE(nullptr, pRow);
    // Goes through the row's own tap handler, so the link from the building list to this screen is
    // tested and not just the screen.
    pRow->OnTapped();
    Frames(40);
    auto* pLayer = dynamic_cast<CCardsTrainingLayer*>(City()->GetTopLayer());
    ASSERT_NE(nullptr, pLayer);
    // The row has to pass on its own building, as the player may come from a list of several.
    EXPECT_EQ(m_pField, pLayer->GetBuilding());
    EXPECT_TRUE(LinesWith("screen: stand-in").empty());
}
} // namespace

// With a card on the field, the card stands whole on the screen, and what the training needs sits below the skill
// rows, not over them.
TEST_F(CCardsTrainingLayerGLTest, TheCardAndTheRequirementsStayClearOfTheSkillRows)
{
    CCard* pCard = CardOfCategory(0);
    ASSERT_NE(nullptr, pCard);
    CCardsTrainingLayer* pLayer = Open();
    ASSERT_NE(nullptr, pLayer);
    Pick(pLayer, pCard);
    const NodeBounds::SBox card = NodeBounds::DrawnBox(pLayer->GetCardSlot());
    // A card with nothing drawn would make the position checks below meaningless, so the test
    // stops here.
    ASSERT_FALSE(card.IsEmpty());
    EXPECT_TRUE(card.Inside(NodeBounds::ScreenBox())) << card;
    const NodeBounds::SBox needs = NodeBounds::BoxOf(pLayer->GetRequirements());
    EXPECT_TRUE(needs.Inside(NodeBounds::ScreenBox())) << needs;
    EXPECT_FALSE(needs.Overlaps(card)) << needs << " over the card " << card;
    // Each skill row is checked against both boxes, and the messages name the row and print the
    // boxes, so a layout failure can be placed without opening the screen.
    for (int i = 0; i < CCardsTrainingLayer::kSkills; ++i)
    {
        const NodeBounds::SBox row = NodeBounds::BoxOf(pLayer->GetSkillButton(i)->GetControlButton());
        EXPECT_FALSE(needs.Overlaps(row)) << needs << " over skill " << i << " " << row;
        EXPECT_FALSE(card.Overlaps(row)) << "card " << card << " over skill " << i << " " << row;
    }
}
