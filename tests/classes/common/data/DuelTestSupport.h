#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>

#include "tests/classes/common/data/RecordTestSupport.h"

namespace RecordTest
{
// Quality windows of the five duel configurations, in signed percent of the player's quality.
using TDuelWindows = std::array<std::pair<int, int>, 5>;
inline constexpr TDuelWindows kEveryRival = {
    {{-100, 100000}, {-100, 100000}, {-100, 100000}, {-100, 100000}, {-100, 100000}}};

// Duel configurations of win 1, draw 0.5 and loss -1 times the pot, ticket cost 2, over the windows; the base
// prestige is 100; a supporter is worth 10 prestige. A stadium of up to 2000 seats and a league of match value
// 1.5 bound the coins of a report.
inline std::map<std::string, std::string> DuelFiles(float fMinJackpot, float fRevengeBonus,
                                                    const TDuelWindows& windows = kEveryRival)
{
    std::string strLeagues = DesignFiles().at("LigueDefs.json");
    strLeagues.replace(strLeagues.find(R"({"ID":4000,)"), 11, R"({"ID":4000,"MTValue":1.5,)");
    std::string strPlayer = DesignFiles().at("PlayerDefs.json");
    strPlayer.replace(strPlayer.find(R"("ID":5000,)"), 10, R"("ID":5000,"prestigePerSupporter":10,)");
    std::string strConfigs;
    for (const auto& [nMin, nMax] : windows)
        strConfigs += std::string(strConfigs.empty() ? "" : ",") + R"({"minQuality":)" + std::to_string(nMin) +
                      R"(,"maxQuality":)" + std::to_string(nMax) +
                      R"(,"rarenessProb":[60,30,10],"ticketCost":2,)"
                      R"("prizeGroup":1,"winPrestige":1.0,"drawPrestige":0.5,"losePrestige":-1.0,)"
                      R"("labelColor":[1,2,3],"minJackpot":)" +
                      std::to_string(fMinJackpot) + R"(,"revengeBonus":)" + std::to_string(fRevengeBonus) + "}";
    return {{"Duels.json", R"([{"ID":1900,"configs":[)" + strConfigs +
                               R"(],"prizes":[{"itemID":20001,"quantity":1,"rareness":0,"group":1,"weight":1},)"
                               R"({"itemID":20002,"quantity":1,"rareness":1,"group":1,"weight":1}],)"
                               R"("ranges":[{"min":-1,"max":100000}]}])"},
            {"Prestigue.json", R"([{"ID":9600,"wtQuality":30,"max":100}])"},
            {"LigueDefs.json", strLeagues},
            {"PlayerDefs.json", strPlayer},
            {"BuildingDefs.json", R"([{"ID":0,"type":1,"unique":true,"levels":[{},{},{},{},{},{},{},{},{},{},{}]},)"
                                  R"({"ID":7,"type":0,"unique":true,"levels":[{"capacity":500},{"capacity":2000}]}])"}};
}
} // namespace RecordTest
