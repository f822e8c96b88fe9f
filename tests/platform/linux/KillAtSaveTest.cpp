#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/Encrypt.h"
#include "KeloFramework/classes/core/KeloStoredText.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/platform/linux/GameRun.h"
#include "tests/platform/linux/RestGameRun.h"
#include "tests/platform/linux/SeenPath.h"
#include "tests/support/TestSupport.h"

// The game killed at each save a path reaches: the save layer's hook (KELO_KILL_AT_SAVE=N) kills the process with
// SIGKILL in place of the N-th rename, as a power cut would. The game is started again, and what the store then
// holds is compared with what the game had shown before the kill: nothing shown is lost, nothing is doubled.
namespace
{
using GameRun::Has;
using GameRun::SRunResult;

using TFigures = std::map<std::string, int>;

// One save a run made: its number, the file it wrote, and where its line starts and ends in the output.
struct SSave
{
    int nNumber;
    std::string file;
    size_t nStart;
    size_t nEnd;
};

std::vector<SSave> Saves(const std::string& out)
{
    std::vector<SSave> saves;
    // The save killed in place of its rename never happened: its line goes on after the file's name.
    const std::regex line("INFO: CKeloSaveHook: save (\\d+): ([^:\\n]+)\\n");
    for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
        saves.push_back({std::stoi((*it)[1].str()), (*it)[2].str(), static_cast<size_t>(it->position()),
                         static_cast<size_t>(it->position() + it->length())});
    return saves;
}

std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The values of the store in the data folder, unscrambled.
KeloStringMap StoreValues(const std::filesystem::path& data)
{
    std::string strPlain;
    DecryptString(ReadFile(data / "GameData.dat"), strPlain);
    KeloStringMap values;
    (void)ParseStoredTextJson(strPlain, values);
    return values;
}

// The first object of the tree (depth first) that has the member.
const cJSON* FindObjectWith(const cJSON* pItem, const char* szMember)
{
    if (pItem == nullptr)
        return nullptr;
    if (cJSON_IsObject(pItem) && cJSON_GetObjectItemCaseSensitive(pItem, szMember) != nullptr)
        return pItem;
    for (const cJSON* pChild = pItem->child; pChild != nullptr; pChild = pChild->next)
        if (const cJSON* pFound = FindObjectWith(pChild, szMember))
            return pFound;
    return nullptr;
}

int NumberOf(const cJSON* pObject, const char* szMember)
{
    const cJSON* pItem = cJSON_GetObjectItemCaseSensitive(pObject, szMember);
    return cJSON_IsNumber(pItem) ? pItem->valueint : -1;
}

// What the store holds, read the way a figure needs it.
struct SStored
{
    KeloStringMap values;
    CJson::Ptr game;
};

// The figures a path follows, each read from the store: the player's resources, and what a path adds.
const std::map<std::string, std::function<int(const SStored&)>>& FigureReaders()
{
    static const std::map<std::string, std::function<int(const SStored&)>> readers = []
    {
        std::map<std::string, std::function<int(const SStored&)>> table;
        // The player's record is the one that counts the gems used.
        for (const char* szName : {"coins", "premium", "XP"})
            table[szName] = [szName](const SStored& stored)
            { return NumberOf(FindObjectWith(stored.game.get(), "premiumUsed"), szName); };
        // The challenges the player has played (tickets are not followed: they come back with the hours).
        table["challengesPlayed"] = [](const SStored& stored)
        {
            const cJSON* pPlayer = FindObjectWith(stored.game.get(), "premiumUsed");
            const cJSON* pStats = cJSON_GetObjectItemCaseSensitive(pPlayer, "stats");
            // A count still at 0 is not stored.
            return pStats == nullptr ? -1 : std::max(NumberOf(pStats, "cpdm"), 0);
        };
        // The cards lined up in the player's team.
        table["lineup"] = [](const SStored& stored)
        {
            const cJSON* pTeam = FindObjectWith(FindObjectWith(stored.game.get(), "premiumUsed"), "teamCards");
            return cJSON_GetArraySize(cJSON_GetObjectItemCaseSensitive(pTeam, "teamCards"));
        };
        // The stadium's level: a new club's one building.
        table["stadium"] = [](const SStored& stored)
        { return NumberOf(FindObjectWith(stored.game.get(), "upgradeTS"), "level"); };
        // Duel reports kept on the device and not collected yet.
        table["pendingReports"] = [](const SStored& stored)
        {
            const auto it = stored.values.find("duelReports");
            const CJson::Ptr reports = CJson::Parse(it != stored.values.end() ? it->second : "");
            int nPending = 0;
            const cJSON* pReport = nullptr;
            cJSON_ArrayForEach(pReport, cJSON_GetObjectItemCaseSensitive(reports.get(), "duelReports")) nPending +=
                cJSON_IsTrue(cJSON_GetObjectItemCaseSensitive(pReport, "collected")) ? 0 : 1;
            return nPending;
        };
        return table;
    }();
    return readers;
}

TFigures StoredFigures(const std::filesystem::path& data, const TFigures& names)
{
    SStored stored;
    stored.values = StoreValues(data);
    const auto it = stored.values.find("mainData");
    std::string strGame;
    if (it != stored.values.end())
        DecryptString(it->second, strGame);
    stored.game = CJson::Parse(strGame);
    TFigures figures;
    for (const auto& [name, nValue] : names)
        figures[name] = stored.game != nullptr ? FigureReaders().at(name)(stored) : -1;
    return figures;
}

std::string Print(const TFigures& figures)
{
    std::string text;
    for (const auto& [name, nValue] : figures)
        text += name + "=" + std::to_string(nValue) + " ";
    return text;
}

// A moment of a path: the output line that shows it and the figures it changes, which the store must hold from the
// end of the frame that showed it.
struct SMoment
{
    const char* shownBy;
    TFigures figures;
};

struct SKillPath
{
    const char* name;
    std::vector<std::string> script;
    // The figures at the start, then each moment in the order the path shows them.
    std::vector<SMoment> moments;
};

// The figures after each moment.
std::vector<TFigures> States(const SKillPath& path)
{
    std::vector<TFigures> states;
    for (const SMoment& moment : path.moments)
    {
        TFigures state = states.empty() ? TFigures() : states.back();
        for (const auto& [name, nValue] : moment.figures)
            state[name] = nValue;
        states.push_back(state);
    }
    return states;
}

// The last moment whose line a killed run showed and whose frame ended, which a store write after the line tells.
size_t LastMomentKept(const SKillPath& path, const std::string& out)
{
    const std::vector<SSave> saves = Saves(out);
    size_t nKept = 0;
    for (size_t i = 1; i < path.moments.size(); ++i)
    {
        const size_t nAt = out.find(std::string(path.moments[i].shownBy) + "\n");
        const bool bWritten =
            nAt != std::string::npos &&
            std::any_of(saves.begin(), saves.end(),
                        [nAt](const SSave& save) { return save.file == "GameData.dat" && save.nEnd > nAt; });
        if (bWritten)
            nKept = i;
    }
    return nKept;
}

// What decides how a start goes on from a killed run's folder: the figures of the stored game, the account the store
// names and those the offline back end knows, the back end's entities, the duel reports kept and the stand-in
// store's purchases. Two kills that leave the same need one start after them.
std::string RestartKey(const std::filesystem::path& data, const TFigures& figures)
{
    std::string key = Print(figures) + "\n";
    const KeloStringMap store = StoreValues(data);
    for (const char* szKey : {"lastUserID", "authIDSuccess", "duelReports"})
        key += std::string(szKey) + "=" + (store.count(szKey) != 0 ? store.at(szKey) : "-") + "\n";
    KeloStringMap defaults;
    (void)ParseStoredTextJson(ReadFile(data / "UserDefaults.json"), defaults);
    key += "users=" + defaults["USERS"] + "\n";
    const CJson::Ptr entities = CJson::Parse(defaults["ENTITIESDB"]);
    const cJSON* pEntity = nullptr;
    cJSON_ArrayForEach(pEntity, entities.get())
    {
        const char* szType = cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(pEntity, "entityType"));
        const char* szID = cJSON_GetStringValue(cJSON_GetObjectItemCaseSensitive(pEntity, "id"));
        key += std::string(szType ? szType : "-") + ":" + (szID ? szID : "-") + " ";
    }
    return key + "\n" + ReadFile(data / "StandInStoreState.json");
}

