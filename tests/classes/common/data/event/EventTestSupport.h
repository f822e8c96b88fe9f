#pragma once

#include <map>
#include <string>

// The events of the event tests: stages (1800), steps 10/50/100 (1810), a ranked event with steps 1/10/100
// (1811), one event of each kind the event manager counts (1812 to 1817), and one stage whose stars pay 2 premium
// with 10 XP, 20 XP alone and 1 ticket with 30 XP (1818).
namespace EventTest
{
inline std::map<std::string, std::string> EventFiles()
{
    return {{"Events.json", R"([
        {"ID":1800,"type":0,"duration":100,"rewardsStep":[[1,[[100,10]]],[6,[[101,2]]]],
         "rivalTeams":[{"idTeam":8000,"winCondition":0,"winValue":1},{"idTeam":8000,"winCondition":0,"winValue":1},
                       {"idTeam":8000,"winCondition":0,"winValue":1}]},
        {"ID":1810,"type":1,"duration":100,"rewardsStep":[[10,[[100,5]]],[50,[[100,50]]],[100,[[101,3],[100,7]]]]},
        {"ID":1811,"type":2,"duration":100,"ranked":true,"rankingMaxEntities":5,"rankingUpdateTime":1200,
         "rankingUpdatePositionTime":1200,"rewardsStep":[[1,[[101,100]]],[10,[[101,40]]],[100,[[101,10]]]]},
        {"ID":1812,"type":4,"duration":100,"rewardsStep":[[5,[[100,1]]]],"limitValues":[1]},
        {"ID":1813,"type":5,"duration":100,"rewardsStep":[[5,[[100,1]]]],"limitValues":[101]},
        {"ID":1814,"type":8,"duration":100,"rewardsStep":[[5,[[100,1]]]],"limitValues":[100,101,93001]},
        {"ID":1815,"type":3,"duration":100,"rewardsStep":[[5,[[100,1]]]]},
        {"ID":1816,"type":7,"duration":100,"rewardsStep":[[5,[[100,1]]]]},
        {"ID":1817,"type":1,"duration":100,"rewardsStep":[[5,[[100,1]]]]},
        {"ID":1818,"type":0,"duration":100,"rewardsStep":[[3,[[100,1]]]],
         "rivalTeams":[{"idTeam":8000,"winCondition":0,"winValue":1,
                        "stars":[[1,0,1,101,2,10],[2,0,1,0,0,20],[3,0,1,102,1,30]]}]}])"}};
}
} // namespace EventTest
