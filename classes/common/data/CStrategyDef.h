#pragma once

#include "classes/common/data/CGameObjectDef.h"

#include <array>

// A team's strategy ("StrategyDefs.json"): twelve weights that turn the four position values of a line-up
// (goalkeeper, defence, midfield, attack) into the three line strengths (defence, midfield, attack), and a
// type 0 to 4 in a fixed rock-paper-scissors table.
class CStrategyDef : public CGameObjectDef
{
public:
    static constexpr int kLineCount = 3;
    static constexpr int kPositionCount = 4;
    using TPositionValues = std::array<int, kPositionCount>;
    using TLineStrengths = std::array<int, kLineCount>;

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;

    int32_t GetType() const { return m_nType; }
    const std::string& GetName() const { return m_strName; }
    // The weight of a position (0-3) in a line (0-2); 0 outside those ranges.
    float GetFactor(int nLine, int nPosition) const;
    // Each line is the sum of its weighted position values, rounded half up in single precision.
    TLineStrengths ComputeLineStrengths(const TPositionValues& values) const;
    // +1 when type a beats type b, -1 when it loses, 0 for the same type or a type outside 0-4.
    static int GetMatchup(int nTypeA, int nTypeB);

private:
    int32_t m_nType = 0;
    std::array<std::array<float, kPositionCount>, kLineCount> m_factors{};
    std::string m_strName;
};
