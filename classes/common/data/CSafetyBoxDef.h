#pragma once

#include "classes/common/data/CShopPackDef.h"

#include <vector>

// A shop offer holding a fixed list of items and a list of extra items ("SafetyBoxes.json"). Unlike other shop
// packs it always shows its own picture.
class CSafetyBoxDef : public CShopPackDef
{
public:
    struct SItemAmount
    {
        int32_t nId = 0;
        int32_t nAmount = 0;
        bool operator==(const SItemAmount&) const = default;
    };

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    sg2d::SGNode* CreateGraphicSprite() const override { return CItemDef::CreateGraphicSprite(); }
    sg2d::SGNode* CreateIconSprite() const override { return CItemDef::CreateGraphicSprite(); }

    int32_t GetNExtra() const { return m_nExtra; }
    const std::vector<SItemAmount>& GetItems() const { return m_items; }
    const std::vector<SItemAmount>& GetExtraItems() const { return m_extraItems; }

private:
    void CheckItem(int32_t nId, int32_t nAmount, std::string& strErrors) const;

    int32_t m_nExtra = 0;
    std::vector<SItemAmount> m_items;
    std::vector<SItemAmount> m_extraItems;
};
