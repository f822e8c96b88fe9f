/*
 * Checks the error text, the signal that reports a raised error, the scopes that hold errors back
 * from that signal, and the log line format. Raise does not throw: it hands the error to the
 * innermost open capture scope or, when there is none, to the signal's listeners, and then returns
 * to the caller.
 */
#include "KeloFramework/classes/core/CKeloException.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/LogCapture.h"

namespace
{
struct SRecorder
{
    std::vector<std::pair<std::string, int>> raised;
    // Copies the text into a std::string, so the record does not depend on the exception object
    // after the call.
    void OnException(const CKeloException& e) { raised.emplace_back(e.what(), e.GetCode()); }
};
} // namespace

TEST(CKeloExceptionTest, WhatTextHasPlaceAndCode)
{
    CKeloException e("CDataSnapshot::LoadKeyObject", -1);
    EXPECT_STREQ(e.what(), "EXCEPTION: Error en:\n CDataSnapshot::LoadKeyObject\n tipo: -1");
    EXPECT_STREQ(CKeloException("P", 0).what(), "EXCEPTION: Error en:\n P\n tipo: 0");
}

TEST(CKeloExceptionTest, RaiseFiresTheSignalAndReturns)
{
    // Raising without a connected listener must simply return.
    CKeloException::Raise("nobody listens", 3);

    SRecorder recorder;
    TEventListener<const CKeloException&> listener;
    listener.Connect(CKeloException::GetExceptionSignal(), &recorder, &SRecorder::OnException);
    CKeloException::Raise("CDataSnapshot::SetStorageItem", 1);
    ASSERT_EQ(recorder.raised.size(), 1u);
    EXPECT_EQ(recorder.raised[0].second, 1);
    EXPECT_NE(recorder.raised[0].first.find("CDataSnapshot::SetStorageItem"), std::string::npos);
}

// Of two raises the inner scope keeps "first" with code 2, and the outer one sees neither. Once
// the inner scope has ended, "third" goes to the outer.
TEST(CKeloExceptionTest, ACaptureScopeKeepsTheFirstRaiseAndFiresNothing)
{
    SRecorder recorder;
    TEventListener<const CKeloException&> listener;
    listener.Connect(CKeloException::GetExceptionSignal(), &recorder, &SRecorder::OnException);
    {
        CKeloException::CCaptureScope outer;
        {
            CKeloException::CCaptureScope inner;
            CKeloException::Raise("first", 2);
            CKeloException::Raise("second", 0);
            EXPECT_TRUE(inner.HasCaptured());
            EXPECT_EQ(inner.GetWhere(), "first");
            EXPECT_EQ(inner.GetCode(), 2);
        }
        EXPECT_FALSE(outer.HasCaptured());
        CKeloException::Raise("third", 1);
        EXPECT_EQ(outer.GetWhere(), "third");
    }
    EXPECT_TRUE(recorder.raised.empty());
    // With both scopes gone the signal fires again; a count of one shows that none of the three
    // captured raises reached the recorder.
    CKeloException::Raise("after", 1);
    EXPECT_EQ(recorder.raised.size(), 1u);
}

TEST(KeloLogTest, WritesLevelColonMessage)
{
    testing::internal::CaptureStdout();
    LogMessage("INFO", "%s", "abc");
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "INFO: abc\n");
}

TEST(KeloLogTest, LongMessagesAreCutToTheBuffer)
{
    std::string big(10000, 'x');
    testing::internal::CaptureStdout();
    LogMessage("WARN", "%s", big.c_str());
    std::fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    // The limit of 4095 counts the message alone: the level in front and the newline behind are
    // still written whole.
    EXPECT_EQ(out, "WARN: " + std::string(4095, 'x') + "\n");
}

TEST(KeloLogTest, CaptureSinkCollectsLines)
{
    CLogCapture capture;
    g_pLogFunc("ERROR", "code %d", 7);
    EXPECT_TRUE(capture.Contains("ERROR: code 7"));
}
