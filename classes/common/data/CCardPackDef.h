#pragma once

#include "classes/common/data/CItemDef.h"

#include <vector>

// An item that gives a number of player cards when opened: the base of decks and envelopes. It adds the
// pack's graphics in the shop and on the opening screen.
class CCardPackDef : public CItemDef
{
public:
    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    // Number of cards one opening gives.
    virtual int GetCardCount() const = 0;
    virtual void SetShopGrafic(const std::string& strGrafic) { m_strShopGrafic = strGrafic; }
    virtual std::string GetShopGrafic() const { return m_strShopGrafic; }
    virtual void SetOpenGrafic(const std::string& strGrafic) { m_strOpenGrafic = strGrafic; }
    virtual std::string GetOpenGrafic() const { return m_strOpenGrafic; }
    // Appends the card definition IDs of one opening to the list (which is not cleared first).
    virtual void GenerateCards(std::vector<int32_t>& cards) const = 0;

private:
    std::string m_strShopGrafic;
    std::string m_strOpenGrafic;
};
