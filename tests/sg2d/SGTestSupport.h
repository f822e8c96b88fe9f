#pragma once

#include "sg2d/SGDirector.h"
#include "sg2d/SGScheduler.h"
#include "sg2d/actions/SGActionManager.h"
#include "sg2d/cocoa/SGAutoreleasePool.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/platform/SGFileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace sg2d_test
{
// Every engine test starts with a new director (and so a new scheduler, action manager and autorelease pool)
// and ends by purging it, which drains every pool: what a test leaks shows up in the leak check.
class SGEngineTest : public ::testing::Test
{
protected:
    void SetUp() override { sg2d::SGDirector::sharedDirector(); }
    void TearDown() override { sg2d::SGDirector::sharedDirector()->purgeDirector(); }

    static sg2d::SGScheduler* scheduler() { return sg2d::SGDirector::sharedDirector()->getScheduler(); }
    static sg2d::SGActionManager* actionManager() { return sg2d::SGDirector::sharedDirector()->getActionManager(); }
    // The end-of-frame drain of autoreleased objects.
    static void drainPool() { sg2d::SGPoolManager::sharedPoolManager()->pop(); }
};

// A new empty bundle in a temporary folder, set as the file utilities' bundle, with no message box recorded yet.
// The test sets the bundle path back to "" when it ends.
inline std::filesystem::path UseNewTempBundle()
{
    const std::filesystem::path bundle = TestSupport::MakeTempDir("bundle");
    sg2d::SGFileUtils::setBundlePath(bundle.string());
    sg2d::SGTakeRecordedMessageBoxes();
    return bundle;
}

// Points the engine log at a list of lines ("SG2D: message") while it lives.
class SGLogCapture
{
public:
    SGLogCapture()
    {
        Active() = this;
        m_pPrevious = sg2d::SGSetLogSink(&SGLogCapture::Sink);
    }
    ~SGLogCapture()
    {
        sg2d::SGSetLogSink(m_pPrevious);
        Active() = nullptr;
    }
    SGLogCapture(const SGLogCapture&) = delete;
    SGLogCapture& operator=(const SGLogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return m_lines; }

private:
    static SGLogCapture*& Active()
    {
        static SGLogCapture* pActive = nullptr;
        return pActive;
    }
    static void Sink(const char* szLine)
    {
        if (Active())
            Active()->m_lines.push_back(szLine);
    }

    sg2d::SGLogSink m_pPrevious = nullptr;
    std::vector<std::string> m_lines;
};

// The death-test pattern of a failed engine assertion with this condition text (matched literally).
inline std::string AssertionPattern(const std::string& strCondition)
{
    std::string strPattern = "Assertion failed: .*: ";
    for (char c : strCondition)
    {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            strPattern += '\\';
        strPattern += c;
    }
    return strPattern;
}

// An engine object that reports its destruction.
class TrackedObject : public sg2d::SGObject
{
public:
    explicit TrackedObject(bool* pDestroyed = nullptr) : m_pDestroyed(pDestroyed)
    {
        if (m_pDestroyed)
            *m_pDestroyed = false;
    }
    ~TrackedObject() override
    {
        if (m_pDestroyed)
            *m_pDestroyed = true;
    }

private:
    bool* m_pDestroyed;
};
} // namespace sg2d_test

#define EXPECT_SG_ASSERT(statement, condition) EXPECT_DEATH(statement, ::sg2d_test::AssertionPattern(condition))
