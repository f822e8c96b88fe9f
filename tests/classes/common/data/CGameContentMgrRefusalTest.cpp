#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CGameContentMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/ContentFixture.h"
#include "tests/classes/common/data/DefTestSupport.h"
#include "tests/classes/common/data/RequiredMembers.h"
#include "tests/support/TestSupport.h"

using namespace DefTest;

namespace
{
// A bundle of empty design files, made once: a file's reading does not depend on the others.
const std::filesystem::path& EmptyBundle()
{
    static const std::filesystem::path s_bundle = WriteBundle({});
    return s_bundle;
}

// One design file's text over a bundle of empty ones.
class CShippedWithTextTest : public testing::Test
{
protected:
    static void Load(CGameContentMgr& content, const std::string& strFile, const std::string& strText)
    {
        content.SetBundleDir(EmptyBundle());
        content.SetDownloadedDesignText(strFile, strText);
        content.LoadAll();
    }

    CFakeMessageBox m_messageBox;
    CExceptionRecorder m_exceptions;
    CLogCapture m_log;
    CGameContentMgr m_content;
};

class CRequiredMemberTest : public CShippedWithTextTest, public testing::WithParamInterface<SRequiredMemberCase>
{
};

// A shipped file whose first entry lacks a required inner array or object, or has a number or a text in its place, is
// refused with its file, entry, ID and member; nothing is raised and the other files are read.
TEST_P(CRequiredMemberTest, RefusesTheFileNamingTheMember)
{
    const SRequiredMemberCase& c = GetParam();
    Load(m_content, c.member.szFile, Mutate(ShippedDesignText(c.member.szFile), c.member.szPath, c.eMutation));
    const std::string strRefusal = FirstEntryRefusal(c.member.szFile, c.member.szRefusal);
    EXPECT_TRUE(m_exceptions.raised.empty());
    EXPECT_EQ(m_content.GetFirstRefusal(), strRefusal);
    EXPECT_TRUE(m_log.Contains("ERROR: CGameContentMgr::LoadAll(): design file refused: " + strRefusal))
        << testing::PrintToString(m_log.Lines());
    for (const CGameContentMgr::SFileReport& report : m_content.GetLoadReport())
    {
        EXPECT_EQ(report.strRefusal.empty(), report.strFile != c.member.szFile) << report.strFile;
        if (report.strFile == c.member.szFile)
        {
            EXPECT_EQ(report.nDefinitions, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, CRequiredMemberTest, testing::ValuesIn(RequiredMemberCases()),
                         RequiredMemberCaseName);

// The table holds every required member the shipped first entries have: each one it names is there, and any other
// inner array or object may be left out or be of another type.
TEST_F(CShippedWithTextTest, EveryOtherInnerStructureOfAShippedEntryIsOptional)
{
    for (const SRequiredMember& member : kRequiredMembers)
    {
        CJson::Ptr root = CJson::Parse(ShippedDesignText(member.szFile));
        EXPECT_NE(FindPath(cJSON_GetArrayItem(root.get(), 0), member.szPath), nullptr)
            << member.szFile << " " << member.szPath;
    }
    CGameContentMgr listing;
    listing.SetBundleDir(EmptyBundle());
    listing.LoadAll();
    for (const CGameContentMgr::SFileReport& report : listing.GetLoadReport())
    {
        CGameContentMgr shipped;
        Load(shipped, report.strFile, ShippedDesignText(report.strFile));
        EXPECT_EQ(shipped.GetFirstRefusal(), "");
        const std::string strText = ShippedDesignText(report.strFile);
        CJson::Ptr root = CJson::Parse(strText);
        std::vector<std::string> paths;
        CollectContainerPaths(cJSON_GetArrayItem(root.get(), 0), "", paths);
        for (const std::string& strPath : paths)
        {
            const bool bRequired = std::any_of(std::begin(kRequiredMembers), std::end(kRequiredMembers),
                                               [&](const SRequiredMember& member)
                                               { return report.strFile == member.szFile && strPath == member.szPath; });
            // Below a required member that is gone, nothing can be required any more.
            if (bRequired)
                continue;
            for (EMutation eMutation : kMutations)
            {
                CGameContentMgr content;
                Load(content, report.strFile, Mutate(strText, strPath, eMutation));
                EXPECT_EQ(content.GetFirstRefusal(), "")
                    << report.strFile << " " << strPath << " " << MutationName(eMutation);
            }
        }
    }
    EXPECT_TRUE(m_exceptions.raised.empty());
}

// --- The path a refusal names ---

TEST(CDefJsonRefusalTest, ARefusalNamesThePathOfItsMemberAndRaisesNothing)
{
    CExceptionRecorder recorder;
    CLogCapture log;
    CJson::Ptr root = CJson::Parse(R"({"a":{"b":[1,{"c":[[2,"x"]]}]}})");
    const cJSON* pC =
        cJSON_GetObjectItem(cJSON_GetArrayItem(cJSON_GetObjectItem(cJSON_GetObjectItem(root.get(), "a"), "b"), 1), "c");
    EXPECT_EQ(CDefJson::PathTo(root.get(), pC), "a.b[1].c");
    EXPECT_EQ(CDefJson::PathTo(root.get(), root.get()), "");
    {
        const CDefJson::CRefusalScope scope(root.get());
        const CDefJson::CArray pairs(const_cast<cJSON*>(pC));
        const CDefJson::CArray pair = CDefJson::ArrayAt(pairs, 0);
        EXPECT_EQ(CDefJson::IntAt(pair, 0), 2);
        EXPECT_EQ(CDefJson::IntAt(pair, 1, -5), -5);
        EXPECT_FALSE(CDefJson::RequireArray(CDefJson::Object(root.get()), "missing").HasJSON());
        // A raise of the handlers, as reading on after a refusal gives, is held too.
        (void)CDefJson::CArray().Length();
        EXPECT_TRUE(scope.HasRefusal());
        EXPECT_EQ(scope.GetRefusal(), "a.b[1].c[0][1]: no number");
    }
    {
        const CDefJson::CRefusalScope scope(root.get());
        (void)CDefJson::CArray().Length();
        EXPECT_EQ(scope.GetRefusal(), "CDataSnapshot::CArrayItemHandler::Length (code 0)");
    }
    EXPECT_TRUE(recorder.raised.empty());
    EXPECT_TRUE(log.Lines().empty()) << testing::PrintToString(log.Lines());
    // Without a scope the handlers' own reports stand.
    (void)CDefJson::RequireArray(CDefJson::Object(root.get()), "missing").Length();
    EXPECT_EQ(recorder.raised,
              (std::vector<std::pair<std::string, int>>{{"CDataSnapshot::CArrayItemHandler::Length", 0}}));
    EXPECT_TRUE(log.Contains("ERROR: CDefJson::RequireArray(): bad design data: no array: missing"));
}
} // namespace
