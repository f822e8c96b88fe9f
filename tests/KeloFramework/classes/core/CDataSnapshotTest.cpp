/*
 * Pins down how a snapshot keeps JSON items under keys, loads objects from them and lets handlers
 * read, edit and append members. Items come from objects, JSON nodes or text, and loading passes
 * through the data fix, the type check and then the object itself. Handlers are mostly views onto
 * a tree, so tests write through them and compare the printed text. Misuse shows up as a raised
 * place and code or as a log line, both captured by the fixture, which also resets the static
 * version, fixes and object factory.
 */
#include "KeloFramework/classes/core/CDataSnapshot.h"

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "KeloFramework/classes/core/IStorableObject.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/RaiseCapture.h"

namespace
{
using Handler = CDataSnapshot::CObjectItemHandler;
using ArrayHandler = CDataSnapshot::CArrayItemHandler;
using Raise = CRaiseCapture::SRaise;

// The version treated as current. The fix cases lie on both sides of it, with 19 below and 30
// above.
constexpr int kDataVersion = 21;

// A record with a few typed properties; type and key are chosen per test.
class CRecord : public IStorableObject
{
public:
    // Type -1 means untyped. Without a key the record can be an inner object or array element but
    // not a stored item.
    CRecord(int nType = -1, const char* szKey = nullptr) : m_nType(nType), m_szKey(szKey) {}

    int GetObjType() const override { return m_nType; }
    const char* GetStorageKey() const override { return m_szKey; }
    bool SaveToSnapshot(Handler& handler) const override
    {
        handler.SaveProperty("name", m_strName.c_str());
        handler.SaveProperty("n", m_nValue);
        // The properties are already written when a failure is returned, so the caller has to
        // discard a half-filled item.
        return m_bSaveResult;
    }
    // The defaults "none" and -1 differ from the initial "a" and 3, so a test can tell a load that
    // found nothing from one that never happened.
    bool LoadFromSnapshot(Handler& handler) override
    {
        ++m_nLoads;
        handler.LoadProperty("name", m_strName, "none");
        handler.LoadProperty("n", m_nValue, -1);
        return m_bLoadResult;
    }
    bool LoadFromSnapshot(const std::string& strOwner, Handler& handler) override
    {
        m_strOwner = strOwner;
        // Goes through the other overload, so m_nLoads counts both ways of loading.
        return LoadFromSnapshot(handler);
    }

    int m_nType;
    const char* m_szKey;
    std::string m_strName = "a";
    int m_nValue = 3;
    bool m_bSaveResult = true;
    bool m_bLoadResult = true;
    int m_nLoads = 0;
    std::string m_strOwner;
};

// Compact unless asked otherwise; most expectations below compare this form.
std::string Text(const CDataSnapshot::CDataItemHandler& handler, bool bFormatted = false)
{
    std::string strText;
    handler.ToString(strText, bFormatted);
    return strText;
}

// An object handler over a tree parsed from text, kept alive by the test.
struct SParsed
{
    // The handler only views the tree, so the tree has to be initialised first. Members are
    // initialised in the order of their declaration, not in the order of this list.
    explicit SParsed(const char* szText) : tree(CJson::Parse(szText)), handler(tree.get()) {}
    CJson::Ptr tree;
    Handler handler;
};

class CDataSnapshotTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // These settings are static and would otherwise carry over from one test to the next.
        CDataSnapshot::SetDataVersion(kDataVersion);
        CDataSnapshot::ClearDataFixes();
        CDataSnapshot::SetObjectFactory({});
    }
    void TearDown() override
    {
        // Delegates registered by a test point at its local fixers and factories and must not stay
        // behind once those are gone.
        CDataSnapshot::ClearDataFixes();
        CDataSnapshot::SetObjectFactory({});
    }

    std::vector<Raise> Raises() const { return m_raises.Raises(); }

    // Declared before the snapshot, the two captures are built earlier and destroyed later, so
    // they cover its whole life.
    CRaiseCapture m_raises;
    CLogCapture m_log;
    CDataSnapshot m_snapshot;
};

// ---- stored items ----

TEST_F(CDataSnapshotTest, StoredObjectHasItsPropertiesThenVersionThenType)
{
    CRecord typed(112, "KEY");
    ASSERT_TRUE(m_snapshot.SetStorageItem(&typed));
    // Version and type are appended after the object's own properties. CreateStorageItem() does it
    // the other way round, as its test shows.
    EXPECT_EQ(Text(*m_snapshot.GetStorageItem("KEY")), "{\"name\":\"a\",\"n\":3,\"VERSION_DATA\":21,\"OBJTYPE\":112}");

    // With type -1 no OBJTYPE member is written at all.
    CRecord untyped(-1, "OTHER");
    ASSERT_TRUE(m_snapshot.SetStorageItem(&untyped));
    CDataSnapshot::CStoredItem* pItem = m_snapshot.GetStorageItem("OTHER");
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(Text(*pItem), "{\"name\":\"a\",\"n\":3,\"VERSION_DATA\":21}");
    EXPECT_STREQ(pItem->GetKey(), "OTHER");
    // Only text items read version and type from the JSON.
    EXPECT_EQ(pItem->GetDataVersion(), -1);
    EXPECT_EQ(pItem->GetStoredObjType(), -1);
    EXPECT_TRUE(Raises().empty());
}

TEST_F(CDataSnapshotTest, StoredObjectThatFailsToSaveStoresNothing)
{
    CRecord record(-1, "KEY");
    ASSERT_TRUE(m_snapshot.SetStorageItem("KEY", std::string("{\"old\":1}")));
    // The record still writes its properties and then reports failure. The item stored earlier
    // must survive that.
    record.m_bSaveResult = false;
    EXPECT_FALSE(m_snapshot.SetStorageItem(&record));
    EXPECT_EQ(Text(*m_snapshot.GetStorageItem("KEY")), "{\"old\":1}");
    // The cast selects the object overload. A null object is refused without a raise, unlike a
    // null key.
    EXPECT_FALSE(m_snapshot.SetStorageItem(static_cast<const IStorableObject*>(nullptr)));
    EXPECT_TRUE(Raises().empty());
}

TEST_F(CDataSnapshotTest, ObjectWithoutKeyRaisesCodeOne)
{
    CRecord record(-1, nullptr);
    EXPECT_FALSE(m_snapshot.SetStorageItem(&record));
    EXPECT_EQ(Raises(), (std::vector<Raise>{{"CDataSnapshot::SetStorageItem", 1}}));
}

TEST_F(CDataSnapshotTest, SecondItemOfAKeyReplacesTheFirst)
{
    ASSERT_TRUE(m_snapshot.SetStorageItem("K", std::string("{\"first\":1}")));
    // The node is handed over; the test keeps no pointer to it and never frees it.
    ASSERT_TRUE(m_snapshot.SetStorageItem("K", cJSON_CreateObject()));
    EXPECT_EQ(Text(*m_snapshot.GetStorageItem("K")), "{}");
    m_snapshot.Clear();
    EXPECT_EQ(m_snapshot.GetStorageItem("K"), nullptr);
}

TEST_F(CDataSnapshotTest, NullKeysRaise)
{
    EXPECT_FALSE(m_snapshot.SetStorageItem(nullptr, cJSON_CreateObject()));
    EXPECT_FALSE(m_snapshot.SetStorageItem(nullptr, std::string("{}")));
    // Creating an item without a key gives a handler without JSON, and the raise names
    // SetStorageItem, which is why that place appears three times below.
    EXPECT_FALSE(m_snapshot.CreateStorageItem(nullptr, 3).HasJSON());
    EXPECT_EQ(m_snapshot.GetStorageItem(nullptr), nullptr);
    EXPECT_EQ(Raises(), (std::vector<Raise>{{"CDataSnapshot::SetStorageItem", 1},
                                            {"CDataSnapshot::SetStorageItem", 1},
                                            {"CDataSnapshot::SetStorageItem", 1},
                                            {"CDataSnapshot::GetStorageItem", 5}}));
}

