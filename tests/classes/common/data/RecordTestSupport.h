#pragma once

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "classes/common/IGameMetrics.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/IGameSettings.h"
#include "classes/common/IGameWorldLink.h"
#include "classes/common/data/CDeckDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGameObjectData.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/game/CGameRandomizer.h"

#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/KeloFramework/LogCapture.h"
#include "tests/classes/common/data/ContentFixture.h"

// Helpers of the record tests: stand-ins for the services the records call, definitions the content does not
// offer yet, a small design bundle and a fixture with a content manager and a data manager.
namespace RecordTest
{
constexpr const char* kUser = "user1";
// Day 20000 (a Friday) at 10:00.
constexpr int32_t kNow = 20000 * 86400 + 36000;

// ---- Stand-ins of the services ----

class CFakeServerInfo : public IGameServerInfo
{
public:
    CFakeServerInfo() { Register(this); }
    ~CFakeServerInfo() override { Register(nullptr); }
    // The 64-bit clock is nTime64 when set, else nTime; the 32-bit one keeps it as the records do.
    int32_t GetServerTime() override { return nTime64 != 0 ? StoredSeconds(nTime64) : nTime; }
    int64_t GetServerTime64() override { return nTime64 != 0 ? nTime64 : nTime; }
    std::string GetLoggedUserId() override { return strUser; }
    std::string GetLoggedUserProperty(const std::string& strName) override
    {
        auto it = properties.find(strName);
        return it == properties.end() ? std::string() : it->second;
    }
    int32_t GetDayStartOffsetHours() override { return nDayStartHours; }
    // The device's offset when nHourOffset is below 0.
    int32_t GetLocalHourOffset() override
    {
        return nHourOffset >= 0 ? nHourOffset : IGameServerInfo::GetLocalHourOffset();
    }

    int32_t nTime = kNow;
    int64_t nTime64 = 0;
    int32_t nDayStartHours = 0;
    int32_t nHourOffset = -1;
    std::string strUser = kUser;
    std::map<std::string, std::string> properties{{"mainDataID", "main-1"}};
};

// Game settings from a table; the others answer their default.
class CSettingsTable : public IGameSettings
{
public:
    CSettingsTable() { Register(this); }
    ~CSettingsTable() override { Register(nullptr); }
    double GetNumber(const std::string& strName, double fDefault) override
    {
        auto it = values.find(strName);
        return it == values.end() ? fDefault : it->second;
    }
    std::map<std::string, double> values;
};

class CFakeMetrics : public IGameMetrics
{
public:
    CFakeMetrics() { Register(this); }
    ~CFakeMetrics() override { Register(nullptr); }
    void SetBalance(int nKind, int nValue) override { balances.emplace_back(nKind, nValue); }
    void TrackLevelUp(int nLevel) override { levelUps.push_back(nLevel); }
    void SetUserLevel(int nLevel) override { userLevels.push_back(nLevel); }
    void TrackInstallLevel(int nLevel) override { installLevels.push_back(nLevel); }
    void TrackPremiumPackPurchased(int nQuantity) override { premiumPacks.push_back(nQuantity); }
    void SendEvent(const std::string& strName, const std::string& strParamName, const std::string& strParamValue,
                   const std::map<std::string, int>* pVariables) override
    {
        events.push_back({strName, strParamName, strParamValue, pVariables != nullptr,
                          pVariables ? *pVariables : std::map<std::string, int>()});
    }

    struct SEvent
    {
        std::string strName;
        std::string strParamName;
        std::string strParamValue;
        bool bHasVariables = false;
        std::map<std::string, int> variables;
    };

    std::vector<SEvent> events;
    std::vector<std::pair<int, int>> balances;
    std::vector<int> levelUps;
    std::vector<int> userLevels;
    std::vector<int> installLevels;
    std::vector<int> premiumPacks;
};

class CFakeWorldLink : public IGameWorldLink
{
public:
    CFakeWorldLink() { Register(this); }
    ~CFakeWorldLink() override { Register(nullptr); }
    int32_t GetSelectedTeamDataID() override { return nSelectedTeam; }
    void OnNewItems(const CItemDef& item, int nAmount) override { newItems.emplace_back(item.GetID(), nAmount); }
    void ActivateAvailableQuests() override { ++nActivations; }
    void UpdateQuests(int nQuestType) override { questUpdates.push_back(nQuestType); }
    void ApplyTimeModifier(int nTaskType, const CModifierDef& modifier, int32_t nNow, int32_t nDuration) override
    {
        (void)modifier;
        taskModifiers.push_back({nTaskType, nNow, nDuration});
    }

