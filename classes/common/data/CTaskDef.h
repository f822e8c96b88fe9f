#pragma once

#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "classes/common/IPlayerModifiers.h"
#include "classes/common/SColorRGB.h"
#include "classes/common/data/CGameObjectDef.h"

#include <map>
#include <vector>

namespace sg2d
{
class SGNode;
}

// Anything a building of the city can be busy with ("TaskDefs.json"): building or upgrading, research, shop
// work, card searches, training, fan campaigns. Each level the task can reach has a duration, requisites,
// costs and rewards (four parallel lists). Durations are shortened at run time by the player's time modifiers.
class CTaskDef : public CGameObjectDef
{
public:
    // The kinds of work a definition's type names.
    enum EType : int32_t
    {
        kConstruction = 0,
        kDemolition = 1,
        kFreeDemolition = 2,
        kOtherTask = 3,
        kResearch = 4,
        kShopTask = 5,
        kPlayerSearch = 6,
        kSigning = 7,
        kCardTraining = 8,
        kFanParty = 9,
        kFanCampaign = 10,
        kTravel = 11,
    };

    // The groups of the "taskCat" value: each has its own notification switch.
    enum ECategory : int32_t
    {
        kCategoryCity = 0,
        kCategoryManagement = 1,
        kCategoryTeam = 2,
    };

    using TIntMap = std::map<int32_t, int32_t>;

    struct SRequisites
    {
        int32_t nBuildingLevel = 0;
        int32_t nTaskTechLevel = 0;
        int32_t nPlayerLevelReq = 0;
        TIntMap extBuildReqs; // building definition ID -> level
        TIntMap techReqs;     // technology ID -> level
        TIntMap itemsReqs;    // item ID -> quantity
    };
    struct SCosts
    {
        int32_t nFans = 0;
        int32_t nCoins = 0;
        int32_t nPrestige = 0;
        int32_t nPremium = 0;
        TIntMap items; // item ID -> quantity
    };
    struct SRewardItem
    {
        int32_t nItemId = 0;
        int32_t nQuantity = 0;
        int32_t nThird = 0;
    };
    struct SRewards
    {
        int32_t nFans = 0;
        int32_t nCoins = 0;
        int32_t nXP = 0;
        int32_t nMembers = 0;
        int32_t nModId = 0;
        int32_t nModTaskType = 0;
        std::vector<SRewardItem> items;
    };
    // The player's modifiers that shorten a task type: its active timed modifier, if any, and the permanent sums.
    struct STimeModifiers
    {
        bool bHasTimed = false;
        IPlayerModifiers::SActiveModifier timed;
        int32_t nAmount = 0;
        int32_t nPercent = 0;
    };

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool IsValid() const override;
    bool Check(std::string& strErrors) const override;

    // Level accessors: callers pass 0 <= level < GetLevelCount().
    int GetLevelCount() const { return static_cast<int>(m_requisites.size()); }
    const SRequisites& GetRequisites(int nLevel) const { return m_requisites[static_cast<size_t>(nLevel)]; }
    const SCosts& GetCosts(int nLevel) const { return m_costs[static_cast<size_t>(nLevel)]; }
    const SRewards& GetRewards(int nLevel) const { return m_rewards[static_cast<size_t>(nLevel)]; }
    int32_t GetBaseDuration(int nLevel) const { return m_durations[static_cast<size_t>(nLevel)]; }
    // The designed duration after the player's time modifiers.
    int32_t GetDuration(int nLevel) const;

    void GetTimeModifiers(STimeModifiers& modifiers) const { GetTimeModifiersForType(modifiers, m_nType); }
    static void GetTimeModifiersForType(STimeModifiers& modifiers, int nType);
    // The duration after a permanent percentage, the timed modifier and the player's global task-time modifier,
    // never below 0. The permanent absolute amount is not used.
    static int32_t ApplyTimeModifiers(int32_t nDuration, const IPlayerModifiers::SActiveModifier* pTimed,
                                      int32_t nAmount, int32_t nPercent);
    static int32_t GetDurationForType(int32_t nDuration, int nType);
    bool HasActiveTimeModifier() const;
    void GetDurationBarImage(std::string& strImage) const;
    // A node of the tinted base, the volume and the task's picture; null without "menuVisualID".
    sg2d::SGNode* CreateIcon() const;
    sg2d::SGNode* CreateSmallIcon() const;

    int32_t GetBuildingID() const { return m_nBuildingID; }
    int32_t GetOrder() const { return m_nOrder; }
    const std::string& GetMenuVisualID() const { return m_strMenuVisualID; }
    int32_t GetType() const { return m_nType; }
    int32_t GetCardCat() const { return m_nCardCat; }
    bool IsMultiLevel() const { return m_bMultiLevel; }
    int32_t GetTechID() const { return m_nTechID; }
    const std::string& GetTitle() const { return m_strTitle; }
    const std::string& GetDescription() const { return m_strDescription; }
    const std::string& GetSummary() const { return m_strSummary; }
    const SColorRGB& GetIconColor() const { return m_iconColor; }
    int32_t GetTaskCat() const { return m_nTaskCat; }

private:
    void LoadLevel(const CDataSnapshot::CObjectItemHandler& level);
    void SaveLevel(CDataSnapshot::CObjectItemHandler& level, size_t nLevel) const;
    void CheckLevels(std::string& strErrors) const;

    int32_t m_nBuildingID = -1;
    int32_t m_nOrder = 0;
    std::string m_strMenuVisualID;
    int32_t m_nType = -1;
    int32_t m_nCardCat = 0;
    bool m_bMultiLevel = false;
    int32_t m_nTechID = -1;
    std::string m_strTitle;
    std::string m_strDescription;
    std::string m_strSummary;
    std::vector<SRequisites> m_requisites;
    std::vector<SCosts> m_costs;
    std::vector<SRewards> m_rewards;
    std::vector<int32_t> m_durations;
    SColorRGB m_iconColor{255, 255, 255};
    int32_t m_nTaskCat = 0;
};
