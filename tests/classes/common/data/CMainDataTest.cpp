/*
 * Exercises the player's main record through the data manager: it is created, saved to JSON text
 * and loaded back, and its nick, blocked users, properties, data IDs and session totals are
 * changed in place. The fixture tests share one manager and one fake server clock, and call
 * NewMain before they touch the record. Saved text is compared literally, so key order and number
 * format are part of the contract. Two further tests cover the transaction record, one of them
 * with a manager of its own and no main record.
 */
#include "classes/common/data/CMainData.h"

#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMailMgrData.h"
#include "classes/common/data/CTransactionData.h"

#include <gtest/gtest.h>

#include <regex>

#include "tests/classes/common/data/RecordTestSupport.h"

using namespace RecordTest;

namespace
{
class CMainDataTest : public CRecordTest
{
protected:
    // The manager keeps the record, so the reference ends with DeleteMainData.
    CMainData& NewMain() { return *m_data.CreateMainData("world7"); }
};

TEST_F(CMainDataTest, ANewMainRecordHoldsTheGameWorldAGuestNickAndItsWorld)
{
    CMainData& main = NewMain();
    // ID 1 means the main record takes its number before the records inside it take theirs.
    EXPECT_EQ(main.GetDataID(), 1);
    EXPECT_EQ(main.GetGameWorld(), "world7");
    EXPECT_EQ(m_data.GetGameWorld(), "world7");
    // The suffix differs from run to run, so only its shape is fixed: the 6 characters of "Guest-"
    // and 8 more make 14.
    EXPECT_TRUE(std::regex_match(main.GetNick(), std::regex("Guest-[0-9a-zA-Z]{8}"))) << main.GetNick();
    EXPECT_EQ(main.GetNick().size(), 14u);
    ASSERT_NE(main.GetWorldData(), nullptr);
    EXPECT_NE(main.GetWorldData()->GetPlayerData(), nullptr);
    EXPECT_NE(main.GetWorldData()->GetCityData(), nullptr);
    ASSERT_NE(main.GetMailMgrData(), nullptr);
    EXPECT_TRUE(main.GetMailMgrData()->IsRegistered());
    // Comparing vectors of pairs fixes the order as well as the values; the order matters because
    // properties are saved as an array.
    const std::vector<std::pair<std::string, bool>> bools = {
        {"purchasesChecked", false}, {"somePurchaseDone", false}, {"nonBuyersPopupShown", false}};
    EXPECT_EQ(main.GetBoolProps(), bools);
    const std::vector<std::pair<std::string, int32_t>> ints = {{"starterPackExpiration", 0}};
    EXPECT_EQ(main.GetIntProps(), ints);
}

TEST_F(CMainDataTest, TheStoredFormKeepsItsKeyOrderAndRoundTrips)
{
    CMainData& main = NewMain();
    // One call feeds three keys: "elcapitan" goes to nick, the typed "ElCapitan" to nickOriginal,
    // and the flag to nickChanged.
    main.SetNick("ElCapitan", true);
    main.AddBlockedUser("u9", "troll");
    main.SetIntProp("starterPackExpiration", 77);
    CTransactionData::TTransactionInitInfo info;
    info.transactionId = "t-1";
    info.productId = "gems.s";
    info.verified = true;
    // The main record takes the transaction over once it is added, so it is not deleted here,
    // unlike the one a later test keeps in a unique_ptr.
    auto* pTransaction = CGameObjectData::Create<CTransactionData>(info);
    main.AddRecentTransaction(pTransaction);
    m_data.StartSessionStats();
    // Session length is the difference between two readings of the server clock, so moving it by
    // 125 between start and end gives a totalSessionLength of 125.
    m_server.nTime += 125;
    m_data.EndSessionStats();

    const std::string strSaved = SaveText(main);
    // Read now because main cannot be used once the record is deleted below.
    const int32_t nNextDataID = main.GetNextDataID();
    // KeyOrder puts a blank after each key, the last one too, and lists top-level keys only:
    // totalSessionLength, inside gameStats, does not appear.
    EXPECT_EQ(KeyOrder(strSaved),
              "dataID universe nextDataID nick nickOriginal nickChanged chatBlocked initialGems "
              "gameStats worldData lastNewShown recentTransactions mailMgr blockedUsers bProps iProps ");
    EXPECT_NE(strSaved.find(R"("universe":"world7","nextDataID":)"), std::string::npos);
    EXPECT_NE(strSaved.find(R"("nick":"elcapitan","nickOriginal":"ElCapitan","nickChanged":true,"chatBlocked":false,)"
                            R"("initialGems":false,"gameStats":{"totalSessionLength":125,"numSessionsStarted":1,)"
                            R"("numSessionsFinished":1},"worldData":{"dataID":)"),
              std::string::npos)
        << strSaved;
    // Transactions are stored without a type code.
    EXPECT_NE(strSaved.find(R"("recentTransactions":[{"dataID":)" + std::to_string(pTransaction->GetDataID()) +
                            R"(,"transactionId":"t-1")"),
              std::string::npos);
    EXPECT_NE(strSaved.find(R"("blockedUsers":[{"userID":"u9","nick":"troll"}],"bProps":[{"name":"purchasesChecked",)"
                            R"("value":false},{"name":"somePurchaseDone","value":false},{"name":"nonBuyersPopupShown",)"
                            R"("value":false}],"iProps":[{"name":"starterPackExpiration","value":77}]})"),
              std::string::npos)
        << strSaved;

    // From here on main and pTransaction dangle; the rest of the test may use only the saved text
    // and the remembered ID.
    m_data.DeleteMainData();
    CJson::Ptr json = CJson::Parse(strSaved);
    // The handler is given a plain pointer into the parsed tree, so json has to stay alive until
    // the load is done.
    CDataSnapshot::CObjectItemHandler handler(json.get());
    CMainData* pLoaded = m_data.LoadMainData(handler, "");
    // The load spends no data ID: the record saves again to the same text.
    EXPECT_EQ(SaveText(*pLoaded), strSaved);
    EXPECT_EQ(pLoaded->GetNextDataID(), nNextDataID);
    EXPECT_EQ(pLoaded->GetNick(), "ElCapitan");
    // The manager's game world is back as well, matching the universe key in the saved text.
    EXPECT_EQ(m_data.GetGameWorld(), "world7");
    ASSERT_EQ(pLoaded->GetRecentTransactions().size(), 1u);
    EXPECT_EQ(pLoaded->GetRecentTransactions()[0]->GetProductID(), "gems.s");
    // The current play is not kept.
    EXPECT_EQ(pLoaded->GetGameStats().nSessionsStarted, 1);
    EXPECT_EQ(pLoaded->GetGameStats().nCurrentSessionStart, 0);
}

TEST_F(CMainDataTest, AStoredRecordWithoutOptionalKeysTakesTheDefaults)
{
    NewMain();
    CMainData loaded;
    // Only the IDs are given. The last argument becomes the registry universe, which the checks
    // further down follow into the nested records.
    EXPECT_TRUE(LoadText(loaded, R"({"dataID":3,"worldData":{"dataID":4},"mailMgr":{"dataID":5}})", "user2"));
    EXPECT_EQ(loaded.GetGameWorld(), "international00");
    EXPECT_EQ(loaded.GetGameStats().nTotalSessionLength, 0);
    EXPECT_EQ(loaded.GetGameStats().nSessionsStarted, 0);
    // A created record starts with three flags and one number, but a loaded one holds just the
    // properties its text lists, here none.
    EXPECT_TRUE(loaded.GetBoolProps().empty());
    EXPECT_TRUE(loaded.GetBlockedUsers().empty());
    EXPECT_EQ(loaded.GetNick(), "");
    // Every record inside takes the owner's universe.
    EXPECT_EQ(loaded.GetRegistryUniverse(), "user2");
    EXPECT_EQ(loaded.GetWorldData()->GetRegistryUniverse(), "user2");
    EXPECT_EQ(loaded.GetMailMgrData()->GetDataID(), 5);
    EXPECT_EQ(loaded.GetMailMgrData()->GetRegistryUniverse(), "user2");
}

TEST_F(CMainDataTest, TheNickIsTheTypedOneWhenThereIsOne)
{
    CMainData& main = NewMain();
    // Stays null unless the event fires, so the later comparison also proves that the handler ran
    // before SetNick returned.
    CMainData* pNotified = nullptr;
    struct SListener
    {
        CMainData** ppOut;
        void On(CMainData* pMain) { *ppOut = pMain; }
    } listener{&pNotified};
    // Declared after the listener, so it is destroyed before the object it calls.
    TEventListener<CMainData*> connection;
    connection.Connect(main.OnNickChanged, &listener, &SListener::On);
    main.SetNick("MiXeD", false);
    EXPECT_EQ(pNotified, &main);
    EXPECT_EQ(main.GetLowerCaseNick(), "mixed");
    EXPECT_EQ(main.GetNick(), "MiXeD");
    EXPECT_FALSE(main.IsNickChanged());
    CMainData loaded;
    // There is no nickOriginal in this text, so GetNick falls back to the stored lower-case nick.
    EXPECT_TRUE(LoadText(loaded, R"({"dataID":30,"nick":"lower","worldData":{}})", "user2"));
    EXPECT_EQ(loaded.GetNick(), "lower");
}

TEST_F(CMainDataTest, BlockedUsersAreUniqueByIdOrNick)
{
    CMainData& main = NewMain();
    main.AddBlockedUser("u1", "ana");
    // Either match is enough to count as a duplicate: this call repeats the nick and the next one
    // repeats the ID, so both are dropped and u1/ana stays as it was.
    main.AddBlockedUser("u2", "ana");
    main.AddBlockedUser("u1", "bea");
    ASSERT_EQ(main.GetBlockedUsers().size(), 1u);
    EXPECT_TRUE(main.IsUserBlocked("u7", "ana"));
    EXPECT_FALSE(main.IsUserBlocked("u7", "eva"));
    main.AddBlockedUser("u3", "eva");
    // Removal also needs only one match: here the nick fits and the ID does not, further down it
    // is the other way round.
    main.RemoveBlockedUser("zz", "ana");
    ASSERT_EQ(main.GetBlockedUsers().size(), 1u);
    EXPECT_EQ(main.GetBlockedUsers()[0].strNick, "eva");
    main.RemoveBlockedUser("u3", "nobody");
    EXPECT_TRUE(main.GetBlockedUsers().empty());
    // Removing from an empty list must simply do nothing.
    main.RemoveBlockedUser("u3", "eva");
}

TEST_F(CMainDataTest, PropertiesChangeInPlaceAndReadFalseOrZeroWhenAbsent)
{
    CMainData& main = NewMain();
    main.SetBoolProp("somePurchaseDone", true);
    EXPECT_EQ(main.GetBoolProps().size(), 3u);
    // The changed flag keeps index 1; moving it to the end would change the saved order.
    EXPECT_EQ(main.GetBoolProps()[1], std::make_pair(std::string("somePurchaseDone"), true));
    EXPECT_FALSE(main.GetBoolProp("unknown"));
    EXPECT_EQ(main.GetIntProp("unknown"), 0);
    main.SetIntProp("newOne", -4);
    EXPECT_EQ(main.GetIntProp("newOne"), -4);
    // starterPackExpiration and newOne make two, so reading "unknown" above added no entry.
    EXPECT_EQ(main.GetIntProps().size(), 2u);
}

TEST_F(CMainDataTest, DataIdsOnlyGrow)
{
    CMainData& main = NewMain();
    const int32_t nNext = main.GetNextDataID();
    // Raising marks an ID as taken. The one before the next is already behind the counter, so
    // nothing moves; raising to nNext + 10 makes nNext + 11 the next to be handed out.
    main.RaiseDataID(nNext - 1);
    EXPECT_EQ(main.GetNextDataID(), nNext);
    main.RaiseDataID(nNext + 10);
    EXPECT_EQ(main.GetNewDataID(), nNext + 11);
}

TEST_F(CMainDataTest, SessionStatsNeedAMainRecord)
{
    // With no main record yet, both calls have nowhere to keep their numbers and must return
    // without effect.
    m_data.StartSessionStats();
    m_data.EndSessionStats();
    CMainData& main = NewMain();
    m_data.StartSessionStats();
    EXPECT_EQ(main.GetGameStats().nCurrentSessionStart, kNow);
    m_server.nTime = kNow + 30;
    m_data.EndSessionStats();
    m_data.StartSessionStats();
    m_server.nTime = kNow + 50;
    m_data.EndSessionStats();
    // The first play lasts 30 and the second runs from 30 to 50, so the total is 30 + 20 = 50; the
    // gap between plays would not count.
    EXPECT_EQ(main.GetGameStats().nTotalSessionLength, 50);
    EXPECT_EQ(main.GetGameStats().nSessionsStarted, 2);
    EXPECT_EQ(main.GetGameStats().nSessionsFinished, 2);
}

TEST(CTransactionDataTest, TheStoredFormAndItsDefaults)
{
    // Declared before the manager, so it is still there when the manager is destroyed.
    CFakeServerInfo server;
    CGameDataMgr data;
    ASSERT_TRUE(data.Init());
    CTransactionData transaction;
    EXPECT_TRUE(LoadText(transaction, R"({"dataID":3})"));
    // A stored transaction without the key counts as verified, whereas a newly created one does
    // not unless its info says so.
    EXPECT_TRUE(transaction.IsVerified());
    // The id key is left out while the entity ID is empty; once set, it appears between verified
    // and bonusOffer.
    EXPECT_EQ(SaveText(transaction), R"({"dataID":3,"transactionId":"","provider":0,"productId":"","status":0,)"
                                     R"("userId":"","verified":true,"bonusOffer":0})");
    transaction.SetEntityID("e-9");
    transaction.SetStatus(2);
    const std::string strSaved = SaveText(transaction);
    EXPECT_EQ(strSaved, R"({"dataID":3,"transactionId":"","provider":0,"productId":"","status":2,)"
                        R"("userId":"","verified":true,"id":"e-9","bonusOffer":0})");
    CTransactionData reloaded;
    // The first transaction still holds data ID 3, so the copy with the same ID is loaded into
    // another universe.
    EXPECT_TRUE(LoadText(reloaded, strSaved, "user2"));
    EXPECT_EQ(SaveText(reloaded), strSaved);
    EXPECT_EQ(transaction.GetObjType(), 123);
    EXPECT_STREQ(transaction.GetStorageKey(), "TRANSACTION");
}

TEST_F(CMainDataTest, ANewTransactionIsVerifiedOnlyWhenItsInfoSaysSo)
{
    NewMain();
    CTransactionData::TTransactionInitInfo info;
    info.transactionId = "t";
    info.provider = 2;
    info.userId = "user1";
    info.productId = "p";
    info.bonusOffer = 4;
    // This transaction is not handed to the main record, so the test owns it and frees it before
    // the fixture goes.
    std::unique_ptr<CTransactionData> pTransaction(CGameObjectData::Create<CTransactionData>(info));
    EXPECT_FALSE(pTransaction->IsVerified());
    EXPECT_EQ(pTransaction->GetStatus(), 0);
    EXPECT_EQ(pTransaction->GetEntityID(), "");
    EXPECT_EQ(SaveText(*pTransaction), R"({"dataID":)" + std::to_string(pTransaction->GetDataID()) +
                                           R"(,"transactionId":"t","provider":2,"productId":"p","status":0,)"
                                           R"("userId":"user1","verified":false,"bonusOffer":4})");
}
} // namespace