    int32_t nSelectedTeam = -1;
    std::vector<std::pair<int32_t, int>> newItems;
    int nActivations = 0;
    std::vector<int> questUpdates;
    std::vector<std::array<int32_t, 3>> taskModifiers;
};

// ---- Snapshot text ----

// The record's save as compact JSON text.
inline std::string SaveText(const IStorableObject& object)
{
    CDataSnapshot::CObjectItemHandler handler(object);
    std::string strText;
    handler.ToString(strText, false);
    return strText;
}

// Loads the object from the JSON text (through the owner form when an owner is given).
inline bool LoadText(IStorableObject& object, const std::string& strText, const char* szOwner = nullptr)
{
    CJson::Ptr json = CJson::Parse(strText);
    EXPECT_NE(json, nullptr) << "bad test JSON: " << strText;
    CDataSnapshot::CObjectItemHandler handler(json.get());
    return szOwner ? object.LoadFromSnapshot(szOwner, handler) : object.LoadFromSnapshot(handler);
}

// A value block's Save into a new object, as compact JSON text.
template <typename Block> std::string SaveBlock(const Block& block)
{
    CJson::Ptr json(cJSON_CreateObject());
    CDataSnapshot::CObjectItemHandler handler(json.get());
    block.Save(handler);
    std::string strText;
    handler.ToString(strText, false);
    return strText;
}

// Loads a value block from the JSON text over what it holds.
template <typename Block> void LoadBlock(Block& block, const char* szText)
{
    CJson::Ptr json = CJson::Parse(szText);
    block.Load(CDataSnapshot::CObjectItemHandler(json.get()));
}

// The names of the members of a JSON object text, in their order, each followed by a blank.
inline std::string KeyOrder(const std::string& strText)
{
    CJson::Ptr json = CJson::Parse(strText);
    std::string strKeys;
    for (const cJSON* pMember = json ? json->child : nullptr; pMember; pMember = pMember->next)
        strKeys += std::string(pMember->string) + " ";
    return strKeys;
}

// Loads a definition from its design JSON text.
template <typename T> void LoadDef(T& def, const std::string& strJson)
{
    CJson::Ptr json = CJson::Parse(strJson);
    ASSERT_NE(json, nullptr) << strJson;
    EXPECT_TRUE(def.Load(json.get()));
}

// ---- Content ----

// One card definition of the design file.
inline std::string CardJson(int32_t nID, int nType, int nCategory, const char* szCountry, std::array<int, 3> skills,
                            std::array<int, 3> maxSkills, int32_t nModifier1 = 0, int32_t nModifier2 = 0)
{
    std::string strJson = "{\"ID\":" + std::to_string(nID) + ",\"type\":" + std::to_string(nType) +
                          ",\"category\":" + std::to_string(nCategory) + ",\"country\":\"" + szCountry +
                          "\",\"name\":\"##NAME_" + std::to_string(nID) + "##\",\"surname\":\"##SURNAME_" +
                          std::to_string(nID) + "##\",\"modifier1\":" + std::to_string(nModifier1) +
                          ",\"modifier2\":" + std::to_string(nModifier2);
    for (int i = 0; i < 3; ++i)
        strJson += ",\"skill_" + std::to_string(i + 1) + "\":" + std::to_string(skills[i]) + ",\"maxSkill_" +
                   std::to_string(i + 1) + "\":" + std::to_string(maxSkills[i]);
    return strJson + "}";
}

// The cards: a starting team of a goalkeeper, four defenders, four midfielders and two forwards with a
// goalkeeper and a defender on the bench (20000 to 20012: categories i mod 5, Spanish up to 20005, Italian
// after), and the cards the tests use by themselves.
inline std::string CardDefsJson()
{
    const int types[] = {0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 0, 1};
    std::vector<std::string> cards;
    for (int i = 0; i < 13; ++i)
        cards.push_back(CardJson(20000 + i, types[i], i % 5, i < 6 ? "ESP" : "ITA", {10 + i, 20, 30}, {60, 60, 60}));
    cards.push_back(CardJson(30000, 1, 2, "ESP", {70, 10, 10}, {80, 50, 50}));
    cards.push_back(CardJson(30001, 2, 0, "ESP", {100, 60, 30}, {100, 100, 100}));
    cards.push_back(CardJson(30002, 2, 0, "ESP", {1, 1, 0}, {5, 5, 5}));
    // A goalkeeper of 60 skill points without modifiers, with +5 on every skill, and with +10 % defence too.
    cards.push_back(CardJson(31000, 0, 0, "ESP", {10, 20, 30}, {90, 90, 90}));
    cards.push_back(CardJson(31010, 0, 0, "ESP", {10, 20, 30}, {90, 90, 90}, 3001));
    cards.push_back(CardJson(31011, 0, 0, "ESP", {10, 20, 30}, {90, 90, 90}, 3001, 3002));
    cards.push_back(CardJson(31001, 2, 0, "ESP", {25, 25, 20}, {90, 90, 90}));
    cards.push_back(CardJson(31002, 0, 0, "ESP", {30, 20, 30}, {90, 90, 90}));
    cards.push_back(CardJson(31003, 1, 0, "ESP", {20, 20, 20}, {90, 90, 90}));
    cards.push_back(CardJson(32000, 2, 3, "ESP", {100, 100, 100}, {120, 120, 120}));
    for (int i = 0; i < 3; ++i)
        cards.push_back(CardJson(33000 + i, 1, 0, "ESP", {10, 10, 10}, {50, 50, 50}));
    std::string strJson = "[";
    for (size_t i = 0; i < cards.size(); ++i)
        strJson += (i ? "," : "") + cards[i];
    return strJson + "]";
}

// Colours white, black, red, green, blue (palette 0 to 4), crest pieces of each layer and two kits.
inline const char* const kProfileItems =
    R"([{"ID":500,"category":2,"color":"255,255,255"},{"ID":501,"category":2,"color":"0,0,0"},
        {"ID":502,"category":2,"color":"200,0,0"},{"ID":503,"category":2,"color":"0,200,0"},
        {"ID":504,"category":2,"color":"0,0,200"},{"ID":12,"category":1,"subcategory":0,"graphic":"item12.png"},
        {"ID":20,"category":1,"subcategory":1,"graphic":"item20.png","graphicDetail":"detail20.png"},
        {"ID":21,"category":1,"subcategory":2,"graphic":"item21.png"},
        {"ID":30,"category":0,"subcategory":2,"graphic":"item30.png","graphicFrame":"frame30.png"},
        {"ID":31,"category":0,"subcategory":2,"graphic":"item31.png"},
        {"ID":505,"category":2,"color":"10,10,10","bInitial":false},
        {"ID":506,"category":2,"color":"1,1,1","bInitial":false},
        {"ID":507,"category":2,"color":"2,2,2","bInitial":false}])";