// What one kill test over a path found.
struct SKillCount
{
    int nSaves = 0;
    int nCopies = 0;
    int nRestarts = 0;
    int nFailed = 0;
};

// Calls work(i) for every i below nCount, on at most nAtOnce threads.
void RunEach(size_t nCount, size_t nAtOnce, const std::function<void(size_t)>& work)
{
    std::atomic<size_t> next = 0;
    const auto worker = [&]
    {
        for (size_t i = next++; i < nCount; i = next++)
            work(i);
    };
    std::vector<std::thread> threads;
    for (size_t n = 1; n < std::min(nAtOnce, nCount); ++n)
        threads.emplace_back(worker);
    worker();
    for (std::thread& thread : threads)
        thread.join();
}

// Runs the path once from a copy of the start folder, the save hook copying the data folder before each save as a
// kill in place of that save's rename would leave it (KELO_COPY_SAVES). The game then starts on each copy (once for
// copies that leave the same), and its store must bring back what the run had shown before that save. One true kill
// (KELO_KILL_AT_SAVE), at the save in the middle, must leave the folder as its copy and pass the same check. The
// starts and the true kill run a few at a time. A back end that holds more than the folder (the REST peer) is put
// back as it was at the path's start before each run and each start on a copy, which then go one at a time: the
// device alone must keep what was shown, and pay nothing twice, whatever the back end heard. The start after the
// true kill finds it as the killed run left it.
class CKillRuns
{
public:
    CKillRuns(const SKillPath& path, std::filesystem::path startHome, std::string options,
              std::function<void()> backEndToStart = {})
        : m_path(path), m_startHome(std::move(startHome)), m_options(std::move(options)),
          m_backEndToStart(std::move(backEndToStart))
    {
    }
    // A check of the back end after each start on a copy, given the figures the store holds then.
    void SetCheckAfterStart(std::function<void(const TFigures&, const std::string&)> check)
    {
        m_checkAfterStart = std::move(check);
    }

