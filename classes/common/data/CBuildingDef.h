#pragma once

#include "classes/common/SColorRGB.h"
#include "classes/common/data/CGameObjectDef.h"

#include <map>
#include <vector>

// One kind of city building ("BuildingDefs.json"): its kind code, whether it may be built more than once,
// demolished or offered, its eleven upgrade levels (graphic, name, description and economic values) and the
// number of cards a player search offers per level and card category. Kind codes: 0 stadium, 1 team
// management, 2 and 7 research, 3 training fields, 4 player base, 5 fan club, 6 shops, 10 members' office,
// 11 gift shop, 12 exchanger.
class CBuildingDef : public CGameObjectDef
{
public:
    // The kinds of building a definition's type names.
    enum EType : int32_t
    {
        kStadium = 0,
        kTeam = 1,
        kResearch = 2,
        kTrainingFields = 3,
        kPlayerMarket = 4,
        kFanClub = 5,
        kShop = 6,
        kResearchCentre = 7,
        kOffice = 8,
        kMuseum = 9,
        kMemberOffice = 10,
        kGiftShop = 11,
        kExchanger = 12,
    };

    static constexpr size_t kLevelCount = 11;

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool IsValid() const override;
    bool Check(std::string& strErrors) const override;

    // Level lookups: callers pass a level of the lists (0 to 10).
    std::string GetLevelVisualID(int nLevel) const { return m_levelVisualIDs[static_cast<size_t>(nLevel)]; }
    std::string GetLevelName(int nLevel) const { return m_levelNames[static_cast<size_t>(nLevel)]; }
    std::string GetLevelDesc(int nLevel) const { return m_levelDescs[static_cast<size_t>(nLevel)]; }
    float GetLevelMoneyMultiplier(int nLevel) const { return m_levelMoneyMultipliers[static_cast<size_t>(nLevel)]; }
    int32_t GetLevelCapacity(int nLevel) const { return m_levelCapacities[static_cast<size_t>(nLevel)]; }
    int32_t GetLevelMoneyPerMinute(int nLevel) const { return m_levelMoneyPerMinute[static_cast<size_t>(nLevel)]; }
    // The cards a search offers at the level in the category; -1 when the table has no such entry.
    int32_t GetAvailableCards(int nLevel, int nCardCategory) const;
    // The icon colour of the first of its tasks of type 4, 5, 9 or 10; (233, 63, 50) when none.
    SColorRGB GetColor() const;

    void AddLevelVisualID(const char* szVisualID) { m_levelVisualIDs.emplace_back(szVisualID); }
    void AddLevelName(const char* szName) { m_levelNames.emplace_back(szName); }
    void AddLevelDesc(const char* szDesc) { m_levelDescs.emplace_back(szDesc); }

    int32_t GetType() const { return m_nType; }
    int32_t GetTutoId() const { return m_nTutoId; }
    bool IsUnique() const { return m_bUnique; }
    bool IsDestructible() const { return m_bDestructible; }
    bool IsEnabled() const { return m_bEnabled; }
    const std::string& GetMenuVisualID() const { return m_strMenuVisualID; }
    const std::string& GetInfo() const { return m_strInfo; }
    size_t GetLevelCount() const { return m_levelVisualIDs.size(); }
    const std::map<int32_t, std::map<int32_t, int32_t>>& GetAvailableCardsTable() const { return m_availableCards; }

private:
    int32_t m_nType = -1;
    int32_t m_nTutoId = 0;
    bool m_bUnique = false;
    bool m_bDestructible = false;
    bool m_bEnabled = true;
    std::string m_strMenuVisualID;
    std::vector<std::string> m_levelVisualIDs;
    std::vector<std::string> m_levelNames;
    std::vector<std::string> m_levelDescs;
    std::vector<float> m_levelMoneyMultipliers;
    std::vector<int32_t> m_levelCapacities;
    std::vector<int32_t> m_levelMoneyPerMinute;
    std::map<int32_t, std::map<int32_t, int32_t>> m_availableCards;
    std::string m_strInfo;
};
