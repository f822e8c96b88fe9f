/*
 * Compares request bodies, character by character, with the JSON expected for creating entities,
 * bunch deletes, batches and messages. JSON handed in by the caller is embedded as a value, so
 * text that is not one whole JSON value is refused, while plain strings are escaped. The builders
 * that can fail return false and leave an empty body, whatever the target string held before.
 */
#include "KeloFramework/classes/server/CBrevRequestBodies.h"

#include <gtest/gtest.h>

using KeloServer::CBrevRequestBodies;
using KeloServer::SEntityRequest;

namespace
{
struct SCreateCase
{
    const char* szName;
    const char* szEntity;
    const char* szAcl;
    bool bOk;
    const char* szBody;
};

// ItsOwnAclIsReplaced drops the entity's own "acl" in favour of the one passed in. In TwoValues a
// whole object is followed by more text, so checking only the first value would let it through.
const SCreateCase kCreateCases[] = {
    {"EmptyLists", R"({"k":1})", "{}", true, R"({"k":1,"acl":{}})"},
    {"EmptyEntity", "{}", "{}", true, R"({"acl":{}})"},
    {"Reader", R"({"a":"x","b":[1,2]})", R"({"read":{"user":["u1"],"groups":[]}})", true,
     R"({"a":"x","b":[1,2],"acl":{"read":{"user":["u1"],"groups":[]}}})"},
    {"ItsOwnAclIsReplaced", R"({"acl":{"rw":{"user":["ALL"]}},"k":1})", "{}", true, R"({"k":1,"acl":{}})"},
    {"BlanksAround", " {\"k\" : 1}\n", "{}", true, R"({"k":1,"acl":{}})"},
    {"NotAnObject", "[1]", "{}", false, ""},
    {"Empty", "", "{}", false, ""},
    {"TwoValues", R"({"k":1},"acl":{})", "{}", false, ""},
    {"AclNotAnObject", R"({"k":1})", "[]", false, ""},
};

class CCreateBodyTest : public testing::TestWithParam<SCreateCase>
{
};

TEST_P(CCreateBodyTest, AddsTheAccessListsAsTheLastMember)
{
    // Old content must go in the failing cases too, where the expected body is empty.
    std::string strBody = "old";
    EXPECT_EQ(CBrevRequestBodies::CreateEntity(GetParam().szEntity, GetParam().szAcl, strBody), GetParam().bOk);
    EXPECT_EQ(strBody, GetParam().szBody);
}

INSTANTIATE_TEST_SUITE_P(Entities, CCreateBodyTest, testing::ValuesIn(kCreateCases),
                         [](const testing::TestParamInfo<SCreateCase>& info) { return info.param.szName; });

TEST(CBrevRequestBodiesTest, BunchDeleteListsTheIdsAsEscapedStrings)
{
    EXPECT_EQ(CBrevRequestBodies::DeleteEntityBunch({}), R"({"ids":[]})");
    EXPECT_EQ(CBrevRequestBodies::DeleteEntityBunch({"a", "b"}), R"({"ids":["a","b"]})");
    // Pasted in unescaped, the first id would close the list and add a member "all" to the object.
    EXPECT_EQ(CBrevRequestBodies::DeleteEntityBunch({"a\"],\"all\":[\"", "b\\"}),
              R"({"ids":["a\"],\"all\":[\"","b\\"]})");
}

SEntityRequest Request(int32_t nMethod, const char* szURL, const char* szBody)
{
    SEntityRequest request;
    request.method = nMethod;
    request.url = szURL;
    request.body = szBody;
    return request;
}

TEST(CBrevRequestBodiesTest, ABatchHoldsEachRequestWithTheSameHeaders)
{
    const SEntityRequest get = Request(SEntityRequest::GET, "https://h/v1/entities/t/1", "");
    const SEntityRequest put = Request(SEntityRequest::PUT, "https://h/v1/entities/t/1", R"({"k":[1,{"x":null}]})");
    const SEntityRequest other = Request(7, "u", "");
    const std::map<std::string, std::string> headers = {{"A", "1"}, {"Vantari-Session-Token", "s\"t"}};
    std::string strBody;
    // The batch takes pointers, so the requests must outlive the call. An empty body leaves out
    // the "body" member, and the method 7, unlike GET and PUT, gives an empty name.
    ASSERT_TRUE(CBrevRequestBodies::Batch({&get, &put, &other}, headers, strBody));
    EXPECT_EQ(strBody, R"([{"method":"GET","endpoint":"https://h/v1/entities/t/1","headers":{"A":"1",)"
                       R"("Vantari-Session-Token":"s\"t"}},{"method":"PUT","endpoint":"https://h/v1/entities/t/1",)"
                       R"("headers":{"A":"1","Vantari-Session-Token":"s\"t"},"body":{"k":[1,{"x":null}]}},)"
                       R"({"method":"","endpoint":"u","headers":{"A":"1","Vantari-Session-Token":"s\"t"}}])");
    ASSERT_TRUE(CBrevRequestBodies::Batch({}, headers, strBody));
    EXPECT_EQ(strBody, "[]");
    // The keys are not quoted, so this is not strict JSON; one such request makes the whole batch
    // fail, the valid GET included.
    const SEntityRequest dialect = Request(SEntityRequest::POST, "u", "{k:{$gt:1}}");
    EXPECT_FALSE(CBrevRequestBodies::Batch({&get, &dialect}, headers, strBody));
    EXPECT_EQ(strBody, "");
    EXPECT_TRUE(CBrevRequestBodies::IsBatchable(""));
    EXPECT_TRUE(CBrevRequestBodies::IsBatchable(R"({"k":1})"));
    EXPECT_FALSE(CBrevRequestBodies::IsBatchable("{k:{$gt:1}}"));
}

TEST(CBrevRequestBodiesTest, AMessageCarriesItsExpiryInMillisecondsAndItsDataAsJson)
{
    std::string strBody;
    // The expiry of 1500 seconds becomes 1500 * 1000 = 1500000, written as a string.
    ASSERT_TRUE(
        CBrevRequestBodies::Message("s1", "r1", 1500, R"({"k":1})", R"({"rw":{"user":["r1"],"groups":[]}})", strBody));
    EXPECT_EQ(strBody, R"({"senderId":"s1","receiverId":"r1","expireAt":"1500000","data":{"k":1},)"
                       R"("acl":{"rw":{"user":["r1"],"groups":[]}}})");
    // Far beyond 32 bits of milliseconds.
    ASSERT_TRUE(CBrevRequestBodies::Message("s\"1", "r1", 4000000000, "[]", "{}", strBody));
    EXPECT_EQ(strBody, R"({"senderId":"s\"1","receiverId":"r1","expireAt":"4000000000000","data":[],"acl":{}})");
    // Placed unchecked after "data", this text would end the value at 1 and add a member "x" to
    // the message.
    EXPECT_FALSE(CBrevRequestBodies::Message("s1", "r1", 1, R"(1,"x":2)", "{}", strBody));
    EXPECT_EQ(strBody, "");
}
} // namespace
