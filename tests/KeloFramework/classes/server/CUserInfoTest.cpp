/*
 * Pins how a user record is read from JSON, merged into data already held, and written back out.
 * Load parses a text and feeds it to the record through a handler, and Saved turns a record into
 * compact text, so most tests compare fields after one or exact text after the other. The two
 * forms differ on purpose: times, tokens and some custom keys do not survive a round trip. The
 * fixture fixes the data version before each test and fails a test that leaves a captured raise.
 */
#include "KeloFramework/classes/server/CUserInfo.h"

#include "KeloFramework/classes/core/CJson.h"

#include <gtest/gtest.h>

#include "tests/KeloFramework/RaiseCapture.h"

namespace
{
using Handler = CDataSnapshot::CObjectItemHandler;
using KeloServer::CUserInfo;
using KeloServer::SUserAuthentication;

// Loads the record from a JSON text (as the server interface does with a user reply).
void Load(KeloServer::CUserInfo& user, const char* szJSON)
{
    // The handler receives only the raw pointer, so the tree must stay in scope while the record
    // loads.
    CJson::Ptr tree = CJson::Parse(szJSON);
    // A fatal assertion leaves only this helper, not the calling test, which then goes on with an
    // unloaded record.
    ASSERT_TRUE(tree);
    Handler handler(tree.get());
    EXPECT_TRUE(user.LoadFromSnapshot(handler));
}

// Passing false gives text without whitespace; the stored item test passes true and gets tabs and
// line breaks.
std::string Saved(const CUserInfo& user)
{
    std::string strText;
    Handler(user).ToString(strText, false);
    return strText;
}

class CUserInfoTest : public testing::Test
{
protected:
    // The version is static state, so it is set before each test; it shows up as VERSION_DATA in
    // the stored item's text.
    void SetUp() override { CDataSnapshot::SetDataVersion(21); }
    void TearDown() override { EXPECT_TRUE(m_raises.Raises().empty()); }

