#pragma once

#include "classes/common/data/CCardPackDef.h"

#include <string>
#include <vector>

// A deck ("DeckDefs.json"): a card pack whose cards are fixed, or drawn without repetition from fixed
// groups. The design texts "fixedCards" ("id,id") and "varCardGroups" ("count:id,id;count:id") give the lists
// at Load and are saved back unchanged; a text that does not read gives no cards, with a log line.
class CDeckDef : public CCardPackDef
{
public:
    // Candidates and the number of distinct candidates drawn from them on each opening.
    struct SCardGroup
    {
        std::vector<int32_t> candidates;
        int32_t nCount = 0;

        bool operator==(const SCardGroup&) const = default;
    };

    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;

    int GetCardCount() const override;
    void GenerateCards(std::vector<int32_t>& cards) const override;

    const std::string& GetFixedCardsText() const { return m_strFixedCards; }
    const std::string& GetVarCardGroupsText() const { return m_strVarCardGroups; }
    const std::vector<int32_t>& GetFixedCards() const { return m_fixedCards; }
    const std::vector<SCardGroup>& GetCardGroups() const { return m_groups; }

    void SetFixedCards(const std::vector<int32_t>& cards) { m_fixedCards = cards; }
    // A count larger than the candidates (or below 0) is brought within them, with a log line, so that every
    // draw finds a candidate left.
    void AddCardGroup(const std::vector<int32_t>& candidates, int32_t nCount);

private:
    static bool ParseIds(const std::string& strText, std::vector<int32_t>& ids);
    void ParseGroups();

    std::string m_strFixedCards;
    std::string m_strVarCardGroups;
    std::vector<int32_t> m_fixedCards;
    std::vector<SCardGroup> m_groups;
};
