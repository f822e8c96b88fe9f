/*
 * Exercises the loopback server from the client's side: the library's request builders make each
 * URL, header set and body, Exchange carries them over, and CReply parses the answer so that a
 * test can read it by path. LogIn creates a user and leaves its token in m_config, so requests
 * built afterwards go out in that user's session. Beside this client road, Server() gives a
 * control road for reading mail and events, setting the clock, seeding documents and adding rules.
 * Filters run as a table of cases, and the last test starts a server of its own with its own
 * options.
 */
#include "BrevCore/brevcore/BrevEntityRequests.h"
#include "BrevCore/brevcore/BrevUserRequests.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "tests/BrevCore/BrevLoopbackFixture.h"
#include "tests/BrevCore/loopback/CLoopbackServer.h"
#include "tests/support/TestSupport.h"

using BrevCoreLib::SRequestInfo;

namespace
{
// A parsed reply; members are read by a dotted path ("authentication.internalToken.userId").
class CReply
{
public:
    explicit CReply(const BrevTest::SResponse& response)
        : status(response.httpStatus), text(response.body), m_pRoot(cJSON_Parse(response.body.c_str()), &cJSON_Delete)
    {
    }
    // Walks one name at a time and stops with null at the first one missing. On an array the name
    // is taken as an index: "mail.0.code" goes to the member "mail", its element 0, then the
    // member "code". A name that is no number throws from std::stoi when it meets an array.
    cJSON* Item(const std::string& path) const
    {
        cJSON* pItem = m_pRoot.get();
        size_t start = 0;
        while (pItem && start <= path.size())
        {
            // With "mail.0.code" the dots are found at 4 and 6, giving the names "mail" and "0";
            // the third search finds none, so the rest of the path is the last name and the loop
            // ends.
            size_t dot = path.find('.', start);
            std::string name = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            pItem = cJSON_IsArray(pItem) ? cJSON_GetArrayItem(pItem, std::stoi(name))
                                         : cJSON_GetObjectItemCaseSensitive(pItem, name.c_str());
            if (dot == std::string::npos)
                break;
            start = dot + 1;
        }
        return pItem;
    }
    std::string Str(const std::string& path) const
    {
        const char* szValue = cJSON_GetStringValue(Item(path));
        return szValue ? szValue : "<none>";
    }
    // A missing or non-numeric member gives NaN, which equals no number, so an EXPECT_EQ on it
    // fails instead of passing for 0.
    double Num(const std::string& path) const { return cJSON_GetNumberValue(Item(path)); }
    int Size() const { return cJSON_GetArraySize(m_pRoot.get()); }

    long status;
    std::string text;

private:
    std::unique_ptr<cJSON, void (*)(cJSON*)> m_pRoot;
};

// SetUp logs nobody in. A test that needs a session calls LogIn, and each further LogIn replaces
// the current session with that of the new user.
class LoopbackServerTest : public CBrevLoopbackTest
{
protected:
    void SetUp() override
    {
        CBrevLoopbackTest::SetUp();
        StartCore();
    }

    CReply Call(const SRequestInfo& request, const std::string& body = "") { return CReply(Exchange(request, body)); }

    // Creates a user with an internal token, logs it in and makes its session the current one; returns its id.
    std::string LogIn(const std::string& device)
    {
        // The token is cleared and the headers are set up again first, so that creating and
        // logging in the new user does not go out in the session of the one before.
        m_config.sessionToken.clear();
        EXPECT_TRUE(setupDefaultHeaders(m_config));
        // The device name serves as the login's user id and "tok-" plus that name as its token:
        // "dev2" goes with "tok-dev2". Mind the order of the arguments: the creation body takes
        // the token first, the login body the id first. The checks are EXPECT because a fatal
        // ASSERT can't stand in a function that returns a value.
        CReply created = Call(buildCreateUserRequest(m_config), buildCreateUserBody(m_config, "tok-" + device, device));
        EXPECT_EQ(created.status, 201) << created.text;
        CReply session = Call(buildInternalTokenLoginRequest(m_config),
                              buildInternalTokenLoginBody(m_config, device, "tok-" + device));
        EXPECT_EQ(session.status, 201) << session.text;
        // Storing the token is not enough: the headers must be set up again before the next
        // request is built.
        m_config.sessionToken = session.Str("sessionToken");
        EXPECT_TRUE(setupDefaultHeaders(m_config));
        return session.Str("userId");
    }
};
} // namespace

