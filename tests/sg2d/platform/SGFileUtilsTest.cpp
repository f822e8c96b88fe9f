/*
 * Tests how resource names become paths, how files are read whole, and how XML property lists
 * become engine containers. A test writes its files into a temporary folder that the fixture has
 * set as the bundle, then reads them back through the shared file utilities object. The path,
 * reading and container tests come first; after them a table of broken property lists runs through
 * one parameterized test, which expects an empty dictionary and a single log line naming the
 * reason. The bundle path and the resource directory are shared state, so the fixture's set-up and
 * tear-down frame the tests.
 */
#include "sg2d/platform/SGFileUtils.h"

#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGDictionary.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/platform/SGCommon.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/sg2d/SGTestFiles.h"
#include "tests/sg2d/SGTestSupport.h"

using namespace sg2d;
using namespace sg2d_test;

namespace
{
// Wraps a body in the XML declaration, document type and plist element, so that a test spells out
// nothing but its root value. The body goes in unescaped: a test can pass entities, CDATA or
// deliberately wrong elements.
std::string Plist(const std::string& strBody)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           strBody + "\n</plist>\n";
}

// Gives a text for a null object too, since dynamic_cast of null is null. A missing or wrongly
// typed value then shows up as a readable mismatch in EXPECT_STREQ, which would otherwise get
// nothing to print.
const char* Text(SGObject* pObject)
{
    auto* pString = dynamic_cast<SGString*>(pObject);
    return pString ? pString->getCString() : "(not a string)";
}

// A bundle of its own in a temporary folder, set as the file utilities' bundle for the test.
class SGFileUtilsTest : public SGEngineTest
{
protected:
    void SetUp() override
    {
        // The base class is set up first, as the bundle folder is made on top of the environment
        // it prepares; TearDown() goes the other way round.
        SGEngineTest::SetUp();
        m_bundle = UseNewTempBundle();
    }
    void TearDown() override
    {
        // The bundle path is static and outlives the fixture, so without this reset it would still
        // name this test's folder when other tests run.
        SGFileUtils::setBundlePath("");
        SGEngineTest::TearDown();
    }

    // Asks for the shared object on each call and keeps no pointer, because a test may call
    // purgeFileUtils() between two uses.
    SGFileUtils* files() { return SGFileUtils::sharedFileUtils(); }

    // The plist's dictionary, released at the end of the test.
    SGDictionary* ReadPlist(const std::string& strBody)
    {
        WriteBytes(m_bundle / "test.plist", Plist(strBody));
        SGDictionary* pDictionary = files()->createSGDictionaryWithContentsOfFile("test.plist");
        // The create method hands over a reference that the caller owns. Giving it to the
        // autorelease pool lets tests use the result in a single expression without releasing it.
        pDictionary->autorelease();
        return pDictionary;
    }

    std::filesystem::path m_bundle;
};

// A slash is added only where it is missing: "hd" and "hd/" both give "hd/", while an empty name
// stays empty and does not become "/". Purging drops the directory that was set.
TEST_F(SGFileUtilsTest, ResourceDirectoryEndsInASlash)
{
    files()->setResourceDirectory("hd");
    EXPECT_EQ("hd/", files()->getResourceDirectory());
    files()->setResourceDirectory("hd/");
    EXPECT_EQ("hd/", files()->getResourceDirectory());
    files()->setResourceDirectory("");
    EXPECT_EQ("", files()->getResourceDirectory());
    files()->setResourceDirectory("hd");
    SGFileUtils::purgeFileUtils();
    EXPECT_EQ("", files()->getResourceDirectory());
}

