/*
 * Tests the registry that files each record under a universe (a user or the transient one) and a
 * data ID, and the base keys that records load and save. Records enter it through Init, which
 * hands out the next ID, or through a load, which uses the stored ID and the manager's current
 * loading universe. Both paths share the main record's ID counter, while transient records have a
 * counter of their own. The later tests cover ID collisions, typed lookup, the object factory, the
 * entity type table and what Init and Release do to the manager's state.
 */
#include "classes/common/data/CGameObjectData.h"

#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/COffersMgr.h"

#include "tests/KeloFramework/LogCapture.h"
// Before the raise capture, which prints raises.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/KeloFramework/RaiseCapture.h"
#include "tests/classes/common/data/RecordTestSupport.h"

using namespace RecordTest;

namespace
{
// A record with only the base keys.
class CPlainRecord : public CGameObjectData
{
};

// A shared record: a fresh copy replaces an older one.
class CReplaceableRecord : public CGameObjectData
{
public:
    // Set at construction, so the flag already holds when the first load registers the record.
    CReplaceableRecord() { SetReplaceable(true); }
};

// Gives each test a main record, whose counter supplies the data IDs of the records that are not
// transient.
class CRegistryTest : public CRecordTest
{
protected:
    CRegistryTest() { m_data.CreateMainData("international00"); }
};

TEST_F(CRegistryTest, TheMainRecordTakesIdOneAndNewRecordsFollow)
{
    EXPECT_EQ(m_data.GetMainData()->GetDataID(), 1);
    EXPECT_EQ(m_data.GetObjData<CMainData>(kUser, 1), m_data.GetMainData());
    // The counter holds the last ID used, not the next free one: at 500 the next record gets 501
    // and the counter moves to 501.
    const int32_t nNext = m_data.GetMainData()->GetNextDataID();
    CPlainRecord record;
    // The first argument is the definition ID, with -1 for none; the second says whether the
    // record is transient.
    EXPECT_TRUE(record.Init(CGameObjectData::TInitInfo(-1, false)));
    EXPECT_EQ(record.GetDataID(), nNext + 1);
    EXPECT_EQ(record.GetRegistryUniverse(), kUser);
    EXPECT_EQ(m_data.GetMainData()->GetNextDataID(), nNext + 1);
}

TEST_F(CRegistryTest, TransientRecordsCountFromZeroAfterInit)
{
    // Two records show that the transient counter starts at 0 and grows by one, independent of the
    // main record's counter.
    CPlainRecord first;
    CPlainRecord second;
    (void)first.Init(CGameObjectData::TInitInfo(-1, true));
    (void)second.Init(CGameObjectData::TInitInfo(-1, true));
    EXPECT_EQ(first.GetRegistryUniverse(), CGameDataMgr::kTransientUniverse);
    EXPECT_EQ(first.GetDataID(), 0);
    EXPECT_EQ(second.GetDataID(), 1);

    // A transient record loaded from a snapshot takes the next transient ID, not its stored one.
    CPlainRecord loaded;
    // A plain load carries no owner, so the universe has to be set on the manager beforehand.
    m_data.SetLoadingUniverse(CGameDataMgr::kTransientUniverse);
    EXPECT_TRUE(LoadText(loaded, R"({"dataID":77})"));
    EXPECT_EQ(loaded.GetDataID(), 2);
    EXPECT_EQ(m_data.GetObjData<CPlainRecord>(CGameDataMgr::kTransientUniverse, 2), &loaded);
}

// One universe to load into, with the data ID that a record stored as 500 should end up with
// there.
struct SLoadIdCase
{
    const char* name;
    const char* szUniverse;
    int32_t nExpectedID;
};

class CLoadIdTest : public CRegistryTest, public testing::WithParamInterface<SLoadIdCase>
{
};

// A loaded record raises the next data ID to its own, in any universe; only transient records change ID.
TEST_P(CLoadIdTest, ALoadedIdRaisesTheNextDataId)
{
    // In the transient case the record is filed under 0, yet the stored 500 still raises the main
    // counter, so the next ordinary record gets 501 in all three cases.
    CPlainRecord record;
    m_data.SetLoadingUniverse(GetParam().szUniverse);
    EXPECT_TRUE(LoadText(record, R"({"dataID":500})"));
    EXPECT_EQ(record.GetDataID(), GetParam().nExpectedID);
    EXPECT_EQ(m_data.GetMainData()->GetNextDataID(), 500);
    EXPECT_EQ(m_data.FindObjData(GetParam().szUniverse, GetParam().nExpectedID), &record);
    CPlainRecord next;
    (void)next.Init(CGameObjectData::TInitInfo(-1, false));
    EXPECT_EQ(next.GetDataID(), 501);
}

INSTANTIATE_TEST_SUITE_P(Universes, CLoadIdTest,
                         testing::Values(SLoadIdCase{"Own", kUser, 500}, SLoadIdCase{"OtherUser", "user2", 500},
                                         SLoadIdCase{"Transient", CGameDataMgr::kTransientUniverse, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(CRegistryTest, ATakenIdIsReportedWithCodeSevenAndTheNewRecordTakesTheEntry)
{
    // Both records are loaded as 40 into the same universe; the second load still succeeds
    // although it reports the collision.
    CPlainRecord first;
    CPlainRecord second;
    m_data.SetLoadingUniverse("user2");
    EXPECT_TRUE(LoadText(first, R"({"dataID":40})"));
    // Starts after the first load, so the list holds just what the second one raises.
    CRaiseCapture raises;
    EXPECT_TRUE(LoadText(second, R"({"dataID":40})"));
    const std::vector<CRaiseCapture::SRaise> expected = {
        {"RegisterObjData - Trying to register a object of type: (no storage key) with an existing ID", 7}};
    EXPECT_EQ(raises.Raises(), expected);
    EXPECT_EQ(m_data.FindObjData("user2", 40), &second);

    // The first record leaving erases nothing that is not its own.
    first.Unregister();
    EXPECT_EQ(m_data.FindObjData("user2", 40), &second);
    // This record does own the entry, so the ID is free afterwards.
    second.Unregister();
    EXPECT_EQ(m_data.FindObjData("user2", 40), nullptr);
}

TEST_F(CRegistryTest, TheTextOfATakenIdNamesTheStorageKey)
{
    // A second main record with ID 1 meets the fixture's own. Its world record is given ID 900 to
    // keep clear of the registered tree, which leaves exactly one raise.
    CMainData other;
    m_data.SetLoadingUniverse(kUser);
    CRaiseCapture raises;
    EXPECT_TRUE(LoadText(other, R"({"dataID":1,"worldData":{"dataID":900}})"));
    ASSERT_EQ(raises.Raises().size(), 1u);
    EXPECT_EQ(raises.Raises()[0].strWhere,
              "RegisterObjData - Trying to register a object of type: MAIN_DATA with an existing ID");
}

TEST_F(CRegistryTest, AReplaceableRecordReplacesAnOlderCopySilently)
{
    // The same collision as with plain records, but the replaceable flag turns the report off; the
    // newer record takes the entry either way.
    CReplaceableRecord older;
    CReplaceableRecord fresher;
    m_data.SetLoadingUniverse("user2");
    CRaiseCapture raises;
    EXPECT_TRUE(LoadText(older, R"({"dataID":7})"));
    EXPECT_TRUE(LoadText(fresher, R"({"dataID":7})"));
    EXPECT_TRUE(raises.Raises().empty());
    EXPECT_EQ(m_data.FindObjData("user2", 7), &fresher);
    // Destroying the replaced copy keeps the fresh one registered.
    older.Unregister();
    EXPECT_EQ(m_data.FindObjData("user2", 7), &fresher);
}

TEST_F(CRegistryTest, RecordsOfOtherUsersAreKeptApart)
{
    // The key of an entry is universe and ID together, so 600 can exist once for each user without
    // a raise.
    CPlainRecord mine;
    CPlainRecord theirs;
    m_data.SetLoadingUniverse(kUser);
    EXPECT_TRUE(LoadText(mine, R"({"dataID":600})"));
    m_data.SetLoadingUniverse("user2");
    CRaiseCapture raises;
    EXPECT_TRUE(LoadText(theirs, R"({"dataID":600})"));
    EXPECT_TRUE(raises.Raises().empty());
    EXPECT_EQ(m_data.FindObjData(kUser, 600), &mine);
    EXPECT_EQ(m_data.FindObjData("user2", 600), &theirs);
    EXPECT_EQ(theirs.GetRegistryUniverse(), "user2");
}

TEST_F(CRegistryTest, TheOwnerFormLoadsIntoTheOwnersUniverseAndAnEmptyOwnerIsTheUser)
{
    // The owner passed to the load decides the universe here, with no call to set it on the
    // manager first.
    CPlainRecord theirs;
    EXPECT_TRUE(LoadText(theirs, R"({"dataID":8})", "user3"));
    EXPECT_EQ(theirs.GetRegistryUniverse(), "user3");
    CPlainRecord mine;
    EXPECT_TRUE(LoadText(mine, R"({"dataID":9})", ""));
    EXPECT_EQ(mine.GetRegistryUniverse(), kUser);
}

TEST_F(CRegistryTest, LoadingAgainLeavesTheOldEntry)
{
    // A second load moves the record's registration: 700 no longer finds anything and 701 finds
    // the record, so one object never holds both entries.
    CPlainRecord record;
    m_data.SetLoadingUniverse(kUser);
    EXPECT_TRUE(LoadText(record, R"({"dataID":700})"));
    EXPECT_TRUE(LoadText(record, R"({"dataID":701})"));
    EXPECT_EQ(m_data.FindObjData(kUser, 700), nullptr);
    EXPECT_EQ(m_data.FindObjData(kUser, 701), &record);
}

TEST_F(CRegistryTest, TheTypedLookupRefusesAnotherClass)
{
    // The lookup gives null in three ways: the entry is of another class, the universe is wrong,
    // or the ID is unknown. Callers have to check the result.
    CCardData card;
    (void)card.Init(CCardData::TCDInitInfo(20000, false, false));
    EXPECT_EQ(m_data.GetObjData<CCardData>(kUser, card.GetDataID()), &card);
    EXPECT_EQ(m_data.GetObjData<CTeamData>(kUser, card.GetDataID()), nullptr);
    EXPECT_EQ(m_data.GetObjDataConst<CCardData>("user2", card.GetDataID()), nullptr);
    EXPECT_EQ(m_data.GetObjData<CCardData>(kUser, 99999), nullptr);
}

// A stored text, whether its load succeeds, the IDs the record then holds, and the text it saves
// again.
struct SBaseKeysCase
{
    const char* name;
    const char* szStored;
    bool bLoaded;
    int32_t nDataID;
    int32_t nDefID;
    const char* szSaved;
};

class CBaseKeysTest : public CRegistryTest, public testing::WithParamInterface<SBaseKeysCase>
{
};

TEST_P(CBaseKeysTest, LoadsAndSavesTheBaseKeys)
{
    // A missing data ID reads as 0 and a missing definition as -1. Saving leaves out a definition
    // of -1, so a stored "defID":-1 disappears from the text.
    CPlainRecord record;
    m_data.SetLoadingUniverse("user2");
    EXPECT_EQ(LoadText(record, GetParam().szStored), GetParam().bLoaded);
    EXPECT_TRUE(record.IsRegistered());
    EXPECT_EQ(record.GetDataID(), GetParam().nDataID);
    EXPECT_EQ(record.GetDefID(), GetParam().nDefID);
    EXPECT_EQ(SaveText(record), GetParam().szSaved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CBaseKeysTest,
    testing::Values(SBaseKeysCase{"NoKeys", "{}", true, 0, -1, R"({"dataID":0})"},
                    SBaseKeysCase{"BothKeys", R"({"dataID":4,"defID":20000})", true, 4, 20000,
                                  R"({"dataID":4,"defID":20000})"},
                    SBaseKeysCase{"DefinitionMinusOne", R"({"dataID":4,"defID":-1})", true, 4, -1, R"({"dataID":4})"},
                    // An unknown definition fails the load but keeps the record registered with what it read.
                    SBaseKeysCase{"UnknownDefinition", R"({"dataID":5,"defID":123456})", false, 5, 123456,
                                  R"({"dataID":5,"defID":123456})"}),
    [](const auto& info) { return info.param.name; });

TEST_F(CRegistryTest, AHandlerWithoutAnObjectLeavesTheRecordUnregistered)
{
    // The record is registered first, so that the failed load has an entry to remove.
    CPlainRecord record;
    (void)record.Init(CGameObjectData::TInitInfo(-1, false));
    const int32_t nID = record.GetDataID();
    // A handler built without arguments holds no JSON object. The load gives up the old
    // registration before it fails, so a false result can mean either an unregistered record or,
    // with an unknown definition, a registered one.
    CDataSnapshot::CObjectItemHandler none;
    EXPECT_FALSE(record.LoadFromSnapshot(none));
    EXPECT_FALSE(record.IsRegistered());
    EXPECT_EQ(m_data.FindObjData(kUser, nID), nullptr);
    CDataSnapshot::CObjectItemHandler empty;
    EXPECT_FALSE(record.SaveToSnapshot(empty));
}

TEST_F(CRegistryTest, DeletingTheMainRecordUnregistersItsWholeTree)
{
    // The count covers the main record and the records nested in it; more than three proves there
    // is a tree to take down.
    const size_t nRegistered = m_data.GetRegisteredCount(kUser);
    EXPECT_GT(nRegistered, 3u);
    m_data.DeleteMainData();
    EXPECT_EQ(m_data.GetRegisteredCount(kUser), 0u);
}

TEST_F(CRegistryTest, TheDefinitionIsCachedOnceFound)
{
    // The plain form returns the very object the content holds. The typed form returns null when
    // the definition is of another class.
    CCardData card;
    (void)card.Init(CCardData::TCDInitInfo(20000, false, false));
    EXPECT_EQ(card.GetDef(), m_content.GetDef(20000));
    EXPECT_NE(card.GetDef<CCardDef>(), nullptr);
    EXPECT_EQ(card.GetDef<CShopPackDef>(), nullptr);
}

TEST_F(CRegistryTest, TheFactoryMakesTheWorldRecordOnly)
{
    // The caller owns what the factory makes. The record is not in the registry yet; that takes an
    // Init or a load.
    std::unique_ptr<IStorableObject> pWorld(m_data.CreateObject(100));
    EXPECT_NE(dynamic_cast<CGameWorldData*>(pWorld.get()), nullptr);
    EXPECT_FALSE(dynamic_cast<CGameWorldData*>(pWorld.get())->IsRegistered());
    for (int nCode : {123, 99, -1, 0, 200})
        EXPECT_EQ(m_data.CreateObject(nCode), nullptr) << nCode;
    // Through the data tree.
    EXPECT_EQ(CDataSnapshot::CreateObject(123), nullptr);
    // The static call of the data tree reaches the same factory, which is how a stored object code
    // becomes a record during a load.
    std::unique_ptr<IStorableObject> pViaTree(CDataSnapshot::CreateObject(100));
    EXPECT_NE(pViaTree, nullptr);
}

TEST(CGameDataMgrTest, TheEntityTypesComeInRegistrationOrder)
{
    const auto& types = CGameDataMgr::GetEntityTypes();
    // The table is compared as text, so a change of order, name or flag shows up as well as a
    // change of count.
    ASSERT_EQ(types.size(), 22u);
    std::string strNames;
    std::string strVersioned;
    for (const CGameDataMgr::SEntityType& type : types)
    {
        // An asterisk marks the types that carry the second flag; the first two entries have it.
        strNames += std::string(type.szName) + (type.bSecondFlag ? "*" : "") + " ";
        if (type.bVersioned)
            strVersioned += std::string(type.szName) + " ";
    }
    EXPECT_EQ(strNames, "appConfig* serversConfig* transaction mainData socialNotification LEAGUE internalMail "
                        "internalMailOCC chat privateChat chatLog sharedProfile sharedTeam ranking mailInbox gameEvent "
                        "gameEventData duelReport mpBlackBoard rankingEntity offer rankingEvent ");
    EXPECT_EQ(strVersioned, "LEAGUE internalMailOCC chat privateChat ranking mpBlackBoard rankingEvent ");
}

TEST(CGameDataMgrTest, InitSetsTheDataVersionAndReleaseEmptiesTheRegistryAndDropsTheOffers)
{
    // Declared before the manager, so it is destroyed after it.
    CFakeServerInfo server;
    CGameDataMgr data;
    // Constructing the manager is enough to make it the current instance; Init is not needed for
    // that.
    EXPECT_EQ(CGameDataMgr::GetInstance(), &data);
    EXPECT_TRUE(data.Init());
    EXPECT_EQ(CDataSnapshot::GetDataVersion(), 21);
    EXPECT_EQ(data.GetLoadingUniverse(), kUser);
    CPlainRecord record;
    (void)record.Init(CGameObjectData::TInitInfo(-1, true));
    EXPECT_EQ(data.GetRegisteredCount(CGameDataMgr::kTransientUniverse), 1u);
    // A starter pack offer made on the device for the released game.
    data.GetOffersMgr()->AddOffer({1000, 5, 0, 2000000000, "international00", false});
    // Release empties the registry while the record object still exists, so the record's later
    // destruction has to cope with an entry that is gone.
    data.Release();
    EXPECT_FALSE(data.IsInitialised());
    EXPECT_EQ(data.GetRegisteredCount(CGameDataMgr::kTransientUniverse), 0u);
    EXPECT_TRUE(data.Init());
    EXPECT_TRUE(data.GetOffersMgr()->GetOffers().empty()) << "the next load adds its own again";
    CPlainRecord again;
    (void)again.Init(CGameObjectData::TInitInfo(-1, true));
    // The transient counter starts over as well: the first record after the second Init gets 0
    // again.
    EXPECT_EQ(again.GetDataID(), 0);
}

// Uses no fixture, because a fixture's manager would take the registration. Init still returns
// true without one, so the log line is the visible sign.
TEST(CGameDataMgrTest, ARecordWithoutManagerIsNotRegisteredAndSaysSo)
{
    CLogCapture log;
    CPlainRecord record;
    EXPECT_TRUE(record.Init(CGameObjectData::TInitInfo(-1, true)));
    EXPECT_TRUE(log.Contains("ERROR: CGameObjectData::Init(): no data manager: the record is not registered"));
}
} // namespace