    SKillCount Run()
    {
        const std::filesystem::path copies = TestSupport::MakeTempDir("kill-copies");
        std::filesystem::path data;
        const SRunResult whole = RunPath("KELO_COPY_SAVES='" + copies.string() + "'", data);
        EXPECT_EQ(whole.nExit, 0) << whole.strOutput;
        EXPECT_FALSE(Has(whole.strOutput, "script: ")) << whole.strOutput;
        EXPECT_FALSE(Has(whole.strOutput, ": cannot copy the folder to ")) << whole.strOutput;
        for (const SMoment& moment : m_path.moments)
            EXPECT_TRUE(*moment.shownBy == '\0' || Has(whole.strOutput, moment.shownBy)) << moment.shownBy;
        EXPECT_EQ(Print(StoredFigures(data, m_states.back())), Print(m_states.back())) << whole.strOutput;
        m_strUser = User(whole.strOutput);
        const std::vector<SSave> saves = Saves(whole.strOutput);
        SKillCount count;
        count.nSaves = static_cast<int>(saves.size());
        // Copies that leave the same need one start; the true kill, the longest piece of work, comes first.
        std::vector<std::string> keys;
        std::vector<size_t> firstOfKey;
        for (const SSave& save : saves)
        {
            keys.push_back(RestartKey(copies / std::to_string(save.nNumber),
                                      StoredFigures(copies / std::to_string(save.nNumber), m_states.back())));
            if (std::find(keys.begin(), keys.end() - 1, keys.back()) == keys.end() - 1)
                firstOfKey.push_back(keys.size() - 1);
        }
        std::vector<TStart> starts(firstOfKey.size());
        bool bTrueKillKept = true;
        RunEach(firstOfKey.size() + (saves.empty() ? 0 : 1), m_backEndToStart ? 1 : kRunsAtOnce,
                [&](size_t i)
                {
                    if (i == 0)
                        bTrueKillKept = CheckATrueKill(saves[saves.size() / 2], copies);
                    else
                        starts[i - 1] = Restart(copies / std::to_string(saves[firstOfKey[i - 1]].nNumber),
                                                Where(saves[firstOfKey[i - 1]]), false);
                });
        count.nRestarts = static_cast<int>(starts.size()) + (saves.empty() ? 0 : 1);
        for (size_t i = 0; i < saves.size(); ++i)
        {
            ++count.nCopies;
            const size_t nStart = static_cast<size_t>(
                std::find_if(firstOfKey.begin(), firstOfKey.end(), [&](size_t n) { return keys[n] == keys[i]; }) -
                firstOfKey.begin());
            count.nFailed += Check(starts[nStart], whole.strOutput.substr(0, saves[i].nStart), Where(saves[i])) ? 0 : 1;
        }
        count.nFailed += bTrueKillKept ? 0 : 1;
        std::printf("kill test: %s: %d saves reached, %d copies and 1 kill tried, %d starts after them, %d lost or "
                    "doubled\n",
                    m_path.name, count.nSaves, count.nCopies, count.nRestarts, count.nFailed);
        return count;
    }

private:
    // The figures a start's store ends with, and its output.
    using TStart = std::pair<TFigures, std::string>;

