#pragma once

#include "classes/common/data/CGameObjectDef.h"

#include <map>

// The numbers that tune the match simulation ("MatchDefs.json", the single definition): fatigue, penalties
// of tired, booked and injured players, effort, power-move shots, and two weight tables: event category by
// match phase and involved position by pitch zone.
class CMatchDef : public CGameObjectDef
{
public:
    // Key -> weight; every key of the table's kind is present after Load.
    using TWeights = std::map<int, float>;
    // Match phase (or pitch zone) -> weights.
    using TWeightTable = std::map<int, TWeights>;

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;

    // Per match phase, the weights of the event categories 0 play, 1 comment, 2 change, 3 card, 4 injury.
    const TWeightTable& GetCatProbByTime() const { return m_catProbByTime; }
    // Per pitch zone, the weights of the positions 0 goalkeeper, 1 defense, 2 midfielder, 3 attacker.
    const TWeightTable& GetCardTypeByZone() const { return m_cardTypeByZone; }
    float GetPasiveFatigueRate() const { return m_fPasiveFatigueRate; }
    float GetNormalEventFatigue() const { return m_fNormalEventFatigue; }
    float GetCardEventFatigue() const { return m_fCardEventFatigue; }
    float GetCardTiredThreshold() const { return m_fCardTiredThreshold; }
    float GetCardTiredPenalty() const { return m_fCardTiredPenalty; }
    float GetYellowCardPenalty() const { return m_fYellowCardPenalty; }
    float GetInjuredPenalty() const { return m_fInjuredPenalty; }
    float GetEffortMaxBonus() const { return m_fEffortMaxBonus; }
    float GetEffortMaxFatigue() const { return m_fEffortMaxFatigue; }
    float GetSpecialWinFactor() const { return m_fSpecialWinFactor; }
    int32_t GetEffortRelieveSteps() const { return m_nEffortRelieveSteps; }
    float GetNoShowQualityFactor() const { return m_fNoShowQualityFactor; }
    float GetPowerMoveShotProbMin() const { return m_fPowerMoveShotProbMin; }
    float GetPowerMoveShotProbMax() const { return m_fPowerMoveShotProbMax; }
    int32_t GetAutoPowerMoveLevel() const { return m_nAutoPowerMoveLevel; }

private:
    struct SFloatKey
    {
        const char* szName;
        float CMatchDef::*pField;
        float fDefault;
    };
    static const SFloatKey ms_floatKeys[];

    TWeightTable m_catProbByTime;
    TWeightTable m_cardTypeByZone;
    float m_fPasiveFatigueRate = 0.2f;
    float m_fNormalEventFatigue = 1.0f;
    float m_fCardEventFatigue = 5.0f;
    float m_fCardTiredThreshold = 5.0f;
    float m_fCardTiredPenalty = 0.25f;
    float m_fYellowCardPenalty = 1.0f;
    float m_fInjuredPenalty = 0.1f;
    float m_fEffortMaxBonus = 0.3f;
    float m_fEffortMaxFatigue = 0.3f;
    float m_fSpecialWinFactor = 1.75f;
    int32_t m_nEffortRelieveSteps = 10;
    float m_fNoShowQualityFactor = 0.7f;
    float m_fPowerMoveShotProbMin = 0.0f;
    float m_fPowerMoveShotProbMax = 50.0f;
    int32_t m_nAutoPowerMoveLevel = 1;
};
