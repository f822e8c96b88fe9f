#pragma once

#include "classes/common/data/CGameObjectDef.h"

#include <vector>

// One prize of the card album ("AlbumPrizes.json"): a profile item won once "quantity" of the player's cards
// match the condition (1 categories, 2 countries, 3 positions, 4 listed card IDs, 5 country and position pairs;
// 0 and other values count nothing).
class CAlbumPrizeDef : public CGameObjectDef
{
public:
    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    const std::string& GetName() const { return m_strName; }
    const std::string& GetDescription() const { return m_strDescription; }
    int32_t GetCondition() const { return m_nCondition; }
    int32_t GetGraphicId() const { return m_nGraphicId; }
    int32_t GetQuantity() const { return m_nQuantity; }
    const std::vector<int32_t>& GetCategories() const { return m_categories; }
    const std::vector<std::string>& GetCountries() const { return m_countries; }
    const std::vector<int32_t>& GetPositions() const { return m_positions; }
    const std::vector<int32_t>& GetIds() const { return m_ids; }

private:
    std::string m_strName;
    std::string m_strDescription;
    int32_t m_nCondition = 0;
    int32_t m_nGraphicId = 0;
    int32_t m_nQuantity = 0;
    std::vector<int32_t> m_categories;
    std::vector<std::string> m_countries;
    std::vector<int32_t> m_positions;
    std::vector<int32_t> m_ids;
};
