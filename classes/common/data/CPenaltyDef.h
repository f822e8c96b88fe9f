#pragma once

#include "classes/common/data/CGameObjectDef.h"

// How well a card of one position type plays at each of the four line-up positions ("PenaltyDefs.json").
class CPenaltyDef : public CGameObjectDef
{
public:
    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    // The factor for playing at a position: 0 goalkeeper, 1 defender, 2 midfielder, 3 forward; 1 otherwise.
    float GetFactor(int nPosition) const;
    int32_t GetType() const { return m_nType; }

private:
    int32_t m_nType = 0;
    float m_fAsGK = 0.0f;
    float m_fAsDF = 0.0f;
    float m_fAsMF = 0.0f;
    float m_fAsFW = 0.0f;
};