// Design files of a small game: the first building, resources and items, packs and a safety box, modifiers and
// power-ups, the cards, a starting team, a 4-4-2, a 4-3-3 and a 3-5-2, one strategy, card and player levels, two
// league divisions, the profile items and no album prizes.
inline const std::map<std::string, std::string>& DesignFiles()
{
    static const std::map<std::string, std::string> s_files = {
        {"CardDefs.json", CardDefsJson()},
        // The first building of a new city, of a kind that leaves the player's tickets alone.
        {"BuildingDefs.json", R"([{"ID":0,"type":1,"unique":true,"levels":[{},{},{},{},{},{},{},{},{},{},{}]}])"},
        {"ProfileItems.json", kProfileItems},
        {"Profanity.json", R"([{"lang":"en","words":["bad"]}])"},
        {"LigueDefs.json", R"([{"ID":4000,"leaguePoints":0,"relegationPoints":0,"losePoints":-1,"numPlayers":4,
             "rewardPoints":[10,5,2,-3],"rewardsStrings":["","",""],"leagueType":0},
             {"ID":4001,"leaguePoints":100,"relegationPoints":20,"losePoints":-2,"numPlayers":4,
             "rewardPoints":[20,10,5,-6],"rewardsStrings":["","",""],"leagueType":1}])"},
        {"MembersLost.json", R"([{"ID":4900,"type":0,"size":100,"base":5,"max":30,"step":5},
             {"ID":4901,"type":1,"size":100,"base":5,"max":30,"step":5}])"},
        {"SafetyBoxes.json", R"([{"ID":1100,"category":10,"objectId":100,"quantity":1,"price":1,"nExtra":2,
             "items":[[100,10]],"extraItems":[[101,1],[102,2],[103,3]]}])"},
        {"PlayerDefs.json",
         R"([{"ID":5000,"initTeamName":"Club","initPremium":20,"initCoins":1000,"initTickets":5,"initPrestige":10,
             "initTeamID":8000,"ticketGenTime":3600,"supportFeeRate":0.5,"baseRecoveryRate":36,"minDuelsLvl":3,
             "dailyBonusBuckets":1,"cardPrizeBasic":50,"cardPrizeBronze":150,"cardPrizeSilver":300,
             "cardPrizeGold":600,"cardPrizeDiamond":1200,"injuryRanges":[[0,2,2,1.0]],
             "aforoReward":{"qualityDiffFactors":[]},"duelParams":{},"cardsXpParams":{},
             "fussionRanges":[],"fussionPrices":[]}])"},
        {"LevelDefs.json", R"([{"ID":9001,"lvl":1,"exp":0},{"ID":9002,"lvl":2,"exp":100},
             {"ID":9003,"lvl":3,"exp":300},{"ID":9004,"lvl":4,"exp":600},{"ID":9005,"lvl":5,"exp":1000}])"},
        {"CardLevels.json", R"([{"ID":9500,"levels":[{"level":1,"XP":0,"trainInc":1,"maxInc":2},
             {"level":2,"XP":50,"trainInc":1,"maxInc":2},{"level":3,"XP":100,"trainInc":2,"maxInc":3},
             {"level":4,"XP":250,"trainInc":3,"maxInc":4},{"level":5,"XP":400,"trainInc":4,"maxInc":5}]}])"},
        {"ItemDefs.json", R"([{"ID":100,"category":1},{"ID":101,"category":1},{"ID":102,"category":1},
             {"ID":103,"category":1},{"ID":104,"category":1},{"ID":105,"category":1},{"ID":106,"category":1},
             {"ID":127,"category":3},{"ID":129,"category":1},{"ID":131,"category":1},{"ID":137,"category":3},
             {"ID":140,"category":4},{"ID":150,"category":8},{"ID":151,"category":8}])"},
        {"ShopPackDefs.json", R"([{"ID":1000,"category":1,"objectId":100,"quantity":50,"price":1},
             {"ID":1001,"category":8,"objectId":2000,"quantity":1,"price":1},
             {"ID":1002,"category":8,"objectId":150,"quantity":1,"price":1}])"},
        {"DeckDefs.json", R"([{"ID":2000,"category":8,"fixedCards":"20001,20002,20003"}])"},
        {"ModifierDefs.json", R"([{"ID":3000,"prop":23,"val":25,"type":1,"ambit":0},
             {"ID":3001,"prop":16,"val":5,"type":0,"ambit":0},{"ID":3002,"prop":17,"val":10,"type":1,"ambit":0},
             {"ID":3003,"prop":26,"val":50,"type":1,"ambit":0},{"ID":3004,"prop":25,"val":100,"type":1,"ambit":0},
             {"ID":3005,"prop":1,"val":10,"type":1,"ambit":3},{"ID":3006,"prop":26,"val":3,"type":0,"ambit":0}])"},
        {"PowerupDefs.json", R"([{"ID":300,"category":4,"modifier":3001,"duration":600},
             {"ID":301,"category":4,"modifier":3000,"duration":100},
             {"ID":302,"category":4,"modifier":3005,"duration":60}])"},
        {"StrategyDefs.json", R"([{"ID":7100,"type":0,"LDGK":0.6,"LDDF":0.8,"LDMD":0.3,"LDAT":0.0,
             "LMGK":0.0,"LMDF":0.3,"LMMD":0.9,"LMAT":0.3,"LAGK":0.0,"LADF":0.0,"LAMD":0.3,"LAAT":0.9}])"},
        {"FormationDefs.json", R"([{"ID":7200,"formation":442,"numDFs":4,"numMFs":4,"numFWs":2,"positions":[]},
             {"ID":7201,"formation":433,"numDFs":4,"numMFs":3,"numFWs":3,"positions":[]},
             {"ID":7202,"formation":352,"numDFs":3,"numMFs":5,"numFWs":2,"positions":[]}])"},
        {"PenaltyDefs.json", R"([{"ID":7000,"type":0,"asGK":1.0,"asDF":0.3,"asMF":0.2,"asFW":0.1},
             {"ID":7001,"type":1,"asGK":0.2,"asDF":1.0,"asMF":0.7,"asFW":0.4},
             {"ID":7002,"type":2,"asGK":0.1,"asDF":0.7,"asMF":1.0,"asFW":0.7},
             {"ID":7003,"type":3,"asGK":0.1,"asDF":0.4,"asMF":0.7,"asFW":1.0}])"},
        {"MatchDefs.json", R"([{"ID":5001,"cardTiredThreshold":20.0,"cardTiredPenalty":0.6,"injuredPenalty":0.3,
             "mapCatProbByTime":[],"mapCardTypeByZone":[]}])"},
        {"teams.json", R"([{"ID":8000,"name":"Starter","formId":7200,"straIds":[7100],
             "players":[20000,20001,20002,20003,20004,20005,20006,20007,20008,20009,20010],
             "bench":[20011,20012]}])"},
        {"Prestigue.json", R"([{"ID":6000,"wtQuality":100,"max":50}])"},
        {"DailyBonus.json", R"([{"ID":9100,"day":1,"gift":101,"amount":1},{"ID":9101,"day":2,"gift":101,"amount":2},
             {"ID":9102,"day":3,"gift":101,"amount":3},{"ID":9103,"day":4,"gift":101,"amount":4},
             {"ID":9104,"day":5,"gift":140,"amount":5}])"},
    };
    return s_files;
}

