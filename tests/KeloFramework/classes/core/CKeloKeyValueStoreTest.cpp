/*
 * Runs the key-value store against a disk kept in memory and checks what it stores, writes, reads
 * back and refuses. Values live as text in a map; Load merges a file into it and gives the store
 * its file name, which a later save needs. A save prints the map as JSON, scrambles it and writes
 * it at once, or holds it while a CKeloSaveBatch is open. Many tests load the same disk into a
 * second store, so that the comparison covers the file and not the first store's memory.
 */
#include "KeloFramework/classes/core/CKeloKeyValueStore.h"

#include "KeloFramework/classes/core/CKeloSaveBatch.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/KeloFramework/MemoryKeyValueStore.h"
#include "tests/KeloFramework/ScramblingHelpers.h"

namespace
{
class KeyValueStoreTest : public testing::Test
{
protected:
    // Declared before m_store, which is built from it: members are initialised in declaration
    // order and destroyed in reverse.
    SDisk m_disk;
    CMemoryStore m_store{m_disk};
    CFixedEncryptClock m_clock{1700000000};
};

// A missing file is no error: Load returns true and the store counts as initialised. HasData tells
// this case apart from a file that was read, and loading creates no file.
TEST_F(KeyValueStoreTest, FreshInstallLoadsEmpty)
{
    EXPECT_FALSE(m_store.IsInitialized());
    EXPECT_TRUE(m_store.Load("GameData.dat"));
    EXPECT_TRUE(m_store.IsInitialized());
    EXPECT_FALSE(m_store.HasData());
    EXPECT_TRUE(m_store.GetValues().empty());
    EXPECT_EQ(m_store.GetFileName(), "GameData.dat");
    EXPECT_TRUE(m_disk.files.empty());
}

struct SetterCase
{
    const char* name;
    std::function<void(CKeloKeyValueStore&)> set;
    const char* szStored;
};

class KeyValueStoreSetterTest : public testing::TestWithParam<SetterCase>
{
};

TEST_P(KeyValueStoreSetterTest, StoresTheText)
{
    SDisk disk;
    CMemoryStore store(disk);
    GetParam().set(store);
    // The default differs from every expected text, so a setter that stored nothing would show up.
    EXPECT_EQ(store.GetString("k", "missing"), GetParam().szStored);
}

INSTANTIATE_TEST_SUITE_P(
    Setters, KeyValueStoreSetterTest,
    testing::Values(SetterCase{"BoolTrue", [](CKeloKeyValueStore& s) { s.SetBool("k", true); }, "true"},
                    SetterCase{"BoolFalse", [](CKeloKeyValueStore& s) { s.SetBool("k", false); }, "false"},
                    SetterCase{"Int", [](CKeloKeyValueStore& s) { s.SetInt("k", -42); }, "-42"},
                    SetterCase{"IntMin", [](CKeloKeyValueStore& s) { s.SetInt("k", INT32_MIN); }, "-2147483648"},
                    SetterCase{"UInt", [](CKeloKeyValueStore& s) { s.SetUInt("k", 4294967295u); }, "4294967295"},
                    SetterCase{"StringReplaces",
                               [](CKeloKeyValueStore& s)
                               {
                                   s.SetString("k", "a");
                                   s.SetString("k", "b");
                               },
                               "b"}),
    [](const testing::TestParamInfo<SetterCase>& info) { return info.param.name; });

struct GetterCase
{
    const char* name;
    const char* szStored;
    bool bBool;
    int32_t nInt;
    uint32_t uUInt;
};

class KeyValueStoreGetterTest : public testing::TestWithParam<GetterCase>
{
};

// The defaults are chosen to be wrong for each row: the opposite boolean, and 77, which no row
// expects. A present key must give its own reading even when its text makes no sense, so "abc"
// reads as 0 and not as the default.
TEST_P(KeyValueStoreGetterTest, ReadsTheText)
{
    SDisk disk;
    CMemoryStore store(disk);
    const GetterCase& c = GetParam();
    store.SetString("k", c.szStored);
    EXPECT_EQ(store.GetBool("k", !c.bBool), c.bBool);
    EXPECT_EQ(store.GetInt("k", 77), c.nInt);
    EXPECT_EQ(store.GetUInt("k", 77), c.uUInt);
}

// Only the exact texts "true" and "1" read as true. Numbers skip leading blanks and stop at the
// first character that does not fit, so "12abc" gives 12. Values beyond 32 bits keep their low
// bits: 4294967297 is 4294967296 + 1 and reads as 1, and "-1" read as unsigned gives 4294967295.
INSTANTIATE_TEST_SUITE_P(
    Texts, KeyValueStoreGetterTest,
    testing::Values(GetterCase{"True", "true", true, 0, 0}, GetterCase{"One", "1", true, 1, 1},
                    GetterCase{"UpperTrue", "TRUE", false, 0, 0}, GetterCase{"Yes", "yes", false, 0, 0},
                    GetterCase{"TrueWithBlank", " true", false, 0, 0}, GetterCase{"Empty", "", false, 0, 0},
                    GetterCase{"NumberThenLetters", "12abc", false, 12, 12}, GetterCase{"Letters", "abc", false, 0, 0},
                    GetterCase{"MinusOne", "-1", false, -1, 4294967295u},
                    GetterCase{"LeadingBlanks", "  42", false, 42, 42},
                    GetterCase{"IntMin", "-2147483648", false, INT32_MIN, 2147483648u},
                    GetterCase{"UIntMax", "4294967295", false, -1, 4294967295u},
                    // Out of range: narrowed as glibc's atoi does, never undefined.
                    GetterCase{"TooBig", "4294967297", false, 1, 1}),
    [](const testing::TestParamInfo<GetterCase>& info) { return info.param.name; });

TEST_F(KeyValueStoreTest, MissingKeysGiveTheDefaults)
{
    EXPECT_EQ(m_store.GetString("none", "def"), "def");
    // Both defaults are tried, since a getter that returned a fixed value would pass one of them.
    EXPECT_TRUE(m_store.GetBool("none", true));
    EXPECT_FALSE(m_store.GetBool("none", false));
    EXPECT_EQ(m_store.GetInt("none", -9), -9);
    EXPECT_EQ(m_store.GetUInt("none", 9u), 9u);
    EXPECT_FALSE(m_store.HasKey("none"));
}

TEST_F(KeyValueStoreTest, RemoveAndClear)
{
    m_store.SetString("a", "1");
    m_store.SetString("b", "2");
    m_store.Remove("a");
    // Removing an unknown key must do nothing.
    m_store.Remove("never there");
    EXPECT_FALSE(m_store.HasKey("a"));
    EXPECT_TRUE(m_store.HasKey("b"));
    m_store.Clear();
    EXPECT_TRUE(m_store.GetValues().empty());
}

// The keys are set as b, then a, but written as a, then b. The quote, backslash and newline in the
// value check that the text is escaped before it is scrambled.
TEST_F(KeyValueStoreTest, SaveWritesTheScrambledJsonInKeyOrder)
{
    m_store.Load("GameData.dat");
    m_store.SetString("b", "2");
    m_store.SetString("a", "quote \" backslash \\ newline \n");
    ASSERT_TRUE(m_store.SaveToFile());
    const std::string& strFile = m_disk.files.at("GameData.dat");
    EXPECT_EQ(strFile, Scrambled(R"({"a":"quote \" backslash \\ newline \n","b":"2"})"));

    CMemoryStore fresh(m_disk);
    fresh.Load("GameData.dat");
    EXPECT_TRUE(fresh.HasData());
    EXPECT_EQ(fresh.GetValues(), m_store.GetValues());
}

TEST_F(KeyValueStoreTest, EmptyStoreSavesAnEmptyObject)
{
    m_store.Load("GameData.dat");
    ASSERT_TRUE(m_store.SaveToFile());
    EXPECT_EQ(Plain(m_disk.files.at("GameData.dat")), "{}");

    CMemoryStore fresh(m_disk);
    fresh.Load("GameData.dat");
    // HasData says that an object was read, not that it held keys: "{}" gives true with an empty
    // map.
    EXPECT_TRUE(fresh.HasData());
    EXPECT_TRUE(fresh.GetValues().empty());
}

// A file that was never scrambled loads too. The number 3 becomes the text "3", since the map
// holds only strings.
TEST_F(KeyValueStoreTest, PlainJsonFileLoadsUnchanged)
{
    m_disk.files["GameData.dat"] = R"({"lang":"es","count":3})";
    m_store.Load("GameData.dat");
    EXPECT_TRUE(m_store.HasData());
    EXPECT_EQ(m_store.GetValues(), (KeloStringMap{{"count", "3"}, {"lang", "es"}}));
}

// On a key that both sides have, the file wins, as with b; a key known only in memory stays.
TEST_F(KeyValueStoreTest, LoadMergesTheFileIntoTheMap)
{
    m_disk.files["GameData.dat"] = Scrambled(R"({"b":"file","c":"file"})");
    m_store.SetString("a", "memory");
    m_store.SetString("b", "memory");
    m_store.Load("GameData.dat");
    EXPECT_EQ(m_store.GetValues(), (KeloStringMap{{"a", "memory"}, {"b", "file"}, {"c", "file"}}));
}

// Load returns true here as well, so a caller can tell this case only by HasData and the log. The
// values in memory stay as they were, and the file's content is put aside so that a later save
// does not destroy it.
TEST_F(KeyValueStoreTest, FileWithoutJsonIsKeptAsideAndLoadsNothing)
{
    m_disk.files["GameData.dat"] = "this is no json";
    m_store.SetString("a", "memory");
    CLogCapture capture;
    EXPECT_TRUE(m_store.Load("GameData.dat"));
    EXPECT_TRUE(m_store.IsInitialized());
    EXPECT_FALSE(m_store.HasData());
    EXPECT_EQ(m_store.GetValues(), (KeloStringMap{{"a", "memory"}}));
    EXPECT_EQ(capture.Lines(),
              std::vector<std::string>{"ERROR: CKeloKeyValueStore::Load(): file holds no JSON object: GameData.dat"});
    EXPECT_EQ(m_disk.keptAside, std::vector<std::string>{"this is no json"});
}

// A failed read gets the same care as bad content: the bytes are kept aside, not treated as a
// missing file.
TEST_F(KeyValueStoreTest, UnreadableFileIsKeptAside)
{
    m_disk.files["GameData.dat"] = "bytes we cannot read";
    m_disk.unreadable.insert("GameData.dat");
    m_store.Load("GameData.dat");
    EXPECT_FALSE(m_store.HasData());
    EXPECT_EQ(m_disk.keptAside, std::vector<std::string>{"bytes we cannot read"});
}

// Release only takes back the initialised state; values, file name and HasData can still be read
// afterwards.
TEST_F(KeyValueStoreTest, ReleaseKeepsMapNameAndData)
{
    m_disk.files["GameData.dat"] = R"({"a":"1"})";
    m_store.Load("GameData.dat");
    m_store.Release();
    EXPECT_FALSE(m_store.IsInitialized());
    EXPECT_TRUE(m_store.HasData());
    EXPECT_EQ(m_store.GetFileName(), "GameData.dat");
    EXPECT_EQ(m_store.GetString("a", ""), "1");
}

// Texts from anywhere (another player's nick, an earlier scrambled file) may hold a scrambling marker: each is stored
// and read back unchanged, wherever the marker stands in the printed JSON.
struct SMarkerCase
{
    const char* name;
    std::string key;
    std::string value;
};

// WithParamInterface adds the parameter to a fixture that already derives from testing::Test.
// TestWithParam would bring in a second Test base.
class KeyValueStoreMarkerTest : public KeyValueStoreTest, public testing::WithParamInterface<SMarkerCase>
{
};

TEST_P(KeyValueStoreMarkerTest, AnyTextIsStoredAndReadBackUnchanged)
{
    const SMarkerCase& c = GetParam();
    m_store.Load("GameData.dat");
    m_store.SetString(c.key, c.value);
    // A second member shows that a marker in one value does not disturb its neighbours.
    m_store.SetString("other", "kept");
    CLogCapture capture;
    ASSERT_TRUE(m_store.SaveToFile());
    // The save must also stay silent: a text that holds a marker is ordinary input, not an error
    // to log.
    EXPECT_TRUE(capture.Lines().empty()) << testing::PrintToString(capture.Lines());
    CMemoryStore fresh(m_disk);
    fresh.Load("GameData.dat");
    EXPECT_TRUE(fresh.HasData());
    EXPECT_EQ(fresh.GetValues(), m_store.GetValues());
}

// What counts is the printed JSON, not the value. A newline prints as a backslash and the letter
// n, a tab as a backslash and t, and those letters then stand directly before the text that
// follows. The last case stores a whole scrambled text as a value, which is then scrambled once
// more.
INSTANTIATE_TEST_SUITE_P(Cases, KeyValueStoreMarkerTest,
                         testing::Values(SMarkerCase{"NickIsAMarker", "nick", "kQ7vX2mPz9Lw"},
                                         SMarkerCase{"MarkerInsideAText", "nick", "the rival R4tYb8NcJ1sd won"},
                                         SMarkerCase{"MarkerStartsAtANewLineEscape", "text", "line\n2Hr7Kv4Xg6A"},
                                         SMarkerCase{"MarkerStartsAtATabEscape", "text", "\t1Ga8Qz5Mj3Y"},
                                         SMarkerCase{"MarkerAfterAControlEscape", "text",
                                                     std::string("\x1f") + "u5Dw9Fq2Ns4V"},
                                         SMarkerCase{"MarkersBackToBack", "text", "Hf3Ug6Wq0ZeTp9XkM2vL7cQa"},
                                         SMarkerCase{"MarkersOverlap", "text", "Jd5Rn8Ty1BwE8qJ1Um5Sb0Z"},
                                         SMarkerCase{"MarkerIsAKey", "Gz0Yt3Pc8Lm1", "value"},
                                         SMarkerCase{"AScrambledText", "copy", Scrambled(R"({"a":"1"})")}),
                         [](const testing::TestParamInfo<SMarkerCase>& info) { return info.param.name; });

// A store the next load would refuse is never written: the save fails and the file stays as it was.
TEST_F(KeyValueStoreTest, AStoreLargerThanALoadReadsIsNotWritten)
{
    m_store.Load("GameData.dat");
    m_store.SetString("a", "1");
    ASSERT_TRUE(m_store.SaveToFile());
    const std::string strBefore = m_disk.files.at("GameData.dat");
    // The JSON around the value ("{"big":"..."}") and the scrambling make the file just larger than the bound.
    const size_t uValue = CKeloKeyValueStore::kMaxFileBytes / 4 * 3 - 12;
    m_store.SetString("big", std::string(uValue, 'x'));
    CLogCapture capture;
    EXPECT_FALSE(m_store.SaveToFile());
    // Worked out from the map with the helper functions, so the size named in the log line is
    // checked exactly.
    const uint64_t uBytes = ScrambledSize(PrintStoredTextJson(m_store.GetValues()).size());
    // Stops the test if the store would fit after all, since the checks below would then say
    // nothing about the bound.
    ASSERT_GT(uBytes, CKeloKeyValueStore::kMaxFileBytes);
    EXPECT_EQ(capture.Lines(),
              std::vector<std::string>{"ERROR: CKeloKeyValueStore::SaveToFile(): GameData.dat would take " +
                                       std::to_string(uBytes) +
                                       " bytes, more than the 33554432 a load reads: not written"});
    EXPECT_EQ(m_disk.files.at("GameData.dat"), strBefore);
    // A little less fits.
    m_store.SetString("big", std::string(uValue - 40, 'x'));
    // The value is now 40 characters shorter, which puts the JSON 34 bytes below three quarters of
    // the bound.
    ASSERT_TRUE(m_store.SaveToFile());
    EXPECT_LE(m_disk.files.at("GameData.dat").size(), CKeloKeyValueStore::kMaxFileBytes);
}

TEST_F(KeyValueStoreTest, SaveReportsAFailedWrite)
{
    m_store.Load("GameData.dat");
    m_disk.bFailWrites = true;
    EXPECT_FALSE(m_store.SaveToFile());
    // The disk counts the attempt although it failed, so the store tried once and did not repeat
    // the write.
    EXPECT_EQ(m_disk.nWrites, 1);
}

// The file name comes from Load, so a save before it has nowhere to go. It fails before the disk
// is touched, and the log gives the reason.
TEST_F(KeyValueStoreTest, SaveBeforeLoadIsRefused)
{
    m_store.SetString("a", "1");
    CLogCapture capture;
    EXPECT_FALSE(m_store.SaveToFile());
    EXPECT_EQ(
        capture.Lines(),
        std::vector<std::string>{"ERROR: CKeloKeyValueStore::SaveToFile(): no file name: the store was never loaded"});
    EXPECT_EQ(m_disk.nWrites, 0);
}
} // namespace

