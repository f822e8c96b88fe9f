#pragma once

#include "classes/common/SColorRGB.h"
#include "classes/common/data/CGameObjectDef.h"

// A building block of a player's crest and shirt ("ProfileItems.json"): the sprite frames that draw it, its
// category and subcategory, and for a colour a fixed colour.
class CProfileItemDef : public CGameObjectDef
{
public:
    // The categories ("category") of the items.
    enum ECategory : int32_t
    {
        kCategoryKit = 0,
        kCategoryCrest = 1,
        kCategoryColor = 2,
    };

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    int32_t GetCategory() const { return m_nCategory; }
    int32_t GetSubcategory() const { return m_nSubcategory; }
    const std::string& GetGraphic() const { return m_strGraphic; }
    const std::string& GetGraphicFrame() const { return m_strGraphicFrame; }
    const std::string& GetGraphicDetail() const { return m_strGraphicDetail; }
    bool IsInitial() const { return m_bInitial; }
    bool IsTm() const { return m_bTm; }
    // Meaningful for a colour (kCategoryColor) only.
    const SColorRGB& GetColor() const { return m_color; }

private:
    int32_t m_nCategory = 0;
    int32_t m_nSubcategory = 0;
    std::string m_strGraphic;
    std::string m_strGraphicFrame;
    std::string m_strGraphicDetail;
    bool m_bInitial = true;
    bool m_bTm = false;
    SColorRGB m_color{255, 255, 255};
};
