#pragma once

#include "classes/common/SGameMetricParam.h"

#include <cstdint>
#include <map>
#include <string>

// The event names that several places of the game send.
namespace GameMetricNames
{
inline constexpr const char* kDoTask = "Do Task";
inline constexpr const char* kPremiumDoTask = "Premium Do Task";
inline constexpr const char* kPremiumUpgradePlayer = "Premium Upgrade Player";
inline constexpr const char* kPremiumBuyBuilding = "Premium Buy Building";
inline constexpr const char* kUsePowerup = "Use Power-up";
inline constexpr const char* kPurchaseItem = "Purchase Item";
inline constexpr const char* kSpendCoinsOnItem = "Spend Coins On Item";
inline constexpr const char* kSpendDiamondsOnPlayerAlbum = "Spend Diamonds on Player Album";
inline constexpr const char* kSpendDiamondsOnOfferCard = "Spend Diamonds On Offer Card";
inline constexpr const char* kPurchaseResources = "Purchase Resources";
inline constexpr const char* kQuestCompleted = "Quest Completed";
inline constexpr const char* kTutorialStep = "Tutorial Step";
} // namespace GameMetricNames

// One range of a price-rank category, bounds included.
struct SPriceRank
{
    int32_t m_nLow = 0;
    int32_t m_nHigh = 0;
};

// The first range of the price-rank category (0 to 5) holding the value; false when none does.
bool FindPriceRank(int nCategory, int32_t nValue, SPriceRank& out);
// The English text of a text id, whatever language the player uses.
std::string GetMetricText(const std::string& strTextId);

// A named event built on the stack and sent once through the metrics service, with at most one text parameter and
// any integer variables.
struct SGameMetricEvent
{
    std::string m_strName;
    std::string m_strParamName;
    std::string m_strParamValue;
    std::map<std::string, int> m_variables;
    int m_nVariableCount = 0;
    bool m_bPending = true;

    explicit SGameMetricEvent(std::string strName);
    SGameMetricEvent(std::string strName, std::string strParamName, std::string strParamValue);
    SGameMetricEvent(std::string strName, const SGameMetricParam& param);

    void SetParam(const SGameMetricParam& param);
    void SetIntParam(const std::string& strParamName, int nValue);
    // The parameter (named "Price Rank" when the name is empty) becomes the range of the value, as "[ low - high ]";
    // a value in no range leaves the event as it was.
    void SetPriceRankParam(int nCategory, int32_t nValue, const std::string& strParamName);
    // Sets a variable; every call counts, also one that overwrites.
    void AddIntParam(const std::string& strName, int nValue);
    // The parameter "Stadium Level" = the stadium's level.
    void AddStadiumLevelParam();
    // Variables: "Stadium Level", "Sessions Played", "TBX Account" (1 with an email account), "Days Since Install".
    void AddStadiumLevelVar();
    void AddSessionsPlayedParam();
    void AddAccountParam();
    void AddDaysSinceInstallVar();
    // Reports the event once; the variables go only when some were added.
    void Send();
};