// Follows one internal login through its whole life: creation, a refused and a good login, the
// session, a second kind of token, a change of token, and a clash with another user's login.
TEST_F(LoopbackServerTest, InternalTokenUsersLogInAndKeepTheirSession)
{
    CReply created = Call(buildCreateUserRequest(m_config), buildCreateUserBody(m_config, "tok1", "dev1"));
    ASSERT_EQ(created.status, 201);
    std::string userId = created.Str("id");
    EXPECT_EQ(created.Str("authentication.internalToken.userId"), "dev1");
    // The reply names the login's user id but must not hand the token back.
    EXPECT_EQ(created.Item("authentication.internalToken.internal"), nullptr);
    // The id "dev1" is taken, so a second creation is refused even though it brings a different
    // token.
    EXPECT_EQ(Call(buildCreateUserRequest(m_config), buildCreateUserBody(m_config, "tok9", "dev1")).status, 403);

    CReply wrong = Call(buildInternalTokenLoginRequest(m_config), buildInternalTokenLoginBody(m_config, "dev1", "bad"));
    EXPECT_EQ(wrong.status, 401);
    // 44 is the code an expired session gets in the clock test; a wrong token must not look like
    // that to the client.
    EXPECT_NE(wrong.Num("code"), 44);
    CReply login =
        Call(buildInternalTokenLoginRequest(m_config), buildInternalTokenLoginBody(m_config, "dev1", "tok1"));
    ASSERT_EQ(login.status, 201);
    EXPECT_EQ(login.Str("userId"), userId);
    // The login has succeeded, but its token is not in m_config yet, so this request still goes
    // out without a session.
    EXPECT_FALSE(cJSON_IsTrue(Call(buildValidateSessionRequest(m_config)).Item("active")));

    m_config.sessionToken = login.Str("sessionToken");
    ASSERT_TRUE(setupDefaultHeaders(m_config));
    EXPECT_TRUE(cJSON_IsTrue(Call(buildValidateSessionRequest(m_config)).Item("active")));
    EXPECT_EQ(Call(buildGetUserRequest(m_config, userId)).Str("id"), userId);
    CReply changed = Call(buildChangeUserRequest(m_config, userId),
                          R"({"id":"x","fullName":"Ana","custom":{"mainDataID":"m1"},"VERSION_DATA":21})");
    EXPECT_EQ(changed.status, 200);
    EXPECT_EQ(changed.Str("fullName"), "Ana");
    EXPECT_EQ(changed.Str("custom.mainDataID"), "m1");

    // The server hands out an access token for the user in session, and logging in with it leads
    // to the same user id as the internal login does.
    CReply two = Call(buildGetInternalTokenTwoRequest(m_config, userId));
    ASSERT_EQ(two.status, 200);
    CReply loginTwo = Call(buildInternalTokenTwoLoginRequest(m_config),
                           buildInternalTokenTwoLoginBody(m_config, two.Str("accessToken")));
    EXPECT_EQ(loginTwo.status, 201);
    EXPECT_EQ(loginTwo.Str("userId"), userId);

    EXPECT_EQ(Call(buildChangeInternalTokenRequest(m_config, userId), buildInternalTokenBody(m_config, "dev1", "tok2"))
                  .status,
              200);
    EXPECT_EQ(
        Call(buildInternalTokenLoginRequest(m_config), buildInternalTokenLoginBody(m_config, "dev1", "tok2")).status,
        201);

    // Another user's internal login is refused to this one, which keeps its own.
    ASSERT_EQ(Call(buildCreateUserRequest(m_config), buildCreateUserBody(m_config, "tok5", "dev5")).status, 201);
    // "dev5" belongs to the user just created, so the change is a conflict. The two logins after
    // it show that the refusal left both sides alone: "dev1" still goes with "tok2", not "tok3",
    // and "dev5" still with "tok5".
    EXPECT_EQ(Call(buildChangeInternalTokenRequest(m_config, userId), buildInternalTokenBody(m_config, "dev5", "tok3"))
                  .status,
              409);
    EXPECT_EQ(
        Call(buildInternalTokenLoginRequest(m_config), buildInternalTokenLoginBody(m_config, "dev1", "tok2")).status,
        201);
    EXPECT_EQ(
        Call(buildInternalTokenLoginRequest(m_config), buildInternalTokenLoginBody(m_config, "dev5", "tok5")).status,
        201);
}