namespace
{
// Saves inside nested batches wait for the last batch to end and then write the file once, holding every change
// made until then; outside a batch a save writes at once.
TEST_F(KeyValueStoreTest, SavesInsideBatchesWriteOnceWhenTheLastEnds)
{
    m_store.Load("GameData.dat");
    {
        const CKeloSaveBatch outer;
        m_store.SetString("a", "1");
        // Inside a batch true means that the save was accepted and is held, not that the file has
        // been written.
        ASSERT_TRUE(m_store.SaveToFile());
        {
            const CKeloSaveBatch inner;
            m_store.SetString("b", "2");
            ASSERT_TRUE(m_store.SaveToFile());
        }
        m_store.SetString("c", "3");
        ASSERT_TRUE(m_store.SaveToFile());
        // The inner batch has already ended here, so a count of zero shows that only the outermost
        // end writes.
        EXPECT_EQ(m_disk.nWrites, 0);
        EXPECT_TRUE(m_store.HasHeldSave());
    }
    EXPECT_EQ(m_disk.nWrites, 1);
    EXPECT_FALSE(m_store.HasHeldSave());
    CMemoryStore reread(m_disk);
    reread.Load("GameData.dat");
    EXPECT_EQ(reread.GetValues(), (KeloStringMap{{"a", "1"}, {"b", "2"}, {"c", "3"}}));

    m_store.SetString("d", "4");
    ASSERT_TRUE(m_store.SaveToFile());
    EXPECT_EQ(m_disk.nWrites, 2);
}

// Inside a batch: a save the next load would refuse fails at once and holds nothing; a save at once writes now and
// takes the held save with it; a held write that fails at the batch's end is told by the batch and stays held for
// the next save.
TEST_F(KeyValueStoreTest, InsideABatchRefusalsAndSavesAtOnceAreToldAtOnce)
{
    m_store.Load("GameData.dat");
    {
        const CKeloSaveBatch batch;
        // The value alone is as long as the bound, so the file would exceed it whatever the
        // scrambling adds.
        m_store.SetString("big", std::string(CKeloKeyValueStore::kMaxFileBytes, 'x'));
        CLogCapture capture;
        EXPECT_FALSE(m_store.SaveToFile());
        EXPECT_EQ(capture.Lines().size(), 1u);
        EXPECT_FALSE(m_store.HasHeldSave());
        // The large value has to leave the map first, or every later save would be refused as
        // well.
        m_store.Remove("big");
        m_store.SetString("a", "1");
        ASSERT_TRUE(m_store.SaveToFile());
        m_store.SetString("b", "2");
        // The file gets a from the held save and b from after it in one write. The hold is cleared
        // too, so the end of the batch has nothing left to write and the count stays at 1.
        ASSERT_TRUE(m_store.SaveToFileNow());
        EXPECT_EQ(m_disk.nWrites, 1);
        EXPECT_FALSE(m_store.HasHeldSave());
    }
    EXPECT_EQ(m_disk.nWrites, 1);

    m_disk.bFailWrites = true;
    {
        const CKeloSaveBatch batch;
        m_store.SetString("c", "3");
        ASSERT_TRUE(m_store.SaveToFile());
        // WriteHeld writes what is held without waiting for the batch to end, and its result tells
        // whether that worked. The disk refuses writes here, so it returns false.
        EXPECT_FALSE(CKeloSaveBatch::WriteHeld());
    }
    // The failed save is still held after the batch has ended, so the change to c is not
    // forgotten, and the error text can still be read.
    EXPECT_TRUE(m_store.HasHeldSave());
    EXPECT_FALSE(m_store.GetLastError().empty());
    m_disk.bFailWrites = false;
    // Outside a batch this writes at once, and the file then holds c together with the earlier
    // values.
    ASSERT_TRUE(m_store.SaveToFile());
    CMemoryStore reread(m_disk);
    reread.Load("GameData.dat");
    EXPECT_EQ(reread.GetValues(), (KeloStringMap{{"a", "1"}, {"b", "2"}, {"c", "3"}}));
}

// A store that goes away inside a batch leaves nothing behind for the batch's end to reach.
TEST_F(KeyValueStoreTest, AStoreGoneInsideABatchIsNotWrittenThroughAtItsEnd)
{
    SDisk disk;
    {
        const CKeloSaveBatch batch;
        {
            CMemoryStore store(disk);
            store.Load("GameData.dat");
            store.SetString("a", "1");
            ASSERT_TRUE(store.SaveToFile());
        }
        // The store died with its save still held and took it back, so nothing is left to write
        // and the result is true.
        EXPECT_TRUE(CKeloSaveBatch::WriteHeld());
    }
    // The destructor does not write either: a change held by a store that goes away inside a batch
    // is lost.
    EXPECT_EQ(disk.nWrites, 0);
}

// At a batch's end the updates come first: what they put into the store joins its held save, so the store is
// written once with them, and before the batch's other files whatever order they were held in (a batch cut short
// leaves the store ahead, never behind them). An update asked for after the end waits for the next one.
TEST_F(KeyValueStoreTest, AtABatchsEndUpdatesJoinTheStoresOneWriteWhichGoesFirst)
{
    m_store.Load("GameData.dat");
    // Declared before the batch, because the callbacks refer to these two and run when the batch
    // is destroyed.
    std::vector<std::string> order;
    int nUpdates = 0;
    {
        const CKeloSaveBatch batch;
        // The address names the owner of the held write. This one is held before the store's save,
        // so running after it proves that the order of holding does not decide.
        CKeloSaveBatch::Hold(&order,
                             [&]
                             {
                                 // Records how many store writes had happened when this callback
                                 // ran; "after 1" means that the store was already on the disk.
                                 order.push_back("other file after " + std::to_string(m_disk.nWrites));
                                 return true;
                             });
        m_store.SetString("settings", "on");
        ASSERT_TRUE(m_store.SaveToFile());
        // Two updates under the same owner must lead to a single run, as the count of 1 after the
        // batch shows.
        for (int i = 0; i < 2; ++i)
            CKeloSaveBatch::Prepare(&nUpdates,
                                    [&]
                                    {
                                        ++nUpdates;
                                        m_store.SetString("game", "at the end");
                                        // ASSERT_TRUE can stand in this lambda because it returns
                                        // nothing. The save is made while the batch is ending and
                                        // must join the held one instead of causing a second
                                        // write.
                                        ASSERT_TRUE(m_store.SaveToFile());
                                    });
        // Changed but not saved; the update replaces the value at the end, so "in the middle"
        // never reaches the file.
        m_store.SetString("game", "in the middle");
        EXPECT_EQ(nUpdates, 0);
    }
    EXPECT_EQ(nUpdates, 1);
    EXPECT_EQ(m_disk.nWrites, 1);
    EXPECT_EQ(order, std::vector<std::string>{"other file after 1"});
    CMemoryStore reread(m_disk);
    reread.Load("GameData.dat");
    EXPECT_EQ(reread.GetValues(), (KeloStringMap{{"game", "at the end"}, {"settings", "on"}}));

    // A dropped owner's update does not run.
    {
        const CKeloSaveBatch batch;
        CKeloSaveBatch::Prepare(&nUpdates, [&] { ++nUpdates; });
        // The update is found by its owner's address alone. An owner that goes away inside a batch
        // can drop its update this way, before the callback would use what no longer exists.
        CKeloSaveBatch::Drop(&nUpdates);
    }
    EXPECT_EQ(nUpdates, 1);
}
} // namespace
