/*
 * Checks how text patches change loaded definitions: a key names a definition by ID and a path
 * into its JSON, and the value arrives as a string. The fixture registers one definition that
 * keeps its JSON body, applies patches to it and collects the reports the patcher hands back. The
 * tests then read the body to see both what changed and that refused patches left it alone.
 */
#include "classes/client/system/CDefinitionPatcher.h"

#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameObjectDef.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// A definition with a text, a number, an array of objects and an array of arrays; negative values break its check.
class CPatchedDef : public CGameObjectDef
{
public:
    // Replaces the body with a deep copy, so the caller keeps ownership of pJson. The old body is
    // freed before the copy is made, so pJson must not be part of it. When the base class refuses
    // the JSON, the old body stays.
    bool Load(const cJSON* pJson) override
    {
        if (!CGameObjectDef::Load(pJson))
            return false;
        cJSON_Delete(m_pBody);
        m_pBody = cJSON_Duplicate(pJson, 1);
        return true;
    }
    // Returns a deep copy that the caller must free, so edits to it do not reach this definition
    // until it is loaded back.
    cJSON* Save() const override { return cJSON_Duplicate(m_pBody, 1); }
    bool Check(std::string& strErrors) const override
    {
        const cJSON* pValue = cJSON_GetObjectItemCaseSensitive(m_pBody, "value");
        // A missing value or one that is no number passes. Errors are appended, so text already in
        // strErrors also makes the result false.
        if (cJSON_IsNumber(pValue) && pValue->valuedouble < 0)
            strErrors += "CPatchedDef: value negativo\n";
        return strErrors.empty();
    }
    ~CPatchedDef() override { cJSON_Delete(m_pBody); }

    // Points into the current body, or is null when the name is missing. Load frees that body, so
    // the tests look the name up again after each Apply.
    const cJSON* Find(const char* szName) const { return cJSON_GetObjectItemCaseSensitive(m_pBody, szName); }

private:
    cJSON* m_pBody = nullptr;
};

struct SReport
{
    std::string strReason;
    std::string strDetail;
    // Lets whole lists of reports be compared, which also checks their number and order.
    bool operator==(const SReport&) const = default;
};

class CDefinitionPatcherTest : public testing::Test
{
protected:
    CDefinitionPatcherTest()
    {
        m_pDef = new CPatchedDef();
        cJSON* pJson =
            cJSON_Parse(R"({"ID":1234,"name":"old","value":5,"skills":[{"value":1},{"value":2},{"value":3}],)"
                        R"("grid":[[1,2],[3,4]],"shown":true})");
        // Loaded before it is registered, so the definition already holds its data when m_content
        // takes it in.
        m_pDef->Load(pJson);
        cJSON_Delete(pJson);
        EXPECT_TRUE(m_content.RegisterDef(m_pDef));
    }

    std::vector<SReport> Apply(const std::vector<CDefinitionPatcher::SPatch>& patches)
    {
        std::vector<SReport> reports;
        CDefinitionPatcher::Apply(m_content, patches,
                                  [&reports](const std::string& strReason, const std::string& strDetail) {
                                      reports.push_back({strReason, strDetail});
                                  });
        return reports;
    }

    CGameContentMgr m_content;
    // The fixture keeps this pointer only to look at the definition and does not delete it.
    CPatchedDef* m_pDef = nullptr;
};
} // namespace

TEST_F(CDefinitionPatcherTest, TextAndNumberValuesChange)
{
    EXPECT_TRUE(Apply({{"[1234].name", "new"},
                       {"[1234].value", "3.7"},
                       {"[1234].skills[2].value", "9"},
                       {"[1234].grid[1][0]", "8"}})
                    .empty());
    EXPECT_STREQ(m_pDef->Find("name")->valuestring, "new");
    // The text is turned into a float first, and 3.7f widened to double is about 3.70000005, so
    // comparing with the double 3.7 would fail. The integer beside it is cut to 3.
    EXPECT_EQ(m_pDef->Find("value")->valuedouble, static_cast<double>(3.7f));
    EXPECT_EQ(m_pDef->Find("value")->valueint, 3);
    // Indexes count from zero, so skills[2] is the third object; child is its first and only
    // member.
    EXPECT_EQ(cJSON_GetArrayItem(m_pDef->Find("skills"), 2)->child->valueint, 9);
    EXPECT_EQ(cJSON_GetArrayItem(cJSON_GetArrayItem(m_pDef->Find("grid"), 1), 0)->valueint, 8);
}

