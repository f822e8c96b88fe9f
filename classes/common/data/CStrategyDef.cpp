/*
 * Loads and saves a strategy's factors and uses them to turn position values into line strengths.
 * The key table and the factor array share the same line and position indexes, so one pair of
 * loops serves both reading and writing. Matchups between strategy types come from a fixed table
 * and need no loaded definition.
 */
#include "classes/common/data/CStrategyDef.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CDefJson.h"

#include <cmath>

namespace
{
// Keys of the factors by line (defence, midfield, attack) and position (goalkeeper, defence, midfield, attack).
const char* const kFactorKeys[CStrategyDef::kLineCount][CStrategyDef::kPositionCount] = {
    {"LDGK", "LDDF", "LDMD", "LDAT"},
    {"LMGK", "LMDF", "LMMD", "LMAT"},
    {"LAGK", "LADF", "LAMD", "LAAT"},
};

const int kTypeCount = 5;
// Row is the first type, column the second. Swapping the types flips the sign: row 0, column 1 is
// 1 and row 1, column 0 is -1. A changed entry needs its mirror changed too.
const int kMatchups[kTypeCount][kTypeCount] = {
    {0, 1, -1, 1, -1}, {-1, 0, 1, -1, 1}, {1, -1, 0, -1, 1}, {-1, 1, 1, 0, -1}, {1, -1, -1, 1, 0},
};
} // namespace

bool CStrategyDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("type", m_nType, 0);
    reader.LoadProperty("name", m_strName, "");
    // A missing key gives a factor of 0, so that position adds nothing to the line.
    for (int nLine = 0; nLine < kLineCount; ++nLine)
        for (int nPosition = 0; nPosition < kPositionCount; ++nPosition)
            reader.LoadProperty(kFactorKeys[nLine][nPosition], m_factors[nLine][nPosition], 0.0f);
    return true;
}

cJSON* CStrategyDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    writer.SaveProperty("type", m_nType);
    CDefJson::SaveText(writer, "name", m_strName);
    for (int nLine = 0; nLine < kLineCount; ++nLine)
        for (int nPosition = 0; nPosition < kPositionCount; ++nPosition)
            writer.SaveProperty(kFactorKeys[nLine][nPosition], m_factors[nLine][nPosition]);
    return pJson;
}

float CStrategyDef::GetFactor(int nLine, int nPosition) const
{
    if (nLine < 0 || nLine >= kLineCount || nPosition < 0 || nPosition >= kPositionCount)
    {
        g_pLogFunc("ERROR", "CStrategyDef::GetFactor(): no such factor: line %d, position %d", nLine, nPosition);
        return 0.0f;
    }
    return m_factors[nLine][nPosition];
}

CStrategyDef::TLineStrengths CStrategyDef::ComputeLineStrengths(const TPositionValues& values) const
{
    TLineStrengths lines{};
    for (int nLine = 0; nLine < kLineCount; ++nLine)
    {
        float fSum = 0.0f;
        for (int nPosition = 0; nPosition < kPositionCount; ++nPosition)
            fSum += m_factors[nLine][nPosition] * static_cast<float>(values[nPosition]);
        // Rounds to the nearest whole number, halves upwards: factors 0.5 and 0.25 on values 61
        // and 40 sum to 40.5 and give 41, while -2.5 gives -2.
        lines[nLine] = static_cast<int>(std::floor(fSum + 0.5f));
    }
    return lines;
}

int CStrategyDef::GetMatchup(int nTypeA, int nTypeB)
{
    // Load accepts any type number, so the range is tested here. An unknown type gives 0, the same
    // as two equal types.
    if (nTypeA < 0 || nTypeA >= kTypeCount || nTypeB < 0 || nTypeB >= kTypeCount)
        return 0;
    return kMatchups[nTypeA][nTypeB];
}
