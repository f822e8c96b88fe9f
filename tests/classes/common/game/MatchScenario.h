/*
 * Builds a tiny content bundle on disk, loads it, plays matches between two generated squads frame
 * by frame and writes the result as text that can be compared line by line. The usual path runs
 * from DesignFiles through WriteBundle into CGame, whose Home and Rival supply the teams for
 * NewMatch. PlayStarted then drives the match through PlayFrames, and Trace turns its statistics,
 * with the record taken by CFinishCatcher, into lines for FirstDifference. CGame registers its
 * server info and randomizer for the rest of the code to find, so keep one alive at a time and let
 * it outlive its matches.
 */
#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMatchDef.h"
#include "classes/common/data/CMatchEventDef.h"
#include "classes/common/data/CMatchMgrData.h"
#include "classes/common/data/CMatchPowerMoveDef.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/CTeamDef.h"
#include "classes/common/game/CGameRandomizer.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchEvent.h"
#include "classes/common/game/CMatchPowerMove.h"
#include "classes/common/game/CTeamPlayer.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// Matches played without a screen, shared by the match tests and the match benchmark: a small design bundle of
// its own (so that edits of the shipped content leave the traces alone), a new game with the player's team and a
// rival team record, a frame driver that settles clashes and goals as a player would, and the text trace of a
// match. Nothing here asserts: the callers judge.
namespace MatchScenario
{
constexpr const char* kUser = "user1";

// Answers the game's server questions with fixed values, so that a run does not depend on a login.
// The destructor registers nullptr whichever instance is current, so a second instance that dies
// early would also cancel the first.
class CServerInfo : public IGameServerInfo
{
public:
    CServerInfo() { Register(this); }
    ~CServerInfo() override { Register(nullptr); }
    int32_t GetServerTime() override { return nTime; }
    std::string GetLoggedUserId() override { return kUser; }
    std::string GetLoggedUserProperty(const std::string&) override { return ""; }