    // The game processes a path runs at once: starts are short, and most of their time is the start-up's own.
    static constexpr size_t kRunsAtOnce = 4;

    static std::string User(const std::string& out)
    {
        std::smatch match;
        return std::regex_search(out, match, std::regex("\n  user: (\\w+)\n")) ? match[1].str() : "";
    }

    // The names in the folder, a temporary file's random end left out.
    static std::set<std::string> Names(const std::filesystem::path& dir)
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
        {
            const std::string name = entry.path().filename().string();
            names.insert(name.substr(0, name.find(".tmp-")));
        }
        return names;
    }

    std::string Where(const SSave& save) const
    {
        return std::string(m_path.name) + ", copied before save " + std::to_string(save.nNumber) + " (" + save.file +
               ")";
    }

    // The path on a copy of the start folder, its save hook set by the environment change; data is the run's folder.
    SRunResult RunPath(const std::string& strHook, std::filesystem::path& data) const
    {
        if (m_backEndToStart)
            m_backEndToStart();
        const std::filesystem::path home = TestSupport::MakeTempDir("kill-home");
        std::filesystem::copy(m_startHome, home, std::filesystem::copy_options::recursive);
        data = home / "KeloFootball";
        const std::filesystem::path dir = TestSupport::MakeTempDir("kill-script");
        std::ofstream script(dir / "script.txt");
        for (const std::string& line : m_path.script)
            script << line << "\n";
        script.close();
        return GameRun::RunGame(home.string(), m_options + " --seed 1 --script '" + (dir / "script.txt").string() + "'",
                                "env " + strHook);
    }

    // The store a start on the folder left by a kill ends with must hold the last moment the output before the kill
    // showed, or a later one, never anything between or beyond them.
    bool Check(const TStart& start, const std::string& strShown, const std::string& strWhere) const
    {
        const auto& [figures, strStart] = start;
        const size_t nShown = LastMomentKept(m_path, strShown);
        const auto state = std::find(m_states.begin(), m_states.end(), figures);
        const bool bKept = state != m_states.end() && static_cast<size_t>(state - m_states.begin()) >= nShown;
        EXPECT_TRUE(bKept) << strWhere << ": the store holds " << Print(figures) << "after the path showed "
                           << Print(m_states[nShown]) << "\n"
                           << strShown << "\nthe start after it:\n"
                           << strStart;
        return bKept;
    }

    // A plain start on a copy of the folder: it reaches the city as the same player and leaves no file behind. The
    // back end is put back as at the path's start unless bBackEndAsLeft.
    TStart Restart(const std::filesystem::path& data, const std::string& strWhere, bool bBackEndAsLeft) const
    {
        if (m_backEndToStart && !bBackEndAsLeft)
            m_backEndToStart();
        const std::filesystem::path home = TestSupport::MakeTempDir("kill-restart");
        std::filesystem::copy(data, home / "KeloFootball", std::filesystem::copy_options::recursive);
        const SRunResult run = GameRun::RunGame(home.string(), m_options);
        EXPECT_EQ(run.nExit, 0) << strWhere << "\n" << run.strOutput;
        EXPECT_TRUE(Has(run.strOutput, "city scene reached\n")) << strWhere << "\n" << run.strOutput;
        EXPECT_EQ(User(run.strOutput), m_strUser) << strWhere << ": another account\n" << run.strOutput;
        EXPECT_FALSE(Has(run.strOutput, "saving is off while the tutorial runs")) << strWhere << "\n" << run.strOutput;
        for (const auto& entry : std::filesystem::directory_iterator(home / "KeloFootball"))
        {
            const std::string name = entry.path().filename().string();
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << strWhere << ": " << name;
            EXPECT_EQ(name.find(".unreadable-"), std::string::npos) << strWhere << ": " << name;
        }
        const TFigures figures = StoredFigures(home / "KeloFootball", m_states.back());
        if (m_checkAfterStart)
            m_checkAfterStart(figures, strWhere);
        return {figures, run.strOutput};
    }

    // The process really killed in place of the save: its folder is the copy's, and a start on it (the back end as
    // the killed run left it) passes the same check.
    bool CheckATrueKill(const SSave& save, const std::filesystem::path& copies) const
    {
        const std::string strWhere = std::string(m_path.name) + ", killed at save " + std::to_string(save.nNumber);
        const std::filesystem::path copy = copies / std::to_string(save.nNumber);
        std::filesystem::path data;
        const SRunResult killed = RunPath("KELO_KILL_AT_SAVE=" + std::to_string(save.nNumber), data);
        EXPECT_TRUE(Has(killed.strOutput, "save " + std::to_string(save.nNumber) + ": " + save.file +
                                              ": killed in place of its rename\n"))
            << strWhere << killed.strOutput;
        EXPECT_EQ(Names(data), Names(copy)) << strWhere;
        // A purchase is dated by the wall clock, which the two runs do not share.
        const auto undated = [this](const std::filesystem::path& folder)
        {
            return std::regex_replace(RestartKey(folder, StoredFigures(folder, m_states.back())),
                                      std::regex("\"date\":\\d+"), "\"date\":_");
        };
        EXPECT_EQ(undated(data), undated(copy)) << strWhere;
        return Check(Restart(data, strWhere, true), killed.strOutput, strWhere);
    }

    const SKillPath& m_path;
    const std::vector<TFigures> m_states = States(m_path);
    std::filesystem::path m_startHome;
    std::string m_options;
    std::function<void()> m_backEndToStart;
    std::function<void(const TFigures&, const std::string&)> m_checkAfterStart;
    std::string m_strUser;
};
} // namespace

