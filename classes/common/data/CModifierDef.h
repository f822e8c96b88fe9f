#pragma once

#include "classes/common/data/CGameObjectDef.h"

#include <vector>

// A bonus that power-ups, improvements and cards apply ("ModifierDefs.json"): the property it changes, by
// how much, whether the amount is a percentage, what it applies to (its ambit) and the buildings it concerns.
class CModifierDef : public CGameObjectDef
{
public:
    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    const std::string& GetName() const { return m_strName; }
    const std::string& GetDesc() const { return m_strDesc; }
    int32_t GetProp() const { return m_nProp; }
    int32_t GetVal() const { return m_nVal; }
    // 1: the amount is a percentage; 0: an absolute amount.
    int32_t GetType() const { return m_nType; }
    const std::string& GetIcon() const { return m_strIcon; }
    const std::vector<int32_t>& GetBuildings() const { return m_buildings; }
    bool HasBuilding(int32_t nBuildingId) const;
    int32_t GetAmbit() const { return m_nAmbit; }

private:
    std::string m_strName;
    std::string m_strDesc;
    int32_t m_nProp = 0;
    int32_t m_nVal = 0;
    int32_t m_nType = 0;
    std::string m_strIcon;
    std::vector<int32_t> m_buildings;
    int32_t m_nAmbit = 0;
};
