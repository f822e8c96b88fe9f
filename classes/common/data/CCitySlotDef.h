#pragma once

#include "classes/common/data/CGameObjectDef.h"

// One plot of the city map on which a building can stand ("CitySlotDefs.json"): its kind (0, 1 or 2) and its
// position on the city background, in points.
class CCitySlotDef : public CGameObjectDef
{
public:
    // The plot kinds ("type"); a stadium and a sports hall stand on plots of their own.
    enum EKind : int32_t
    {
        kKindStadium = 0,
        kKindBuilding = 1,
        kKindSportsHall = 2,
    };

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    // The height of a plot of this kind (the plot is twice as wide): 108, 31, 55 for kinds 0, 1, 2; else -1.
    float GetVerticalOffset() const;

    float GetX() const { return m_fX; }
    float GetY() const { return m_fY; }
    int32_t GetType() const { return m_nType; }

private:
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    int32_t m_nType = -1;
};
