#pragma once

#include "classes/common/data/CGameObjectDef.h"

// The gift of one day of the daily log-in bonus ("DailyBonus.json"): which item and how many.
class CDailyBonusDef : public CGameObjectDef
{
public:
    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    // Day number from 1; the definition's place in the content manager's list is day - 1.
    int32_t GetDay() const { return m_nDay; }
    int32_t GetGift() const { return m_nGift; }
    int32_t GetAmount() const { return m_nAmount; }

private:
    int32_t m_nDay = -1;
    int32_t m_nGift = -1;
    int32_t m_nAmount = -1;
};