TEST_F(SGFileUtilsTest, NamesResolveUnderTheResourceDirectoryFirst)
{
    // Three files cover the lookup order: both.png exists in both places and must come from hd/,
    // while plain.png exists only outside it and must still be found.
    WriteBytes(m_bundle / "hd/common/ui/both.png", "hd");
    WriteBytes(m_bundle / "common/ui/both.png", "sd");
    WriteBytes(m_bundle / "common/ui/plain.png", "sd");
    files()->setResourceDirectory("hd");
    EXPECT_EQ((m_bundle / "hd/common/ui/both.png").string(), files()->fullPathFromRelativePath("common/ui/both.png"));
    EXPECT_EQ((m_bundle / "common/ui/plain.png").string(), files()->fullPathFromRelativePath("common/ui/plain.png"));
    // A name that matches nothing comes back unchanged, not as null or empty. The same holds for
    // "common/ui", which does exist but is a folder: only files count as found.
    EXPECT_STREQ("common/ui/none.png", files()->fullPathFromRelativePath("common/ui/none.png"));
    EXPECT_STREQ("common/ui", files()->fullPathFromRelativePath("common/ui"));
    // An absolute path is never looked up, even when the bundle has a file of that relative name.
    WriteBytes(m_bundle / "tmp/x.png", "bundle copy");
    EXPECT_STREQ("/tmp/x.png", files()->fullPathFromRelativePath("/tmp/x.png"));
    // The first name is placed in the folder of the second file once that is resolved. sheet.png
    // is not written by this test, so the result is a path built from the folder and no proof that
    // the file exists.
    EXPECT_EQ((m_bundle / "common/ui/sheet.png").string(),
              files()->fullPathFromRelativeFile("sheet.png", "common/ui/plain.png"));
    EXPECT_STREQ("sheet.png", files()->fullPathFromRelativeFile("sheet.png", "nowhere.plist"));
    // The expected text has __null because GCC defines NULL that way and the asserted condition is
    // turned into text after macro expansion.
    EXPECT_SG_ASSERT(files()->fullPathFromRelativePath(nullptr), "szRelativePath != __null");
}

TEST_F(SGFileUtilsTest, WholeFilesAreReadAndFailuresShowTheMessageBox)
{
    // The length is given explicitly, since a plain literal would end at the zero byte. Reading
    // back 3 bytes with 'b' at index 2 shows that the zero does not cut the data short.
    WriteBytes(m_bundle / "data.bin", std::string("a\0b", 3));
    unsigned long nSize = 99;
    // The returned buffer belongs to the caller and is an array, hence the unique_ptr of unsigned
    // char[], which frees it with delete[].
    std::unique_ptr<unsigned char[]> pData(files()->getFileData((m_bundle / "data.bin").c_str(), "rb", &nSize));
    ASSERT_NE(nullptr, pData);
    EXPECT_EQ(3u, nSize);
    EXPECT_EQ('b', pData[2]);

    SGLogCapture capture;
    const std::string strMissing = (m_bundle / "missing.png").string();
    EXPECT_EQ(nullptr, files()->getFileData(strMissing.c_str(), "rb", &nSize));
    EXPECT_EQ(0u, nSize);
    // Set to a nonzero value again so that the 0 expected below can only come from the second
    // failed call, which is given a folder in place of a file.
    nSize = 5;
    EXPECT_EQ(nullptr, files()->getFileData(m_bundle.c_str(), "rb", &nSize));
    EXPECT_EQ(0u, nSize);
    const std::vector<SGMessageBoxRecord> boxes = SGTakeRecordedMessageBoxes();
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("Get data from file(" + strMissing + ") failed!", boxes[0].strMessage);
    EXPECT_EQ("Notification", boxes[0].strTitle);
    // Two failures give three lines: the missing file logs its message box, and the folder logs
    // the "not a regular file" line in addition to its own box.
    ASSERT_EQ(3u, capture.Lines().size());
    EXPECT_EQ("SG2D: Message box \"Notification\": Get data from file(" + strMissing + ") failed!", capture.Lines()[0]);
    EXPECT_EQ("SG2D: SGFileUtils::readFile(): not a regular file: " + m_bundle.string(), capture.Lines()[1]);
    EXPECT_SG_ASSERT(files()->getFileData("x", "rb", nullptr),
                     "szPath != __null && szMode != __null && pSize != __null");
}

TEST_F(SGFileUtilsTest, StringFromAFileEndsAtTheFirstZeroByte)
{
    // 24 counts the whole content: 17 characters of text, the zero byte and the 6 of "hidden".
    WriteBytes(m_bundle / "text.txt", std::string("line one\nline two\0hidden", 24));
    SGString* pText = SGString::createWithContentsOfFile((m_bundle / "text.txt").c_str());
    ASSERT_NE(nullptr, pText);
    EXPECT_STREQ("line one\nline two", pText->getCString());
    EXPECT_EQ(nullptr, SGString::createWithContentsOfFile((m_bundle / "none.txt").c_str()));
    // One box in all, from the missing file; the successful read added none.
    EXPECT_EQ(1u, SGTakeRecordedMessageBoxes().size());
}

