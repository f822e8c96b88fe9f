/*
 * Drives a timer built by hand, without a layout, through its binding, Init and update, and reads
 * back the remaining seconds, the unspent fraction, the running flag and the label. The label is
 * bound by member name before Init, the same entry the layout reader would use. Most tests call
 * update themselves with chosen frame times; the last one goes through the scheduler, where
 * entering and leaving the stage decides whether frames arrive.
 */
#include "classes/client/view/gui/components/CTimerComponent.h"

#include "classes/common/data/GameUtils.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/classes/client/view/gui/components/LanguageTestSupport.h"
#include "tests/sg2d/SGWindowGLTestSupport.h"

using namespace sg2d;
using gui_test::CLanguage;

namespace
{
class CTimerComponentTest : public sg2d_test::SGWindowGLTest
{
protected:
    CTimerComponent* Timer(int nSeconds, bool bRun, int nMode)
    {
        CTimerComponent* pTimer = new CTimerComponent();
        pTimer->autorelease();
        m_pLabel = SGLabelTTF::create("", "common/resources/fonts/DINPro-Bold.ttf", 10);
        pTimer->addChild(m_pLabel);
        EXPECT_TRUE(pTimer->onAssignSGBMemberVariable(pTimer, SGString::create("tiempo_lbl"), m_pLabel));
        // A member of another name must leave the first binding alone; only the label is checked
        // afterwards, not what this call returns.
        pTimer->onAssignSGBMemberVariable(pTimer, SGString::create("otro_lbl"), SGLabelTTF::create("", "", 10));
        EXPECT_EQ(m_pLabel, pTimer->GetTimeLabel()) << "another member is not the time label";
        CTimerComponent::STCInitInfo info;
        info.nSeconds = nSeconds;
        info.bRun = bRun;
        info.nMode = nMode;
        EXPECT_TRUE(pTimer->Init(info));
        return pTimer;
    }
    std::string Shown() const { return m_pLabel->getString(); }
    int Red() const { return m_pLabel->getColor().r; }

    // Held for the whole test, so every text looked up by id comes back as the id in brackets,
    // which is what the end texts of the cases compare with.
    CLanguage m_language{CLanguage::kEnglish};
    SGLabelTTF* m_pLabel = nullptr;
};

struct CountCase
{
    const char* name;
    int nSeconds;
    int nMode;
    std::vector<float> frames;
    int nRemaining;
    // The part of a second not yet taken off the time.
    float fAccumulator;
    bool bRunning;
    std::string strShown; // empty: the remaining time
    int nRed;
};

class CountTest : public CTimerComponentTest, public ::testing::WithParamInterface<CountCase>
{
};

TEST_P(CountTest, CountsWholeSecondsAndShowsTheEndTextOfItsMode)
{
    CTimerComponent* pTimer = Timer(GetParam().nSeconds, true, GetParam().nMode);
    for (float fDt : GetParam().frames)
        pTimer->update(fDt);
    EXPECT_EQ(GetParam().nRemaining, pTimer->GetRemainingSeconds());
    EXPECT_FLOAT_EQ(GetParam().fAccumulator, pTimer->GetAccumulator());
    EXPECT_EQ(GetParam().bRunning, pTimer->IsRunning());
    EXPECT_EQ(GetParam().strShown.empty() ? FormatSecondsDHMS(GetParam().nRemaining) : GetParam().strShown, Shown());
    EXPECT_EQ(GetParam().nRed, Red());
}

// Three frames of 0.4 add up to 1.2, so 10 drops to 9 and 0.2 stays. A frame of 2.5 with one
// second left stops at 0, never below, and keeps only the 0.5.
const CountCase kCountCases[] = {
    {"OneSecondLeftAndAFrameOfTwoAndAHalf", 1, 1, {2.5f}, 0, 0.5f, false, "[##IDS_GEN_LAB_COMPLETED##]", 90},
    {"InactiveAtZero", 1, 0, {1.0f}, 0, 0.0f, false, "[##IDS_TRAINING_LAB_INACTIVO##]", 240},
    {"OtherModeKeepsItsLastText", 1, 2, {1.0f}, 0, 0.0f, false, "1s", 90},
    {"FractionsAddUp", 10, 1, {0.4f, 0.4f, 0.4f}, 9, 0.2f, true, "", 90},
    {"ShortFramesCountNothing", 10, 1, {0.5f, 0.4f}, 10, 0.9f, true, "", 90},
};
INSTANTIATE_TEST_SUITE_P(CTimerComponent, CountTest, ::testing::ValuesIn(kCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CTimerComponentTest, ATimerSetNotToRunShowsItsTimeAndWaits)
{
    CTimerComponent* pTimer = Timer(65, false, 1);
    EXPECT_FALSE(pTimer->IsRunning());
    // A running timer would be at 60 after this.
    pTimer->update(5.0f);
    EXPECT_EQ(65, pTimer->GetRemainingSeconds());
    pTimer->SetTime(30);
    EXPECT_FALSE(pTimer->IsRunning()) << "the init info decides";
    EXPECT_EQ(30, pTimer->GetRemainingSeconds());
}

TEST_F(CTimerComponentTest, CountingOnlyWhileOnTheStage)
{
    CTimerComponent* pTimer = Timer(10, true, 1);
    pTimer->onEnter();
    scheduler()->update(1.0f);
    EXPECT_EQ(9, pTimer->GetRemainingSeconds());
    pTimer->onExit();
    // Off the stage the same second must not arrive, or the timer would be at 8.
    scheduler()->update(1.0f);
    EXPECT_EQ(9, pTimer->GetRemainingSeconds());
}
} // namespace
