#pragma once

#include "KeloFramework/classes/core/CJson.h"
#include "KeloFramework/classes/core/CJsonPrinter.h"
#include "classes/common/IGameMetrics.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/IGameWorldLink.h"
#include "classes/common/data/CDeckDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGameObjectData.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/IAlbumPrizeDefinition.h"
#include "classes/common/data/ICardDefinition.h"
#include "classes/common/data/ILeagueDefinition.h"
#include "classes/common/data/IMembersLostDefinition.h"
#include "classes/common/data/IProfileItemDefinition.h"
#include "classes/common/data/IRecordDefinitions.h"
#include "classes/common/data/ISafetyBoxDefinition.h"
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
    int32_t GetServerTime() override { return nTime; }
    std::string GetLoggedUserId() override { return strUser; }
    std::string GetLoggedUserProperty(const std::string& strName) override
    {
        auto it = properties.find(strName);
        return it == properties.end() ? std::string() : it->second;
    }

    int32_t nTime = kNow;
    std::string strUser = kUser;
    std::map<std::string, std::string> properties{{"mainDataID", "main-1"}};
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

    std::vector<std::pair<int, int>> balances;
    std::vector<int> levelUps;
    std::vector<int> userLevels;
    std::vector<int> installLevels;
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

// ---- Definitions the content manager does not build yet ----

class CTestCardDef : public CGameObjectDef, public ICardDefinition
{
public:
    CTestCardDef(int32_t nID, int32_t nType, int32_t nCategory, std::string strCountry, std::array<int32_t, 3> skills,
                 std::array<int32_t, 3> maxSkills)
        : m_nType(nType), m_nCategory(nCategory), m_strCountry(std::move(strCountry)), m_skills(skills),
          m_maxSkills(maxSkills), m_strName("##NAME_" + std::to_string(nID) + "##"),
          m_strSurname("##SURNAME_" + std::to_string(nID) + "##")
    {
        SetID(nID);
    }
    int32_t GetCardDefID() const override { return GetID(); }
    int32_t GetType() const override { return m_nType; }
    int32_t GetCategory() const override { return m_nCategory; }
    const std::string& GetCountry() const override { return m_strCountry; }
    int32_t GetSkill(int nIndex) const override { return m_skills[nIndex]; }
    int32_t GetMaxSkill(int nIndex) const override { return m_maxSkills[nIndex]; }
    const std::string& GetName() const override { return m_strName; }
    const std::string& GetSurname() const override { return m_strSurname; }
    int32_t GetModifier1() const override { return nModifier1; }
    int32_t GetModifier2() const override { return nModifier2; }

    int32_t nModifier1 = 0;
    int32_t nModifier2 = 0;

private:
    int32_t m_nType;
    int32_t m_nCategory;
    std::string m_strCountry;
    std::array<int32_t, 3> m_skills;
    std::array<int32_t, 3> m_maxSkills;
    std::string m_strName;
    std::string m_strSurname;
};

class CTestLeagueDef : public CGameObjectDef, public ILeagueDefinition
{
public:
    CTestLeagueDef(int32_t nID, int32_t nPoints, int32_t nRelegation, int32_t nLosePoints,
                   std::vector<int32_t> rewardPoints, int32_t nLeagueType)
        : m_nPoints(nPoints), m_nRelegation(nRelegation), m_nLosePoints(nLosePoints),
          m_rewardPoints(std::move(rewardPoints)), m_nLeagueType(nLeagueType)
    {
        SetID(nID);
    }
    int32_t GetLeagueDefID() const override { return GetID(); }
    int GetChampionshipType() const override { return 1; }
    int32_t GetLeaguePoints() const override { return m_nPoints; }
    int32_t GetRelegationPoints() const override { return m_nRelegation; }
    int32_t GetLosePoints() const override { return m_nLosePoints; }
    int32_t GetNumPlayers() const override { return static_cast<int32_t>(m_rewardPoints.size()); }
    int32_t GetRewardPoints(int nPosition) const override
    {
        return nPosition >= 0 && nPosition < GetNumPlayers() ? m_rewardPoints[nPosition] : 0;
    }
    int32_t GetLeagueType() const override { return m_nLeagueType; }

private:
    int32_t m_nPoints;
    int32_t m_nRelegation;
    int32_t m_nLosePoints;
    std::vector<int32_t> m_rewardPoints;
    int32_t m_nLeagueType;
};