TEST_F(CDataSnapshotTest, CreatedItemStartsWithVersionAndType)
{
    // Version and type are in place before the caller adds anything, so x ends up last.
    Handler handler = m_snapshot.CreateStorageItem("K", 7);
    handler.SaveProperty("x", 1);
    EXPECT_STREQ(handler.GetKey(), "K");
    EXPECT_EQ(handler.GetSnapshot(), &m_snapshot);
    // The handler writes straight into the stored item; no further call is needed to store x.
    EXPECT_EQ(Text(*m_snapshot.GetStorageItem("K")), "{\"VERSION_DATA\":21,\"OBJTYPE\":7,\"x\":1}");
    EXPECT_EQ(Text(m_snapshot.CreateStorageItem("U", -1)), "{\"VERSION_DATA\":21}");
}

TEST_F(CDataSnapshotTest, TextItemRemembersVersionAndType)
{
    ASSERT_TRUE(m_snapshot.SetStorageItem("A", std::string("{\"VERSION_DATA\":19,\"OBJTYPE\":112}")));
    ASSERT_TRUE(m_snapshot.SetStorageItem("B", std::string("{\"x\":1}")));
    EXPECT_EQ(m_snapshot.GetStorageItem("A")->GetDataVersion(), 19);
    EXPECT_EQ(m_snapshot.GetStorageItem("A")->GetStoredObjType(), 112);
    // Text without VERSION_DATA counts as current, 21, and not as unknown. That keeps data fixes
    // from running on it.
    EXPECT_EQ(m_snapshot.GetStorageItem("B")->GetDataVersion(), kDataVersion);
    EXPECT_EQ(m_snapshot.GetStorageItem("B")->GetStoredObjType(), -1);
}

// A text that must not become an item, with the one log line it causes.
struct RefusedTextCase
{
    const char* name;
    const char* szText;
    const char* szLog;
};

class CDataSnapshotRefusedTextTest : public CDataSnapshotTest, public testing::WithParamInterface<RefusedTextCase>
{
};

TEST_P(CDataSnapshotRefusedTextTest, LeavesTheSnapshotAsItWas)
{
    // An item is stored first, to show that a refused text neither replaces nor removes what the
    // key held.
    ASSERT_TRUE(m_snapshot.SetStorageItem("K", std::string("{\"kept\":true}")));
    EXPECT_FALSE(m_snapshot.SetStorageItem("K", std::string(GetParam().szText)));
    EXPECT_EQ(Text(*m_snapshot.GetStorageItem("K")), "{\"kept\":true}");
    EXPECT_EQ(m_log.Lines(), std::vector<std::string>{GetParam().szLog});
    EXPECT_TRUE(Raises().empty());
}

// Valid JSON is not enough: [1,2] and 12 parse, but an item has to be an object. The lower-case
// objtype is recognised as well, and the message still spells it OBJTYPE.
const RefusedTextCase kRefusedTextCases[] = {
    {"Empty", "", "ERROR: CDataSnapshot::SetStorageItem(): text is not a JSON object: key [K]"},
    {"NotJson", "hello", "ERROR: CDataSnapshot::SetStorageItem(): text is not a JSON object: key [K]"},
    {"Truncated", "{\"a\":", "ERROR: CDataSnapshot::SetStorageItem(): text is not a JSON object: key [K]"},
    {"Array", "[1,2]", "ERROR: CDataSnapshot::SetStorageItem(): text is not a JSON object: key [K]"},
    {"Number", "12", "ERROR: CDataSnapshot::SetStorageItem(): text is not a JSON object: key [K]"},
    {"VersionText", "{\"VERSION_DATA\":\"19\"}",
     "ERROR: CDataSnapshot::SetStorageItem(): VERSION_DATA is not a number: key [K]"},
    {"TypeNull", "{\"objtype\":null}", "ERROR: CDataSnapshot::SetStorageItem(): OBJTYPE is not a number: key [K]"},
};
// The case name becomes part of the test's name, so it has to be unique within the table and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Texts, CDataSnapshotRefusedTextTest, testing::ValuesIn(kRefusedTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CDataSnapshotTest, NullNodeIsRefused)
{
    // The cast picks the node overload. A missing node is logged, while a missing key is raised.
    EXPECT_FALSE(m_snapshot.SetStorageItem("K", static_cast<cJSON*>(nullptr)));
    EXPECT_EQ(m_snapshot.GetStorageItem("K"), nullptr);
    EXPECT_EQ(m_log.Lines(),
              std::vector<std::string>{"ERROR: CDataSnapshot::SetStorageItem(): no JSON to store: key [K]"});
}

// ---- loading objects ----

TEST_F(CDataSnapshotTest, LoadKeyObjectLoadsWithTheOwner)
{
    // The value is stored as "N" and read as "n": member names match without regard to case.
    ASSERT_TRUE(m_snapshot.SetStorageItem("KEY", std::string("{\"name\":\"b\",\"N\":9,\"OBJTYPE\":112}")));
    CRecord record(112, "KEY");
    EXPECT_TRUE(m_snapshot.LoadKeyObject(&record, "owner-1"));
    EXPECT_EQ(record.m_strName, "b");
    EXPECT_EQ(record.m_nValue, 9);
    EXPECT_EQ(record.m_strOwner, "owner-1");
    // A null owner reaches the object as an empty text.
    EXPECT_TRUE(m_snapshot.LoadKeyObject(&record, nullptr));
    EXPECT_EQ(record.m_strOwner, "");
    EXPECT_TRUE(Raises().empty());
}

TEST_F(CDataSnapshotTest, LoadKeyObjectFailuresRaise)
{
    // A key that holds nothing raises -1, a null object raises 5.
    CRecord missing(-1, "NONE");
    EXPECT_FALSE(m_snapshot.LoadKeyObject(&missing, ""));
    EXPECT_FALSE(m_snapshot.LoadKeyObject(nullptr, ""));

    ASSERT_TRUE(m_snapshot.SetStorageItem("KEY", std::string("{\"n\":1}")));
    CRecord refusing(-1, "KEY");
    // The object is asked once and declines, which raises the same code -1 as a missing item.
    refusing.m_bLoadResult = false;
    EXPECT_FALSE(m_snapshot.LoadKeyObject(&refusing, ""));
    EXPECT_EQ(refusing.m_nLoads, 1);

    // Only the node form can put an array under a key, since the text form refuses it. The raise
    // then comes from GetValueObject with code 1, and the object is never asked to load.
    ASSERT_TRUE(m_snapshot.SetStorageItem("ARRAY", cJSON_CreateArray()));
    CRecord onArray(-1, "ARRAY");
    EXPECT_FALSE(m_snapshot.LoadKeyObject(&onArray, ""));
    EXPECT_EQ(onArray.m_nLoads, 0);

    EXPECT_EQ(Raises(), (std::vector<Raise>{{"CDataSnapshot::LoadKeyObject", -1},
                                            {"CDataSnapshot::LoadKeyObject", 5},
                                            {"CDataSnapshot::LoadKeyObject", -1},
                                            {"CDataSnapshot::CDataItemHandler::GetValueObject", 1}}));
}

// A stored type against the type of the loading object. szLog is empty where the load succeeds.
struct TypeCase
{
    const char* name;
    const char* szStored;
    int nObjectType;
    bool bLoads;
    const char* szLog;
};

class CDataSnapshotTypeTest : public CDataSnapshotTest, public testing::WithParamInterface<TypeCase>
{
};

TEST_P(CDataSnapshotTypeTest, StoredTypeMustBeTheObjectsType)
{
    ASSERT_TRUE(m_snapshot.SetStorageItem("KEY", std::string(GetParam().szStored)));
    CRecord record(GetParam().nObjectType, "KEY");
    EXPECT_EQ(m_snapshot.LoadKeyObject(&record, ""), GetParam().bLoads);
    if (GetParam().bLoads)
    {
        // 5 is the stored value; the record started with 3.
        EXPECT_EQ(record.m_nValue, 5);
        EXPECT_TRUE(m_log.Lines().empty());
        EXPECT_TRUE(Raises().empty());
    }
    else
    {
        // The object never sees mistyped data.
        EXPECT_EQ(record.m_nLoads, 0);
        EXPECT_EQ(record.m_nValue, 3);
        EXPECT_EQ(m_log.Lines(), std::vector<std::string>{GetParam().szLog});
        EXPECT_EQ(Raises(), (std::vector<Raise>{{"CDataSnapshot::LoadKeyObject", -1}}));
    }
}

