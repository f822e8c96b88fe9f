#pragma once

#include "classes/common/SColorRGB.h"
#include "classes/common/data/CGameObjectDef.h"

namespace sg2d
{
class SGNode;
}

// Anything the player can own, buy or receive apart from player cards ("ItemDefs.json" for the plain items):
// texts, graphics, shop category, order in lists, a premium price and an icon colour. Base of card packs,
// shop packs and power-ups.
class CItemDef : public CGameObjectDef
{
public:
    // The shop categories ("category") the game treats apart.
    enum ECategory : int32_t
    {
        kCategoryResources = 1,
        kCategoryObjects = 2,
        kCategoryAccelerators = 3,
        kCategoryTeamPowerups = 4,
        kCategoryConstructionResearch = 5,
        kCategorySportsManagement = 6,
        kCategoryGeneralManagement = 7,
        kCategoryCardPacks = 8,
        kCategorySafetyBoxes = 10,
    };
    // The subcategories ("subcat") the shop's lists pick items by, within their category.
    enum ESubcategory : int32_t
    {
        kSubcatCoins = 0,       // a resource
        kSubcatTickets = 1,     // a resource
        kSubcatRename = 3,      // an object
        kSubcatPermit = 4,      // an object
        kSubcatEnergyDrink = 5, // a resource
    };

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    // A pack is opened into its contents when received; a plain item is not.
    virtual bool IsShopPack() const { return false; }
    // A new autoreleased sprite of the graphic, or null when the item has none.
    virtual sg2d::SGNode* CreateGraphicSprite() const;
    virtual sg2d::SGNode* CreateGraphicReqSprite() const;
    // The icon of reward, requirement and list rows: the graphic sprite unless a subclass says otherwise.
    virtual sg2d::SGNode* CreateIconSprite() const { return CreateGraphicSprite(); }

    const std::string& GetGrafic() const { return m_strGrafic; }
    int32_t GetOrder() const { return m_nOrder; }
    const std::string& GetName() const { return m_strName; }
    const std::string& GetDescription() const { return m_strDescription; }
    const std::string& GetGraficReq() const { return m_strGraficReq; }
    const std::string& GetSName() const { return m_strSName; }
    const std::string& GetSTooltip() const { return m_strSTooltip; }
    float GetPPrice() const { return m_fPremiumPrice; }
    int32_t GetCategory() const { return m_nCategory; }
    int32_t GetSubcat() const { return m_nSubcat; }
    const SColorRGB& GetIconColor() const { return m_iconColor; }

    // False for the resources (IDs 100-106, 129 and 131), which the locker does not count.
    bool CountsInLocker() const;
    // The text id of a shop category.
    static std::string GetShopCategoryText(int nCategory);
    // The premium price of the item with that ID; 0 (with a log line) when no item has it.
    static float GetPremiumPrice(int32_t nItemId);

protected:
    static sg2d::SGNode* CreateFrameSprite(const std::string& strFrameName);

private:
    std::string m_strGrafic;
    int32_t m_nOrder = 0;
    std::string m_strName;
    std::string m_strDescription;
    std::string m_strGraficReq;
    std::string m_strSName;
    std::string m_strSTooltip;
    float m_fPremiumPrice = 0.0f;
    int32_t m_nCategory = -1;
    int32_t m_nSubcat = -1;
    SColorRGB m_iconColor;
};
