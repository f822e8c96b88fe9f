/*
 * Supplies the episode and challenge tables, as JSON text by file name, that the challenge tests
 * load. Rows refer to each other by ID: a challenge names its episode in epId and the challenge
 * that opens it in pId, where 0 means open from the start.
 */
#pragma once

#include <map>
#include <string>

namespace ChallengeTest
{
// Episode 760 (ord 1): 700 opens 701 and 702 (last); 761 (ord 2): 710, last; 762 (ord 3): 720, no last.
// Challenge 700's stars pay 5 coins, 2 premium and 1 ticket, each with 1 XP.
inline const std::map<std::string, std::string>& Files()
{
    // Built on first use and then shared, so a test that wants other tables copies the map first.
    static const std::map<std::string, std::string> s_files = {
        {"ChallengesEp.json", R"([{"ID":760,"ord":1,"stars":9,"prizeIDs":[30000,30001]},
            {"ID":761,"ord":2,"stars":3,"prizeIDs":[30002]},{"ID":762,"ord":3,"stars":3,"prizeIDs":[]}])"},
        {"Challenges.json", R"([
            {"ID":700,"pId":0,"epId":760,"rivId":8000,"orderId":"CH1","isLast":false,
             "star1":[1,2,100,5,1],"star2":[3,0,101,2,1],"star3":[5,0,102,1,1]},
            {"ID":701,"pId":700,"epId":760,"rivId":8000,"isLast":false,
             "star1":[0,1,-1,0,0],"star2":[0,1,-1,0,0],"star3":[0,1,-1,0,0]},
            {"ID":702,"pId":700,"epId":760,"rivId":8000,"isLast":true,
             "star1":[0,1,-1,0,0],"star2":[0,1,-1,0,0],"star3":[0,1,-1,0,0]},
            {"ID":710,"pId":0,"epId":761,"rivId":8000,"isLast":true,
             "star1":[0,1,-1,0,0],"star2":[0,1,-1,0,0],"star3":[0,1,-1,0,0]},
            {"ID":720,"pId":0,"epId":762,"rivId":8000,"isLast":false,
             "star1":[0,1,-1,0,0],"star2":[0,1,-1,0,0],"star3":[0,1,-1,0,0]}])"},
    };
    return s_files;
}
} // namespace ChallengeTest
