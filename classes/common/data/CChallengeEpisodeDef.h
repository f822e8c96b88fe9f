#pragma once

#include "classes/common/data/CGameObjectDef.h"

#include <vector>

// An episode of challenges ("ChallengesEp.json"), unlocked in ascending "ord" from 1: its texts, its graphic,
// its star count and the card definitions given as its prizes.
class CChallengeEpisodeDef : public CGameObjectDef
{
public:
    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;
    bool Check(std::string& strErrors) const override;

    int32_t GetOrd() const { return m_nOrd; }
    int32_t GetStars() const { return m_nStars; }
    const std::string& GetName() const { return m_strName; }
    const std::string& GetDesc() const { return m_strDesc; }
    const std::string& GetGraphic() const { return m_strGraphic; }
    const std::string& GetOrderId() const { return m_strOrderId; }
    const std::vector<int32_t>& GetPrizeIDs() const { return m_prizeIDs; }

private:
    int32_t m_nOrd = 0;
    int32_t m_nStars = 0;
    std::string m_strName;
    std::string m_strDesc;
    std::string m_strGraphic;
    std::string m_strOrderId;
    std::vector<int32_t> m_prizeIDs;
};