// Takes an address through registration, password change and reset. The codes are read from the
// server's list of mails, as a user would read them from the message.
TEST_F(LoopbackServerTest, EmailAuthenticationFollowsTheMailedCodes)
{
    std::string userId = LogIn("dev2");
    EXPECT_EQ(Call(buildSendEmailTokenRequest(m_config, "ana@example.com", "registerNewEmailAuth", "tpl", "es")).status,
              200);
    std::string mail;
    ASSERT_TRUE(Server().Control("GET", "mail", "", &mail));
    // The control road gives plain text, so it is wrapped in a response with status 200 just to be
    // read through CReply.
    CReply mailed(BrevTest::SResponse{0, 0, 200, mail});
    EXPECT_EQ(mailed.Str("mail.0.email"), "ana@example.com");
    EXPECT_EQ(mailed.Str("mail.0.template"), "tpl");
    std::string code = mailed.Str("mail.0.code");

    // The wrong code comes first on purpose: the mailed one must still work after a failed try.
    EXPECT_EQ(Call(buildUserEmailAuthRequest(m_config, userId),
                   buildSetEmailAuthBody(m_config, "ana@example.com", "pw", "000000"))
                  .status,
              401);
    EXPECT_EQ(Call(buildUserEmailAuthRequest(m_config, userId),
                   buildSetEmailAuthBody(m_config, "ana@example.com", "pw", code))
                  .status,
              200);
    EXPECT_EQ(
        Call(buildQueryUserByEmailRequest(m_config), buildQueryUserByEmailBody(m_config, "ana@example.com")).Str("id"),
        userId);
    EXPECT_EQ(
        Call(buildQueryUserByEmailRequest(m_config), buildQueryUserByEmailBody(m_config, "nadie@example.com")).status,
        404);
    // Changing the password asks for the old one: "bad" is refused and changes nothing, since "pw"
    // is still accepted as the old password right after. From then on "pw" no longer logs in and
    // "pw2" does.
    EXPECT_EQ(Call(buildUserEmailAuthRequest(m_config, userId),
                   buildChangeEmailAuthBody(m_config, "ana@example.com", "bad", "pw2"))
                  .status,
              403);
    EXPECT_EQ(Call(buildUserEmailAuthRequest(m_config, userId),
                   buildChangeEmailAuthBody(m_config, "ana@example.com", "pw", "pw2"))
                  .status,
              200);
    EXPECT_EQ(Call(buildEmailLoginRequest(m_config), buildEmailLoginBody(m_config, "ana@example.com", "pw")).status,
              401);
    EXPECT_EQ(Call(buildEmailLoginRequest(m_config), buildEmailLoginBody(m_config, "ana@example.com", "pw2")).status,
              201);

    // A registration code for an address another user holds is refused; a reset code for it is sent, and none for
    // an address no user holds.
    (void)LogIn("dev3");
    EXPECT_EQ(Call(buildSendEmailTokenRequest(m_config, "ana@example.com", "registerNewEmailAuth", "tpl", "es")).status,
              403);
    EXPECT_EQ(Call(buildSendEmailTokenRequest(m_config, "nadie@example.com", "resetPassword", "tpl", "es")).status,
              404);
    EXPECT_EQ(Call(buildSendEmailTokenRequest(m_config, "ana@example.com", "resetPassword", "tpl", "es")).status, 200);
    ASSERT_TRUE(Server().Control("GET", "mail", "", &mail));
    // The list keeps the mails in the order sent. Entry 0 is the registration; the two refused
    // requests added none, so the reset code is entry 1.
    std::string resetCode = CReply(BrevTest::SResponse{0, 0, 200, mail}).Str("mail.1.code");
    // The current session is that of "dev3", yet the address belongs to the first user: here the
    // mailed code takes the place of the old password.
    EXPECT_EQ(
        Call(buildResetPasswordRequest(m_config), buildResetPasswordBody(m_config, "ana@example.com", "pw3", resetCode))
            .status,
        200);
    EXPECT_EQ(Call(buildEmailLoginRequest(m_config), buildEmailLoginBody(m_config, "ana@example.com", "pw3")).status,
              201);
}

// An address holding the query's own characters reaches the peer as one value.
TEST_F(LoopbackServerTest, AnAddressWithQueryCharactersIsOneValue)
{
    (void)LogIn("dev4");
    // Unescaped, the "&" would end the value and the "#" would cut off the rest of the query. That
    // is why the operation type and the template are checked as well as the address.
    const std::string address = "a&b=c#d?e f@example.com";
    EXPECT_EQ(Call(buildSendEmailTokenRequest(m_config, address, "registerNewEmailAuth", "tpl", "es")).status, 200);
    std::string mail;
    ASSERT_TRUE(Server().Control("GET", "mail", "", &mail));
    CReply mailed(BrevTest::SResponse{0, 0, 200, mail});
    EXPECT_EQ(mailed.Str("mail.0.email"), address);
    EXPECT_EQ(mailed.Str("mail.0.operation_type"), "registerNewEmailAuth");
    EXPECT_EQ(mailed.Str("mail.0.template"), "tpl");
}

