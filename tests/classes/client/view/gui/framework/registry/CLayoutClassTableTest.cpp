#include "classes/client/view/gui/framework/registry/CLayoutClassTable.h"

#include "extensions/SGBReader/SGBClassTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tools/sgbc/SGBCompiler.h"
#include "tools/sgbc/SGBTextParser.h"

namespace
{
// The root class of a compiled layout; empty when the file does not read back.
std::string RootClassOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string strText;
    std::string strError;
    sg2d::extension::SGBDocument document;
    if (!sgbc::SGBCompiler::dump(bytes, strText, strError) ||
        !sgbc::SGBTextParser::parse(strText, file.string(), document, strError))
        return "";
    return document.root.strClass;
}

bool IsExecutableRow(const std::string& strName)
{
    for (const TLayoutClassRow& row : CLayoutClassTable::ExecutableRows())
        if (row.strName == strName)
            return true;
    return false;
}

// The game's bundle ships only the game's layouts: each one's root class is the engine's or a row of the game's
// table (another program's screens, such as the engine demo's, are registered by that program and never ship).
TEST(CLayoutClassTableTest, EveryLayoutOfTheGamesBundleIsOfAClassTheGameKnows)
{
    CLayoutClassTable::FeedClassTable();
    int nLayouts = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TestSupport::BundleDir() / "common"))
    {
        if (entry.path().extension() != ".sgbi")
            continue;
        ++nLayouts;
        const std::string strClass = RootClassOf(entry.path());
        ASSERT_FALSE(strClass.empty()) << entry.path();
        EXPECT_TRUE(sg2d::extension::SGBClassTable::shared().findClass(strClass) != nullptr &&
                    !IsExecutableRow(strClass))
            << entry.path() << ": " << strClass;
        EXPECT_EQ(std::string::npos, strClass.find("demo")) << entry.path();
    }
    EXPECT_GT(nLayouts, 20);
}

// An executable's rows join the table once, after the registry's; a name already known keeps its first row.
TEST(CLayoutClassTableTest, AnExecutablesRowsAreFoundAndKnownNamesKeepTheirRow)
{
    const TLayoutClassRow* pPopup = CLayoutClassTable::Find("basicPopUp");
    ASSERT_NE(nullptr, pPopup);
    TLayoutClassRow screen{"testOnlyScreen", "CTestOnlyScreen", "", "SGLayer", "/elsewhere/testOnlyScreen.sgbi"};
    TLayoutClassRow clash{"basicPopUp", "COther", "", "SGLayer", "/elsewhere/other.sgbi"};
    CLayoutClassTable::AddExecutableRows({screen, clash});
    CLayoutClassTable::AddExecutableRows({screen});
    EXPECT_EQ(1, std::count_if(CLayoutClassTable::ExecutableRows().begin(), CLayoutClassTable::ExecutableRows().end(),
                               [](const TLayoutClassRow& row) { return row.strName == "testOnlyScreen"; }));
    EXPECT_FALSE(IsExecutableRow("basicPopUp"));
    EXPECT_STREQ("/elsewhere/testOnlyScreen.sgbi", CLayoutClassTable::LayoutOf("testOnlyScreen"));
    EXPECT_EQ(pPopup, CLayoutClassTable::Find("basicPopUp"));
    EXPECT_EQ("CBasicPopup", CLayoutClassTable::Find("basicPopUp")->strClass);
}
} // namespace
