/*
 * Shows that damaged design data is reported and does not stop a load. The parameterised test
 * writes a bundle, swaps one design file for a bad one, loads everything, and then compares the
 * log, the load report and a second file that must still arrive. Its cases split into files that
 * cannot be read at all and files that are read but hold unusable values. A separate test goes one
 * level down, to the property reader, and pins which values are converted, which fall back to the
 * default and what is logged.
 */
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/GameUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/ContentFixture.h"
#include "tests/classes/common/data/DefTestSupport.h"

using namespace DefTest;

namespace
{
struct BadDesignFileCase
{
    // Also becomes the suffix of the generated test name, so it must be unique and made of letters
    // and digits.
    const char* name;
    // Puts the bad file in the place of "ItemDefs.json".
    std::function<void(const std::filesystem::path&)> make;
    // The line that names the file ("%s" stands for its full path); whether it still loaded, and how many of its
    // values were refused.
    const char* szLine;
    // False when the file could not be read, true when it was parsed, even if values in it were
    // refused.
    bool bLoaded;
    // Counts values, not files: the three records with -1e20, 1e999 and 7.5e9 give 3. It stays 0
    // when nothing was parsed.
    int nRefused;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in
// place of the raw bytes of the struct.
void PrintTo(const BadDesignFileCase& c, std::ostream* pOut)
{
    *pOut << c.name;
}

void Replace(const std::filesystem::path& file, const std::string& strText)
{
    // The temporary stream is closed at the end of this statement, so the text is on disk before a
    // caller resizes or loads the file.
    std::ofstream(file, std::ios::binary) << strText;
}

class CGameContentMgrBadFileTest : public testing::TestWithParam<BadDesignFileCase>
{
};

// A bad design file never stops the load: it is logged by name and the rest of the content loads.
TEST_P(CGameContentMgrBadFileTest, IsLoggedByNameAndTheRestLoads)
{
    CFakeMessageBox messageBox;
    CExceptionRecorder recorder;
    // The single level record is the witness that loading went on after the bad file.
    const std::filesystem::path bundle = WriteBundle({{"LevelDefs.json", R"([{"ID":501,"lvl":1}])"}});
    const std::filesystem::path file = bundle / "common/content/design/ItemDefs.json";
    // The path must be free first, because a folder or a FIFO cannot be created over an existing
    // file.
    std::filesystem::remove(file);
    GetParam().make(file);
    CGameContentMgr content;
    content.SetBundleDir(bundle);
    CLogCapture log;
    content.LoadAll();

    std::string strLine = GetParam().szLine;
    // Only the unreadable cases hold the placeholder. The lines about refused values give the bare
    // file name and are used unchanged.
    if (strLine.find("%s") != std::string::npos)
        strLine.replace(strLine.find("%s"), 2, file.string());
    EXPECT_TRUE(log.Contains(strLine)) << testing::PrintToString(log.Lines());
    for (const CGameContentMgr::SFileReport& report : content.GetLoadReport())
    {
        if (report.strFile != "ItemDefs.json")
            continue;
        EXPECT_EQ(report.bLoaded, GetParam().bLoaded);
        EXPECT_EQ(report.nRefusedValues, GetParam().nRefused);
    }
    EXPECT_EQ(content.GetLevelDefs().size(), 1u);
}

// The FIFO case has no writer, so a plain blocking open for reading would hang the test. It passes
// only if the file kind is checked without waiting on it.
INSTANTIATE_TEST_SUITE_P(
    Files, CGameContentMgrBadFileTest,
    testing::Values(
        BadDesignFileCase{"Folder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
                          "ERROR: CKeloSafeFile::Read(): not a regular file: %s", false, 0},
        BadDesignFileCase{"Fifo", [](const std::filesystem::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
                          "ERROR: CKeloSafeFile::Read(): not a regular file: %s", false, 0},
        BadDesignFileCase{"Huge",
                          [](const std::filesystem::path& f)
                          {
                              Replace(f, "[");
                              // Grows the file to one byte over the limit without writing its
                              // content. The expected line spells the limit out as 16777216, so a
                              // change of the constant needs a change there too.
                              std::filesystem::resize_file(f, GameUtils::kMaxFileBytes + 1);
                          },
                          "ERROR: CKeloSafeFile::Read(): file larger than 16777216 bytes: %s", false, 0},
        BadDesignFileCase{"TextForANumber", [](const std::filesystem::path& f) { Replace(f, R"([{"ID":"abc"}])"); },
                          "ERROR: CGameContentMgr::LoadAll(): design file ItemDefs.json: 1 values of a wrong type or "
                          "out of range took their defaults",
                          true, 1},
        BadDesignFileCase{"NumbersOutOfRange",
                          [](const std::filesystem::path& f)
                          { Replace(f, R"([{"ID":-1e20},{"ID":1e999},{"ID":7.5e9}])"); },
                          "ERROR: CGameContentMgr::LoadAll(): design file ItemDefs.json: 3 values of a wrong type or "
                          "out of range took their defaults",
                          true, 3}),
    [](const testing::TestParamInfo<BadDesignFileCase>& info) { return info.param.name; });

TEST(CDataSnapshotRangeTest, MembersOfAWrongTypeOrRangeKeepTheDefault)
{
    // Each member aims at one target type. 1e308 fits a double but not a float, 1e999 fits
    // neither, and the last two are the extreme values of unsigned and signed 32-bit integers.
    CJson::Ptr root = CJson::Parse(R"({"i":"one","f":1e308,"d":1e999,"s":5,"b":"yes","u":4294967295,"n":-2147483648})");
    CDataSnapshot::CObjectItemHandler handler(root.get());
    CLogCapture log;
    int nValue = 0;
    unsigned int uValue = 0;
    float fValue = 0;
    double dValue = 0;
    std::string strValue;
    bool bValue = false;
    // The result is true although the value is unusable: it tells that the member exists, not that
    // it was converted.
    EXPECT_TRUE(handler.LoadProperty("i", nValue, 7));
    EXPECT_EQ(nValue, 0);
    EXPECT_TRUE(handler.LoadProperty("f", fValue, 1.5f));
    EXPECT_EQ(fValue, 1.5f);
    EXPECT_TRUE(handler.LoadProperty("d", dValue, 2.5));
    EXPECT_EQ(dValue, 2.5);
    // A number is not turned into text, so here the default is taken, unlike the integer above,
    // which became 0 and not 7.
    EXPECT_TRUE(handler.LoadProperty("s", strValue, "x"));
    EXPECT_EQ(strValue, "x");
    // The default is true, so the false below shows that the text "yes" was converted and the
    // default not used.
    EXPECT_TRUE(handler.LoadProperty("b", bValue, true));
    EXPECT_FALSE(bValue);
    EXPECT_TRUE(handler.LoadProperty("u", uValue, 1u));
    EXPECT_EQ(uValue, 4294967295u);
    EXPECT_TRUE(handler.LoadProperty("n", nValue, 0));
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not
    // give an int constant.
    EXPECT_EQ(nValue, -2147483647 - 1);
    // The whole log is compared, in call order. Five warnings therefore also prove that the two
    // extreme integers were accepted without one.
    const std::string strPrefix = "WARN: CDataSnapshot::CObjectItemHandler::LoadProperty(): ";
    // Another type is read leniently (a text gives 0); a number out of range keeps the default.
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{strPrefix + "\"i\" is not a number",
                                        strPrefix + "\"f\" is a number out of range: the default is kept",
                                        strPrefix + "\"d\" is a number out of range: the default is kept",
                                        strPrefix + "\"s\" is not a text", strPrefix + "\"b\" is not a boolean"}));
}
} // namespace
