#include "classes/client/system/CKeloLocalization.h"

#include <gtest/gtest.h>

namespace
{
const CKeloLocalization::TextTable kTable = {
    {"##IDS_A##", "Hello %s1"}, {"##IDS_ZERO##", std::string("cut\0here", 8)}, {"##IDS_50%##", "fifty"}};

struct SLookupCase
{
    const char* szName;
    const char* szId;
    std::string strResult;
};

const SLookupCase kLookupCases[] = {
    // Placeholders and line breaks are the formatter's: the lookup gives the text as the table holds it.
    {"FoundAsItStands", "##IDS_A##", "Hello %s1"},
    {"FoundEndsAtAZeroByte", "##IDS_ZERO##", "cut"},
    {"AnIdWithAPercentSignIsLookedUpAsPassed", "##IDS_50%##", "fifty"},
    {"MissingShowsInBrackets", "##IDS_X##", "(##IDS_X##)"},
    {"MissingLosesEveryPercentSign", "##IDS_%5%##", "(##IDS_5##)"},
    // A plain text is looked up as any id: only the formatter lets it through.
    {"MissingPlainText", "Alex", "(Alex)"},
    {"EmptyIdIsMissing", "", "()"},
    {"NullId", nullptr, ""},
};

class CKeloLocalizationTest : public testing::TestWithParam<SLookupCase>
{
};

TEST_P(CKeloLocalizationTest, LooksTheIdUp)
{
    const SLookupCase& c = GetParam();
    std::string strOut = "left from before";
    CKeloLocalization::Localize(strOut, c.szId, kTable);
    EXPECT_EQ(strOut, c.strResult);
}

INSTANTIATE_TEST_SUITE_P(Cases, CKeloLocalizationTest, testing::ValuesIn(kLookupCases),
                         [](const auto& info) { return std::string(info.param.szName); });
} // namespace