// Covers the answers a client must tell apart by status and code: 401 with 44 for an expired
// session, 503 with 79 for maintenance, 400 with 2 for a request that names no application.
TEST_F(LoopbackServerTest, SessionErrorsMaintenanceAndTheClock)
{
    std::string userId = LogIn("dev3");
    // The 999 at the end shows that milliseconds are kept and not cut to whole seconds. The exact
    // text also needs the clock to stand still once it is set.
    ASSERT_TRUE(Server().SetTimeMillis(1700000000999));
    EXPECT_EQ(Call(buildCurrentTimeRequest(m_config)).text, R"({"timeInMillisFrom1970":1700000000999})");

    ASSERT_TRUE(Server().ExpireSessions());
    CReply expired = Call(buildGetUserRequest(m_config, userId));
    EXPECT_EQ(expired.status, 401);
    EXPECT_EQ(expired.Num("code"), 44);

    // Maintenance stops even the request for the time. It is switched off again because the next
    // check would otherwise get 503 instead of its own error.
    ASSERT_TRUE(Server().SetMaintenance(true));
    CReply maintenance = Call(buildCurrentTimeRequest(m_config));
    EXPECT_EQ(maintenance.status, 503);
    EXPECT_EQ(maintenance.Num("code"), 79);
    ASSERT_TRUE(Server().SetMaintenance(false));

    m_config.appID = "x";
    SRequestInfo request = buildCurrentTimeRequest(m_config);
    // Replacing the whole list leaves out the application header the builder had put in.
    request.headers = {"Accept:application/json"};
    CReply noApp = Call(request);
    EXPECT_EQ(noApp.status, 400);
    EXPECT_EQ(noApp.Num("code"), 2);
}

// Takes a plain entity through creation, reading, change, permissions, counting and deletion.
// Unlike the versioned kind below, it has no version and its changes need none.
TEST_F(LoopbackServerTest, PlainEntitiesLiveThroughTheirWholeRoad)
{
    LogIn("dev4");
    CReply created = Call(buildCreateEntityRequest(m_config, "LEAGUE"),
                          R"({"state":0,"universe":"u1","acl":{"read":{"user":["ALL"],"groups":[]}}})");
    ASSERT_EQ(created.status, 201);
    std::string id = created.Str("id");
    EXPECT_EQ(created.Item("version"), nullptr);
    // Compared as text: the members come back in the order sent, the id follows them, and the
    // access list given at creation is not shown.
    EXPECT_EQ(Call(buildGetEntityRequest(m_config, "LEAGUE", id)).text,
              R"({"state":0,"universe":"u1","id":")" + id + "\"}");
    EXPECT_EQ(Call(buildChangeEntityRequest(m_config, "LEAGUE", id), R"({"state":1,"universe":"u1"})").Num("state"), 1);
    // The second of the three lists is the one that lands in "acl.rw". The last argument is the
    // version, left empty for a plain entity.
    CReply acl =
        Call(buildSetPermissionsRequest(m_config, "LEAGUE", id), buildAclBody(m_config, {{}, {"ALL"}, {}}, ""));
    EXPECT_EQ(acl.status, 200);
    EXPECT_EQ(acl.Str("acl.rw.user.0"), "ALL");
    EXPECT_EQ(Call(buildCountEntitiesRequest(m_config, "LEAGUE"), R"({"state":1})").Num("count"), 1);

    // A body may bring its own id, but one already in use is a conflict.
    CReply duplicate = Call(buildCreateEntityRequest(m_config, "LEAGUE"), R"({"id":")" + id + "\"}");
    EXPECT_EQ(duplicate.status, 409);
    EXPECT_EQ(duplicate.Num("code"), 58);

    EXPECT_EQ(Call(buildDeleteEntityRequest(m_config, "LEAGUE", id)).status, 204);
    EXPECT_EQ(Call(buildGetEntityRequest(m_config, "LEAGUE", id)).status, 404);
    EXPECT_EQ(Call(buildDeleteEntityRequest(m_config, "LEAGUE", id)).status, 404);

    std::string a = Call(buildCreateEntityRequest(m_config, "chatLog"), "{}").Str("id");
    std::string b = Call(buildCreateEntityRequest(m_config, "chatLog"), "{}").Str("id");
    // "zz" names no entity. It does not fail the request; it is just not counted, so three ids
    // give a count of 2.
    CReply bunch =
        Call(buildDeleteEntityBunchRequest(m_config, "chatLog"), "{\"ids\":[\"" + a + "\",\"" + b + "\",\"zz\"]}");
    EXPECT_EQ(bunch.status, 200);
    EXPECT_EQ(bunch.Num("count"), 2);
}

