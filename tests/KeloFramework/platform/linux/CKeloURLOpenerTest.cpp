/*
 * Checks how CKeloURLOpener turns an address into a URL, hands it to xdg-open and escapes a text
 * for use in a query. MakeURL either gives an encoded URL or none, and Open launches something
 * only when there is one. Tables of cases drive MakeURL and EscapeQueryValue, while the Open tests
 * watch or replace the launcher, so no browser is needed. The launcher is static and has to be
 * reset after use.
 */
#include "KeloFramework/platform/linux/CKeloURLOpener.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/platform/linux/LaunchCapture.h"

namespace
{
struct SUrlCase
{
    const char* name;
    const char* szAddress;
    // Null: the address forms no URL.
    const char* szExpected;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure; without it the
// struct would be shown as raw bytes.
void PrintTo(const SUrlCase& c, std::ostream* os)
{
    *os << c.name;
}

// A percent sign stays only when two hex digits follow: "%2f" is kept, lower case included, while
// "%zz" becomes "%25zz" and a final "%4" becomes "%254". The literal in NonAscii is split because
// the "a" after \xb1 would otherwise be read as one more hex digit.
const SUrlCase kUrlCases[] = {
    {"PlainAddressKept", "https://example.com/support?id=7&lang=es#top",
     "https://example.com/support?id=7&lang=es#top"},
    {"SubDelimitersKept", "https://e.com/a;b=$(c)*,+!'@[::1]~", "https://e.com/a;b=$(c)*,+!'@[::1]~"},
    {"BlanksAndQuotesEncoded", "https://e.com/a b\"c", "https://e.com/a%20b%22c"},
    {"UnsafeCharactersEncoded", "https://e.com/<a>\\^`{|}", "https://e.com/%3Ca%3E%5C%5E%60%7B%7C%7D"},
    {"ControlCharactersEncoded", "https://e.com/a\nb\tc\x7f", "https://e.com/a%0Ab%09c%7F"},
    {"ValidEscapeKept", "https://e.com/a%20b%2f", "https://e.com/a%20b%2f"},
    {"StrayPercentEncoded", "https://e.com/100%?x=%zz&y=%4", "https://e.com/100%25?x=%25zz&y=%254"},
    {"MailKept", "mailto:support@example.com", "mailto:support@example.com"},
    {"SchemeInCapitalsKept", "HTTP://e.com/", "HTTP://e.com/"},
    {"FileRefused", "file:///etc/passwd", nullptr},
    {"SmbRefused", "smb://host/share", nullptr},
    {"OtherSchemeRefused", "x-app+v1.2:open", nullptr},
    {"SchemeLookalikeRefused", "httpx://e.com", nullptr},
    {"Empty", "", nullptr},
    {"NoScheme", "example.com/support", nullptr},
    {"OptionLike", "--help", nullptr},
    {"OptionWithColon", "-x:y", nullptr},
    {"SchemeStartsWithDigit", "1http://e.com", nullptr},
    {"EmptyScheme", "://e.com", nullptr},
    {"NonAscii",
     "https://e.com/espa\xc3\xb1"
     "a",
     nullptr},
};

class MakeURLTest : public testing::TestWithParam<SUrlCase>
{
};

TEST_P(MakeURLTest, FormsTheURLTheBrowserGets)
{
    const SUrlCase& c = GetParam();
    const std::optional<std::string> url = CKeloURLOpener::MakeURL(c.szAddress);
    // The message is evaluated only when the check fails, which is when url does hold a value, so
    // the dereference is valid.
    if (c.szExpected == nullptr)
        EXPECT_FALSE(url.has_value()) << *url;
    else
        EXPECT_EQ(url.value_or("(none)"), c.szExpected);
}

INSTANTIATE_TEST_SUITE_P(Addresses, MakeURLTest, testing::ValuesIn(kUrlCases),
                         [](const testing::TestParamInfo<SUrlCase>& info) { return info.param.name; });

TEST(CKeloURLOpenerTest, HostileAddressReachesXdgOpenAsOneArgument)
{
    CLaunchCapture launches;
    const char* szHostile = "https://example.com/help?q=a b'c\";rm -rf ~;$(touch /tmp/pwned)`id`&x=1";

    EXPECT_TRUE(CKeloURLOpener::Open(szHostile));

    // The blanks, the double quote and the backticks are encoded; the single quote, semicolon,
    // dollar sign and brackets stay as they are. They cannot split the address, which is one
    // element of the argument list.
    const std::vector<std::vector<std::string>> expected = {
        {"xdg-open", "https://example.com/help?q=a%20b'c%22;rm%20-rf%20~;$(touch%20/tmp/pwned)%60id%60&x=1"}};
    EXPECT_EQ(launches.Commands(), expected);
}

TEST(CKeloURLOpenerTest, UnusableAddressesOpenNothing)
{
    CLaunchCapture launches;
    CLogCapture log;

    EXPECT_FALSE(CKeloURLOpener::Open("-e rm -rf ~"));
    EXPECT_FALSE(CKeloURLOpener::Open(nullptr));

    EXPECT_TRUE(launches.Commands().empty());
    const std::vector<std::string> expected = {"WARN: CKeloURLOpener::Open(): not a URL: -e rm -rf ~",
                                               "WARN: CKeloURLOpener::Open(): not a URL: (null)"};
    EXPECT_EQ(log.Lines(), expected);
}

TEST(CKeloURLOpenerTest, FailedLaunchIsReported)
{
    // Stands in for a launch that fails, so that Open's own result can be seen to follow the
    // launcher's.
    CKeloURLOpener::SetLauncher([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(CKeloURLOpener::Open("https://example.com"));
    CKeloURLOpener::SetLauncher(nullptr);
}

struct SEscapeCase
{
    const char* name;
    const char* szText;
    const char* szExpected;
};

void PrintTo(const SEscapeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Stricter than the rules for a whole address: "&", "/" and "%" are encoded too, since here they
// belong to the value. "%" is encoded wherever it stands, and bytes above ASCII become one escape
// each, so the two bytes of "ñ" give "%C3%B1".
const SEscapeCase kEscapeCases[] = {
    {"BlankAndAmpersand", "a b&c", "a%20b%26c"},
    {"UnreservedKept", "AZaz09-._~", "AZaz09-._~"},
    {"Delimiters", "/?=#%+:@", "%2F%3F%3D%23%25%2B%3A%40"},
    {"Utf8BytesUpperHex",
     "Espa\xc3\xb1"
     "a",
     "Espa%C3%B1a"},
    {"Empty", "", ""},
};

class EscapeQueryValueTest : public testing::TestWithParam<SEscapeCase>
{
};

TEST_P(EscapeQueryValueTest, EscapesEveryByteButTheUnreserved)
{
    // The fallback matches none of the expected texts, so a missing result cannot pass for the
    // empty text that the Empty case expects.
    EXPECT_EQ(CKeloURLOpener::EscapeQueryValue(GetParam().szText).value_or("(none)"), GetParam().szExpected);
}

INSTANTIATE_TEST_SUITE_P(Texts, EscapeQueryValueTest, testing::ValuesIn(kEscapeCases),
                         [](const testing::TestParamInfo<SEscapeCase>& info) { return info.param.name; });

TEST(CKeloURLOpenerTest, EscapingNoTextGivesNone)
{
    CLogCapture log;
    EXPECT_FALSE(CKeloURLOpener::EscapeQueryValue(nullptr).has_value());
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"ERROR: CKeloURLOpener::EscapeQueryValue(): no text"});
}
} // namespace
