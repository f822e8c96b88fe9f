#pragma once

#include "classes/common/data/CItemDef.h"

// A shop offer ("ShopPackDefs.json"): a quantity of one item sold for a price in one currency, possibly as a
// store product bought with real money. Currency types: 0 none set, 1 real money, 2 premium, 3 coins.
class CShopPackDef : public CItemDef
{
public:
    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    bool IsShopPack() const override { return true; }
    // The contained item's graphic, unless that item's subcat is 0 or 1, which show the pack's own.
    sg2d::SGNode* CreateGraphicSprite() const override;
    // Always the contained item's graphic.
    sg2d::SGNode* CreateIconSprite() const override;

    int32_t GetObjectId() const { return m_nObjectId; }
    int32_t GetQuantity() const { return m_nQuantity; }
    float GetPrice() const { return m_fPrice; }
    bool IsAvailable() const { return m_bAvailable; }
    int32_t GetCurrencyType() const { return m_nCurrencyType; }
    bool IsAdAllowed() const { return m_bAdAllowed; }
    const std::string& GetProductIdiTunes() const { return m_strProductIdiTunes; }
    const std::string& GetProductIfGooglePlay() const { return m_strProductIfGooglePlay; }

private:
    // The contained item, or null (with a log line) when it does not exist or a chain of packs leads back
    // to this one while its icon is being built.
    const CItemDef* GetContainedItemForIcon() const;

    int32_t m_nObjectId = 0;
    int32_t m_nQuantity = 0;
    float m_fPrice = 0.0f;
    bool m_bAvailable = true;
    int32_t m_nCurrencyType = 0;
    bool m_bAdAllowed = false;
    std::string m_strProductIdiTunes;
    std::string m_strProductIfGooglePlay;
    // Set while this pack builds an icon through its contained item, to stop cycles of packs.
    mutable bool m_bBuildingIcon = false;
};