class CTestMembersLostDef : public CGameObjectDef, public IMembersLostDefinition
{
public:
    CTestMembersLostDef(int32_t nType, int32_t nSize, int32_t nBase, int32_t nMax, int32_t nStep)
        : m_nType(nType), m_nSize(nSize), m_nBase(nBase), m_nMax(nMax), m_nStep(nStep)
    {
        SetID(4900 + nType);
    }
    int32_t GetType() const override { return m_nType; }
    int32_t GetSize() const override { return m_nSize; }
    int32_t GetBase() const override { return m_nBase; }
    int32_t GetMax() const override { return m_nMax; }
    int32_t GetStep() const override { return m_nStep; }

private:
    int32_t m_nType, m_nSize, m_nBase, m_nMax, m_nStep;
};

class CTestProfileItemDef : public CGameObjectDef, public IProfileItemDefinition
{
public:
    CTestProfileItemDef(int32_t nID, int32_t nCategory, int32_t nSubcategory, bool bInitial = true, bool bTm = false,
                        SColorRGB color = {255, 255, 255})
        : m_nCategory(nCategory), m_nSubcategory(nSubcategory), m_bInitial(bInitial), m_bTm(bTm), m_color(color),
          m_strGraphic("item" + std::to_string(nID) + ".png")
    {
        SetID(nID);
    }
    int32_t GetProfileItemID() const override { return GetID(); }
    int32_t GetCategory() const override { return m_nCategory; }
    int32_t GetSubcategory() const override { return m_nSubcategory; }
    const std::string& GetGraphic() const override { return m_strGraphic; }
    const std::string& GetGraphicDetail() const override { return strDetail; }
    const std::string& GetGraphicFrame() const override { return strFrame; }
    bool IsInitial() const override { return m_bInitial; }
    bool IsTm() const override { return m_bTm; }
    SColorRGB GetColor() const override { return m_color; }

    std::string strDetail;
    std::string strFrame;

private:
    int32_t m_nCategory;
    int32_t m_nSubcategory;
    bool m_bInitial;
    bool m_bTm;
    SColorRGB m_color;
    std::string m_strGraphic;
};

class CTestAlbumPrizeDef : public CGameObjectDef, public IAlbumPrizeDefinition
{
public:
    CTestAlbumPrizeDef(int32_t nID, int32_t nCondition, int32_t nGraphicId, int32_t nQuantity)
        : m_nCondition(nCondition), m_nGraphicId(nGraphicId), m_nQuantity(nQuantity)
    {
        SetID(nID);
    }
    int32_t GetAlbumPrizeID() const override { return GetID(); }
    int32_t GetCondition() const override { return m_nCondition; }
    int32_t GetGraphicId() const override { return m_nGraphicId; }
    int32_t GetQuantity() const override { return m_nQuantity; }
    const std::vector<std::string>& GetCountries() const override { return countries; }
    const std::vector<int32_t>& GetCategories() const override { return categories; }
    const std::vector<int32_t>& GetPositions() const override { return positions; }
    const std::vector<int32_t>& GetIds() const override { return ids; }

    std::vector<std::string> countries;
    std::vector<int32_t> categories;
    std::vector<int32_t> positions;
    std::vector<int32_t> ids;

private:
    int32_t m_nCondition;
    int32_t m_nGraphicId;
    int32_t m_nQuantity;
};

class CTestSafetyBoxDef : public CShopPackDef, public ISafetyBoxDefinition
{
public:
    int32_t GetExtraCount() const override { return nExtra; }
    const std::vector<SItemAmount>& GetItems() const override { return items; }
    const std::vector<SItemAmount>& GetExtraItems() const override { return extraItems; }

    int32_t nExtra = 0;
    std::vector<SItemAmount> items;
    std::vector<SItemAmount> extraItems;
};

// The lists of the definitions above, in the order they were added.
class CFakeRecordDefinitions : public IRecordDefinitions
{
public:
    CFakeRecordDefinitions() { Register(this); }
    ~CFakeRecordDefinitions() override { Register(nullptr); }

    const ILeagueDefinition* GetLeagueDefForPoints(int32_t nPoints) override
    {
        const ILeagueDefinition* pBest = nullptr;
        for (const ILeagueDefinition* pLeague : leagues)
            if (pLeague->GetLeaguePoints() <= nPoints &&
                (!pBest || pLeague->GetLeaguePoints() > pBest->GetLeaguePoints()))
                pBest = pLeague;
        return pBest;
    }
    const IMembersLostDefinition* GetMembersLostDef(int32_t nLeagueType) override
    {
        for (const IMembersLostDefinition* pTable : membersLost)
            if (pTable->GetType() == nLeagueType)
                return pTable;
        return nullptr;
    }
    std::vector<const IProfileItemDefinition*> GetProfileItemDefs() override { return profileItems; }
    std::vector<const IAlbumPrizeDefinition*> GetAlbumPrizeDefs() override { return albumPrizes; }