inline const std::filesystem::path& DesignBundle()
{
    static const std::filesystem::path s_bundle = DefTest::WriteBundle(DesignFiles());
    return s_bundle;
}

// A content manager over the small game (some design files replaced when asked), the service stand-ins and an
// initialised data manager.
class CRecordEnvironment
{
public:
    explicit CRecordEnvironment(const std::map<std::string, std::string>& replacedFiles = {})
    {
        std::map<std::string, std::string> files = DesignFiles();
        for (const auto& [strName, strText] : replacedFiles)
            files[strName] = strText;
        m_content.SetBundleDir(replacedFiles.empty() ? DesignBundle() : DefTest::WriteBundle(files));
        {
            // Quiet: the lines name the design files that no definition class reads yet.
            CLogCapture quiet;
            m_content.LoadAll();
        }
        EXPECT_EQ(m_content.GetFirstRefusal(), "");
        // The deck's card lists come from its texts, which the card content reads later.
        if (CDeckDef* pDeck = m_content.GetDef<CDeckDef>(2000))
        {
            pDeck->SetFixedCards({20001, 20002});
            pDeck->AddCardGroup({20003, 20004, 20005, 20006}, 2);
        }
        m_random.SetState(4242u);
        CGameRandomizer::SetInstance(&m_random);
        EXPECT_TRUE(m_data.Init());
    }
    ~CRecordEnvironment() { CGameRandomizer::SetInstance(nullptr); }
    CRecordEnvironment(const CRecordEnvironment&) = delete;
    CRecordEnvironment& operator=(const CRecordEnvironment&) = delete;

    // A definition loaded from its design text and owned by the content manager (in no list of it).
    template <typename T> T* AddDef(const std::string& strJson)
    {
        auto* pDef = new T();
        LoadDef(*pDef, strJson);
        EXPECT_TRUE(m_content.RegisterDef(pDef));
        return pDef;
    }

    // A new game in the default game world: main record 1, its world and player and city.
    CGamePlayerData& NewGame()
    {
        m_data.CreateMainData(CGameDataMgr::kDefaultGameWorld);
        return *m_data.GetWorldData()->GetPlayerData();
    }

    CFakeServerInfo m_server;
    CFakeMetrics m_metrics;
    CFakeWorldLink m_link;
    CGameContentMgr m_content;
    CGameRandomizer m_random;
    CGameDataMgr m_data;
};

// The record environment for the whole test.
class CRecordTest : public testing::Test, protected CRecordEnvironment
{
protected:
    explicit CRecordTest(const std::map<std::string, std::string>& replacedFiles = {})
        : CRecordEnvironment(replacedFiles)
    {
    }
};
} // namespace RecordTest