TEST_F(SGFileUtilsTest, PropertyListValuesBecomeEngineContainers)
{
    SGDictionary* pRoot = ReadPlist(R"(<dict>
  <key>name</key><string>a &amp; b</string>
  <key>yes</key><true/>
  <key>no</key><false/>
  <key>count</key><integer> 0042 </integer>
  <key>negative</key><integer>-7</integer>
  <key>ratio</key><real>1.50</real>
  <key>whole</key><real>2.0</real>
  <key>when</key><date>2013-01-01T00:00:00Z</date>
  <key>blob</key><data>AAEC</data>
  <key>empty</key><string></string>
  <key>cdata</key><string><![CDATA[<raw>]]></string>
  <key>grid</key><array><array><string>a</string><string>b</string></array><array/><date>2013-01-01T00:00:00Z</date><integer>3</integer></array>
  <key>nested</key><dict><key>inner</key><string>x</string></dict>
</dict>)");
    // The dictionary is written with 13 keys, but date and data values are dropped together with
    // their keys, which leaves 11.
    EXPECT_EQ(11u, pRoot->count());
    EXPECT_STREQ("a & b", Text(pRoot->objectForKey("name")));
    EXPECT_STREQ("1", Text(pRoot->objectForKey("yes")));
    EXPECT_STREQ("0", Text(pRoot->objectForKey("no")));
    // Numbers are stored as strings in a normalized form: " 0042 " loses its spaces and leading
    // zeros, 1.50 becomes "1.5" and 2.0 becomes "2". Booleans become "1" and "0".
    EXPECT_STREQ("42", Text(pRoot->objectForKey("count")));
    EXPECT_STREQ("-7", Text(pRoot->objectForKey("negative")));
    EXPECT_STREQ("1.5", Text(pRoot->objectForKey("ratio")));
    EXPECT_STREQ("2", Text(pRoot->objectForKey("whole")));
    EXPECT_EQ(nullptr, pRoot->objectForKey("when"));
    EXPECT_EQ(nullptr, pRoot->objectForKey("blob"));
    EXPECT_STREQ("", Text(pRoot->objectForKey("empty")));
    EXPECT_STREQ("<raw>", Text(pRoot->objectForKey("cdata")));
    auto* pGrid = dynamic_cast<SGArray*>(pRoot->objectForKey("grid"));
    ASSERT_NE(nullptr, pGrid);
    // The date is left out of arrays as well, without a gap: of four elements three remain, and
    // the integer moves from index 3 to index 2.
    ASSERT_EQ(3u, pGrid->count());
    auto* pFirst = dynamic_cast<SGArray*>(pGrid->objectAtIndex(0));
    ASSERT_NE(nullptr, pFirst);
    EXPECT_STREQ("b", Text(pFirst->objectAtIndex(1)));
    EXPECT_EQ(0u, dynamic_cast<SGArray*>(pGrid->objectAtIndex(1))->count());
    EXPECT_STREQ("3", Text(pGrid->objectAtIndex(2)));
    // A count of 1 means that the dictionary holds the only reference; a higher count would mean
    // that the reader kept its own and the array would leak.
    EXPECT_EQ(1u, pGrid->retainCount());
    auto* pNested = dynamic_cast<SGDictionary*>(pRoot->objectForKey("nested"));
    ASSERT_NE(nullptr, pNested);
    EXPECT_STREQ("x", Text(pNested->objectForKey("inner")));
}

TEST_F(SGFileUtilsTest, FileConstructorsOwnOrAutoreleaseTheDictionary)
{
    WriteBytes(m_bundle / "common/one.plist", Plist("<dict><key>k</key><string>v</string></dict>"));
    // The thread-safe constructor returns a plain owned reference that never enters an autorelease
    // pool, so the caller must release it. The other constructor returns an autoreleased object
    // that must not be released here.
    SGDictionary* pOwned = SGDictionary::createWithContentsOfFileThreadSafe("common/one.plist");
    EXPECT_EQ(1u, pOwned->retainCount());
    EXPECT_EQ(0u, pOwned->autoreleaseCount());
    EXPECT_STREQ("v", Text(pOwned->objectForKey("k")));
    pOwned->release();
    SGDictionary* pShared = SGDictionary::createWithContentsOfFile("common/one.plist");
    EXPECT_EQ(1u, pShared->autoreleaseCount());
    EXPECT_EQ(1u, pShared->count());
}

