#pragma once

#include "classes/common/data/CCardPackDef.h"

#include <vector>

// A random pack of cards ("EnvelopeDefs.json"). With fixed groups it draws distinct cards from each group;
// otherwise it gives "minc" cards of its own category (rarer cards less likely) and the rest by the category
// odds dw, gw, sw, bw, nw (a value v above 0 gives that category the weight 100 / v).
class CEnvelopeDef : public CCardPackDef
{
public:
    struct SCardGroup
    {
        int32_t nCount = 0;
        std::vector<int32_t> ids;
        bool operator==(const SCardGroup&) const = default;
    };

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    int GetCardCount() const override { return m_nMaxc; }
    // A group asking more cards than it lists, or a category without cards, gives no further card instead of
    // reading past its list.
    void GenerateCards(std::vector<int32_t>& cards) const override;

    int32_t GetMaxc() const { return m_nMaxc; }
    int32_t GetMinc() const { return m_nMinc; }
    int32_t GetDw() const { return m_nDw; }
    int32_t GetGw() const { return m_nGw; }
    int32_t GetSw() const { return m_nSw; }
    int32_t GetBw() const { return m_nBw; }
    int32_t GetNw() const { return m_nNw; }
    int32_t GetCat() const { return m_nCat; }
    const std::vector<SCardGroup>& GetGroups() const { return m_groups; }

private:
    void GenerateGroupCards(std::vector<int32_t>& cards) const;
    void GenerateWeightedCards(std::vector<int32_t>& cards) const;

    int32_t m_nMaxc = 0;
    int32_t m_nMinc = 0;
    int32_t m_nDw = 0;
    int32_t m_nGw = 0;
    int32_t m_nSw = 0;
    int32_t m_nBw = 0;
    int32_t m_nNw = 0;
    int32_t m_nCat = 0;
    std::vector<SCardGroup> m_groups;
};