    CRaiseCapture m_raises;
};

// Mixes ordinary values with edge cases: milliseconds that are not whole seconds, a negative time,
// and a custom key, "other", that loading drops.
const char* const kReply = "{\"id\":\"u1\",\"fullName\":\"Ana\",\"avatarURL\":\"http://a/b.png\","
                           "\"createdAt\":1700000000999,\"updatedAt\":1500,"
                           "\"authentication\":{\"internalToken\":{\"userId\":\"i1\",\"createdAt\":2000,"
                           "\"updatedAt\":3999},\"email\":{\"userId\":\"ana@x.es\",\"createdAt\":-5}},"
                           "\"custom\":{\"mainDataID\":\"m9\",\"noCommercial\":\"true\",\"other\":\"x\"}}";

TEST_F(CUserInfoTest, LoadsAUserReply)
{
    CUserInfo user;
    Load(user, kReply);
    EXPECT_EQ(user.id, "u1");
    EXPECT_EQ(user.fullName, "Ana");
    EXPECT_EQ(user.avatarURL, "http://a/b.png");
    EXPECT_EQ(user.createdAt, 1700000000u); // milliseconds beyond 32 bits, truncated to seconds
    EXPECT_EQ(user.updatedAt, 1u);
    // The reply's "internalToken" object is filed under the key "internal", while "email" keeps
    // its name.
    ASSERT_EQ(user.authentications.size(), 2u);
    const SUserAuthentication& internal = user.authentications.at("internal");
    EXPECT_EQ(internal.userId, "i1");
    EXPECT_EQ(internal.createdAt, 2u);
    // Division drops the remainder rather than rounding: 3999 ms gives 3.
    EXPECT_EQ(internal.updatedAt, 3u);
    EXPECT_EQ(user.authentications.at("email").userId, "ana@x.es");
    EXPECT_EQ(user.authentications.at("email").createdAt, 0u); // times before 1970 read as 0
    EXPECT_EQ(user.custom, (std::map<std::string, std::string>{{"mainDataID", "m9"}, {"noCommercial", "true"}}));
    EXPECT_EQ(user.GetAuthType(), 0);
}

TEST_F(CUserInfoTest, MissingMembersReadAsEmptyAndZero)
{
    CUserInfo user;
    // A preset value shows that a time absent from the reply is reset to 0, not left as it was.
    user.updatedAt = 77;
    // Each member given here has the wrong JSON type, such as a number for the id or an array for
    // the authentications, and reads as if it were missing.
    Load(user, "{\"id\":5,\"createdAt\":\"1500\",\"authentication\":[{}],\"custom\":\"x\"}");
    EXPECT_EQ(user.id, "");
    EXPECT_EQ(user.fullName, "");
    EXPECT_EQ(user.createdAt, 0u);
    EXPECT_EQ(user.updatedAt, 0u);
    EXPECT_TRUE(user.authentications.empty());
    EXPECT_TRUE(user.custom.empty());
    EXPECT_EQ(user.GetAuthType(), 2);
}

TEST_F(CUserInfoTest, LoadingKeepsWhatTheReplyDoesNotReplace)
{
    CUserInfo user;
    user.custom = {{"noCommercial", "yes"}, {"credentialsApproved", "1"}, {"underAge", "0"}};
    user.authentications["internal"].token = "secret";
    user.authentications["internal"].userId = "old";
    user.authentications["email"].userId = "kept@x.es";
    user.extra = "extra";
    Load(user, "{\"authentication\":{\"internalToken\":{\"userId\":\"i2\"}},"
               "\"custom\":{\"noCommercial\":\"\",\"credentialsApproved\":\"2\",\"TBAccountByLogin\":\"t\"}}");
    // An empty text keeps the entry; a non-empty one replaces it; unknown keys were never read.
    EXPECT_EQ(
        user.custom,
        (std::map<std::string, std::string>{
            {"noCommercial", "yes"}, {"credentialsApproved", "2"}, {"underAge", "0"}, {"TBAccountByLogin", "t"}}));
    // The fresh authentication replaces the entry, token included: the back end sets it again.
    EXPECT_EQ(user.authentications.at("internal").userId, "i2");
    EXPECT_EQ(user.authentications.at("internal").token, "");
    // Merging goes by kind: the reply names only "internalToken", so the "email" entry stays.
    EXPECT_EQ(user.authentications.at("email").userId, "kept@x.es");
    EXPECT_EQ(user.extra, "extra");
}

TEST_F(CUserInfoTest, LoadingWithoutJsonChangesNothing)
{
    CUserInfo user;
    user.id = "u";
    // A handler with no JSON behind it differs from an empty object: loading succeeds but resets
    // nothing.
    Handler empty;
    EXPECT_TRUE(user.LoadFromSnapshot(empty));
    EXPECT_EQ(user.id, "u");

    SUserAuthentication authentication;
    authentication.userId = "a";
    authentication.createdAt = 9;
    EXPECT_TRUE(authentication.LoadFromSnapshot(empty));
    EXPECT_EQ(authentication.userId, "a");
    EXPECT_EQ(authentication.createdAt, 9u);
}

TEST_F(CUserInfoTest, AuthenticationLoadLeavesTheTokenAlone)
{
    SUserAuthentication authentication;
    authentication.token = "tok";
    authentication.userId = "old";
    // "UserId" still fills userId, so the name's case does not matter. The time is 4294967296
    // seconds, one more than 32 bits hold, so it is clamped instead of wrapping to 0.
    CJson::Ptr tree = CJson::Parse("{\"UserId\":\"new\",\"token\":\"ignored\",\"updatedAt\":4294967296000}");
    Handler handler(tree.get());
    EXPECT_TRUE(authentication.LoadFromSnapshot(handler));
    EXPECT_EQ(authentication.userId, "new");
    EXPECT_EQ(authentication.token, "tok");
    EXPECT_EQ(authentication.createdAt, 0u);
    EXPECT_EQ(authentication.updatedAt, 4294967295u); // beyond 2106: the last second that fits
}

TEST_F(CUserInfoTest, SavesItsOwnForm)
{
    CUserInfo user;
    Load(user, kReply);
    user.authentications["internal"].token = "tok";
    user.custom["zeta"] = "z";
    user.extra = "not written";
    // The token is written as "internal" beside the user id, and the email entry's user id is
    // written as "email". Times and extra are left out, yet "zeta" is written although loading
    // would ignore it.
    EXPECT_EQ(Saved(user), "{\"id\":\"u1\",\"fullName\":\"Ana\",\"avatarURL\":\"http://a/b.png\","
                           "\"authentication\":{\"internalToken\":{\"userId\":\"i1\",\"internal\":\"tok\"},"
                           "\"email\":{\"email\":\"ana@x.es\"}},"
                           "\"custom\":{\"mainDataID\":\"m9\",\"noCommercial\":\"true\",\"zeta\":\"z\"}}");
}

TEST_F(CUserInfoTest, NewUserSavesEmptyAuthenticationAndCustom)
{
    CUserInfo user;
    EXPECT_EQ(Saved(user), "{\"id\":\"\",\"fullName\":\"\",\"avatarURL\":\"\",\"authentication\":{},\"custom\":{}}");
    EXPECT_EQ(user.GetAuthType(), 2);

    Handler empty;
    // Saving needs a JSON object to write into, so unlike loading it reports failure here.
    EXPECT_FALSE(user.SaveToSnapshot(empty));
}

TEST_F(CUserInfoTest, StoredItemEndsWithTheVersionAndHasNoType)
{
    CUserInfo user;
    user.id = "u";
    user.authentications["email"].userId = "e@x";
    CDataSnapshot snapshot;
    ASSERT_TRUE(snapshot.SetStorageItem(&user));
    CDataSnapshot::CStoredItem* pItem = snapshot.GetStorageItem("PRUEBA_ABSURDA_USERINFO");
    ASSERT_NE(pItem, nullptr);
    std::string strText;
    pItem->ToString(strText, true);
    EXPECT_EQ(strText, "{\n\t\"id\":\t\"u\",\n\t\"fullName\":\t\"\",\n\t\"avatarURL\":\t\"\",\n"
                       "\t\"authentication\":\t{\n\t\t\"email\":\t{\n\t\t\t\"email\":\t\"e@x\"\n\t\t}\n\t},\n"
                       "\t\"custom\":\t{\n\t},\n\t\"VERSION_DATA\":\t21\n}");
}

TEST_F(CUserInfoTest, SavedUserLoadsBackExceptTimesTokenAndUnknownCustom)
{
    CUserInfo user;
    Load(user, kReply);
    user.authentications["internal"].token = "tok";
    user.custom["zeta"] = "z";
    CUserInfo loaded;
    // The temporary string lives until the full expression ends, so its pointer stays valid
    // throughout Load.
    Load(loaded, Saved(user).c_str());
    EXPECT_EQ(loaded.id, user.id);
    EXPECT_EQ(loaded.fullName, user.fullName);
    EXPECT_EQ(loaded.avatarURL, user.avatarURL);
    EXPECT_EQ(loaded.createdAt, 0u);
    EXPECT_EQ(loaded.authentications.at("internal").userId, "i1");
    // The token was written out, but loading does not read it back.
    EXPECT_EQ(loaded.authentications.at("internal").token, "");
    // The written "email" object holds "email", not "userId": the kind comes back without its user id.
    EXPECT_EQ(loaded.authentications.at("email").userId, "");
    EXPECT_EQ(loaded.custom, (std::map<std::string, std::string>{{"mainDataID", "m9"}, {"noCommercial", "true"}}));
}

TEST_F(CUserInfoTest, CopiesTakeEveryMember)
{
    CUserInfo user;
    Load(user, kReply);
    user.extra = "extra";
    CUserInfo copy = user;
    EXPECT_EQ(Saved(copy), Saved(user));
    // The saved text holds neither times nor extra, so comparing it cannot prove they were copied;
    // they are checked directly.
    EXPECT_EQ(copy.createdAt, user.createdAt);
    EXPECT_EQ(copy.extra, "extra");
    EXPECT_EQ(copy.authentications.at("internal").updatedAt, 3u);
}

TEST_F(CUserInfoTest, StorageKeys)
{
    EXPECT_STREQ(CUserInfo().GetStorageKey(), "PRUEBA_ABSURDA_USERINFO");
    EXPECT_STREQ(SUserAuthentication().GetStorageKey(), "PRUEBA_ABSURDA_AUTH");
    EXPECT_EQ(CUserInfo().GetObjType(), -1);
    EXPECT_EQ(SUserAuthentication().GetObjType(), -1);
}

TEST_F(CUserInfoTest, SavingAnAuthenticationAloneIsAProgrammingError)
{
    SUserAuthentication authentication;
    CJson::Ptr tree = CJson::Parse("{}");
    Handler handler(tree.get());
    // In debug builds the call runs in a child process that must die with this message. With
    // NDEBUG defined it simply runs in place, and TearDown still requires that no raise was
    // captured.
    EXPECT_DEBUG_DEATH(authentication.SaveToSnapshot(handler), "saved by its user record");
}
} // namespace
