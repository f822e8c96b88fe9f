/*
 * Holds the settings of one event as plain values, filled by Load and read through getters that
 * compute nothing. The nested lists are kept as small structs and maps, and the highest reward
 * step is derived while loading. The getters for texts and lists return references into the
 * object, so a later Load changes what they refer to.
 */
#pragma once

#include "classes/common/data/CGameObjectDef.h"

#include <array>
#include <map>
#include <set>
#include <vector>

// One game event ("Events.json"): a limited-time activity with its texts and icons, a goal (an amount to reach,
// or a ranking), reward steps, rival teams to beat (kind 0) and ranking settings.
class CEventDef : public CGameObjectDef
{
public:
    // The event kinds ("type"): what the event counts.
    enum EType : int32_t
    {
        // The numbers are the values of "type" in the JSON, so renumbering them would change the
        // meaning of existing definitions.
        kTypeInvalid = -1,
        kTypeRivalTeams = 0,
        kTypeMatchesPlayed = 1,
        kTypeMatchesWon = 2,
        kTypeShopTasks = 3,
        kTypeGoals = 4,
        kTypeItemsGained = 5,
        kTypeDuelPrestige = 6,
        kTypeCardTrainings = 7,
        kTypeItemsSpent = 8,
    };
    // One reward threshold with its items. As items are keyed by ID, a step holds one quantity for
    // each item.
    struct TRewardStep
    {
        int32_t nStep = 0;
        std::map<int32_t, int32_t> items; // item ID -> quantity
    };
    using TStarsRow = std::array<int32_t, 5>;
    // One opponent with the condition for beating it. The -1 values mark settings absent from the
    // JSON.
    struct TRivalTeam
    {
        int32_t nWinCondition = -1;
        int32_t nWinValue = -1;
        int32_t nTeam = -1;
        int32_t nTrainingFactor = 0;
        // Keyed by the first number of a stored row; the other five numbers form the value.
        std::map<int32_t, TStarsRow> stars;
    };

    // Every read starts from empty lists, so a second Load (the definition patcher's) gives the same event.
    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    int32_t GetDuration() const { return m_nDuration; }
    int32_t GetType() const { return m_nType; }
    int32_t GetLimit() const { return m_nLimit; }
    const std::vector<TRewardStep>& GetRewardSteps() const { return m_rewardSteps; }
    const std::vector<TRivalTeam>& GetRivalTeams() const { return m_rivalTeams; }
    int32_t GetBonus() const { return m_nBonus; }
    const std::string& GetTitle() const { return m_strTitle; }
    const std::string& GetDesc() const { return m_strDesc; }
    const std::string& GetDescSlot() const { return m_strDescSlot; }
    const std::string& GetReqText() const { return m_strReqText; }
    const std::string& GetReqTooltip() const { return m_strReqTooltip; }
    const std::string& GetIcon() const { return m_strIcon; }
    const std::string& GetReqIcon() const { return m_strReqIcon; }
    const std::string& GetReqTooltipValue() const { return m_strReqTooltipValue; }
    const std::string& GetFlagIcon() const { return m_strFlagIcon; }
    int32_t GetItemDef() const { return m_nItemDef; }
    bool IsRanked() const { return m_bRanked; }
    int32_t GetRankingMaxEntities() const { return m_nRankingMaxEntities; }
    int32_t GetRankingUpdateTime() const { return m_nRankingUpdateTime; }
    int32_t GetRankingUpdatePositionTime() const { return m_nRankingUpdatePositionTime; }
    const std::set<int32_t>& GetLimitValues() const { return m_limitValues; }
    // The largest step number among the reward steps, or 0 when there are none above 0.
    int32_t GetHighestStep() const { return m_nHighestStep; }

private:
    // Both helpers clear their own list first and take the whole event object, not the inner
    // array.
    void LoadRewardSteps(const cJSON* pJson);
    void LoadRivalTeams(const cJSON* pJson);

    int32_t m_nDuration = 0;
    int32_t m_nType = -1;
    int32_t m_nLimit = -1;
    std::vector<TRewardStep> m_rewardSteps;
    std::vector<TRivalTeam> m_rivalTeams;
    int32_t m_nBonus = -1;
    std::string m_strTitle;
    std::string m_strDesc;
    std::string m_strDescSlot;
    std::string m_strReqText;
    std::string m_strReqTooltip;
    std::string m_strIcon;
    std::string m_strReqIcon;
    std::string m_strReqTooltipValue;
    std::string m_strFlagIcon;
    int32_t m_nItemDef = 0;
    bool m_bRanked = false;
    int32_t m_nRankingMaxEntities = 0;
    // Load uses the same 1200 when the keys are missing, so the two places must agree.
    int32_t m_nRankingUpdateTime = 1200;
    int32_t m_nRankingUpdatePositionTime = 1200;
    // Sorted and without repeats, whatever the order in the JSON.
    std::set<int32_t> m_limitValues;
    // Derived in LoadRewardSteps and not saved; it must be refreshed whenever the steps change.
    int32_t m_nHighestStep = 0;
};