namespace
{
// The match of a challenge from the city: its statistics, the pre-match screen, the match skipped and simulated to
// its finish screen, its result screen (which pays what it shows) and back to the city, each button taken as soon
// as a player could.
const std::vector<std::string> kChallengeMatch = {
    "+10 open CMatchStatistics challenge",
    "+60 wait CMatchStatistics",
    "+10 tap playButton",
    "+60 wait CMatchPreviousInfo",
    "+120 wait CMatchPreviousInfo",
    "+10 tap skipBtn",
    "+30 wait CConfirmationPopup",
    "+10 tap cancelBtn",
    "+1 wait CMatchFinish playbtn",
    "+10 tap playbtn",
    "+1 wait CChallengeFinsihInfo btn_finish",
    "+10 tap btn_finish",
    "+60 wait CCityLayer",
};

// The match counts as played, then its coins are paid, both by its finish screen at the latest; its experience
// comes by the result screen at the latest.
const char* const kMatchFinished = "INFO: screen: push CMatchFinish";
const char* const kResultShown = "INFO: screen: push CChallengeFinsihInfo";

// A returning player (his forward place filled in an earlier run) plays a challenge.
const SKillPath kReturningMatch = {
    "a returning player's challenge match",
    SeenPath::Join({{"1 wait CStarterPackOfferPopup", "+30 tap closeBtn", "+1 wait CCityLayer"}, kChallengeMatch}),
    {{"", {{"coins", 5000}, {"XP", 0}, {"challengesPlayed", 0}}},
     {kMatchFinished, {{"challengesPlayed", 1}}},
     {kMatchFinished, {{"coins", 10999}}},
     {kResultShown, {{"XP", 50}}}},
};

// A new player who skips the first run fills his forward place and plays a challenge.
const SKillPath kNewPlayerMatch = {
    "a new player with --skip-first-run through a match",
    SeenPath::Join({{"1 wait CCityLayer"}, SeenPath::kFillForward, kChallengeMatch}),
    {{"", {{"coins", 5000}, {"XP", 0}, {"challengesPlayed", 0}, {"lineup", 10}}},
     {"INFO: screen: pop CPlayerCardsLayer", {{"lineup", 11}}},
     {kMatchFinished, {{"challengesPlayed", 1}}},
     {kMatchFinished, {{"coins", 12500}}},
     {kResultShown, {{"XP", 50}}}},
};

// A pack of gems bought on the stand-in store from the premium shop the header opens.
const SKillPath kGemsBought = {
    "a shop purchase",
    {"1 wait CCityLayer", "+30 tap premiumBtn", "+60 tap btn", "+30 wait CPremiumShopPopUp", "+10 tap btn_02",
     "+1 wait CPremiumShopPopUp closeBtn", "+10 tap closeBtn", "+30 wait CCityLayer"},
    {{"", {{"premium", 50}, {"coins", 5000}}}, {"INFO: screen: pop CWaitPopup", {{"premium", 480}}}},
};

// The stadium's upgrade started with gems, which cut its time to seconds, waited for over the city.
const SKillPath kStadiumUpgraded = {
    "a building started and sped up",
    {"1 wait CCityLayer", "+30 tap stadium", "+60 wait CBuildingLayer", "+10 tap premiumBtn", "+1 wait CWaitPopup",
     "+1 wait CCityLayer"},
    {{"", {{"premium", 50}, {"stadium", 1}, {"XP", 0}}},
     {"INFO: screen: push CWaitPopup", {{"premium", 40}}},
     {"INFO: screen: pop CWaitPopup", {{"stadium", 2}, {"XP", 50}}}},
};

const char* const kOffline = "--skip-first-run";

// A folder where a new player who skipped the first run has filled his forward place and left.
std::filesystem::path ReturningPlayer()
{
    const std::filesystem::path home = TestSupport::MakeTempDir("kill-start");
    const std::filesystem::path dir = TestSupport::MakeTempDir("kill-start-script");
    std::ofstream script(dir / "script.txt");
    for (const std::string& line : SeenPath::Join({{"1 wait CCityLayer"}, SeenPath::kFillForward}))
        script << line << "\n";
    script.close();
    const SRunResult run = GameRun::RunGame(home.string(), std::string(kOffline) + " --seed 1 --script '" +
                                                               (dir / "script.txt").string() + "'");
    EXPECT_EQ(run.nExit, 0) << run.strOutput;
    return home;
}

TEST(KillAtSaveTest, AReturningPlayersChallengeMatch)
{
    CKillRuns(kReturningMatch, ReturningPlayer(), kOffline).Run();
}

TEST(KillAtSaveTest, ANewPlayerWhoSkipsTheFirstRunThroughAMatch)
{
    CKillRuns(kNewPlayerMatch, TestSupport::MakeTempDir("kill-start"), kOffline).Run();
}

TEST(KillAtSaveTest, AShopPurchase)
{
    CKillRuns(kGemsBought, TestSupport::MakeTempDir("kill-start"), kOffline).Run();
}

TEST(KillAtSaveTest, ABuildingStartedAndSpedUp)
{
    CKillRuns(kStadiumUpgraded, TestSupport::MakeTempDir("kill-start"), kOffline).Run();
}
} // namespace

