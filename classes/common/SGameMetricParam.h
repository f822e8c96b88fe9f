#pragma once

#include <string>

// The one text parameter of a metric event: a name and its text.
struct SGameMetricParam
{
    std::string m_strName;
    std::string m_strText;

    static SGameMetricParam InitString(const std::string& strName, const std::string& strText)
    {
        return SGameMetricParam{strName, strText};
    }
    // The value written in decimal.
    static SGameMetricParam InitInt(const std::string& strName, int nValue)
    {
        return SGameMetricParam{strName, std::to_string(nValue)};
    }
};