TEST_F(CDefinitionPatcherTest, BadKeysAreReportedAndChangeNothing)
{
    struct Case
    {
        const char* szKey;
        std::vector<SReport> expected;
    };
    // The detail differs by reason: the full key for a path that leads nowhere, the bare ID for an
    // unknown definition, and the definition's own text when its check fails. A key without
    // brackets is skipped without a report.
    const Case cases[] = {
        {"[1234].missing", {{"Unreachable property", "[1234].missing"}}},
        {"[1234].skills[7].value", {{"Unreachable property", "[1234].skills[7].value"}}},
        // A path that ends on an array needs an index it does not have.
        {"[1234].skills", {{"Unreachable property", "[1234].skills"}}},
        {"[99].name", {{"Def Id not found", "99"}}},
        {"Ad_Global_Seconds_Between_Ads", {}},
        {"[1234].value", {{"Validation Error", "CPatchedDef: value negativo\n"}}},
    };
    for (const Case& c : cases)
    {
        // All cases use -2, which only the last key can bring as far as the check, where the
        // negative value is refused. They share one definition, so each relies on the earlier ones
        // having changed nothing.
        EXPECT_EQ(Apply({{c.szKey, "-2"}}), c.expected) << c.szKey;
        EXPECT_EQ(m_pDef->Find("value")->valueint, 5) << c.szKey;
        EXPECT_STREQ(m_pDef->Find("name")->valuestring, "old") << c.szKey;
    }
}

TEST_F(CDefinitionPatcherTest, NumbersThatAreNoNumbersAreRefused)
{
    // 1e40 fits a double but exceeds the largest float, about 3.4e38, so it becomes infinite. The
    // definition's own check would not stop nan, since nan < 0 is false; the detail here is the
    // key and the text instead of that check's message.
    for (const char* szValue : {"nan", "-nan", "inf", "-infinity", "1e40"})
    {
        EXPECT_EQ(Apply({{"[1234].value", szValue}}),
                  (std::vector<SReport>{{"Validation Error", std::string("[1234].value: ") + szValue}}))
            << szValue;
        EXPECT_EQ(m_pDef->Find("value")->valuedouble, 5.0) << szValue;
    }
}

// A key that names a value neither text nor number leaves it as it is, and nothing is reported: the check finds
// what it found before.
TEST_F(CDefinitionPatcherTest, AValueOfAnotherKindStaysAsItIs)
{
    for (const char* szKey : {"[1234].shown", "[1234].skills[1]"})
    {
        EXPECT_TRUE(Apply({{szKey, "0"}}).empty()) << szKey;
        EXPECT_TRUE(cJSON_IsTrue(m_pDef->Find("shown"))) << szKey;
        EXPECT_EQ(cJSON_GetArrayItem(m_pDef->Find("skills"), 1)->child->valueint, 2) << szKey;
    }
}

TEST(CDefinitionPatcherKeys, BracketsBecomeParts)
{
    // The part before the first bracket is empty, which sets a key that starts with an ID apart
    // from a plain one. A closing bracket followed by a dot or another bracket adds no empty part.
    EXPECT_EQ(CDefinitionPatcher::SplitKey("[1234].skills[2].value"),
              (std::vector<std::string>{"", "1234", "skills", "2", "value"}));
    EXPECT_EQ(CDefinitionPatcher::SplitKey("[1].grid[1][0]"), (std::vector<std::string>{"", "1", "grid", "1", "0"}));
    EXPECT_EQ(CDefinitionPatcher::SplitKey("plain"), (std::vector<std::string>{"plain"}));
}