// A snapshot of the data is put back whole: what changed, came or went since is as it was, and the session made
// before it still holds.
TEST_F(LoopbackServerTest, ARestoreBringsBackTheDataOfTheSnapshot)
{
    LogIn("dev5");
    const std::string id = Call(buildCreateEntityRequest(m_config, "LEAGUE"), R"({"state":0})").Str("id");
    // Taken after the login and the first creation, so both belong to it. The change to state 1
    // and the second entity come later and must be gone after the restore.
    ASSERT_TRUE(Server().Snapshot());
    ASSERT_EQ(Call(buildChangeEntityRequest(m_config, "LEAGUE", id), R"({"state":1})").status, 200);
    const std::string later = Call(buildCreateEntityRequest(m_config, "LEAGUE"), R"({"state":2})").Str("id");
    ASSERT_TRUE(Server().Restore());
    EXPECT_EQ(Call(buildGetEntityRequest(m_config, "LEAGUE", id)).Num("state"), 0);
    EXPECT_EQ(Call(buildGetEntityRequest(m_config, "LEAGUE", later)).status, 404);
    // The same data again: the next entity takes the id the undone one had.
    EXPECT_EQ(Call(buildCreateEntityRequest(m_config, "LEAGUE"), R"({"state":3})").Str("id"), later);
}

// The version starts at 1 and rises by one with each accepted change, of data or of permissions
// alike: 1, then 2 for the data, then 3 for the access list. A request must name the current
// version, or it gets 409.
TEST_F(LoopbackServerTest, VersionedEntitiesRefuseStaleVersions)
{
    LogIn("dev5");
    CReply created = Call(buildCreateVersionedEntityRequest(m_config, "chat"), R"({"open":true,"acl":{}})");
    ASSERT_EQ(created.status, 201);
    std::string id = created.Str("id");
    EXPECT_EQ(created.Num("version"), 1);

    EXPECT_EQ(
        Call(buildChangeVersionedEntityRequest(m_config, "chat", id), R"({"open":false,"version":1})").Num("version"),
        2);
    EXPECT_EQ(Call(buildChangeVersionedEntityRequest(m_config, "chat", id), R"({"open":true,"version":1})").status,
              409);
    // Leaving the version out counts as a stale one; it is no way round the check.
    EXPECT_EQ(Call(buildChangeVersionedEntityRequest(m_config, "chat", id), R"({"open":true})").status, 409);
    EXPECT_EQ(
        Call(buildSetVersionedPermissionsRequest(m_config, "chat", id), buildAclBody(m_config, {{"ALL"}, {}, {}}, "2"))
            .Num("version"),
        3);
    EXPECT_EQ(Call(buildSetVersionedPermissionsRequest(m_config, "chat", id), buildAclBody(m_config, {}, "2")).status,
              409);
    // Still 3: the refused change of permissions did not raise the version.
    EXPECT_EQ(Call(buildGetVersionedEntityRequest(m_config, "chat", id)).Num("version"), 3);
    EXPECT_EQ(Call(buildDeleteVersionedEntityRequest(m_config, "chat", id, "2")).status, 409);
    EXPECT_EQ(Call(buildDeleteVersionedEntityRequest(m_config, "chat", id, "3")).status, 204);
}

// Three users share two entities. "sharedTeam" may be read by the reader alone, "ranking" may be
// read and written by everyone, and both belong to the owner, the last to log in.
TEST_F(LoopbackServerTest, AccessListsDecideWhoReadsWritesAndAdministers)
{
    std::string reader = LogIn("reader");
    // The next LogIn overwrites the token in m_config, so it is kept here to return to this user
    // later.
    std::string readerToken = m_config.sessionToken;
    std::string stranger = LogIn("stranger");
    std::string strangerToken = m_config.sessionToken;
    LogIn("owner");
    std::string id = Call(buildCreateEntityRequest(m_config, "sharedTeam"),
                          R"({"team":1,"acl":{"read":{"user":[")" + reader + R"("],"groups":[]}}})")
                         .Str("id");
    std::string shared =
        Call(buildCreateEntityRequest(m_config, "ranking"), R"({"rows":0,"acl":{"rw":{"user":["ALL"],"groups":[]}}})")
            .Str("id");

    // Goes back to a session by its saved token. A second LogIn with the same name would not do,
    // since creating an existing user is refused.
    auto as = [&](const std::string& token)
    {
        m_config.sessionToken = token;
        EXPECT_TRUE(setupDefaultHeaders(m_config));
    };
    as(readerToken);
    EXPECT_EQ(Call(buildGetEntityRequest(m_config, "sharedTeam", id)).status, 200);
    EXPECT_EQ(Call(buildChangeEntityRequest(m_config, "sharedTeam", id), R"({"team":2})").status, 403);
    EXPECT_EQ(Call(buildChangeEntityRequest(m_config, "ranking", shared), R"({"rows":3})").status, 200);
    // Write access covers the data, not the access list itself, even when it is given to "ALL".
    EXPECT_EQ(Call(buildSetPermissionsRequest(m_config, "ranking", shared), "{}").status, 403);
    as(strangerToken);
    EXPECT_EQ(Call(buildGetEntityRequest(m_config, "sharedTeam", id)).status, 403);
    // A search leaves out what the caller may not read, so the stranger gets the 204 of an empty
    // result, where reading by id gave 403.
    EXPECT_EQ(Call(buildFindEntitiesRequest(m_config, "sharedTeam", -1, -1, "", "ASC"), "{}").status, 204);
    (void)stranger;
}