    std::vector<const ILeagueDefinition*> leagues;
    std::vector<const IMembersLostDefinition*> membersLost;
    std::vector<const IProfileItemDefinition*> profileItems;
    std::vector<const IAlbumPrizeDefinition*> albumPrizes;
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

// Design files of a small game: resources and items, packs, modifiers and power-ups, a starting team of
// eleven cards and two on the bench, a 4-4-2 and a 4-3-3, one strategy, card and player levels.
inline const std::map<std::string, std::string>& DesignFiles()
{
    static const std::map<std::string, std::string> s_files = {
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

// A content manager over the small game, the definitions it lacks, the service stand-ins and an initialised
// data manager, for the whole test.
class CRecordTest : public testing::Test
{
protected:
    CRecordTest()
    {
        m_content.SetBundleDir(DesignBundle());
        {
            // Quiet: the lines name the design files that no definition class reads yet.
            CLogCapture quiet;
            m_content.LoadAll();
        }
        // The deck's card lists come from the card definitions' text, which nothing reads yet.
        if (CDeckDef* pDeck = m_content.GetDef<CDeckDef>(2000))
        {
            pDeck->SetFixedCards({20001, 20002});
            pDeck->AddCardGroup({20003, 20004, 20005, 20006}, 2);
        }
        m_random.SetState(4242u);
        CGameRandomizer::SetInstance(&m_random);
        AddStarterCards();
        AddLeague(new CTestLeagueDef(4000, 0, 0, -1, {10, 5, 2, -3}, 0));
        AddLeague(new CTestLeagueDef(4001, 100, 20, -2, {20, 10, 5, -6}, 1));
        m_definitions.membersLost.push_back(Own(new CTestMembersLostDef(0, 100, 5, 30, 5)));
        m_definitions.membersLost.push_back(Own(new CTestMembersLostDef(1, 100, 5, 30, 5)));
        AddPalette();
        auto* pBox = new CTestSafetyBoxDef();
        LoadDef(*pBox, R"({"ID":1100,"category":10,"objectId":100,"quantity":1,"price":1})");
        pBox->nExtra = 2;
        pBox->items = {{100, 10}};
        pBox->extraItems = {{101, 1}, {102, 2}, {103, 3}};
        EXPECT_TRUE(m_content.RegisterDef(pBox));
        EXPECT_TRUE(m_data.Init());
    }
    ~CRecordTest() override { CGameRandomizer::SetInstance(nullptr); }

    template <typename T> T* Own(T* pDef)
    {
        EXPECT_TRUE(m_content.RegisterDef(pDef));
        return pDef;
    }
    CTestCardDef* AddCardDef(int32_t nID, int32_t nType, int32_t nCategory = 0, const char* szCountry = "ESP",
                             std::array<int32_t, 3> skills = {10, 10, 10},
                             std::array<int32_t, 3> maxSkills = {50, 50, 50})
    {
        return Own(new CTestCardDef(nID, nType, nCategory, szCountry, skills, maxSkills));
    }
    void AddLeague(CTestLeagueDef* pLeague) { m_definitions.leagues.push_back(Own(pLeague)); }
    CTestProfileItemDef* AddProfileItem(CTestProfileItemDef* pItem)
    {
        m_definitions.profileItems.push_back(Own(pItem));
        return pItem;
    }
    // Goalkeeper, four defenders, four midfielders, two forwards; a goalkeeper and a defender on the bench.
    void AddStarterCards()
    {
        const int types[] = {0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 0, 1};
        for (int i = 0; i < 13; ++i)
            AddCardDef(20000 + i, types[i], i % 5, i < 6 ? "ESP" : "ITA", {10 + i, 20, 30}, {60, 60, 60});
    }
    // Colours white, black, red, green, blue (palette 0 to 4), crest pieces of each layer and two kits.
    void AddPalette()
    {
        AddProfileItem(new CTestProfileItemDef(500, 2, 0, true, false, {255, 255, 255}));
        AddProfileItem(new CTestProfileItemDef(501, 2, 0, true, false, {0, 0, 0}));
        AddProfileItem(new CTestProfileItemDef(502, 2, 0, true, false, {200, 0, 0}));
        AddProfileItem(new CTestProfileItemDef(503, 2, 0, true, false, {0, 200, 0}));
        AddProfileItem(new CTestProfileItemDef(504, 2, 0, true, false, {0, 0, 200}));
        AddProfileItem(new CTestProfileItemDef(12, 1, 0));
        AddProfileItem(new CTestProfileItemDef(20, 1, 1));
        AddProfileItem(new CTestProfileItemDef(21, 1, 2));
        AddProfileItem(new CTestProfileItemDef(30, 0, 2));
        AddProfileItem(new CTestProfileItemDef(31, 0, 2));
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
    CFakeRecordDefinitions m_definitions;
    CGameContentMgr m_content;
    CGameRandomizer m_random;
    CGameDataMgr m_data;
};
} // namespace RecordTest