namespace
{
// A returning player on the REST back end collects the report of a rival's duel against him that waits over the city.
const SKillPath kReportCollected = {
    "a duel report collected on the loopback back end",
    {"1 wait CStarterPackOfferPopup", "+30 tap closeBtn", "+1 wait CDuelReportPopup aceptarBtn", "+10 tap aceptarBtn",
     "+1 wait CCityLayer"},
    {{"", {{"coins", 5000}, {"pendingReports", 1}}},
     {"INFO: screen: pop CDuelReportPopup", {{"coins", 5030}, {"pendingReports", 0}}}},
};

using KillAtSaveRestTest = RestGameRun::CGameRestTest;

// The peer's clock is fixed and set back with its data before each run and each start on a copy; the report is its
// only change after the player's first start.
TEST_F(KillAtSaveRestTest, ADuelReportCollectedOnTheLoopbackBackEnd)
{
    const int64_t nNow =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    ASSERT_TRUE(m_pServer->SetTimeMillis(nNow * 1000));
    const std::string options = RestArgs(CLoopbackServer::CaFile().string()) + " --skip-first-run";
    const std::filesystem::path home = TestSupport::MakeTempDir("kill-start");
    const SRunResult first = GameRun::RunGame(home.string(), options);
    ASSERT_EQ(first.nExit, 0) << first.strOutput;
    const std::vector<std::string> users = m_pServer->UserIds();
    ASSERT_EQ(users.size(), 1u);
    ASSERT_TRUE(m_pServer->Seed(
        "plain", "duelReport",
        R"({"id":"report-rival","localID":"u-rival","localDataID":"m-rival","localNick":"n-rival","visitorID":")" +
            users[0] + R"(","duelTS":)" + std::to_string(nNow - 600) +
            R"(,"localResult":2,"visitorResult":1,"rewards":[[100,30]],"localProfile":{"teamName":"FC Rival"},)"
            R"("localPlayer":{},"visitorPlayer":{}})",
        "u-rival",
        R"({"read":{"user":[")" + users[0] + R"("],"groups":[]},"admin":{"user":[")" + users[0] +
            R"("],"groups":[]}})"));
    ASSERT_TRUE(m_pServer->Snapshot());
    CKillRuns runs(kReportCollected, home, options, [this] { ASSERT_TRUE(m_pServer->Restore()); });
    // A report the back end has as collected after a start was paid on the device first.
    runs.SetCheckAfterStart(
        [this](const TFigures& figures, const std::string& strWhere)
        {
            std::string reply;
            ASSERT_TRUE(m_pServer->Control("GET", "entities/plain/duelReport", "", &reply));
            if (Has(reply, R"("collected":true)"))
            {
                EXPECT_EQ(figures.at("coins"), 5030) << strWhere << ": collected on the back end, not paid";
            }
        });
    runs.Run();
}
} // namespace