namespace
{
// One search and what it must find. A page index and size of -1 ask for no paging, and an empty
// order field leaves the entities in the order they were seeded.
struct FilterCase
{
    const char* name;
    // Sent as it stands. Operators such as $in are written without quotes, which strict JSON does
    // not allow, so the server must accept them that way.
    const char* filter;
    int pageIndex;
    int pageSize;
    const char* orderField;
    const char* order;
    // The "n" members of the entities found, in order; empty means the 204 answer.
    std::vector<int> found;
};

// The "n" member only tells the documents apart. What a document lacks matters as much as what it
// has: number 5 has neither "deliveryPending" nor "expireAtCustom", which the $exists conditions
// look for.
const char* const kDocuments[] = {
    R"({"n":1,"universe":"U","creator":"I","state":0,"amount":5,"eventDataId":"K","startTime":1000,"endTime":3000,"nick":"Ana","open":true})",
    R"({"n":2,"universe":"U","creator":"I","state":2,"amount":9,"eventDataId":"K","startTime":1000,"endTime":1500,"nick":"anabel","open":false})",
    R"({"n":3,"universe":"","creator":"J","state":1,"amount":7,"eventDataId":"L","startTime":500,"endTime":9000,"nick":"Luis","open":true})",
    R"({"n":4,"universe":"V","user_id":"u1","deliveryPending":false,"type":1,"expireAtCustom":9000,"read":false,"amount":1})",
    R"({"n":5,"universe":"V","user_id":"u1","type":2,"read":true,"amount":3})",
    R"({"n":6,"universe":"V","user_id":"u1","deliveryPending":true,"type":2,"user1MaindataID":"A","user2MaindataID":"B"})",
};

// The pages count from 0. In "OrderedDescendingSecondPage" the amounts above 0 are 9, 7, 5, 3 and
// 1, for documents 2, 3, 1, 5 and 4; page 1 of size 2 skips the first two and gives 1 and 5. In
// "Inbox" document 4 falls out by its type and 6 by its pending delivery, which leaves 5.
// "RankedAbove" leaves out document 1, whose amount is exactly 5.
const FilterCase kFilters[] = {
    {"Equality", R"({"universe":"U"})", -1, -1, "", "ASC", {1, 2}},
    {"OwnLeagues", R"({"creator":"I","universe":"U","state":{$in:[0,1]}})", -1, -1, "", "ASC", {1}},
    {"ActiveEvents",
     R"({$or:[{"universe":"U"},{"universe":""}],"startTime":{$lt:2000.000000},"endTime":{$gt:2000.000000}})",
     -1,
     -1,
     "",
     "ASC",
     {1, 3}},
    {"RankedAbove", R"({"universe":"U","amount":{$gt:5},"eventDataId":"K"})", -1, -1, "", "ASC", {2}},
    {"Inbox",
     R"({$and:[{"user_id":"u1"},{$or : [ {"deliveryPending": {$exists : false}}, {"deliveryPending":false}]},{"type": {$ne: 1}},{$or : [ {"expireAtCustom" : {$gt:5000}}, {"expireAtCustom": {$exists : false}}]}]})",
     -1,
     -1,
     "",
     "ASC",
     {5}},
    {"UnreadWithPagingAndOrder", R"({$and:[{"user_id":"u1"},{"read": false}]})", 0, 10, "amount", "DESC", {4}},
    {"NickIgnoringCase", R"({"universe":"U","nick":{$regex:"ANA",$options: "i"}})", -1, -1, "", "ASC", {1, 2}},
    {"PrivateChatWithBlanks",
     R"({ "universe":"V","user1MaindataID" : "A","user2MaindataID" : "B"})",
     -1,
     -1,
     "",
     "ASC",
     {6}},
    {"OpenRooms", R"({"open":true,"universe":"U"})", -1, -1, "", "ASC", {1}},
    {"LessOrEqualAndGreaterOrEqual", R"({"amount":{$gte:5,$lte:7}})", -1, -1, "", "ASC", {1, 3}},
    {"OrderedDescendingSecondPage", R"({"amount":{$gt:0}})", 1, 2, "amount", "DESC", {1, 5}},
    {"OrderedAscending", R"({"universe":"U"})", -1, -1, "amount", "ASC", {1, 2}},
    {"NothingMatches", R"({"universe":"W"})", -1, -1, "", "ASC", {}},
};

// Takes WithParamInterface and not TestWithParam, since the fixture already derives from the test
// class and a second copy of that base would clash.
class LoopbackFilterTest : public LoopbackServerTest, public ::testing::WithParamInterface<FilterCase>
{
};
} // namespace

