#pragma once

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"

namespace DefTest
{
// An inner array or object that the readers require of a design entry: its path in the first entry of the shipped
// file ("upgrades[0].costs.items"), and the refusal its absence gives (its own member, unless another one is then
// required in its place).
struct SRequiredMember
{
    const char* szFile;
    const char* szPath;
    const char* szRefusal;
};

inline const SRequiredMember kRequiredMembers[] = {
    {"AlbumPrizes.json", "countries", "countries: no array"},
    {"AlbumPrizes.json", "categories", "categories: no array"},
    {"AlbumPrizes.json", "positions", "positions: no array"},
    {"AlbumPrizes.json", "ids", "ids: no array"},
    {"CardLevels.json", "levels", "levels: no array"},
    {"Challenges.json", "star1", "star1: no array"},
    {"Challenges.json", "star2", "star2: no array"},
    {"Challenges.json", "star3", "star3: no array"},
    {"Duels.json", "configs[0].labelColor", "configs[0].labelColor: no array"},
    {"Duels.json", "configs[0].rarenessProb", "configs[0].rarenessProb: no array"},
    {"LigueDefs.json", "rewardsStrings", "rewardsStrings: no array"},
    // Required of a league with players.
    {"LigueDefs.json", "rewardPoints", "rewardPoints: no array"},
    {"MatchDefs.json", "mapCatProbByTime", "mapCatProbByTime: no array"},
    {"MatchDefs.json", "mapCardTypeByZone", "mapCardTypeByZone: no array"},
    {"MatchEventDefs.json", "texts", "texts: no array"},
    {"MatchEventDefs.json", "results", "results: no array"},
    {"MatchEventDefs.json", "results[0].texts", "results[0].texts: no array"},
    {"PlayerDefs.json", "aforoReward", "aforoReward: no object"},
    {"PlayerDefs.json", "aforoReward.qualityDiffFactors", "aforoReward.qualityDiffFactors: no array"},
    {"PlayerDefs.json", "injuryRanges", "injuryRanges: no array"},
    {"PlayerDefs.json", "fussionRanges", "fussionRanges: no array"},
    {"PlayerDefs.json", "fussionPrices", "fussionPrices: no array"},
    {"PlayerDefs.json", "duelParams", "duelParams: no object"},
    {"PlayerDefs.json", "cardsXpParams", "cardsXpParams: no object"},
    {"Profanity.json", "words", "words: no array"},
    // Without its levels a task is one level, and the task itself lacks that level's objects.
    {"TaskDefs.json", "upgrades", "requisites: no object"},
    {"TaskDefs.json", "upgrades[0].requisites", "upgrades[0].requisites: no object"},
    {"TaskDefs.json", "upgrades[0].requisites.taskExtBuildReqs", "upgrades[0].requisites.taskExtBuildReqs: no array"},
    {"TaskDefs.json", "upgrades[0].requisites.taskTechReqs", "upgrades[0].requisites.taskTechReqs: no array"},
    {"TaskDefs.json", "upgrades[0].requisites.itemsReqs", "upgrades[0].requisites.itemsReqs: no array"},
    {"TaskDefs.json", "upgrades[0].costs", "upgrades[0].costs: no object"},
    {"TaskDefs.json", "upgrades[0].costs.items", "upgrades[0].costs.items: no array"},
    {"TaskDefs.json", "upgrades[0].rewards", "upgrades[0].rewards: no object"},
    {"TaskDefs.json", "upgrades[0].rewards.items", "upgrades[0].rewards.items: no array"},
    {"mBoxes.json", "hItems", "hItems: no array"},
    {"mBoxes.json", "mItems", "mItems: no array"},
    {"mBoxes.json", "eItems", "eItems: no array"},
    {"teams.json", "players", "players: no array"},
    {"teams.json", "bench", "bench: no array"},
    {"teams.json", "straIds", "straIds: no array"},
};

// What becomes of the member: removed, or replaced by a number or a text.
enum class EMutation
{
    Removed,
    Number,
    Text
};

inline const EMutation kMutations[] = {EMutation::Removed, EMutation::Number, EMutation::Text};

inline const char* MutationName(EMutation eMutation)
{
    return eMutation == EMutation::Removed ? "Removed" : eMutation == EMutation::Number ? "Number" : "Text";
}

// Every required member with every mutation, and a test name for each.
struct SRequiredMemberCase
{
    SRequiredMember member;
    EMutation eMutation;
};

inline std::vector<SRequiredMemberCase> RequiredMemberCases()
{
    std::vector<SRequiredMemberCase> cases;
    for (const SRequiredMember& member : kRequiredMembers)
        for (EMutation eMutation : kMutations)
            cases.push_back({member, eMutation});
    return cases;
}

inline std::string RequiredMemberCaseName(const testing::TestParamInfo<SRequiredMemberCase>& info)
{
    std::string strName = std::string(info.param.member.szFile) + "_" + info.param.member.szPath + "_" +
                          MutationName(info.param.eMutation);
    for (char& c : strName)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return strName;
}

inline std::string ShippedDesignText(const std::string& strFile)
{
    std::ifstream file(TestSupport::BundleDir() / "common/content/design" / strFile, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The node at a path of names and [0] steps below the node, or null.
inline cJSON* FindPath(cJSON* pNode, const std::string& strPath)
{
    size_t nStart = 0;
    while (pNode != nullptr && nStart < strPath.size())
    {
        const size_t nEnd = std::min(strPath.find('.', nStart), strPath.size());
        const std::string strStep = strPath.substr(nStart, nEnd - nStart);
        const size_t nBracket = strStep.find('[');
        pNode = cJSON_GetObjectItemCaseSensitive(pNode, strStep.substr(0, nBracket).c_str());
        if (nBracket != std::string::npos)
            pNode = cJSON_GetArrayItem(pNode, std::stoi(strStep.substr(nBracket + 1)));
        nStart = nEnd + 1;
    }
    return pNode;
}

// The design text with the member at the path of its first entry removed or replaced (printed compact).
inline std::string Mutate(const std::string& strText, const std::string& strPath, EMutation eMutation)
{
    CJson::Ptr root = CJson::Parse(strText);
    const size_t nDot = strPath.rfind('.');
    cJSON* pParent = nDot == std::string::npos ? cJSON_GetArrayItem(root.get(), 0)
                                               : FindPath(cJSON_GetArrayItem(root.get(), 0), strPath.substr(0, nDot));
    const std::string strName = nDot == std::string::npos ? strPath : strPath.substr(nDot + 1);
    if (eMutation == EMutation::Removed)
        cJSON_DeleteItemFromObjectCaseSensitive(pParent, strName.c_str());
    else
        cJSON_ReplaceItemInObjectCaseSensitive(
            pParent, strName.c_str(), eMutation == EMutation::Number ? cJSON_CreateNumber(7) : cJSON_CreateString("x"));
    return CJsonPrinter::Print(root.get(), false);
}

// The paths of every inner array and object of the first entry, through the first element of each array.
inline void CollectContainerPaths(const cJSON* pNode, const std::string& strPath, std::vector<std::string>& paths)
{
    if (cJSON_IsArray(pNode))
    {
        CollectContainerPaths(pNode->child, strPath + "[0]", paths);
        return;
    }
    if (!cJSON_IsObject(pNode))
        return;
    for (const cJSON* pMember = pNode->child; pMember != nullptr; pMember = pMember->next)
    {
        const std::string strMember = (strPath.empty() ? "" : strPath + ".") + pMember->string;
        if (cJSON_IsArray(pMember) || cJSON_IsObject(pMember))
            paths.push_back(strMember);
        CollectContainerPaths(pMember, strMember, paths);
    }
}

// The refusal of the shipped file's first entry as the content manager gives it.
inline std::string FirstEntryRefusal(const std::string& strFile, const std::string& strRefusal)
{
    CJson::Ptr root = CJson::Parse(ShippedDesignText(strFile));
    const cJSON* pId = cJSON_GetObjectItemCaseSensitive(cJSON_GetArrayItem(root.get(), 0), "ID");
    const std::string strId = cJSON_IsNumber(pId) ? " (ID " + std::to_string(pId->valueint) + ")" : std::string();
    return strFile + ", entry 0" + strId + ": " + strRefusal;
}
} // namespace DefTest
