/*
 * Checks the rules for typed account data without opening a popup: the error a password pair or an
 * e-mail gives, and the settings each text input starts with. A check answers null for an accepted
 * value and a text key for a refused one. The password cases come from a table, the others are
 * written out.
 */
#include "classes/client/view/gui/account/AccountPopups.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The name becomes the end of the test's name, so it must be unique in the table and hold only
// characters GoogleTest accepts there.
struct CheckCase
{
    const char* name;
    std::string password;
    std::string repeated;
    const char* error; // null: accepted
};

class NewPasswordCheckTest : public ::testing::TestWithParam<CheckCase>
{
};

// The repetition is compared before the length; lengths are UTF-8 bytes.
TEST_P(NewPasswordCheckTest, GivesTheFirstFailingCheck)
{
    const CheckCase& c = GetParam();
    const char* szError = AccountPopups::NewPasswordError(c.password, c.repeated);
    // A null answer is turned into a word first, because a std::string cannot be built from null;
    // the text is compared, not the pointer.
    EXPECT_EQ(std::string(szError != nullptr ? szError : "accepted"),
              std::string(c.error != nullptr ? c.error : "accepted"));
}

// The limit lies between six bytes, refused, and seven, accepted. "12345" against "54321" breaks
// both rules and gives the mismatch, which shows the order. The accented letter takes two bytes,
// so three of them make six and are refused, while four make eight and pass.
const CheckCase kPasswordCases[] = {
    {"SixBytes", "123456", "123456", "##IDS_LOGINERROR_PASS_INVALID##"},
    {"SevenBytes", "1234567", "1234567", nullptr},
    {"BothShortAndDifferent", "12345", "54321", "##IDS_LOGINERROR_PASS_MISMATCH##"},
    {"LongAndDifferent", "abcdefgh", "abcdefgH", "##IDS_LOGINERROR_PASS_MISMATCH##"},
    {"ThreeAccentedLettersAreSixBytes", "\xC3\xA1\xC3\xA1\xC3\xA1", "\xC3\xA1\xC3\xA1\xC3\xA1",
     "##IDS_LOGINERROR_PASS_INVALID##"},
    {"FourAccentedLettersAreEightBytes", "\xC3\xA1\xC3\xA1\xC3\xA1\xC3\xA1", "\xC3\xA1\xC3\xA1\xC3\xA1\xC3\xA1",
     nullptr},
    {"Empty", "", "", "##IDS_LOGINERROR_PASS_INVALID##"},
};
INSTANTIATE_TEST_SUITE_P(Account, NewPasswordCheckTest, ::testing::ValuesIn(kPasswordCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Only emptiness and an "@" somewhere are checked.
TEST(AccountPopupsTest, AnEmailNeedsOnlyAnAt)
{
    EXPECT_EQ(AccountPopups::EmailError("@"), nullptr);
    EXPECT_EQ(AccountPopups::EmailError("me@"), nullptr);
    EXPECT_STREQ(AccountPopups::EmailError(""), "##IDS_LOGINERROR_EMAIL_INVALID##");
    EXPECT_STREQ(AccountPopups::EmailError("me.example.com"), "##IDS_LOGINERROR_EMAIL_INVALID##");
}

// The inputs' presets: e-mail and password take any character, the password is masked, the code and the nick keep
// the default filter.
TEST(AccountPopupsTest, InputPresets)
{
    const CSGBTextInput::STIInitInfo email = AccountPopups::EmailInput("##IDS_DEFAULTEMAIL##");
    EXPECT_EQ(email.maxLength, 35);
    EXPECT_EQ(email.filterMode, 4);
    EXPECT_TRUE(email.clearOnBegin);
    EXPECT_FALSE(email.password);
    const CSGBTextInput::STIInitInfo password = AccountPopups::PasswordInput();
    EXPECT_TRUE(password.password);
    EXPECT_TRUE(password.text.empty());
    EXPECT_EQ(password.maxLength, 25);
    EXPECT_EQ(password.filterMode, 4);
    const CSGBTextInput::STIInitInfo code = AccountPopups::CodeInput();
    EXPECT_EQ(code.maxLength, 25);
    EXPECT_EQ(code.filterMode, 3);
    EXPECT_FALSE(code.password);
    // The nick passed in comes back as the input's starting text, whereas the password preset
    // above starts empty.
    const CSGBTextInput::STIInitInfo nick = AccountPopups::NickInput("Pepe");
    EXPECT_EQ(nick.text, "Pepe");
    EXPECT_EQ(nick.maxLength, 15);
    EXPECT_EQ(nick.filterMode, 3);
}
} // namespace
