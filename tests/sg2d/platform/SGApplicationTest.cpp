/*
 * Checks the platform layer without a window: locale parsing, application start-up, message boxes,
 * the wall clock and accelerometer delivery. TestApplication decides whether launching succeeds,
 * and RecordingDriver counts what run() and setAnimationInterval() pass on to the frame loop. The
 * shared application, the recorded message boxes, the presenter, the accelerometer and the
 * environment variables are process-wide. Tests therefore let each application go before making
 * another and put back what they replace.
 */
#include "sg2d/platform/SGApplication.h"

#include "sg2d/platform/SGAccelerometer.h"
#include "sg2d/platform/SGAccelerometerDelegate.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/SGFrameLoopDriver.h"
#include "sg2d/platform/SGTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
// Stands in for the real frame loop: run() returns at once and the calls can be counted.
class RecordingDriver : public SGFrameLoopDriver
{
public:
    void startMainLoop() override { ++nStarts; }
    void stopMainLoop() override { ++nStops; }
    void setAnimationInterval(double dSeconds) override { dInterval = dSeconds; }

    int nStarts = 0;
    int nStops = 0;
    double dInterval = 0;
};

class TestApplication : public SGApplication
{
public:
    explicit TestApplication(bool bLaunches) : m_bLaunches(bLaunches) {}
    bool applicationDidFinishLaunching() override
    {
        ++nLaunches;
        return m_bLaunches;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    void applicationDidReceiveMemoryWarning() override {}

    int nLaunches = 0;

private:
    // The answer given to run(), which starts the driver only when it is true.
    bool m_bLaunches;
};

// Sets environment variables for one test and restores them afterwards.
class ScopedEnvironment
{
public:
    // Saves the current value before changing it; a null szValue removes the variable. The old
    // text is copied into a string because the pointer from getenv may not survive the following
    // setenv or unsetenv.
    void Set(const char* szName, const char* szValue)
    {
        const char* szOld = std::getenv(szName);
        m_saved.push_back({szName, szOld ? szOld : "", szOld != nullptr});
        if (szValue)
            setenv(szName, szValue, 1);
        else
            unsetenv(szName);
    }
    ~ScopedEnvironment()
    {
        // Undone newest first, because a name can be set more than once. LANGUAGE, for example, is
        // saved first with its original value and then with "zh_CN:en_US"; going backwards ends on
        // the original.
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
        {
            if (it->bWasSet)
                setenv(it->strName.c_str(), it->strValue.c_str(), 1);
            else
                unsetenv(it->strName.c_str());
        }
    }

private:
    struct Saved
    {
        std::string strName;
        std::string strValue;
        // Tells a variable that was unset from one that was set to empty text, which strValue
        // alone cannot do.
        bool bWasSet;
    };
    std::vector<Saved> m_saved;
};

struct LanguageCase
{
    const char* name;
    const char* szLocale;
    sgLanguageType eLanguage;
};

class SGApplicationLanguageTest : public ::testing::TestWithParam<LanguageCase>
{
};

TEST_P(SGApplicationLanguageTest, LocaleGivesLanguageCode)
{
    EXPECT_EQ(GetParam().eLanguage, SGApplication::languageOfLocale(GetParam().szLocale));
}

// The language code ends at the first separator, so "zh-Hans" and "fr_FR.UTF-8" are read as zh and
// fr. The whole code has to match: "english" begins with en but is not English. Codes without a
// language of their own, such as pt, and empty text give kLanguageOther.
const LanguageCase kLanguageCases[] = {
    {"ChineseScript", "zh-Hans", kLanguageChinese},
    {"BritishEnglish", "en-GB", kLanguageEnglish},
    {"Brazilian", "pt-BR", kLanguageOther},
    {"Korean", "ko", kLanguageKorean},
    {"PosixLocale", "fr_FR.UTF-8", kLanguageFrench},
    {"Modifier", "de_DE@euro", kLanguageGerman},
    {"Italian", "it_IT", kLanguageItalian},
    {"Spanish", "es", kLanguageSpanish},
    {"Russian", "ru_RU.KOI8-R", kLanguageRussian},
    {"CLocale", "C.UTF-8", kLanguageOther},
    {"Empty", "", kLanguageOther},
    {"CodeOnlyPrefix", "english", kLanguageOther},
};

INSTANTIATE_TEST_SUITE_P(Locales, SGApplicationLanguageTest, ::testing::ValuesIn(kLanguageCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SGApplicationTest : public SGEngineTest
{
};

// Removes one source after another to show their precedence: LANGUAGE, then LC_ALL, then LANG.
// LANGUAGE is a colon-separated list whose first entry decides here, so zh wins over en.
TEST_F(SGApplicationTest, LanguageListComesFirstThenTheMessageLocale)
{
    TestApplication application(true);
    ScopedEnvironment environment;
    environment.Set("LANGUAGE", "zh_CN:en_US");
    environment.Set("LC_ALL", "fr_FR.UTF-8");
    EXPECT_EQ(kLanguageChinese, application.getCurrentLanguage());
    environment.Set("LANGUAGE", nullptr);
    EXPECT_EQ(kLanguageFrench, application.getCurrentLanguage());
    environment.Set("LC_ALL", nullptr);
    // Cleared as well, since a value inherited from the machine running the tests would otherwise
    // hide LANG.
    environment.Set("LC_MESSAGES", nullptr);
    environment.Set("LANG", "es_ES.UTF-8");
    EXPECT_EQ(kLanguageSpanish, application.getCurrentLanguage());
    environment.Set("LANG", nullptr);
    EXPECT_EQ(kLanguageOther, application.getCurrentLanguage());
    EXPECT_EQ(kTargetIphone, application.getTargetPlatform());
}

TEST_F(SGApplicationTest, RunStartsTheMainLoopOnlyAfterASuccessfulLaunch)
{
    // Declared ahead of the applications, so it outlives them while they hold its address.
    RecordingDriver driver;
    {
        // The inner scope destroys this application before the next one is constructed, as two may
        // not exist together.
        TestApplication application(false);
        application.setFrameLoopDriver(&driver);
        // A failed launch also returns 0, so the result does not tell whether the loop started;
        // the driver's count does.
        EXPECT_EQ(0, application.run());
        EXPECT_EQ(1, application.nLaunches);
        EXPECT_EQ(0, driver.nStarts);
    }
    TestApplication application(true);
    EXPECT_EQ(&application, SGApplication::sharedApplication());
    application.setFrameLoopDriver(&driver);
    EXPECT_EQ(0, application.run());
    EXPECT_EQ(1, driver.nStarts);
    application.setAnimationInterval(1.0 / 30);
    EXPECT_DOUBLE_EQ(1.0 / 30, driver.dInterval);
}

// A missing driver is reported in the log and is not an error: run() still returns 0.
TEST_F(SGApplicationTest, RunWithoutDriverSaysTheLoopDoesNotStart)
{
    TestApplication application(true);
    SGLogCapture capture;
    EXPECT_EQ(0, application.run());
    ASSERT_EQ(1u, capture.Lines().size());
    EXPECT_EQ("SG2D: SGApplication::run(): no frame-loop driver: the main loop does not start", capture.Lines()[0]);
}

TEST_F(SGApplicationTest, OneInstanceAtATime)
{
    // Holds only because applications from earlier tests unregister themselves when destroyed.
    EXPECT_FALSE(SGApplication::hasSharedApplication());
    EXPECT_SG_ASSERT(SGApplication::sharedApplication(), "sm_pSharedApplication");
    TestApplication application(true);
    EXPECT_TRUE(SGApplication::hasSharedApplication());
    EXPECT_SG_ASSERT(TestApplication second(true), "!sm_pSharedApplication");
}

TEST_F(SGApplicationTest, HeadlessMessageBoxIsLoggedAndRecorded)
{
    // Taking the records also empties the list, so this discards boxes left over from earlier
    // tests.
    SGTakeRecordedMessageBoxes();
    SGLogCapture capture;
    SGMessageBox("Get data from file(x.png) failed!", "Notification");
    SGMessageBox("no title", nullptr);
    ASSERT_EQ(2u, capture.Lines().size());
    EXPECT_EQ("SG2D: Message box \"Notification\": Get data from file(x.png) failed!", capture.Lines()[0]);
    EXPECT_EQ("SG2D: Message box: no title", capture.Lines()[1]);
    const std::vector<SGMessageBoxRecord> boxes = SGTakeRecordedMessageBoxes();
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("Notification", boxes[0].strTitle);
    EXPECT_TRUE(boxes[0].bHasTitle);
    // A null title is recorded as absent, and its log line leaves out the quoted title.
    EXPECT_FALSE(boxes[1].bHasTitle);
    EXPECT_EQ("no title", boxes[1].strMessage);
    EXPECT_TRUE(SGTakeRecordedMessageBoxes().empty());
}

TEST_F(SGApplicationTest, ReplacedPresenterReceivesTheBoxes)
{
    // Static storage lets the lambda write to it without a capture.
    static std::string s_strShown;
    SGMessageBoxPresenter pPrevious = SGSetMessageBoxPresenter(
        [](const char* szMessage, const char* szTitle) { s_strShown = std::string(szTitle) + "|" + szMessage; });
    SGMessageBox("text", "title");
    // The previous presenter goes back before the checks, so later tests have their boxes recorded
    // again.
    SGSetMessageBoxPresenter(pPrevious);
    EXPECT_EQ("title|text", s_strShown);
    // A replaced presenter takes over completely: the box is not recorded as well.
    EXPECT_TRUE(SGTakeRecordedMessageBoxes().empty());
}

// The reference time is read first, so the engine's clock cannot be behind it in whole seconds. A
// null time value is accepted too.
TEST_F(SGApplicationTest, WallClockFillsTheTimeValue)
{
    struct timeval before;
    gettimeofday(&before, nullptr);
    struct timeval now = {0, 0};
    EXPECT_EQ(0, SGTime::gettimeofdaySG2D(&now, nullptr));
    EXPECT_GE(now.tv_sec, before.tv_sec);
    EXPECT_EQ(0, SGTime::gettimeofdaySG2D(nullptr, nullptr));
}

TEST_F(SGApplicationTest, AccelerometerReadingsReachTheDelegate)
{
    struct Delegate : SGAccelerometerDelegate
    {
        void didAccelerate(SGAcceleration* pValue) override { dX = pValue->x; }
        double dX = 0;
    } delegate;
    SGAccelerometer* pAccelerometer = SGAccelerometer::sharedAccelerometer();
    // With no delegate set, the reading is dropped.
    pAccelerometer->dispatch(1, 0, 0, 0);
    pAccelerometer->setDelegate(&delegate);
    pAccelerometer->dispatch(0.5, 0, 0, 1);
    // The accelerometer is shared and the delegate is a local, so it has to be detached before the
    // test returns. The reading of 2 that follows must not arrive.
    pAccelerometer->setDelegate(nullptr);
    pAccelerometer->dispatch(2, 0, 0, 2);
    EXPECT_DOUBLE_EQ(0.5, delegate.dX);
}
} // namespace