// Types must be equal, and -1 on one side only is a mismatch too. In the message the first number
// is the object's type and the one after "expected" is the stored type: text without OBJTYPE
// loaded by an object of type 112 gives "[112] ... expected [-1]".
const TypeCase kTypeCases[] = {
    {"TypedObjectUntypedText", "{\"n\":5}", 112, false, "FATAL: Invalid type [112] for data key[KEY], expected [-1]"},
    {"UntypedObjectTypedText", "{\"n\":5,\"OBJTYPE\":112}", -1, false,
     "FATAL: Invalid type [-1] for data key[KEY], expected [112]"},
    {"OtherType", "{\"n\":5,\"OBJTYPE\":7}", 112, false, "FATAL: Invalid type [112] for data key[KEY], expected [7]"},
    {"BothTyped", "{\"n\":5,\"OBJTYPE\":112}", 112, true, ""},
    {"BothUntyped", "{\"n\":5}", -1, true, ""},
};
INSTANTIATE_TEST_SUITE_P(Types, CDataSnapshotTypeTest, testing::ValuesIn(kTypeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CDataSnapshotTest, ItemsNotStoredFromTextCarryNoType)
{
    // Only the text form records the type, so a typed object stored directly does not load back.
    CRecord record(112, "KEY");
    // The JSON does contain OBJTYPE 112, yet the item's remembered type stays -1, and that is what
    // the check compares.
    ASSERT_TRUE(m_snapshot.SetStorageItem(&record));
    EXPECT_FALSE(m_snapshot.LoadKeyObject(&record, ""));
    EXPECT_EQ(m_log.Lines(), std::vector<std::string>{"FATAL: Invalid type [112] for data key[KEY], expected [-1]"});
}

// ---- data fixes ----

class CFixer
{
public:
    bool Fix(int nStoredVersion, Handler& handler)
    {
        m_versions.push_back(nStoredVersion);
        // The old layout called the value "old"; the current one calls it "n".
        int nOld = 0;
        handler.LoadProperty("old", nOld, 0);
        // Without the deletion the old name would stay in the item next to the new one.
        handler.DeleteProperty("old");
        handler.SaveProperty("n", nOld);
        return m_bResult;
    }
    std::vector<int> m_versions;
    bool m_bResult = true;
};

struct FixCase
{
    const char* name;
    const char* szStored;
    // The versions the fix must have been called with; empty when it must not run.
    std::vector<int> fixedVersions;
    int nLoadedValue;
};

class CDataSnapshotFixTest : public CDataSnapshotTest, public testing::WithParamInterface<FixCase>
{
};

TEST_P(CDataSnapshotFixTest, RunsTheFixOnceForOlderData)
{
    CFixer fixer;
    // The delegate refers to the local fixer; the fixture clears the registration after the test.
    CDataSnapshot::RegisterDataFix(4, CDataSnapshot::DataFixDelegate(&fixer, &CFixer::Fix));
    ASSERT_TRUE(m_snapshot.SetStorageItem("KEY", std::string(GetParam().szStored)));
    CRecord record(4, "KEY");
    EXPECT_TRUE(m_snapshot.LoadKeyObject(&record, ""));
    EXPECT_EQ(fixer.m_versions, GetParam().fixedVersions);
    EXPECT_EQ(record.m_nValue, GetParam().nLoadedValue);
    // This holds for each case, the newer one included: data stored as version 30 reads as 21 once
    // it has been loaded.
    EXPECT_EQ(m_snapshot.GetStorageItem("KEY")->GetDataVersion(), kDataVersion);
    // The item is now current: loading again does not fix it again.
    EXPECT_TRUE(m_snapshot.LoadKeyObject(&record, ""));
    EXPECT_EQ(fixer.m_versions, GetParam().fixedVersions);
}

// Only a version below 21 triggers the fix. With 19 the value moves from "old" to "n" and loads as
// 8; the other three already have "n" and load 6 untouched.
const FixCase kFixCases[] = {
    {"OlderVersion", "{\"old\":8,\"VERSION_DATA\":19,\"OBJTYPE\":4}", {19}, 8},
    {"NoVersionCountsAsCurrent", "{\"n\":6,\"OBJTYPE\":4}", {}, 6},
    {"CurrentVersion", "{\"n\":6,\"VERSION_DATA\":21,\"OBJTYPE\":4}", {}, 6},
    {"NewerVersion", "{\"n\":6,\"VERSION_DATA\":30,\"OBJTYPE\":4}", {}, 6},
};
INSTANTIATE_TEST_SUITE_P(Versions, CDataSnapshotFixTest, testing::ValuesIn(kFixCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CDataSnapshotTest, FixOfTheLoadingObjectsTypeRuns)
{
    CFixer fixerOfFour;
    CFixer fixerOfFive;
    CDataSnapshot::RegisterDataFix(4, CDataSnapshot::DataFixDelegate(&fixerOfFour, &CFixer::Fix));
    CDataSnapshot::RegisterDataFix(5, CDataSnapshot::DataFixDelegate(&fixerOfFive, &CFixer::Fix));
    ASSERT_TRUE(m_snapshot.SetStorageItem("KEY", std::string("{\"old\":8,\"VERSION_DATA\":3,\"OBJTYPE\":4}")));
    CRecord record(5, "KEY");
    // The fix of type 5 runs, then the stored type 4 does not match.
    EXPECT_FALSE(m_snapshot.LoadKeyObject(&record, ""));
    // The fix is looked up by the loading object's type and runs before the types are compared. So
    // type 5's fixer sees version 3 although the stored type is 4, and the load still fails.
    EXPECT_EQ(fixerOfFive.m_versions, std::vector<int>{3});
    EXPECT_TRUE(fixerOfFour.m_versions.empty());
}

TEST_F(CDataSnapshotTest, FailedFixIsFatalAndNothingLoads)
{
    CFixer fixer;
    // The fixer still edits the item and only then reports failure.
    fixer.m_bResult = false;
    CDataSnapshot::RegisterDataFix(4, CDataSnapshot::DataFixDelegate(&fixer, &CFixer::Fix));
    ASSERT_TRUE(m_snapshot.SetStorageItem("KEY", std::string("{\"old\":8,\"VERSION_DATA\":19,\"OBJTYPE\":4}")));
    CRecord record(4, "KEY");
    EXPECT_FALSE(m_snapshot.LoadKeyObject(&record, ""));
    EXPECT_EQ(record.m_nLoads, 0);
    // The version is raised only after a successful fix, so the item still counts as version 19.
    EXPECT_EQ(m_snapshot.GetStorageItem("KEY")->GetDataVersion(), 19);
    EXPECT_EQ(m_log.Lines(), std::vector<std::string>{"FATAL: Unable to fix old data version[19] for data key[KEY]"});
    EXPECT_EQ(Raises(), (std::vector<Raise>{{"CDataSnapshot::LoadKeyObject", -1}}));
}

TEST_F(CDataSnapshotTest, ClearedFixesNoLongerRun)
{
    CFixer fixer;
    CDataSnapshot::RegisterDataFix(4, CDataSnapshot::DataFixDelegate(&fixer, &CFixer::Fix));
    CDataSnapshot::ClearDataFixes();
    // Version 1 is far below 21, yet without a registered fix the item simply loads as it is.
    ASSERT_TRUE(m_snapshot.SetStorageItem("KEY", std::string("{\"n\":2,\"VERSION_DATA\":1,\"OBJTYPE\":4}")));
    CRecord record(4, "KEY");
    EXPECT_TRUE(m_snapshot.LoadKeyObject(&record, ""));
    EXPECT_TRUE(fixer.m_versions.empty());
    // Registering again after the clear is allowed.
    CDataSnapshot::RegisterDataFix(4, CDataSnapshot::DataFixDelegate(&fixer, &CFixer::Fix));
}

TEST_F(CDataSnapshotTest, SecondFixForATypeIsAProgrammingError)
{
    CFixer fixer;
    CDataSnapshot::RegisterDataFix(4, CDataSnapshot::DataFixDelegate(&fixer, &CFixer::Fix));
    // The second registration stops a debug build with an assertion. Where assertions are compiled
    // out, this macro only runs the statement.
    EXPECT_DEBUG_DEATH(CDataSnapshot::RegisterDataFix(4, CDataSnapshot::DataFixDelegate(&fixer, &CFixer::Fix)),
                       "one data fix per object type");
}

// ---- typed properties ----

TEST_F(CDataSnapshotTest, SavedPropertiesPrintTheirForms)
{
    Handler handler = m_snapshot.CreateStorageItem("K", -1);
    // Removes the member that CreateStorageItem() added, so that only the saved properties are
    // compared. The lower-case name finds it too.
    handler.DeleteProperty("version_data");
    EXPECT_TRUE(handler.SaveProperty("b", true));
    EXPECT_TRUE(handler.SaveProperty("i", -4));
    EXPECT_TRUE(handler.SaveProperty("u", 4000000000u));
    EXPECT_TRUE(handler.SaveProperty("f", 0.1f));
    EXPECT_TRUE(handler.SaveProperty("d", 3.0));
    EXPECT_TRUE(handler.SaveProperty("ms", 1700000000123.0));
    EXPECT_TRUE(handler.SaveProperty("tiny", 0.0000001));
    EXPECT_TRUE(handler.SaveProperty("s", "say \"hi\"\n"));
    // Whole numbers print without a fraction, even beyond 32 bits, as 1700000000123 does.
    // Fractions get six decimals, and a value too small for those is written with an exponent.
    EXPECT_EQ(Text(handler), "{\"b\":true,\"i\":-4,\"u\":4000000000,\"f\":0.100000,\"d\":3,\"ms\":1700000000123,"
                             "\"tiny\":1.000000e-07,\"s\":\"say \\\"hi\\\"\\n\"}");
    // The formatted form puts a line break and tabs around members but prints the values
    // themselves the same way.
    EXPECT_EQ(Text(handler, true), "{\n\t\"b\":\ttrue,\n\t\"i\":\t-4,\n\t\"u\":\t4000000000,\n\t\"f\":\t0.100000,\n"
                                   "\t\"d\":\t3,\n\t\"ms\":\t1700000000123,\n\t\"tiny\":\t1.000000e-07,\n"
                                   "\t\"s\":\t\"say \\\"hi\\\"\\n\"\n}");
}

TEST_F(CDataSnapshotTest, UnsignedValuesComeBackThroughText)
{
    Handler handler = m_snapshot.CreateStorageItem("K", -1);
    // Both values lie above 2147483647, the largest int, so a way through a signed value would
    // change them. The second is the largest 32-bit unsigned number.
    handler.SaveProperty("u", 4000000000u);
    handler.SaveProperty("max", 4294967295u);
    // Storing the printed text under a second key makes the values go through the printer and the
    // parser.
    ASSERT_TRUE(m_snapshot.SetStorageItem("T", Text(handler)));
    Handler loaded = m_snapshot.GetStorageItem("T")->GetValueObject();
    unsigned int uValue = 0;
    loaded.LoadProperty("u", uValue, 0u);
    EXPECT_EQ(uValue, 4000000000u);
    loaded.LoadProperty("max", uValue, 0u);
    EXPECT_EQ(uValue, 4294967295u);
}

// How each stored value reads into each type; "absent" reads the defaults.
struct CoercionCase
{
    const char* name;
    const char* szMember; // the member's JSON text, null when absent
    int nInt;
    unsigned int uUnsigned;
    bool bBool;
    float fFloat;
    double fDouble;
    const char* szString;
};

class CDataSnapshotCoercionTest : public CDataSnapshotTest, public testing::WithParamInterface<CoercionCase>
{
};

TEST_P(CDataSnapshotCoercionTest, LoadPropertyIsTolerant)
{
    const CoercionCase& c = GetParam();
    // The name is looked up as "v" but stored first as "V", with a second "v" behind it. The first
    // match has to win whatever its type; "second" must never be read. The text built here is
    // parsed before the temporary string ends.
    SParsed parsed(c.szMember ? (std::string("{\"first\":0,\"V\":") + c.szMember + ",\"v\":\"second\"}").c_str()
                              : "{\"first\":0}");
    const Handler& handler = parsed.handler;
    int nInt = 0;
    unsigned int uUnsigned = 0;
    bool bBool = false;
    float fFloat = 0;
    double fDouble = 0;
    std::string strText;
    // A load returns true even when the member is absent or of another type. The result says that
    // there was an object to read from, not that a value was found.
    EXPECT_TRUE(handler.LoadProperty("v", nInt, 42));
    EXPECT_TRUE(handler.LoadProperty("v", uUnsigned, 43u));
    EXPECT_TRUE(handler.LoadProperty("v", bBool, true));
    EXPECT_TRUE(handler.LoadProperty("v", fFloat, 4.5f));
    EXPECT_TRUE(handler.LoadProperty("v", fDouble, 6.5));
    EXPECT_TRUE(handler.LoadProperty("v", strText, "dflt"));
    EXPECT_EQ(nInt, c.nInt);
    EXPECT_EQ(uUnsigned, c.uUnsigned);
    EXPECT_EQ(bBool, c.bBool);
    EXPECT_FLOAT_EQ(fFloat, c.fFloat);
    EXPECT_DOUBLE_EQ(fDouble, c.fDouble);
    EXPECT_EQ(strText, c.szString);
    EXPECT_TRUE(Raises().empty());
}

// Numeric defaults apply only to an absent member; a mistyped one reads as 0. Fractions are cut
// towards zero, so -2.9 gives -2, or 4294967294 as unsigned. 3000000000 wraps to -1294967296 as an
// int. True counts as 1 for the integer types but 0.0 for the floating ones, the number 1 is not
// true, and a text such as "12" is not converted. The text default applies to whatever is not a
// text.
const CoercionCase kCoercionCases[] = {
    {"Absent", nullptr, 42, 43u, true, 4.5f, 6.5, "dflt"},
    {"Integer", "7", 7, 7u, false, 7.0f, 7.0, "dflt"},
    {"NumberOneIsNotTrue", "1", 1, 1u, false, 1.0f, 1.0, "dflt"},
    {"Fraction", "2.9", 2, 2u, false, 2.9f, 2.9, "dflt"},
    {"NegativeFraction", "-2.9", -2, static_cast<unsigned int>(-2), false, -2.9f, -2.9, "dflt"},
    {"BigUnsigned", "3000000000", static_cast<int>(3000000000u), 3000000000u, false, 3e9f, 3e9, "dflt"},
    {"NumericString", "\"12\"", 0, 0u, false, 0.0f, 0.0, "12"},
    {"True", "true", 1, 1u, true, 0.0f, 0.0, "dflt"},
    {"False", "false", 0, 0u, false, 0.0f, 0.0, "dflt"},
    {"Null", "null", 0, 0u, false, 0.0f, 0.0, "dflt"},
    {"Object", "{\"v\":5}", 0, 0u, false, 0.0f, 0.0, "dflt"},
    {"Array", "[5]", 0, 0u, false, 0.0f, 0.0, "dflt"},
};
INSTANTIATE_TEST_SUITE_P(Values, CDataSnapshotCoercionTest, testing::ValuesIn(kCoercionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CDataSnapshotTest, EditIntChangesOnlyTheIntegerValue)
{
    SParsed parsed("{\"n\":3}");
    Handler& handler = parsed.handler;
    // cJSON keeps an integer and a double for each number. Editing with an int touches only the
    // first, and printing uses the second, so the text still shows 3.
    EXPECT_TRUE(handler.EditProperty("N", 5));
    int nValue = 0;
    float fValue = 0;
    handler.LoadProperty("n", nValue, 0);
    handler.LoadProperty("n", fValue, 0.0f);
    EXPECT_EQ(nValue, 5);
    EXPECT_EQ(fValue, 3.0f);
    EXPECT_EQ(Text(handler), "{\"n\":3}");
    // A float edit sets the double and therefore does show in the text.
    EXPECT_TRUE(handler.EditProperty("n", 5.0f));
    EXPECT_EQ(Text(handler), "{\"n\":5}");
}

TEST_F(CDataSnapshotTest, EditFloatChangesOnlyTheFloatingValue)
{
    SParsed parsed("{\"n\":3}");
    Handler& handler = parsed.handler;
    EXPECT_TRUE(handler.EditProperty("n", 3.5f));
    int nValue = 0;
    handler.LoadProperty("n", nValue, 0);
    // The mirror case: the integer keeps 3 while the text shows 3.500000.
    EXPECT_EQ(nValue, 3);
    EXPECT_EQ(Text(handler), "{\"n\":3.500000}");
}

// An edit applied to a parsed text, with its result and the text afterwards.
struct EditCase
{
    const char* name;
    const char* szBefore;
    std::function<bool(Handler&)> edit;
    bool bResult;
    const char* szAfter;
};

class CDataSnapshotEditTest : public CDataSnapshotTest, public testing::WithParamInterface<EditCase>
{
};

TEST_P(CDataSnapshotEditTest, EditsOnlyMembersOfItsOwnType)
{
    // The handler is compared as text, so edits in this table have to be visible in print.
    SParsed parsed(GetParam().szBefore);
    EXPECT_EQ(GetParam().edit(parsed.handler), GetParam().bResult);
    EXPECT_EQ(Text(parsed.handler), GetParam().szAfter);
    EXPECT_TRUE(Raises().empty());
}

// An edit needs a member of its own type: a mistyped one is left alone and gives false, an absent
// one is added. FirstOfTwoSameNames edits with 7.0f because an int edit of an existing number
// would not appear in the printed text; only the first of "v" and "V" changes.
const EditCase kEditCases[] = {
    {"BoolOnBool", "{\"v\":false}", [](Handler& h) { return h.EditProperty("v", true); }, true, "{\"v\":true}"},
    {"BoolOnString", "{\"v\":\"x\"}", [](Handler& h) { return h.EditProperty("v", true); }, false, "{\"v\":\"x\"}"},
    {"BoolOnNumber", "{\"v\":1}", [](Handler& h) { return h.EditProperty("v", true); }, false, "{\"v\":1}"},
    {"IntOnString", "{\"v\":\"x\"}", [](Handler& h) { return h.EditProperty("v", 2); }, false, "{\"v\":\"x\"}"},
    {"FloatOnBool", "{\"v\":true}", [](Handler& h) { return h.EditProperty("v", 2.0f); }, false, "{\"v\":true}"},
    {"TextOnText", "{\"v\":\"short\",\"w\":1}", [](Handler& h) { return h.EditProperty("V", "a much longer text"); },
     true, "{\"v\":\"a much longer text\",\"w\":1}"},
    {"TextOnNumber", "{\"v\":1}", [](Handler& h) { return h.EditProperty("v", "x"); }, false, "{\"v\":1}"},
    {"AbsentBoolIsAdded", "{}", [](Handler& h) { return h.EditProperty("v", false); }, true, "{\"v\":false}"},
    {"AbsentIntIsAdded", "{}", [](Handler& h) { return h.EditProperty("v", 2); }, true, "{\"v\":2}"},
    {"AbsentFloatIsAdded", "{}", [](Handler& h) { return h.EditProperty("v", 0.5f); }, true, "{\"v\":0.500000}"},
    {"AbsentTextIsAdded", "{}", [](Handler& h) { return h.EditProperty("v", "t"); }, true, "{\"v\":\"t\"}"},
    {"FirstOfTwoSameNames", "{\"v\":1,\"V\":2}", [](Handler& h) { return h.EditProperty("v", 7.0f); }, true,
     "{\"v\":7,\"V\":2}"},
};
INSTANTIATE_TEST_SUITE_P(Edits, CDataSnapshotEditTest, testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CDataSnapshotTest, BoolSaveWithoutNameRaisesCodeThree)
{
    SParsed parsed("{}");
    // The bool overload reports a missing name with code 3 and adds nothing. The int overload
    // treats it as a programming error and asserts in debug builds.
    EXPECT_FALSE(parsed.handler.SaveProperty(nullptr, true));
    EXPECT_EQ(Text(parsed.handler), "{}");
    EXPECT_EQ(Raises(), (std::vector<Raise>{{"CDataSnapshot::CObjectItemHandler::SaveProperty", 3}}));
    EXPECT_DEBUG_DEATH(parsed.handler.SaveProperty(nullptr, 1), "a member name is required");
}

TEST_F(CDataSnapshotTest, MembersAreFoundIgnoringCase)
{
    SParsed parsed("{\"OBJTYPE\":112,\"Name\":\"n\",\"list\":[1],\"inner\":{\"x\":1}}");
    Handler& handler = parsed.handler;
    EXPECT_EQ(handler.GetObjType(), 112);
    // Access by name through the index operator ignores case in the same way as the named calls.
    EXPECT_EQ(handler["objtype"].GetValueInt(), 112);
    std::string strName;
    handler.LoadProperty("NAME", strName, "");
    EXPECT_EQ(strName, "n");
    EXPECT_EQ(handler.LoadInnerArray("LIST").Length(), 1);
    EXPECT_TRUE(handler.LoadInnerObject("Inner").HasJSON());
    handler.DeleteProperty("INNER");
    EXPECT_EQ(Text(handler), "{\"OBJTYPE\":112,\"Name\":\"n\",\"list\":[1]}");
    // Asking for an absent member gives a handler without JSON, which can be tested with
    // HasJSON().
    EXPECT_FALSE(handler["absent"].HasJSON());
}

TEST_F(CDataSnapshotTest, ObjectTypeOfAnObject)
{
    // No OBJTYPE is the ordinary untyped case: -1 and no raise.
    EXPECT_EQ(SParsed("{}").handler.GetObjType(), -1);
    // A mistyped OBJTYPE raises code 2 and yields the node's integer value, 0 for a text, even for
    // "7", and 1 for true.
    EXPECT_EQ(SParsed("{\"OBJTYPE\":\"7\"}").handler.GetObjType(), 0);
    EXPECT_EQ(SParsed("{\"OBJTYPE\":true}").handler.GetObjType(), 1);
    EXPECT_EQ(Raises(), (std::vector<Raise>{{"CDataSnapshot::CObjectItemHandler::GetObjType", 2},
                                            {"CDataSnapshot::CObjectItemHandler::GetObjType", 2}}));
}

// ---- inner objects and containers ----

TEST_F(CDataSnapshotTest, InnerObjectsCarryTheirTypeFirst)
{
    Handler handler = m_snapshot.CreateStorageItem("K", -1);
    // Leaves only the inner objects in the expected text.
    handler.DeleteProperty("VERSION_DATA");
    CRecord typed(112);
    CRecord untyped;
    // Inside another object the type comes first and no version is written, while a stored item
    // has version and type at its end. Reference and pointer forms behave alike.
    EXPECT_TRUE(handler.SaveProperty("typed", typed));
    EXPECT_TRUE(handler.SaveProperty("untyped", &untyped));
    ArrayHandler list = handler.SaveInnerArray("list");
    EXPECT_TRUE(list.SaveElement(typed));
    EXPECT_TRUE(list.SaveElement(&untyped));
    EXPECT_EQ(Text(handler), "{\"typed\":{\"OBJTYPE\":112,\"name\":\"a\",\"n\":3},\"untyped\":{\"name\":\"a\",\"n\":3},"
                             "\"list\":[{\"OBJTYPE\":112,\"name\":\"a\",\"n\":3},{\"name\":\"a\",\"n\":3}]}");

    // A failure of the inner object has to reach the caller, both for a member and for an array
    // element.
    untyped.m_bSaveResult = false;
    EXPECT_FALSE(handler.SaveProperty("failed", untyped));
    EXPECT_FALSE(list.SaveElement(untyped));
}

TEST_F(CDataSnapshotTest, InnerObjectsLoadFromObjectsOnly)
{
    SParsed parsed("{\"obj\":{\"name\":\"x\",\"n\":1},\"arr\":[1]}");
    CRecord record;
    EXPECT_TRUE(parsed.handler.LoadProperty("obj", record));
    EXPECT_EQ(record.m_strName, "x");
    // An array or an absent member is turned down before the object is asked, so the load count
    // stays at 1. There is no raise here, unlike for a mistyped array element.
    EXPECT_FALSE(parsed.handler.LoadProperty("arr", &record));
    EXPECT_FALSE(parsed.handler.LoadProperty("absent", record));
    EXPECT_EQ(record.m_nLoads, 1);
    EXPECT_TRUE(Raises().empty());
}

TEST_F(CDataSnapshotTest, HandlerFromAnObjectOwnsItsJson)
{
    CRecord typed(112, "KEY");
    // Saving an object into a handler of its own writes neither version nor type, although the
    // record has type 112.
    Handler owner(typed);
    EXPECT_EQ(Text(owner), "{\"name\":\"a\",\"n\":3}");
    {
        Handler copy = owner; // a copy is a view: destroying it leaves the tree alone
        EXPECT_EQ(copy.GetJSON(), owner.GetJSON());
    }
    Handler moved = std::move(owner); // the move takes the tree along (the sanitizer checks the frees)
    EXPECT_EQ(Text(moved), "{\"name\":\"a\",\"n\":3}");
}

TEST_F(CDataSnapshotTest, InnerContainersAreAddedAndFound)
{
    SParsed parsed("{\"mistyped\":[1]}");
    Handler& handler = parsed.handler;
    // A ready-made node is taken over as the member, and the returned handler appends to it,
    // giving [1,2,3].
    handler.SaveInnerArray("given", cJSON_CreateIntArray(std::array<int, 2>{1, 2}.data(), 2)).SaveElement(3);
    handler.SaveInnerObject("typed", nullptr, 9).SaveProperty("x", 1);
    cJSON* pGiven = cJSON_CreateObject();
    cJSON_AddItemToObject(pGiven, "y", cJSON_CreateTrue());
    // The type is added to a node that already has y, so here it comes after it. In an object made
    // by the call itself it comes first.
    handler.SaveInnerObject("givenObject", pGiven, 8);
    // The object already exists, so the type 3 passed here is ignored and OBJTYPE stays 9.
    EXPECT_TRUE(handler.EditInnerObject("typed", 3).SaveProperty("z", 2));
    // A member of another type stays; the new object is added after it.
    EXPECT_TRUE(handler.EditInnerObject("mistyped", 4).HasJSON());
    EXPECT_EQ(Text(handler), "{\"mistyped\":[1],\"given\":[1,2,3],\"typed\":{\"OBJTYPE\":9,\"x\":1,\"z\":2},"
                             "\"givenObject\":{\"y\":true,\"OBJTYPE\":8},\"mistyped\":{\"OBJTYPE\":4}}");

    // A member of the wrong kind and an absent one both give a handler without JSON, and neither
    // raises.
    EXPECT_FALSE(handler.LoadInnerObject("given").HasJSON());
    EXPECT_FALSE(handler.LoadInnerArray("typed").HasJSON());
    EXPECT_FALSE(handler.LoadInnerArray("absent").HasJSON());
    EXPECT_EQ(handler.LoadInnerArray("given").Length(), 3);
    EXPECT_EQ(handler.LoadInnerObject("typed").GetObjType(), 9);
    EXPECT_TRUE(Raises().empty());
}

TEST_F(CDataSnapshotTest, ArrayInnerContainers)
{
    SParsed parsed("{\"a\":[[1],{\"OBJTYPE\":2},3]}");
    // A view into the parsed tree, so what is appended below shows up in the text of the whole
    // object.
    ArrayHandler list = parsed.handler.LoadInnerArray("a");
    EXPECT_EQ(list.LoadInnerArray(0).Length(), 1);
    EXPECT_TRUE(list.LoadInnerArray(2).HasJSON()); // whatever the element's type
    EXPECT_FALSE(list.LoadInnerArray(3).HasJSON());
    // A negative index is treated like one past the end.
    EXPECT_FALSE(list.LoadInnerArray(-1).HasJSON());
    EXPECT_EQ(list.LoadInnerObject(1).GetObjType(), 2);
    // LoadInnerObject() does check the element's type, unlike LoadInnerArray() two steps earlier.
    EXPECT_FALSE(list.LoadInnerObject(0).HasJSON());
    list.SaveInnerArray().SaveElement("x");
    list.SaveInnerObject(nullptr, 5).SaveProperty("b", false);
    EXPECT_EQ(Text(parsed.handler), "{\"a\":[[1],{\"OBJTYPE\":2},3,[\"x\"],{\"OBJTYPE\":5,\"b\":false}]}");
    EXPECT_TRUE(Raises().empty());
}

TEST_F(CDataSnapshotTest, DataItemHandlerViews)
{
    ASSERT_TRUE(m_snapshot.SetStorageItem("K", std::string("{\"n\":4,\"a\":[1]}")));
    CDataSnapshot::CStoredItem* pItem = m_snapshot.GetStorageItem("K");
    Handler object = pItem->GetValueObject();
    EXPECT_STREQ(object.GetKey(), "K");
    EXPECT_EQ(object.GetSnapshot(), &m_snapshot);
    EXPECT_EQ((*pItem)["n"].GetValueInt(), 4);
    EXPECT_EQ((*pItem)["a"].GetValueArray().Length(), 1);
    // Only a stored item has a key; a member reached through the index operator has none.
    EXPECT_EQ((*pItem)["a"].GetKey(), nullptr);
    // Viewing a number or an object as an array raises code 1 once for each attempt and gives a
    // handler without JSON.
    EXPECT_FALSE((*pItem)["n"].GetValueArray().HasJSON());
    EXPECT_FALSE(pItem->GetValueArray().HasJSON());
    EXPECT_EQ(Raises(), (std::vector<Raise>{{"CDataSnapshot::CDataItemHandler::GetValueArray", 1},
                                            {"CDataSnapshot::CDataItemHandler::GetValueArray", 1}}));
}

// ---- array elements ----

enum class EKind
{
    Bool,
    Int,
    Float,
    Text
};

// One read of an array element, with the expected value, result and raise. The value is compared
// in printed form so that one table serves the four kinds.
struct ElementCase
{
    const char* name;
    const char* szArray;
    int nIndex;
    EKind kind;
    const char* szValue; // the value read, printed
    bool bResult;
    int nRaisedCode; // 100 when nothing is raised
};

class CDataSnapshotElementTest : public CDataSnapshotTest, public testing::WithParamInterface<ElementCase>
{
};

TEST_P(CDataSnapshotElementTest, LoadElementReadsOrRaises)
{
    const ElementCase& c = GetParam();
    CJson::Ptr tree = CJson::Parse(c.szArray);
    ArrayHandler list(tree.get());
    std::string strValue;
    bool bResult = false;
    switch (c.kind)
    {
    case EKind::Bool:
    {
        // Starts as true, like the default, so a false can only come from the element.
        bool bValue = true;
        bResult = list.LoadElement(c.nIndex, bValue, true);
        strValue = bValue ? "true" : "false";
        break;
    }
    case EKind::Int:
    {
        int nValue = 0;
        bResult = list.LoadElement(c.nIndex, nValue, 42);
        strValue = std::to_string(nValue);
        break;
    }
    case EKind::Float:
    {
        float fValue = 0;
        bResult = list.LoadElement(c.nIndex, fValue, 4.5f);
        strValue = std::to_string(fValue);
        break;
    }
    case EKind::Text:
        // Read straight into the compared text, since there is nothing to convert.
        bResult = list.LoadElement(c.nIndex, strValue, "dflt");
        break;
    }
    EXPECT_EQ(strValue, c.szValue);
    EXPECT_EQ(bResult, c.bResult);
    if (c.nRaisedCode == 100)
        EXPECT_TRUE(Raises().empty());
    else
        EXPECT_EQ(Raises(), (std::vector<Raise>{{"CDataSnapshot::CArrayItemHandler::LoadElement", c.nRaisedCode}}));
    // Compared with a fresh parse of the same text: reading must not change the array.
    EXPECT_EQ(CJsonPrinter::Print(tree.get()), CJsonPrinter::Print(CJson::Parse(c.szArray).get()));
}

// An index outside the array, -1 included, gives the default and true without a raise. A mistyped
// element gives false and code 2; numeric reads then return what the node holds, 1 for true and 0
// for a text, while a text read returns the default. IntFromArray is the exception: an array reads
// as 0 without complaint.
const ElementCase kElementCases[] = {
    {"BoolTrue", "[true]", 0, EKind::Bool, "true", true, 100},
    {"BoolFalse", "[false]", 0, EKind::Bool, "false", true, 100},
    {"BoolFromNumber", "[1]", 0, EKind::Bool, "false", false, 2},
    {"BoolAbsent", "[]", 0, EKind::Bool, "true", true, 100},
    {"IntFromNumber", "[2.9]", 0, EKind::Int, "2", true, 100},
    {"IntFromArray", "[[7]]", 0, EKind::Int, "0", true, 100},
    {"IntFromText", "[\"7\"]", 0, EKind::Int, "0", false, 2},
    {"IntFromTrue", "[true]", 0, EKind::Int, "1", false, 2},
    {"IntAbsent", "[1]", 1, EKind::Int, "42", true, 100},
    {"IntNegativeIndex", "[1]", -1, EKind::Int, "42", true, 100},
    {"FloatFromNumber", "[0.25]", 0, EKind::Float, "0.250000", true, 100},
    {"FloatFromText", "[\"x\"]", 0, EKind::Float, "0.000000", false, 2},
    {"FloatAbsent", "[]", 0, EKind::Float, "4.500000", true, 100},
    {"TextFromText", "[1,\"x\"]", 1, EKind::Text, "x", true, 100},
    {"TextFromNumber", "[3]", 0, EKind::Text, "dflt", false, 2},
    {"TextAbsent", "[]", 2, EKind::Text, "dflt", true, 100},
};
INSTANTIATE_TEST_SUITE_P(Elements, CDataSnapshotElementTest, testing::ValuesIn(kElementCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CDataSnapshotTest, SavedElementsPrintTheirForms)
{
    CJson::Ptr tree(cJSON_CreateArray());
    ArrayHandler list(tree.get());
    EXPECT_TRUE(list.SaveElement(true));
    EXPECT_TRUE(list.SaveElement(-3));
    EXPECT_TRUE(list.SaveElement(0.1f));
    EXPECT_TRUE(list.SaveElement("t\t"));
    EXPECT_EQ(list.Length(), 4);
    EXPECT_EQ(CJsonPrinter::Print(tree.get()), "[true,-3,0.100000,\"t\\t\"]");
    // A formatted array stays on one line with a blank after each comma, whereas formatted objects
    // break into lines.
    EXPECT_EQ(CJsonPrinter::Print(tree.get(), true), "[true, -3, 0.100000, \"t\\t\"]");
}

TEST_F(CDataSnapshotTest, ElementsReadInAnyOrderAndAfterAppending)
{
    CJson::Ptr tree = CJson::Parse("[10,11,12,13]");
    ArrayHandler list(tree.get());
    int nValue = 0;
    // The indices jump forwards, backwards and past the end, where the default -1 is expected, so
    // a result that depended on the previous read would show.
    const std::pair<int, int> reads[] = {{2, 12}, {3, 13}, {0, 10}, {4, -1}, {1, 11}, {3, 13}, {2, 12}};
    for (const auto& [nIndex, nExpected] : reads)
    {
        list.LoadElement(nIndex, nValue, -1);
        EXPECT_EQ(nValue, nExpected) << nIndex;
    }
    // A copied handler views the same array, so an element appended through the copy must be
    // visible through both.
    ArrayHandler copy = list;
    EXPECT_TRUE(copy.SaveElement(14));
    for (const ArrayHandler& handler : {list, copy})
    {
        handler.LoadElement(4, nValue, -1);
        EXPECT_EQ(nValue, 14);
    }
}

TEST_F(CDataSnapshotTest, ObjectElements)
{
    CJson::Ptr tree = CJson::Parse("[{\"name\":\"x\"},5]");
    ArrayHandler list(tree.get());
    CRecord record;
    EXPECT_TRUE(list.LoadElement(0, record));
    // Only the name is stored; the record loads its default for n.
    EXPECT_EQ(record.m_strName, "x");
    // A mistyped element raises code 1 and is read all the same: the object sees its defaults.
    EXPECT_TRUE(list.LoadElement(1, record));
    EXPECT_EQ(record.m_strName, "none");
    // A missing element raises code 0 and leaves the object alone, so the load count stays at 2.
    EXPECT_FALSE(list.LoadElement(2, record));
    EXPECT_EQ(record.m_nLoads, 2);

    // An object with a storage key of its own belongs in the snapshot and is refused as an array
    // element. A null object gets the same code 0, and the array keeps its two elements.
    CRecord keyed(-1, "KEY");
    EXPECT_FALSE(list.SaveElement(keyed));
    EXPECT_FALSE(list.SaveElement(static_cast<const IStorableObject*>(nullptr)));
    EXPECT_EQ(list.Length(), 2);
    EXPECT_EQ(Raises(), (std::vector<Raise>{{"CDataSnapshot::CArrayItemHandler::LoadElement", 1},
                                            {"CDataSnapshot::CArrayItemHandler::LoadElement", 0},
                                            {"CDataSnapshot::CArrayItemHandler::SaveElement", 0},
                                            {"CDataSnapshot::CArrayItemHandler::SaveElement", 0}}));
}

// ---- object factory ----

class CFactory
{
public:
    IStorableObject* Make(int nType)
    {
        m_types.push_back(nType);
        return nType == 99 ? nullptr : new CRecord(nType);
    }
    std::vector<int> m_types;
};

TEST_F(CDataSnapshotTest, CreateElementObjectAsksTheFactoryForTheElementsType)
{
    CJson::Ptr tree = CJson::Parse("[{\"name\":\"u\"},{\"OBJTYPE\":5,\"name\":\"t\",\"n\":8},{\"OBJTYPE\":99},7]");
    ArrayHandler list(tree.get());
    EXPECT_EQ(list.CreateElementObject(0), nullptr); // no factory yet

    CFactory factory;
    // The delegate points at the local factory; the fixture removes it after the test.
    CDataSnapshot::SetObjectFactory(CDataSnapshot::ObjectFactoryDelegate(&factory, &CFactory::Make));
    // The caller owns the created object, so it goes straight into a unique_ptr.
    std::unique_ptr<IStorableObject> untyped(list.CreateElementObject(0));
    std::unique_ptr<IStorableObject> typed(list.CreateElementObject(1));
    ASSERT_TRUE(untyped && typed);
    // The cast is valid because this factory makes nothing but CRecord objects.
    EXPECT_EQ(static_cast<CRecord&>(*untyped).m_strName, "u");
    EXPECT_EQ(typed->GetObjType(), 5);
    EXPECT_EQ(static_cast<CRecord&>(*typed).m_nValue, 8);
    EXPECT_EQ(list.CreateElementObject(2), nullptr); // the factory makes none
    EXPECT_EQ(list.CreateElementObject(3), nullptr); // not an object: the factory is not asked
    EXPECT_EQ(list.CreateElementObject(4), nullptr);
    // An element without OBJTYPE asks for type -1. The number at index 3 and the missing index 4
    // never reach the factory.
    EXPECT_EQ(factory.m_types, (std::vector<int>{-1, 5, 99}));
    EXPECT_TRUE(Raises().empty());
}

// ---- handlers without JSON ----

struct EmptyCase
{
    const char* name;
    std::function<void(Handler&, ArrayHandler&)> call; // checks the neutral result itself
    const char* szWhere;
};

class CDataSnapshotEmptyHandlerTest : public CDataSnapshotTest, public testing::WithParamInterface<EmptyCase>
{
};

TEST_P(CDataSnapshotEmptyHandlerTest, RaisesCodeZeroOnceAndDoesNothing)
{
    // An object member that holds an array: LoadInnerObject gives an empty handler over a real tree.
    SParsed parsed("{\"a\":[1]}");
    Handler empty = parsed.handler.LoadInnerObject("a");
    ArrayHandler emptyList = parsed.handler.LoadInnerArray("absent");
    ASSERT_FALSE(empty.HasJSON());
    ASSERT_FALSE(emptyList.HasJSON());
    GetParam().call(empty, emptyList);
    // Exactly one raise is expected, so an operation that calls another one internally must not
    // report twice.
    EXPECT_EQ(Raises(), (std::vector<Raise>{{GetParam().szWhere, 0}}));
    // The empty handlers came from this tree, and a refused write must not end up in it.
    EXPECT_EQ(Text(parsed.handler), "{\"a\":[1]}");
}

// These places are shared by several overloads, so the raise does not tell which value type was
// involved.
const char* const kSave = "CDataSnapshot::CObjectItemHandler::SaveProperty";
const char* const kLoad = "CDataSnapshot::CObjectItemHandler::LoadProperty";
const char* const kEdit = "CDataSnapshot::CObjectItemHandler::EditProperty";
const char* const kElementSave = "CDataSnapshot::CArrayItemHandler::SaveElement";
const char* const kElementLoad = "CDataSnapshot::CArrayItemHandler::LoadElement";

// A typed load on an empty handler: false, with the default in the output.
template <typename T, typename Default = T> std::function<void(Handler&, ArrayHandler&)> ObjectLoad(Default def)
{
    return [def](Handler& handler, ArrayHandler&)
    {
        T value{};
        EXPECT_FALSE(handler.LoadProperty("x", value, def));
        EXPECT_EQ(value, T(def));
    };
}

// The counterpart for arrays; it asks for index 0, which an ordinary array could have.
template <typename T, typename Default = T> std::function<void(Handler&, ArrayHandler&)> ElementLoad(Default def)
{
    return [def](Handler&, ArrayHandler& list)
    {
        T value{};
        EXPECT_FALSE(list.LoadElement(0, value, def));
        EXPECT_EQ(value, T(def));
    };
}

// The check for JSON comes before the others: SaveBoolWithoutName raises code 0 here, not the 3
// that a missing name gives on a real object. CreateElementObject reports under LoadInnerObject.
// Loading a double is absent from the table because it asserts instead of raising.
const EmptyCase kEmptyCases[] = {
    {"SaveBool", [](Handler& h, ArrayHandler&) { EXPECT_FALSE(h.SaveProperty("x", true)); }, kSave},
    {"SaveBoolWithoutName", [](Handler& h, ArrayHandler&) { EXPECT_FALSE(h.SaveProperty(nullptr, true)); }, kSave},
    {"SaveInt", [](Handler& h, ArrayHandler&) { EXPECT_FALSE(h.SaveProperty("x", 1)); }, kSave},
    {"SaveUnsigned", [](Handler& h, ArrayHandler&) { EXPECT_FALSE(h.SaveProperty("x", 1u)); }, kSave},
    {"SaveFloat", [](Handler& h, ArrayHandler&) { EXPECT_FALSE(h.SaveProperty("x", 1.0f)); }, kSave},
    {"SaveDouble", [](Handler& h, ArrayHandler&) { EXPECT_FALSE(h.SaveProperty("x", 1.0)); }, kSave},
    {"SaveText", [](Handler& h, ArrayHandler&) { EXPECT_FALSE(h.SaveProperty("x", "t")); }, kSave},
    {"SaveObject", [](Handler& h, ArrayHandler&) { EXPECT_FALSE(h.SaveProperty("x", CRecord())); }, kSave},
    {"EditBool", [](Handler& h, ArrayHandler&) { EXPECT_FALSE(h.EditProperty("x", true)); }, kEdit},
    {"EditInt", [](Handler& h, ArrayHandler&) { EXPECT_FALSE(h.EditProperty("x", 1)); }, kEdit},
    {"EditFloat", [](Handler& h, ArrayHandler&) { EXPECT_FALSE(h.EditProperty("x", 1.0f)); }, kEdit},
    {"EditText", [](Handler& h, ArrayHandler&) { EXPECT_FALSE(h.EditProperty("x", "t")); }, kEdit},
    {"LoadBool", ObjectLoad<bool>(true), kLoad},
    {"LoadInt", ObjectLoad<int>(7), kLoad},
    {"LoadUnsigned", ObjectLoad<unsigned int>(7u), kLoad},
    {"LoadFloat", ObjectLoad<float>(7.0f), kLoad},
    {"LoadText", ObjectLoad<std::string, const char*>("dflt"), kLoad},
    {"LoadObject",
     [](Handler& h, ArrayHandler&)
     {
         CRecord record;
         EXPECT_FALSE(h.LoadProperty("x", record));
         // The object must not be asked to load when there is nothing to read.
         EXPECT_EQ(record.m_nLoads, 0);
     },
     kLoad},
    {"SaveInnerArray",
     [](Handler& h, ArrayHandler&) { EXPECT_FALSE(h.SaveInnerArray("x", cJSON_CreateArray()).HasJSON()); },
     "CDataSnapshot::CObjectItemHandler::SaveInnerArray"},
    {"SaveInnerObject", [](Handler& h, ArrayHandler&) { EXPECT_FALSE(h.SaveInnerObject("x", nullptr, 3).HasJSON()); },
     "CDataSnapshot::CObjectItemHandler::SaveInnerObject"},
    {"EditInnerObject", [](Handler& h, ArrayHandler&) { EXPECT_FALSE(h.EditInnerObject("x", 3).HasJSON()); },
     "CDataSnapshot::CObjectItemHandler::EditInnerObject"},
    {"LoadInnerArray", [](Handler& h, ArrayHandler&) { EXPECT_FALSE(h.LoadInnerArray("x").HasJSON()); },
     "CDataSnapshot::CObjectItemHandler::LoadInnerArray"},
    {"LoadInnerObject", [](Handler& h, ArrayHandler&) { EXPECT_FALSE(h.LoadInnerObject("x").HasJSON()); },
     "CDataSnapshot::CObjectItemHandler::LoadInnerObject"},
    {"GetObjType", [](Handler& h, ArrayHandler&) { EXPECT_EQ(h.GetObjType(), -1); },
     "CDataSnapshot::CObjectItemHandler::GetObjType"},
    {"SaveElementBool", [](Handler&, ArrayHandler& a) { EXPECT_FALSE(a.SaveElement(true)); }, kElementSave},
    {"SaveElementInt", [](Handler&, ArrayHandler& a) { EXPECT_FALSE(a.SaveElement(1)); }, kElementSave},
    {"SaveElementFloat", [](Handler&, ArrayHandler& a) { EXPECT_FALSE(a.SaveElement(1.0f)); }, kElementSave},
    {"SaveElementText", [](Handler&, ArrayHandler& a) { EXPECT_FALSE(a.SaveElement("t")); }, kElementSave},
    {"SaveElementObject", [](Handler&, ArrayHandler& a) { EXPECT_FALSE(a.SaveElement(CRecord())); }, kElementSave},
    {"LoadElementBool", ElementLoad<bool>(true), kElementLoad},
    {"LoadElementInt", ElementLoad<int>(7), kElementLoad},
    {"LoadElementFloat", ElementLoad<float>(7.0f), kElementLoad},
    {"LoadElementText", ElementLoad<std::string, const char*>("dflt"), kElementLoad},
    {"LoadElementObject",
     [](Handler&, ArrayHandler& a)
     {
         CRecord record;
         EXPECT_FALSE(a.LoadElement(0, record));
         EXPECT_EQ(record.m_nLoads, 0);
     },
     kElementLoad},
    {"ArraySaveInnerArray", [](Handler&, ArrayHandler& a) { EXPECT_FALSE(a.SaveInnerArray().HasJSON()); },
     "CDataSnapshot::CArrayItemHandler::SaveInnerArray"},
    {"ArraySaveInnerObject",
     [](Handler&, ArrayHandler& a) { EXPECT_FALSE(a.SaveInnerObject(cJSON_CreateObject(), 2).HasJSON()); },
     "CDataSnapshot::CArrayItemHandler::SaveInnerObject"},
    {"ArrayLoadInnerArray", [](Handler&, ArrayHandler& a) { EXPECT_FALSE(a.LoadInnerArray(0).HasJSON()); },
     "CDataSnapshot::CArrayItemHandler::LoadInnerArray"},
    {"ArrayLoadInnerObject", [](Handler&, ArrayHandler& a) { EXPECT_FALSE(a.LoadInnerObject(0).HasJSON()); },
     "CDataSnapshot::CArrayItemHandler::LoadInnerObject"},
    {"CreateElementObject", [](Handler&, ArrayHandler& a) { EXPECT_EQ(a.CreateElementObject(0), nullptr); },
     "CDataSnapshot::CArrayItemHandler::LoadInnerObject"},
    {"Length", [](Handler&, ArrayHandler& a) { EXPECT_EQ(a.Length(), 0); }, "CDataSnapshot::CArrayItemHandler::Length"},
};
INSTANTIATE_TEST_SUITE_P(Operations, CDataSnapshotEmptyHandlerTest, testing::ValuesIn(kEmptyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CDataSnapshotTest, DoubleLoadWithoutJsonIsAProgrammingError)
{
    // A default-made handler has no JSON. The double overload asserts on it in debug builds, where
    // the other typed loads raise code 0 and return the default.
    Handler empty;
    double fValue = 0;
    EXPECT_DEBUG_DEATH(empty.LoadProperty("x", fValue, 1.0), "LoadProperty into a double needs a node");
}
} // namespace