// Runs each row as a search and, where no paging is asked, as a count with the same filter.
TEST_P(LoopbackFilterTest, FindsAndCountsTheMatchingEntities)
{
    const FilterCase& c = GetParam();
    LogIn("finder");
    for (const char* szDocument : kDocuments)
        ASSERT_TRUE(Server().Seed("plain", "doc", szDocument));
    CReply found =
        Call(buildFindEntitiesRequest(m_config, "doc", c.pageIndex, c.pageSize, c.orderField, c.order), c.filter);
    // An empty result has no body at all, not an empty array, so there is nothing to parse.
    if (c.found.empty())
    {
        EXPECT_EQ(found.status, 204);
        EXPECT_EQ(found.text, "");
    }
    else
    {
        ASSERT_EQ(found.status, 200) << found.text;
        std::vector<int> numbers;
        for (int i = 0; i < found.Size(); ++i)
            numbers.push_back(static_cast<int>(found.Num(std::to_string(i) + ".n")));
        EXPECT_EQ(numbers, c.found);
    }
    // A count knows no pages. For the row with page 1 of size 2 it would give 5, while the page
    // holds 2 entities.
    if (c.pageSize == -1)
    {
        EXPECT_EQ(Call(buildCountEntitiesRequest(m_config, "doc"), c.filter).Num("count"),
                  static_cast<double>(c.found.size()));
    }
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Filters, LoopbackFilterTest, ::testing::ValuesIn(kFilters),
                         [](const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

// Four ways to be wrong: an operator not supported, JSON cut short, a regular expression with an
// open group, and an $or that has an object where a list belongs.
TEST_F(LoopbackServerTest, ABadFilterIsRefused)
{
    LogIn("bad");
    EXPECT_EQ(Call(buildFindEntitiesRequest(m_config, "doc", -1, -1, "", "ASC"), R"({"a":{$near:1}})").status, 400);
    EXPECT_EQ(Call(buildCountEntitiesRequest(m_config, "doc"), R"({"a":)").status, 400);
    EXPECT_EQ(Call(buildCountEntitiesRequest(m_config, "doc"), R"({"a":{$regex:"("}})").status, 400);
    EXPECT_EQ(Call(buildCountEntitiesRequest(m_config, "doc"), R"({$or:{"a":1}})").status, 400);
}

TEST_F(LoopbackServerTest, ABatchRunsEachOperationWithItsOwnHeaders)
{
    LogIn("batcher");
    std::string id = Call(buildCreateEntityRequest(m_config, "mainData"), R"({"coins":1})").Str("id");
    // Writes the session's headers as a JSON object. The comma goes in only once the text is
    // longer than the opening brace. Names and values are not escaped, so they must hold no quotes
    // or backslashes.
    std::string headers = "{";
    for (const auto& [name, value] : m_config.headerMap)
        headers += std::string(headers.size() > 1 ? "," : "") + "\"" + name + "\":\"" + value + "\"";
    headers += "}";
    std::string url = buildGetEntityRequest(m_config, "mainData", id).url;
    // Four operations: read, change to 2 coins, read an id that does not exist (the URL with an
    // "x" added), and read without headers.
    std::string body = R"([{"method":"GET","endpoint":")" + url + R"(","headers":)" + headers + R"(},)" +
                       R"({"method":"PUT","endpoint":")" + url + R"(","headers":)" + headers +
                       R"(,"body":{"coins":2}},)" + R"({"method":"GET","endpoint":")" + url + R"(x","headers":)" +
                       headers + R"(},)" + R"({"method":"GET","endpoint":")" + url + R"(","headers":{}}])";
    CReply batch = Call(buildBatchRequest(m_config), body);
    // The batch itself succeeds although two of its operations fail; each has its own code, in the
    // order sent. The first read still gives 1 coin, so it ran before the change.
    ASSERT_EQ(batch.status, 200) << batch.text;
    EXPECT_EQ(batch.Size(), 4);
    EXPECT_EQ(batch.Num("0.code"), 200);
    EXPECT_EQ(batch.Num("0.body.coins"), 1);
    EXPECT_EQ(batch.Num("1.code"), 200);
    EXPECT_EQ(batch.Num("1.body.coins"), 2);
    EXPECT_EQ(batch.Num("2.code"), 404);
    // The headers of the batch request are not lent to its operations: one without its own has no
    // session.
    EXPECT_EQ(batch.Num("3.code"), 401);
    EXPECT_EQ(batch.Num("3.body.code"), 44);
}

TEST_F(LoopbackServerTest, MetricEventsAreKept)
{
    EXPECT_EQ(Call(buildSignalEventRequest(m_config), R"([{"type":"visit","userId":"u1","timestamp":1000}])").status,
              200);
    std::string events;
    ASSERT_TRUE(Server().Control("GET", "events", "", &events));
    EXPECT_EQ(events, R"({"events":[{"type":"visit","userId":"u1","timestamp":1000}]})");
}

// The first rule lets one matching request pass ("skip" is 1), fails the second and is then spent,
// so the three requests for the time give 200, 503 and 200.
TEST_F(LoopbackServerTest, RulesFailDelayAndSkipTheRequestsTheyName)
{
    ASSERT_TRUE(Server().AddRule(
        R"({"action":"status","status":503,"body":"{\"code\":80}","path":"/v1/currentTime","skip":1})"));
    ASSERT_TRUE(Server().AddRule(R"({"action":"delay","seconds":0.2,"method":"POST","pathPrefix":"/v1/ev"})"));
    EXPECT_EQ(Call(buildCurrentTimeRequest(m_config)).status, 200);
    CReply failed = Call(buildCurrentTimeRequest(m_config));
    EXPECT_EQ(failed.status, 503);
    EXPECT_EQ(failed.text, R"({"code":80})");
    EXPECT_EQ(Call(buildCurrentTimeRequest(m_config)).status, 200);
    // Only the status is checked here, not how long the answer takes.
    EXPECT_EQ(Call(buildSignalEventRequest(m_config), "[]").status, 200);
    EXPECT_FALSE(Server().AddRule(R"({"action":"explode"})"));
}

// Uses a server built by hand, since the content directory, the application id and plain HTTP are
// options given before Start.
TEST(LoopbackServer, ServesContentFilesAndKeepsToItsApplication)
{
    std::filesystem::path dir = TestSupport::MakeTempDir("content");
    std::ofstream(dir / "gameContent3.json.gz") << "compressed bytes";
    // Lies next to the content directory, not in it, as the target of the request that tries to
    // climb out.
    std::ofstream(dir.parent_path() / "outside.txt") << "secret";
    CLoopbackServer::SOptions options;
    options.bHttps = false;
    options.contentDir = dir;
    options.appId = "app-1";
    CLoopbackServer server(options);
    ASSERT_TRUE(server.Start()) << server.Error();
    EXPECT_EQ(server.HttpsPort(), 0);

    long status = 0;
    // The query is not part of the file's name, and the bytes come as stored: the ".gz" ending
    // does not make the server unpack them.
    EXPECT_EQ(CLoopbackServer::Fetch("GET", server.ContentUrl("gameContent3.json.gz") + "?rnd=42", "", status),
              "compressed bytes");
    EXPECT_EQ(status, 200);
    // "%2F" is an escaped slash; decoded, the name would be "../outside.txt".
    CLoopbackServer::Fetch("GET", server.ContentUrl("..%2Foutside.txt"), "", status);
    EXPECT_EQ(status, 404);
    CLoopbackServer::Fetch("GET", server.BaseUrl() + "/currentTime", "", status, {"Vantari-App-Id:app-2"});
    EXPECT_EQ(status, 401);
    CLoopbackServer::Fetch("GET", server.BaseUrl() + "/currentTime", "", status, {"Vantari-App-Id:app-1"});
    EXPECT_EQ(status, 200);
    server.Stop();
    // Nothing listens any more, and Fetch reports a request that got no answer as status 0.
    CLoopbackServer::Fetch("GET", server.BaseUrl() + "/currentTime", "", status);
    EXPECT_EQ(status, 0);
}