TEST_F(SGFileUtilsTest, MissingFilesAndOtherRootsGiveAnEmptyDictionaryQuietly)
{
    SGLogCapture capture;
    // The result is an empty dictionary and not null, and it is still owned by the caller. A root
    // that is an array is treated the same way, and neither case logs or shows a box.
    SGDictionary* pMissing = files()->createSGDictionaryWithContentsOfFile("none.plist");
    EXPECT_EQ(0u, pMissing->count());
    pMissing->release();
    EXPECT_EQ(0u, ReadPlist("<array><string>a</string></array>")->count());
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_TRUE(SGTakeRecordedMessageBoxes().empty());
}

// One broken file. The name becomes part of the test's name, so it may hold only letters, digits
// and underscores; strReason is the exact end of the log line, after the path.
struct BadPlistCase
{
    const char* name;
    std::string strContent;
    std::string strReason;
};

class SGPropertyListRefusalTest : public SGFileUtilsTest, public ::testing::WithParamInterface<BadPlistCase>
{
};

TEST_P(SGPropertyListRefusalTest, BrokenFilesAreRefusedWithTheReason)
{
    WriteBytes(m_bundle / "bad.plist", GetParam().strContent);
    SGLogCapture capture;
    // A refusal yields no partial content: KeyWithoutValue has a good pair before the lonely key,
    // yet the count must be 0.
    SGDictionary* pDictionary = files()->createSGDictionaryWithContentsOfFile("bad.plist");
    EXPECT_EQ(0u, pDictionary->count());
    pDictionary->release();
    ASSERT_EQ(1u, capture.Lines().size());
    EXPECT_EQ("SG2D: SGPropertyListReader::readDictionary(): refused " + (m_bundle / "bad.plist").string() + ": " +
                  GetParam().strReason,
              capture.Lines()[0]);
}

// Makes nDepth dictionaries inside the outer one, so Nested(70) is 71 deep. Each level costs 25
// characters, which makes Nested(200000) about 5 million long.
std::string Nested(int nDepth)
{
    std::string strBody;
    for (int i = 0; i < nDepth; ++i)
        strBody += "<key>k</key><dict>";
    for (int i = 0; i < nDepth; ++i)
        strBody += "</dict>";
    return Plist("<dict>" + strBody + "</dict>");
}

const BadPlistCase kBadPlists[] = {
    {"KeyOfAnotherType", Plist("<dict><integer>1</integer><string>v</string></dict>"),
     "a dictionary key is <integer>, not <key>"},
    {"EmptyKey", Plist("<dict><key></key><string>v</string></dict>"),
     "a dictionary key is empty or holds a zero character"},
    {"ZeroCharacterKey", Plist("<dict><key>&#0;k</key><string>v</string></dict>"),
     "a dictionary key is empty or holds a zero character"},
    {"KeyWithoutValue", Plist("<dict><key>a</key><string>v</string><key>lonely</key></dict>"),
     "the key \"lonely\" has no value"},
    {"NestedKeyOfAnotherType", Plist("<dict><key>a</key><dict><string>k</string><string>v</string></dict></dict>"),
     "a dictionary key is <string>, not <key>"},
    {"UnknownValue", Plist("<dict><key>a</key><color>red</color></dict>"), "unknown value <color>"},
    {"BadInteger", Plist("<dict><key>a</key><integer>12abc</integer></dict>"),
     "<integer> holds \"12abc\", which is not a number"},
    {"EmptyReal", Plist("<dict><key>a</key><real></real></dict>"), "<real> holds \"\", which is not a number"},
    {"Binary", std::string("bplist00\xD1\x01\x02", 11), "binary property lists are not read; convert it to XML"},
    {"NotXML", "<plist><dict><key>a</key>", "not XML: unexpected end of data"},
    {"TooDeep", Nested(70), "nested deeper than 64 levels"},
    // Deep enough to exhaust the stack of a recursive XML parser: refused before it is parsed.
    {"FarTooDeep", Nested(200000), "nested deeper than 64 levels"},
    {"DeepBehindQuotedMarks",
     []
     {
         // The quoted "/>" and '>' are part of attribute values. A depth count that ended a tag at
         // the first '>' would take these elements for self-closed and miss the nesting. None of
         // them is closed either, so the depth must be reported before the parser can complain
         // about the missing end.
         std::string strBody;
         for (int i = 0; i < 200000; ++i)
             strBody += "<dict a=\"/>\" b='>'>";
         return Plist("<dict>" + strBody);
     }(),
     "nested deeper than 64 levels"},
};

INSTANTIATE_TEST_SUITE_P(Files, SGPropertyListRefusalTest, ::testing::ValuesIn(kBadPlists),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
