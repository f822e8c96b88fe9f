/*
 * Builds named metric events and hands them to the metrics service. An event has one text
 * parameter, which each setter overwrites, and a map of integer variables that grows with each new
 * name. The attribute helpers read their values from the live game when called, so the event holds
 * the state of that moment. Send comes last, because what is set afterwards is not reported.
 */
#include "classes/common/SGameMetricEvent.h"

#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameMetrics.h"
#include "classes/common/MetricAttributes.h"

#include <utility>

namespace
{
constexpr int kCategoryCount = 6;
constexpr int kRankCount = 7;

// One row per category, with bounds included. The ranges of a row rise and join without gaps, so a
// value is missed only below the first low bound or above the last high one. Keep this when
// editing a row, as the search returns the first match.
constexpr SPriceRank kPriceRanks[kCategoryCount][kRankCount] = {
    {{3, 6}, {7, 15}, {16, 45}, {46, 100}, {101, 150}, {151, 225}, {226, 450}},
    {{1, 15}, {16, 50}, {51, 150}, {151, 500}, {501, 1250}, {1251, 2000}, {2001, 3500}},
    {{1, 15}, {16, 50}, {51, 150}, {151, 500}, {501, 1250}, {1251, 2000}, {2001, 3500}},
    {{1, 4}, {5, 9}, {10, 14}, {15, 19}, {20, 24}, {25, 29}, {30, 32}},
    {{1, 15}, {16, 34}, {35, 100}, {101, 200}, {201, 350}, {351, 500}, {501, 750}},
    {{1, 5}, {6, 10}, {11, 50}, {51, 100}, {101, 200}, {201, 300}, {301, 500}},
};
} // namespace

bool FindPriceRank(int nCategory, int32_t nValue, SPriceRank& out)
{
    if (nCategory < 0 || nCategory >= kCategoryCount)
        return false;
    // Category 0 with value 20 passes {3, 6} and {7, 15} and stops at {16, 45}. Values 1 and 2 lie
    // below that row and find nothing, which leaves the output untouched.
    for (const SPriceRank& rank : kPriceRanks[nCategory])
    {
        if (rank.m_nLow <= nValue && nValue <= rank.m_nHigh)
        {
            out = rank;
            return true;
        }
    }
    return false;
}

std::string GetMetricText(const std::string& strTextId)
{
    return IGameLocalization::Get().LocalizeEnglish(strTextId);
}

SGameMetricEvent::SGameMetricEvent(std::string strName) : m_strName(std::move(strName))
{
}

SGameMetricEvent::SGameMetricEvent(std::string strName, std::string strParamName, std::string strParamValue)
    : m_strName(std::move(strName)), m_strParamName(std::move(strParamName)), m_strParamValue(std::move(strParamValue))
{
}

SGameMetricEvent::SGameMetricEvent(std::string strName, const SGameMetricParam& param)
    : SGameMetricEvent(std::move(strName), param.m_strName, param.m_strText)
{
}

void SGameMetricEvent::SetParam(const SGameMetricParam& param)
{
    m_strParamName = param.m_strName;
    m_strParamValue = param.m_strText;
}

void SGameMetricEvent::SetIntParam(const std::string& strParamName, int nValue)
{
    SetParam(SGameMetricParam::InitInt(strParamName, nValue));
}

void SGameMetricEvent::SetPriceRankParam(int nCategory, int32_t nValue, const std::string& strParamName)
{
    SPriceRank rank;
    if (!FindPriceRank(nCategory, nValue, rank))
        return;
    m_strParamName = strParamName.empty() ? std::string("Price Rank") : strParamName;
    // Category 3 with value 12 falls in {10, 14} and gives "[ 10 - 14 ]".
    m_strParamValue = "[ " + std::to_string(rank.m_nLow) + " - " + std::to_string(rank.m_nHigh) + " ]";
}

void SGameMetricEvent::AddIntParam(const std::string& strName, int nValue)
{
    m_variables[strName] = nValue;
    // Counts calls, not names, so it can exceed the map's size. Send looks at this counter, so a
    // variable written straight into the map would not be sent by itself.
    ++m_nVariableCount;
}

void SGameMetricEvent::AddStadiumLevelParam()
{
    SetIntParam("Stadium Level", MetricAttributes::GetMetricStadiumLevel());
}

void SGameMetricEvent::AddStadiumLevelVar()
{
    AddIntParam("Stadium Level", MetricAttributes::GetMetricStadiumLevel());
}

void SGameMetricEvent::AddSessionsPlayedParam()
{
    // Despite the method's name this adds a variable and leaves the text parameter alone, as the
    // account method below does too.
    AddIntParam("Sessions Played", MetricAttributes::GetMetricSessionsPlayed());
}

void SGameMetricEvent::AddAccountParam()
{
    AddIntParam("TBX Account", MetricAttributes::HasMetricEmailAccount());
}

void SGameMetricEvent::AddDaysSinceInstallVar()
{
    AddIntParam("Days Since Install", MetricAttributes::GetMetricDaysSinceInstall());
}

void SGameMetricEvent::Send()
{
    if (!m_bPending)
        return;
    // Cleared before the service is called, so the event counts as sent whatever the call does,
    // and a second Send returns at once.
    m_bPending = false;
    // The variables are passed as a pointer into this event, or as null when none were added.
    IGameMetrics::Get().SendEvent(m_strName, m_strParamName, m_strParamValue,
                                  m_nVariableCount >= 1 ? &m_variables : nullptr);
}
