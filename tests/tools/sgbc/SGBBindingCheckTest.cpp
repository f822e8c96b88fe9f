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

// A screen whose base class binds a button and its callback only when a layout has them: its row marks them
// optional, so its layouts may leave them out; the title and the closing callback stay required.
const char* const kOptionalValid = R"(node optionalScreen {
    node SGLabelBMFont member root "tituloLbl" {
    }
    node SGControlButton member root "extraBtn" {
        BlockSGControl sgControl "onCerrar" root touchUpInside
    }
    node SGControlButton {
        BlockSGControl sgControl "onExtra" root touchUpInside
    }
}
)";

const BindingCase kOptionalCases[] = {
    {"whole", "", "", ""},
    {"optionalMemberLeftOut", "member root \"extraBtn\" ", "", ""},
    {"optionalCallbackLeftOut", "BlockSGControl sgControl \"onExtra\" root touchUpInside", "", ""},
    {"optionalMemberOfTheWrongClass", "SGControlButton member root", "SGNode member root",
     "member \"extraBtn\" must be a SGControlButton"},
    {"requiredMemberMissing", "\"tituloLbl\"", "\"otro\"",
     "optionalScreen takes the member \"tituloLbl\", which the layout lacks"},
    {"requiredCallbackMissing", "\"onCerrar\"", "\"onExtra\"",
     "optionalScreen answers the callback \"onCerrar\", which the layout lacks"},
};

TLayoutClassRow OptionalScreenRow()
{
    TLayoutClassRow row{"optionalScreen", "COptionalScreen", "", "SGLayer", "optionalScreen.sgbi"};
    row.members = {{"tituloLbl", "SGLabelBMFont"}, {"extraBtn", "SGControlButton", true}};
    row.callbacks = {"onCerrar", "onExtra"};
    row.optionalCallbacks = {"onExtra"};
    return row;
}

void ExpectCheck(const BindingCase& c, const char* szValid)
{
    std::string strText = szValid;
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

class SGBBindingCheckTest : public ::testing::TestWithParam<BindingCase>
{
protected:
    // Once for both suites: feeding the table again would list each member twice.
    static void SetUpTestSuite()
    {
        static const bool bFed = []
        {
            CDemoLayoutClasses::Register("demo_layouts");
            CLayoutClassTable::AddExecutableRows({OptionalScreenRow()});
            CLayoutClassTable::FeedClassTable();
            return true;
        }();
        (void)bFed;
    }
};

TEST_P(SGBBindingCheckTest, ALayoutMustCarryWhatItsClassBinds)
{
    ExpectCheck(GetParam(), kValid);
}

INSTANTIATE_TEST_SUITE_P(Cases, SGBBindingCheckTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SGBOptionalBindingCheckTest : public SGBBindingCheckTest
{
};

TEST_P(SGBOptionalBindingCheckTest, ALayoutMayLeaveOutWhatItsRowMarksOptional)
{
    ExpectCheck(GetParam(), kOptionalValid);
}

INSTANTIATE_TEST_SUITE_P(Cases, SGBOptionalBindingCheckTest, ::testing::ValuesIn(kOptionalCases),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