    // Seconds, a whole number of days: 20000 * 86400 = 1,728,000,000, which still fits an int32_t
    // (maximum 2,147,483,647). The clock stands still unless a caller changes this field, so
    // time-based results repeat from run to run.
    int32_t nTime = 20000 * 86400;
};

// Writes one card definition as a JSON object. The three skills go to skill_1, skill_2 and skill_3
// in that order, each with a maximum of 99.
inline std::string Card(int32_t nID, int nType, std::array<int, 3> skills)
{
    // A five-digit ID with two-digit skills takes 191 characters. snprintf cuts longer text
    // without an error, which would leave broken JSON, so enlarge the buffer when fields are
    // added.
    char szText[320];
    std::snprintf(szText, sizeof(szText),
                  "{\"ID\":%d,\"type\":%d,\"category\":0,\"country\":\"ESP\",\"name\":\"##NAME_%d##\","
                  "\"surname\":\"##SURNAME_%d##\",\"skill_1\":%d,\"maxSkill_1\":99,\"skill_2\":%d,\"maxSkill_2\":99,"
                  "\"skill_3\":%d,\"maxSkill_3\":99}",
                  nID, nType, nID, nID, skills[0], skills[1], skills[2]);
    return szText;
}

// Two squads of eleven and three substitutes: the player's (60000 up) and the rival's (61000 up).
inline std::string Cards()
{
    // Indexed by the position in the squad. The first eleven hold one 0, four 1s, four 2s and two
    // 3s, which fits the 4-4-2 formation in DesignFiles; the last three are the bench.
    const int types[] = {0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 0, 2, 3};
    std::string strJson = "[";
    for (int nSquad = 0; nSquad < 2; ++nSquad)
        for (int i = 0; i < 14; ++i)
        {
            // Skills come from arithmetic instead of a random source, so the squads are the same
            // in each run. For the first card of squad 0, b is 20 and the skills are 30, 55 and
            // 22; for squad 1, b is 25 and they are 35, 40 and 37. The remainders keep them within
            // 10-59, 15-64 and 12-61.
            const int b = 20 + 3 * i + 5 * nSquad;
            // The text starts as "[", one character long, so the first card gets no comma before
            // it and the later ones do.
            strJson += (strJson.size() > 1 ? "," : "") +
                       Card(60000 + 1000 * nSquad + i, types[i], {b % 50 + 10, (b * 7) % 50 + 15, (b * 3) % 50 + 12});
        }
    return strJson + "]";
}

// Returns a fragment, not a complete JSON value: the players array, then a bench key with its own
// array. It has to follow "players": inside an object that the caller closes. Squad(60000) lists
// 60000 to 60010 as players and 60011 to 60013 as bench, the IDs that Cards gives to squad 0.
inline std::string Squad(int32_t nFirst)
{
    std::string strPlayers = "[";
    for (int i = 0; i < 11; ++i)
        strPlayers += (i ? "," : "") + std::to_string(nFirst + i);
    return strPlayers + "],\"bench\":[" + std::to_string(nFirst + 11) + "," + std::to_string(nFirst + 12) + "," +
           std::to_string(nFirst + 13) + "]";
}

// Match design data of its own: every type the match forces, both clash kinds, all outcomes and two power moves.
inline const char* const kEvents = R"([
{"ID":1,"type":0,"cat":5,"rareness":"0:0:0:0:0:0:0","texts":[],"results":[{"type":0,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":2,"type":1,"cat":5,"rareness":"0:0:0:0:0:0:0","texts":[],"results":[{"type":0,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":3,"type":3,"cat":5,"rareness":"0:0:0:0:0:0:0","texts":[],"results":[{"type":0,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":4,"type":20,"cat":0,"cardA":"2","cardB":"2","rareness":"0:0:0:0:0:0:0","texts":[],"results":[
 {"type":1,"quality":1,"progressMin":5,"progressMax":20,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":5,"type":5,"cat":0,"cardA":"1,2","cardB":"2","rareness":"0:0:0:0:0:0:0","texts":[],"results":[
 {"type":1,"quality":1,"progressMin":5,"progressMax":15,"weights":"1:1:1:1:1:1:1","texts":[]},
 {"type":1,"quality":3,"progressMin":-15,"progressMax":-5,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":6,"type":15,"cat":0,"kind":2,"cardClash":true,"cardA":"3","cardB":"0","rulesA":"carta:A","rulesB":"carta:D",
 "rareness":"0:0:0:0:0:0:0","texts":[],"results":[
 {"type":2,"quality":1,"weights":"1:1:1:1:2:3:4","powermoveA":20,"texts":[]},
 {"type":5,"quality":3,"weights":"2:2:2:2:2:2:2","powermoveB":10,"texts":[]}]},
{"ID":7,"type":16,"cat":0,"kind":2,"cardClash":true,"cardA":"3,1","cardB":"1","rulesA":"carta:A-J","rulesB":"carta:D-D",
 "rareness":"0:0:0:0:0:0:0","texts":[],"results":[
 {"type":2,"quality":1,"weights":"1:1:1:1:1:1:1","powermoveA":20,"texts":[]},{"type":4,"quality":3,"weights":"2:2:2:2:2:2:2","texts":[]}]},
{"ID":8,"type":17,"cat":0,"cardA":"0","cardB":"3","rareness":"0:0:0:0:0:0:0","texts":[],"results":[
 {"type":1,"quality":1,"progressMin":20,"progressMax":40,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":9,"type":18,"cat":0,"kind":2,"cardA":"2,3","cardB":"1","rulesA":"carta:J","rulesB":"carta:D","rareness":"0:0:0:0:0:0:0",
 "texts":[],"results":[{"type":3,"quality":1,"weights":"1:1:1:1:1:1:1","texts":[]},{"type":5,"quality":3,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":10,"type":19,"cat":0,"kind":3,"cardClash":true,"cardA":"3","cardB":"0","rulesA":"carta:A","rulesB":"carta:D",
 "rareness":"0:0:0:0:0:0:0","texts":[],"results":[{"type":2,"quality":1,"weights":"1:1:1:1:1:1:1","texts":[]},
 {"type":5,"quality":4,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":11,"type":28,"cat":0,"cardClash":true,"cardA":"2","cardB":"2","rulesA":"carta:J","rulesB":"carta:J","rareness":"3:3:3:3:3:3:3",
 "texts":[],"results":[{"type":1,"quality":1,"progressMin":20,"progressMax":40,"powermoveA":15,"weights":"1:1:1:1:1:1:1","texts":[]},
 {"type":1,"quality":3,"progressMin":-20,"progressMax":-5,"powermoveB":15,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":12,"type":34,"cat":0,"kind":2,"cardA":"3","cardB":"1","rulesA":"equipo:A","rulesB":"equipo:D","rareness":"0:0:0:0:0:0:0",
 "texts":[],"results":[{"type":1,"quality":1,"progressMin":15,"progressMax":35,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":13,"type":35,"cat":0,"cardA":"2","cardB":"2","rareness":"0:0:0:0:0:0:0","texts":[],"results":[
 {"type":1,"quality":1,"progressMin":5,"progressMax":15,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":14,"type":36,"cat":0,"kind":1,"cardA":"3","cardB":"1","rareness":"0:0:0:0:0:0:0","texts":[],"results":[
 {"type":1,"quality":1,"progressMin":10,"progressMax":30,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":20,"type":2,"cat":0,"cardClash":true,"cardA":"2,3","cardB":"1,2","rulesA":"carta:J-A","rulesB":"carta:D-J",
 "rareness":"2:2:2:1:2:2:3","texts":[{"id":"##T_PASS_CLASH_H##","rareza":1},{"id":"##T_PASS_CLASH_A##","rareza":1}],"results":[
 {"type":1,"quality":1,"progressMin":10,"progressMax":30,"powermoveA":10,"weights":"1:1:1:1:1:1:1","texts":[{"id":"##T_PASS_1##","rareza":1}]},
 {"type":1,"quality":2,"progressMin":0,"progressMax":15,"powermoveA":5,"weights":"1:1:1:1:1:1:1","texts":[]},
 {"type":1,"quality":3,"progressMin":-15,"progressMax":0,"powermoveB":5,"weights":"1:1:1:1:1:1:1","texts":[]},
 {"type":7,"quality":4,"powermoveB":10,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":21,"type":4,"cat":0,"kind":2,"cardClash":true,"cardA":"3,2","cardB":"1","rulesA":"carta:A-?","rulesB":"carta:D-?",
 "rareness":"6:4:3:2:2:2:3","texts":[],"results":[
 {"type":1,"quality":1,"progressMin":20,"progressMax":40,"powermoveA":10,"weights":"1:1:1:1:1:1:1","texts":[]},
 {"type":6,"quality":2,"weights":"0:0:0:1:3:5:8","texts":[]},{"type":4,"quality":3,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":22,"type":6,"cat":0,"kind":3,"cardClash":true,"cardA":"3,2","cardB":"0","rulesA":"carta:A","rulesB":"carta:D",
 "rareness":"0:0:0:6:2:1:1","texts":[],"results":[
 {"type":2,"quality":1,"powermoveA":15,"weights":"0:0:0:1:3:6:10","texts":[]},{"type":3,"quality":2,"weights":"1:1:1:1:1:1:1","texts":[]},
 {"type":6,"quality":3,"weights":"1:1:1:1:1:1:1","texts":[]},{"type":5,"quality":4,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":23,"type":7,"cat":0,"kind":1,"cardA":"3","cardB":"1","rulesA":"equipo:J","rulesB":"equipo:D","rareness":"4:3:2:2:3:4:5",
 "texts":[],"results":[{"type":1,"quality":1,"progressMin":30,"progressMax":50,"weights":"1:1:1:1:1:1:1","texts":[]},
 {"type":9,"quality":3,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":24,"type":9,"cat":0,"cardA":"1,2","cardB":"2,3","rareness":"2:2:2:2:2:2:2","texts":[],"results":[
 {"type":1,"quality":1,"progressMin":5,"progressMax":20,"weights":"1:1:1:1:1:1:1","texts":[]},
 {"type":1,"quality":3,"progressMin":-20,"progressMax":-5,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":30,"type":40,"cat":1,"rareness":"2:2:2:2:2:2:2","texts":[],"results":[{"type":0,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":31,"type":27,"cat":1,"cardA":"1,2,3","cardB":"2","rareness":"4:4:4:4:4:4:4","texts":[],"results":[{"type":0,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":32,"type":29,"cat":1,"rareness":"0:0:0:0:0:0:0","texts":[],"results":[{"type":0,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":33,"type":30,"cat":1,"rareness":"0:0:0:0:0:0:0","texts":[],"results":[{"type":0,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":40,"type":31,"cat":2,"rareness":"0:0:0:0:0:0:0","texts":[],"results":[{"type":10,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":41,"type":33,"cat":2,"rareness":"1:1:1:1:1:1:1","texts":[],"results":[{"type":0,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":50,"type":32,"cat":3,"cardA":"1,2","cardB":"2,3","rareness":"0:0:0:0:0:0:0","texts":[],"results":[
 {"type":9,"quality":3,"sanction":1,"weights":"1:1:1:1:1:1:1","texts":[]},{"type":9,"quality":4,"sanction":2,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":51,"type":60,"cat":3,"cardA":"1,2,3","cardB":"2,3","rareness":"2:2:2:3:3:4:4","texts":[],"results":[
 {"type":8,"quality":1,"sanction":1,"weights":"3:3:3:3:3:3:3","texts":[]},{"type":9,"quality":2,"weights":"2:2:2:2:2:2:2","texts":[]},
 {"type":9,"quality":4,"sanction":2,"weights":"1:1:1:1:1:1:1","texts":[]}]},
{"ID":60,"type":70,"cat":4,"cardA":"1,2,3","cardB":"2","rareness":"1:1:1:1:1:1:1","texts":[],"results":[
 {"type":11,"quality":1,"weights":"1:1:1:1:1:1:1","texts":[]},{"type":0,"quality":3,"weights":"1:1:1:1:1:1:1","texts":[]}]}
])";

// Maps design file names to their JSON text. The files refer to each other by ID: the teams name
// formation 7200, strategies 7100 and 7101 and the cards of Cards, and the player definition
// starts with team 8000. Change an ID on both sides. The map is returned by value, so a caller can
// replace an entry before passing it to WriteBundle.
inline std::map<std::string, std::string> DesignFiles()
{
    return {
        {"CardDefs.json", Cards()},
        {"teams.json",
         "[{\"ID\":8000,\"name\":\"##TEAM_HOME##\",\"formId\":7200,\"straIds\":[7100],\"players\":" + Squad(60000) +
             "},{\"ID\":8001,\"name\":\"##TEAM_AWAY##\",\"formId\":7200,\"straIds\":[7101],"
             "\"players\":" +
             Squad(61000) + "}]"},
        {"FormationDefs.json", R"([{"ID":7200,"formation":442,"numDFs":4,"numMFs":4,"numFWs":2,"positions":[]}])"},
        {"StrategyDefs.json", R"([{"ID":7100,"type":0,"LDGK":0.6,"LDDF":0.8,"LDMD":0.3,"LDAT":0.0,"LMGK":0.0,
             "LMDF":0.3,"LMMD":0.9,"LMAT":0.3,"LAGK":0.0,"LADF":0.0,"LAMD":0.3,"LAAT":0.9},
             {"ID":7101,"type":1,"LDGK":0.6,"LDDF":0.9,"LDMD":0.3,"LDAT":0.0,"LMGK":0.0,"LMDF":0.3,"LMMD":0.8,
             "LMAT":0.3,"LAGK":0.0,"LADF":0.0,"LAMD":0.3,"LAAT":0.8}])"},
        {"PenaltyDefs.json", R"([{"ID":7000,"type":0,"asGK":1.0,"asDF":0.3,"asMF":0.2,"asFW":0.1},
             {"ID":7001,"type":1,"asGK":0.2,"asDF":1.0,"asMF":0.7,"asFW":0.4},
             {"ID":7002,"type":2,"asGK":0.1,"asDF":0.7,"asMF":1.0,"asFW":0.7},
             {"ID":7003,"type":3,"asGK":0.1,"asDF":0.4,"asMF":0.7,"asFW":1.0}])"},
        {"PlayerDefs.json", R"([{"ID":5000,"initTeamName":"Club","initPremium":20,"initCoins":1000,"initTickets":5,
             "initPrestige":10,"initTeamID":8000,"injuryRanges":[[0,2,2,1.0]],"cardsXpParams":{},
             "aforoReward":{"qualityDiffFactors":[]},"duelParams":{},"fussionRanges":[],"fussionPrices":[]}])"},
        {"LevelDefs.json", R"([{"ID":9001,"lvl":1,"exp":0},{"ID":9002,"lvl":2,"exp":100}])"},
        {"MatchDefs.json", R"([{"ID":5001,"cardTiredThreshold":20.0,"autoPowerMoveLevel":1,"mapCatProbByTime":[
             [2,{"play":70,"comment":15,"change":5,"card":7,"injury":3}],[3,{"play":68,"comment":15,"change":6,"card":8,"injury":3}],
             [4,{"play":66,"comment":14,"change":8,"card":9,"injury":3}],[5,{"play":66,"comment":15,"change":8,"card":8,"injury":3}],
             [6,{"play":62,"comment":14,"change":12,"card":9,"injury":3}],[7,{"play":60,"comment":12,"change":14,"card":10,"injury":4}],
             [8,{"play":60,"comment":20,"change":6,"card":10,"injury":4}],[9,{"play":58,"comment":18,"change":10,"card":10,"injury":4}]],
             "mapCardTypeByZone":[[0,{"goalkeeper":40,"defense":50,"midfielder":8,"attacker":2}],
             [1,{"goalkeeper":15,"defense":55,"midfielder":25,"attacker":5}],[2,{"goalkeeper":5,"defense":40,"midfielder":45,"attacker":10}],
             [3,{"goalkeeper":2,"defense":20,"midfielder":56,"attacker":22}],[4,{"goalkeeper":0,"defense":10,"midfielder":45,"attacker":45}],
             [5,{"goalkeeper":0,"defense":5,"midfielder":30,"attacker":65}],[6,{"goalkeeper":0,"defense":2,"midfielder":18,"attacker":80}]]}])"},
        {"MatchEventDefs.json", kEvents},
        {"MatchPowerMoveDefs.json",
         R"([{"ID":6700,"counter":true,"steps":[[28,2],[4],[6]]},{"ID":6701,"steps":[[2],[6]]}])"},
        {"Prestigue.json", R"([{"ID":9600,"wtQuality":100,"max":20},{"ID":9601,"wtQuality":400,"max":40}])"},
        {"PrestigueSteps.json", R"([{"ID":9700,"qualityDiff":0,"0":"25,25","1":"10,10","2":"25,25"},
             {"ID":9701,"qualityDiff":20,"0":"10,40","1":"5,20","2":"40,10"}])"},
    };
}

// Writes the files as a bundle's design folder under a new temporary folder, every other design file an empty array;
// returns the bundle folder.
inline std::filesystem::path WriteBundle(const std::map<std::string, std::string>& files)
{
    // The environment variable moves the temporary folders elsewhere; without it the system's
    // temporary folder is used.
    const char* szRoot = std::getenv("GAME_TEST_TMP");
    const std::filesystem::path root = szRoot ? std::filesystem::path(szRoot) : std::filesystem::temp_directory_path();
    // mkdtemp creates just the last folder of its path, so the root has to exist before the call.
    std::filesystem::create_directories(root);
    // The six X characters must end the string. mkdtemp overwrites them in place, so after the
    // call strPattern holds the real folder name; that is why it is a modifiable string and is
    // also what the function returns.
    std::string strPattern = (root / "match-XXXXXX").string();
    // An empty path tells the caller that no folder could be made; test for it before building a
    // CGame over the result.
    if (mkdtemp(strPattern.data()) == nullptr)
        return {};
    const std::filesystem::path design = std::filesystem::path(strPattern) / "common/content/design";
    std::filesystem::create_directories(design);
    // First pass: each known design file becomes an empty list, so a file that the map leaves out
    // can still be opened and parsed.
    for (const std::string& strName : CGameContentMgr::GetDesignFileNames())
        std::ofstream(design / strName, std::ios::binary) << "[]";
    // Second pass: the given texts replace the empty lists. The order matters, because the first
    // pass run last would wipe them. The folder stays on disk afterwards, and removing it is left
    // to the caller.
    for (const auto& [strName, strText] : files)
        std::ofstream(design / strName, std::ios::binary | std::ios::trunc) << strText;
    return strPattern;
}

// Rivals' team records in "TRANSIENT", with transient cards of their team definition; owned here.
class CRivalTeams
{
public:
    // Builds a new team on each call, even for the same definition, and keeps ownership: the
    // pointer is good until this object is destroyed. An unknown definition ID gives a team
    // without name, formation or cards being set, not nullptr.
    CTeamData* Make(const CGameContentMgr& content, int32_t nTeamDefID)
    {
        const CTeamDef* pDef = content.GetDef<CTeamDef>(nTeamDefID);
        CTeamData::TTeamInitInfo info;
        info.transient = true;
        info.userID = 2;
        m_teams.emplace_back(CGameObjectData::Create<CTeamData>(info));
        // The vector may move its unique_ptrs as it grows, but the team itself stays where it was
        // allocated, so pointers returned by earlier calls remain valid.
        CTeamData* pTeam = m_teams.back().get();
        if (pDef == nullptr)
            return pTeam;
        pTeam->SetName(pDef->GetName());
        // Takes the first strategy of the definition, or nullptr when it lists none. For team 8001
        // that is formation 7200 with strategy 7101.
        pTeam->SetFormation(
            content.GetDef<CFormationDef>(pDef->GetFormationId()),
            pDef->GetStrategyIds().empty() ? nullptr : content.GetDef<CStrategyDef>(pDef->GetStrategyIds().front()));
        // Card here is the private member below, which hides the namespace's function of the same
        // name that writes JSON.
        for (const auto& [nSlot, nCardDefID] : pDef->GetPlayers())
            pTeam->SetCardAtSlot(Card(nCardDefID), nSlot);
        // The place in the definition's list becomes the bench index: for team 8001, card 61011
        // goes to 0, 61012 to 1 and 61013 to 2.
        for (size_t i = 0; i < pDef->GetBench().size(); ++i)
            pTeam->SetBenchCard(Card(pDef->GetBench()[i]), static_cast<int>(i));
        return pTeam;
    }

    // The teams were given plain pointers to the cards, so they are destroyed first, while the
    // cards still exist. The member order gives the same result, since members are destroyed in
    // reverse; keep both in step.
    ~CRivalTeams()
    {
        m_teams.clear();
        m_cards.clear();
    }

private:
    // Allocates a separate record per call, so two teams made from one definition do not share a
    // card's state.
    CCardData* Card(int32_t nCardDefID)
    {
        m_cards.push_back(std::make_unique<CCardData>());
        (void)m_cards.back()->Init(CCardData::TCDInitInfo(nCardDefID, true, false));
        return m_cards.back().get();
    }

    std::vector<std::unique_ptr<CCardData>> m_cards;
    std::vector<std::unique_ptr<CTeamData>> m_teams;
};

// The content, the game's randomizer and a new game of the user, over a bundle.
class CGame
{
public:
    // Expects the bundle to be complete on disk. The members, among them the registered server
    // info, are built before this body runs. The content is then loaded and the randomizer
    // installed ahead of creating the game's data, which is set up from both.
    explicit CGame(const std::filesystem::path& bundle)
    {
        m_content.SetBundleDir(bundle);
        m_content.LoadAll();
        CGameRandomizer::SetInstance(&m_random);
        (void)m_data.Init();
        m_data.CreateMainData(CGameDataMgr::kDefaultGameWorld);
        (void)m_matches.Init(CGameObjectData::TInitInfo(-1, false));
    }
    // Runs before the members are destroyed, so the registered randomizer pointer is cleared while
    // m_random still exists.
    ~CGame() { CGameRandomizer::SetInstance(nullptr); }
    // Copying is ruled out because the addresses of m_random and m_server are registered
    // elsewhere; a copy's destructor would also cancel the registration of the original.
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    // Dereferences without a check, relying on the main data that the constructor creates.
    CGamePlayerData& Player() { return *m_data.GetWorldData()->GetPlayerData(); }
    // Asked anew on each call, so it follows the team selected at that moment; do not keep the
    // pointer across a change of selection.
    CTeamData* Home() { return Player().GetSelectedTeam(); }

    // A rival's team record in "TRANSIENT" with the cards of the team definition.
    CTeamData* Rival(int32_t nTeamDefID) { return m_rivals.Make(m_content, nTeamDefID); }

    // A new current match record between the two teams and its live match (not started).
    std::unique_ptr<CMatch> NewMatch(CTeamData* pHome, CTeamData* pAway, CMatchMgrData* pMatches = nullptr)
    {
        // A caller can pass another match manager's data, for instance to have the record kept
        // where its own test looks for it. By default the record goes to m_matches, which is
        // separate from m_data.
        CMatchMgrData& matches = pMatches ? *pMatches : m_matches;
        CMatchData::TMatchInitInfo info;
        info.localTeam = pHome;
        info.visitorTeam = pAway;
        // The key identifies the new record in both calls that follow: it is made current and then
        // fetched to feed the live match.
        const CMatchData::TMatchUID key = *matches.AddPendingMatch(info);
        matches.SetCurrentMatch(key);
        // The record stays with the match manager and the live match receives a plain pointer to
        // it, so the manager has to outlive the returned match.
        CMatchData* pRecord = matches.GetPendingMatch(key);
        CMatch::TInitInfo matchInfo;
        matchInfo.def = pRecord->GetDef();
        matchInfo.data = pRecord;
        matchInfo.homeName = "Home";
        matchInfo.awayName = "Away";
        auto pMatch = std::make_unique<CMatch>();
        (void)pMatch->Init(matchInfo);
        return pMatch;
    }

    // The declaration order is a rule here: members are built from top to bottom and destroyed
    // from bottom to top. The server info and the content therefore exist before the game data and
    // the teams, and go after them.
    CServerInfo m_server;
    CGameContentMgr m_content;
    CGameRandomizer m_random;
    CGameDataMgr m_data;
    CMatchMgrData m_matches;
    CRivalTeams m_rivals;
};

// Plays a player's part: chooses the first offered card of a clash, settles it, resumes after a goal and
// launches the home side's power move when it is ready.
inline void SettleAsPlayer(CMatch& match)
{
    // Tried before the event and the state are read, so the switch below works on whatever a
    // launched power move left behind. The away side's move is not launched here.
    if (match.GetHome().CanUsePowerMove())
        (void)match.GetHome().TryPowerMove();
    CMatchEvent* pEvent = match.GetCurrentEvent();
    switch (match.GetStateId())
    {
    case CMatch::kStateCardClashEvent:
        // The state can last for several frames; the resolved test keeps an event from being
        // settled twice.
        if (pEvent != nullptr && !pEvent->IsResolved())
        {
            // A card that was already chosen is kept. The empty test guards front(), and a clash
            // without candidates goes on to be settled with no choice made here.
            if (!pEvent->IsCardChosen() && !pEvent->GetClashCandidates().empty())
                pEvent->SetClashCard(pEvent->GetClashCandidates().front());
            // Decides the clash first; Resolve then works out the event from it.
            pEvent->AutoResolveClash();
            pEvent->Resolve();
        }
        break;
    case CMatch::kStatePowerMoveStep:
        if (CMatchPowerMove* pMove = match.GetPowerMove())
        {
            // Choosing needs an event with candidates. A step that offers none skips this and is
            // resolved from kStepStarted.
            if (pMove->GetState() == CMatchPowerMove::kStepStarted && pEvent && !pEvent->GetClashCandidates().empty())
                pMove->ChooseCard(pEvent->GetClashCandidates().front());
            // The state is read again because ChooseCard may have changed it. Accepting both
            // states lets a step be chosen and resolved within the same call.
            if (pMove->GetState() == CMatchPowerMove::kStepStarted || pMove->GetState() == CMatchPowerMove::kCardChosen)
                (void)pMove->ResolveStep();
        }
        break;
    case CMatch::kStateGoalEvent:
        match.ResumeAfterGoal();
        break;
    // Other states wait for nothing from the player; the next Update carries them on.
    default:
        break;
    }
}

// Catches the finish record when the final whistle's event is shown, before the match hands it on.
class CFinishCatcher
{
public:
    // Create it before the match is played, or the event may already have passed. The delegate
    // holds this object's address, so the catcher must not be moved or copied while it is
    // connected.
    explicit CFinishCatcher(CMatch& match)
    {
        m_listener.Connect(match.OnMatchEvent, TDelegate<CMatchEvent*>(this, &CFinishCatcher::OnEvent));
    }
    void OnEvent(CMatchEvent* pEvent)
    {
        const CMatchEventDef* pDef = pEvent->GetEventDef();
        // Type 3 is the event with ID 3 in kEvents. An event may come without a definition, hence
        // the null test.
        if (pDef != nullptr && pDef->GetType() == 3)
        {
            pEvent->GetMatch()->FillFinishInfo(result);
            bCaught = true;
        }
    }

    // Meaningful once bCaught is true. A match stopped by the frame limit may never show its last
    // event, so test the flag before passing this to Trace.
    TMatchResult result;
    bool bCaught = false;

private:
    TEventListener<CMatchEvent*> m_listener;
};

// Gives the card definition's ID, or "-" for a missing player or definition, so a trace line keeps
// its number of columns.
inline std::string CardName(const CTeamPlayer* pPlayer)
{
    return pPlayer && pPlayer->GetCardDef() ? std::to_string(pPlayer->GetCardDef()->GetID()) : "-";
}

// Compares addresses, not team data, so the side must belong to this very match; nullptr or a side
// of another match gives '-'.
inline char SideName(const CMatch& match, const CMatchTeam* pSide)
{
    return pSide == &match.GetHome() ? 'H' : (pSide == &match.GetAway() ? 'A' : '-');
}

// Writes the exact binary value in hexadecimal, so a difference in the last bit shows up in the
// trace, where a rounded decimal could hide it. 0.1f, for example, becomes 0x1.99999ap-4. The cast
// to double loses nothing.
inline std::string Hex(float f)
{
    char szText[48];
    std::snprintf(szText, sizeof(szText), "%a", static_cast<double>(f));
    return szText;
}

// Each name is followed by a comma, the last one too: two players print as " a[60009,60010,]" and
// an empty list as " a[]". Saved traces depend on this exact form.
inline void PutPlayers(std::ostream& out, const char* szLabel, const std::vector<CTeamPlayer*>& players)
{
    out << " " << szLabel << "[";
    for (const CTeamPlayer* pPlayer : players)
        out << CardName(pPlayer) << ",";
    out << "]";
}

// One line of everything the event decided; with its texts as the current language writes them, or without.
inline void PutEvent(std::ostream& out, const CMatch& match, const CMatchEvent& event, bool bTexts)
{
    // An event without a definition prints type -1. The labels between the values are part of the
    // compared text, so changing one invalidates traces stored earlier.
    out << "E " << event.GetHalf() << " " << event.GetMinute() << " t"
        << (event.GetEventDef() ? event.GetEventDef()->GetType() : -1) << " " << SideName(match, event.GetAttacker())
        << " c" << event.IsClash() << " o" << event.GetOutcome() << " q" << event.GetQuality() << " "
        << CardName(event.GetMainPlayerA()) << "/" << CardName(event.GetMainPlayerB());
    PutPlayers(out, "a", event.GetInvolvedA());
    PutPlayers(out, "b", event.GetInvolvedB());
    PutPlayers(out, "offered", event.GetClashCandidates());
    PutPlayers(out, "cards", event.GetCardList());
    PutPlayers(out, "off", event.GetSentOffList());
    out << " p" << Hex(event.GetProgress()) << " bonus" << event.HasStrategyBonus() << " break" << event.GetBreakFlag()
        << " follow" << event.GetFollowUp() << " pm" << event.GetPowerMoveA() << "/" << event.GetPowerMoveB() << " w"
        << event.GetClashWinner() << " " << event.GetHomeClash().total << "/" << event.GetAwayClash().total << " y2"
        << event.IsSecondYellow() << " next" << event.GetNextType() << SideName(match, event.GetNextAttacker())
        << " icon'" << event.GetIcon() << "'";
    // Texts change with the language while the rest of the line does not, so leaving them out lets
    // runs in different languages be compared.
    if (bTexts)
        out << " text'" << event.GetText() << "' clash'" << event.GetClashText() << "'";
    out << "\n";
}

// Writes one line per player, home before away and line-up before bench, so two dumps taken at the
// same moment line up. The energy values go through Hex and are compared bit for bit. Each slot
// must hold a player, as its values are read without a check.
inline void PutPlayerStates(std::ostream& out, const CMatch& match)
{
    for (const CMatchTeam* pSide : {&match.GetHome(), &match.GetAway()})
        for (const CTeam::TPlayers* pPlayers : {&pSide->GetLineup(), &pSide->GetBench()})
            for (const auto& [nSlot, pPlayer] : *pPlayers)
                out << "U " << SideName(match, pSide) << " " << nSlot << " " << CardName(pPlayer) << " e"
                    << Hex(pPlayer->GetEnergy()) << " s" << Hex(pPlayer->GetSpentEnergy()) << " f"
                    << Hex(pPlayer->GetPendingFatigue()) << " r" << pPlayer->GetMatchRating() << " x"
                    << pPlayer->GetMatchExperience() << " k" << pPlayer->GetSanction() << "\n";
}

// The trace: one line per event, then the incidents, substitutions, power moves and the finish record.
inline std::string Trace(const CMatch& match, const TMatchResult& finish)
{
    std::ostringstream out;
    int nHome = 0;
    int nAway = 0;
    for (const CMatchEvent* pEvent : match.GetStats().events)
    {
        // Outcome 2 counts as a goal for the attacking side. The score is raised before the line
        // is written, so a home goal at 0-0 already shows 1-0 on its own line. This count is
        // independent of the finish record's score printed below.
        if (pEvent->GetOutcome() == 2)
            ++(pEvent->GetAttacker() == &match.GetHome() ? nHome : nAway);
        const CMatchEventDef* pDef = pEvent->GetEventDef();
        out << "E " << pEvent->GetHalf() << " " << pEvent->GetMinute() << " t" << (pDef ? pDef->GetType() : -1) << " "
            << SideName(match, pEvent->GetAttacker()) << (pEvent->IsClash() ? " clash" : " plain") << " o"
            << pEvent->GetOutcome() << " q" << pEvent->GetQuality() << " " << CardName(pEvent->GetMainPlayerA()) << "/"
            << CardName(pEvent->GetMainPlayerB()) << " " << nHome << "-" << nAway << "\n";
    }
    for (const CMatch::TIncident& incident : match.GetStats().incidents)
        out << "I " << incident.kind << " " << SideName(match, incident.team) << " " << CardName(incident.player) << " "
            << incident.half << " " << incident.minute << "\n";
    for (const CMatchTeam* pSide : {&match.GetHome(), &match.GetAway()})
        for (const CMatchTeam::TSubstitution& sub : pSide->GetSubstitutionsMade())
            out << "S " << SideName(match, pSide) << " " << CardName(sub.out) << ">" << CardName(sub.in) << " "
                << sub.half << " " << sub.minute << "\n";
    for (const CMatchPowerMove* pMove : match.GetStats().powerMoves)
    {
        out << "P " << SideName(match, pMove->GetSide()) << " "
            << (pMove->GetPowerMoveDef() ? pMove->GetPowerMoveDef()->GetID() : -1) << " " << pMove->GetHalf() << " "
            << pMove->GetMinute();
        // Each step shows its event type and a sign: "+" for won, "-" for not won, "." for no
        // event yet. A move that won its first step, lost the second and never reached the third
        // reads "28+ 4- 6.".
        for (const CMatchPowerMove::TStep& step : pMove->GetSteps())
            out << " " << (step.def ? step.def->GetType() : -1) << (step.event ? (step.won ? "+" : "-") : ".");
        out << "\n";
    }
    out << "F prestige " << finish.prestige << " score " << finish.homeGoals << "-" << finish.awayGoals << "\n";
    char szValue[64];
    for (const auto& [nCard, fLost] : finish.energyLost)
    {
        // Four decimals, unlike Hex: differences well below 0.0001 usually vanish in the rounding.
        std::snprintf(szValue, sizeof(szValue), "%.4f", static_cast<double>(fLost));
        out << "F energy " << nCard << " " << szValue << "\n";
    }
    for (const auto& [nCard, nXP] : finish.experience)
        out << "F xp " << nCard << " " << nXP << "\n";
    return out.str();
}

// Plays the match to its end (or the frame limit) at a fixed frame step, updating the two sides and the match
// in the order the time manager does; the player settles what waits for a screen. Returns the frames played.
inline int PlayFrames(CMatch& match, float fDt, int nMaxFrames, bool bSettle = true)
{
    int nFrames = 0;
    // A match that is not running returns 0 at once. A result equal to nMaxFrames does not prove
    // that the match was cut short, since it may have ended on that very frame; ask IsRunning to
    // tell.
    while (match.IsRunning() && nFrames < nMaxFrames)
    {
        match.GetHome().Update(fDt);
        match.GetAway().Update(fDt);
        match.Update(fDt);
        // Without settling, the caller has to deal with clashes and goals itself, or the loop may
        // spin until the frame limit.
        if (bSettle)
            SettleAsPlayer(match);
        ++nFrames;
    }
    return nFrames;
}

// Starts the match in the mode, fast or not, and plays it to its end with frames of a sixtieth of a second or a
// tenth; returns the frames played.
inline int PlayStarted(CMatch& match, int nStartMode, bool bFast, bool bSixtieths)
{
    match.Start(nStartMode);
    if (bFast)
        match.SetFastMode(true);
    // The limit keeps a stuck match from looping forever. 200000 frames are about 3333 seconds of
    // game time at a sixtieth and 20000 seconds at a tenth.
    return PlayFrames(match, bSixtieths ? 1.0f / 60.0f : 0.1f, 200000);
}

// Reads a whole text file; empty when missing.
inline std::string ReadText(const std::filesystem::path& path)
{
    // Binary mode leaves line endings as they are in the file, so a comparison sees the stored
    // bytes.
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    // A file that did not open contributes nothing, so a missing file and an empty one look the
    // same to the caller.
    text << file.rdbuf();
    return text.str();
}

// The line number (from 1) and both lines of the first difference; 0 when equal.
inline int FirstDifference(const std::string& strExpected, const std::string& strActual, std::string& strWas,
                           std::string& strIs)
{
    // Compares line by line: "a\nb" against "a\nc" returns 2 with "b" and "c". A newline at the
    // very end makes no difference, because getline drops it.
    std::istringstream expected(strExpected);
    std::istringstream actual(strActual);
    for (int nLine = 1;; ++nLine)
    {
        // Both texts advance on each pass, even when one has run out, which keeps the line numbers
        // in step.
        const bool bHasExpected = static_cast<bool>(std::getline(expected, strWas));
        const bool bHasActual = static_cast<bool>(std::getline(actual, strIs));
        if (!bHasExpected && !bHasActual)
            return 0;
        if (!bHasExpected)
            strWas = "(end)";
        if (!bHasActual)
            strIs = "(end)";
        // The two flags are tested besides the strings, so a text that ends early still differs
        // from one whose next line really reads "(end)".
        if (!bHasExpected || !bHasActual || strWas != strIs)
            return nLine;
    }
}
} // namespace MatchScenario
