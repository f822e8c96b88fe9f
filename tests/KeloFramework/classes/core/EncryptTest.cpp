/*
 * Scrambles texts under a clock set by hand and reads them back, since the scrambled form depends
 * on the second in which it is made. A test that needs a known second creates CFixedEncryptClock
 * before it scrambles; Plain() then undoes Scrambled() without being told that second. Other tests
 * feed in texts without a marker, with a key cut short or with foreign characters at the end.
 */
#include "KeloFramework/classes/core/Encrypt.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/ScramblingHelpers.h"

namespace
{
// Starts with a zero byte and goes on past 127, so code that took the text for a C string or for
// ASCII would lose data.
std::string AllBytes()
{
    std::string strBytes;
    for (int i = 0; i < 256; ++i)
        strBytes += static_cast<char>(i);
    return strBytes;
}

// The scrambled form of an empty text is the marker followed by the key, 12 + 16 characters.
std::string MarkerOf(uint32_t uSeconds)
{
    CFixedEncryptClock clock(uSeconds);
    return Scrambled("").substr(0, 12);
}

struct RoundTripCase
{
    const char* name;
    std::string strText;
};

class EncryptRoundTripTest : public testing::TestWithParam<RoundTripCase>
{
};

TEST_P(EncryptRoundTripTest, DecryptGivesTheTextBackAndOutputIsBase64Letters)
{
    CFixedEncryptClock clock(0);
    for (uint32_t uSeconds : {0u, 1u, 1700000000u, 4294967295u})
    {
        clock.Set(uSeconds);
        const std::string strScrambled = Scrambled(GetParam().strText);
        EXPECT_EQ(Plain(strScrambled), GetParam().strText) << "second " << uSeconds;
        EXPECT_EQ(strScrambled.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos)
            << strScrambled;
        EXPECT_EQ(strScrambled.size(), ScrambledSize(GetParam().strText.size()));
    }
}

// Lengths 0 to 3 go through each remainder of base64's groups of three bytes; 100001 leaves two
// over. The names become part of the test names, so they must be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(Texts, EncryptRoundTripTest,
                         testing::Values(RoundTripCase{"Empty", ""}, RoundTripCase{"OneByte", "x"},
                                         RoundTripCase{"TwoBytes", "xy"}, RoundTripCase{"ThreeBytes", "xyz"},
                                         RoundTripCase{"EmptyObject", "{}"},
                                         RoundTripCase{"EscapedJson", "{\"a\":\"q\\\"b\\\\n\\n\"}"},
                                         RoundTripCase{"EveryByte", AllBytes() + AllBytes()},
                                         RoundTripCase{"Utf8", "{\"nombre\":\"Peñarol ⚽\"}"},
                                         RoundTripCase{"Long", std::string(100001, 'a')}),
                         [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

TEST(EncryptTest, TextsWithoutMarkerPassDecryptUnchanged)
{
    // The last text is made of base64 characters alone, yet without a marker it still counts as
    // plain.
    for (const std::string strText : {"", "[{\"ID\":1,\"label\":\"x\"}]", "plain words, not scrambled\n", "==++//"})
        EXPECT_EQ(Plain(strText), strText);
}

TEST(EncryptTest, DifferentSecondsGiveDifferentTextsAndTheSameSecondTheSameText)
{
    const std::string strText = "{\"token\":\"abc\"}";
    CFixedEncryptClock clock(1700000000);
    const std::string strFirst = Scrambled(strText);
    EXPECT_EQ(Scrambled(strText), strFirst);
    clock.Set(1700000001);
    const std::string strSecond = Scrambled(strText);
    EXPECT_NE(strSecond, strFirst);
    // The clock stands at the later second here, yet strFirst is still read: the key travels in
    // the text.
    EXPECT_EQ(Plain(strSecond), Plain(strFirst));
}

TEST(EncryptTest, ScrambledTextDoesNotShowThePlainText)
{
    CFixedEncryptClock clock(1234);
    const std::string strScrambled = Scrambled("{\"password\":\"hunter2hunter2\"}");
    EXPECT_EQ(strScrambled.find("hunter2"), std::string::npos);
    EXPECT_EQ(strScrambled.find("password"), std::string::npos);
}

TEST(EncryptTest, DecodingStopsAtACharacterOutsideTheAlphabet)
{
    CFixedEncryptClock clock(99);
    const std::string strScrambled = Scrambled("{\"k\":\"v\"}");
    EXPECT_EQ(Plain(strScrambled + "\n"), "{\"k\":\"v\"}");
    // The four letters after the line break are valid base64; were the break merely skipped, they
    // would add three bytes to the result.
    EXPECT_EQ(Plain(strScrambled + "\nAAAA"), "{\"k\":\"v\"}");
}

TEST(EncryptTest, PlainTextHoldingAMarkerIsCopiedWithAFatalLine)
{
    const std::string strText = "{\"v\":\"" + MarkerOf(5) + "\"}";
    CLogCapture capture;
    EXPECT_EQ(Scrambled(strText), strText);
    EXPECT_EQ(capture.Lines(), std::vector<std::string>{"FATAL: Coincidencia de marcadores al encriptar. ERROR "
                                                        "ALTAMENTE IMPROBABLE, PERO QUE HA SUCEDIDO."});
}

TEST(EncryptTest, MarkerWithoutAWholeKeyGivesNothing)
{
    CLogCapture capture;
    // The marker is found behind four leading characters, but only 5 of the key's 16 follow, so
    // the result is empty instead of the input unchanged.
    EXPECT_EQ(Plain("QUJD" + MarkerOf(7) + "abcde"), "");
    EXPECT_EQ(capture.Lines(),
              std::vector<std::string>{"ERROR: DecryptString(): scrambled text cut short: no key after the marker"});
}

TEST(EncryptTest, EncryptAndDecryptInPlace)
{
    CFixedEncryptClock clock(42);
    std::string strText = "{\"a\":\"b\"}";
    // Source and target are the same string, so the result must not overwrite the input before it
    // has been read.
    EncryptString(strText, strText);
    EXPECT_NE(strText, "{\"a\":\"b\"}");
    DecryptString(strText, strText);
    EXPECT_EQ(strText, "{\"a\":\"b\"}");
}
} // namespace
