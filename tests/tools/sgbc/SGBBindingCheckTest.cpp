#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/demo/registry/CDemoLayoutClasses.h"
#include "tools/sgbc/SGBCompiler.h"

namespace
{
// A screen class that owns its layout (the demo's, added to the game's table as the demo's compiler adds it): its
// members, callback and timeline must all be there, each of the node class its code casts to.
struct BindingCase
{
    const char* name;
    const char* szFrom; // replaced in the valid layout ("" keeps it whole)
    const char* szTo;
    const char* szError; // "" when the layout is accepted
};

const char* const kValid = R"(sequence 0 "entrada" 0.5
node demoScreen {
    node SGLabelBMFont member root "tituloLbl" {
    }
    node SGNode member root "escaparate" {
    }
    node SGControlButton member root "cerrarBtn" {
        BlockSGControl sgControl "onCerrar" root touchUpInside
    }
}
)";

const BindingCase kCases[] = {
    {"whole", "", "", ""},
    {"memberOfTheWrongClass", "SGLabelBMFont member root", "SGNode member root",
     "member \"tituloLbl\" must be a SGLabelBMFont"},
    {"unknownMember", "\"escaparate\"", "\"otro\"", "member \"otro\" is not one demoScreen takes"},
    {"missingMember", "\"escaparate\"", "\"otro\"",
     "demoScreen takes the member \"escaparate\", which the layout lacks"},
    {"unknownCallback", "\"onCerrar\"", "\"onOtro\"", "callback \"onOtro\" is not one demoScreen answers"},
    {"missingTimeline", "\"entrada\"", "\"salida\"",
     "demoScreen plays the timeline \"entrada\", which the layout lacks"},
    {"unknownClass", "node demoScreen", "node noSuchScreen", "unknown class noSuchScreen"},
};

class SGBBindingCheckTest : public ::testing::TestWithParam<BindingCase>
{
protected:
    static void SetUpTestSuite()
    {
        CDemoLayoutClasses::Register("demo_layouts");
        CLayoutClassTable::FeedClassTable();
    }
};

TEST_P(SGBBindingCheckTest, ALayoutMustCarryWhatItsClassBinds)
{
    const BindingCase& c = GetParam();
    std::string strText = kValid;
    if (c.szFrom[0] != '\0')
        strText.replace(strText.find(c.szFrom), std::string(c.szFrom).size(), c.szTo);
    const sgbc::SGBCompiler::Result result = sgbc::SGBCompiler::compile(strText, "case.sgbt", {});
    if (c.szError[0] == '\0')
    {
        EXPECT_TRUE(result.bOk) << (result.errors.empty() ? "" : result.errors[0]);
        return;
    }
    EXPECT_FALSE(result.bOk);
    const bool bFound =
        std::any_of(result.errors.begin(), result.errors.end(),
                    [&](const std::string& strError) { return strError.find(c.szError) != std::string::npos; });
    EXPECT_TRUE(bFound) << c.szError << " among " << result.errors.size() << " errors";
}

INSTANTIATE_TEST_SUITE_P(Cases, SGBBindingCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
