#pragma once

#include "classes/common/data/CGameObjectDef.h"

#include <map>
#include <vector>

// A predefined team ("teams.json"): name, country, badge and shirt, category, formation and strategies,
// the card definitions of its line-up slot by slot, and its bench.
class CTeamDef : public CGameObjectDef
{
public:
    bool Load(const cJSON* pJson) override;
    cJSON* Save() const override;

    const std::string& GetName() const { return m_strName; }
    int32_t GetFormationId() const { return m_nFormId; }
    // The first is the team's strategy.
    const std::vector<int32_t>& GetStrategyIds() const { return m_strategyIds; }
    int32_t GetCategory() const { return m_nCategory; }
    const std::string& GetCountryCode() const { return m_strCountryCode; }
    const std::string& GetShieldId() const { return m_strShieldId; }
    const std::string& GetShirtId() const { return m_strShirtId; }
    // Line-up slot -> card definition ID.
    const std::map<int, int32_t>& GetPlayers() const { return m_players; }
    const std::vector<int32_t>& GetBench() const { return m_bench; }

    void SetPlayer(int nSlot, int32_t nCardDefId) { m_players[nSlot] = nCardDefId; }
    // The debug team editor writes a club over the definition.
    void SetClub(const std::string& strName, const std::string& strShieldId, const std::string& strShirtId)
    {
        m_strName = strName;
        m_strShieldId = strShieldId;
        m_strShirtId = strShirtId;
    }
    void SetLineup(int32_t nFormId, int32_t nStrategyId, const std::map<int, int32_t>& players,
                   const std::vector<int32_t>& bench)
    {
        m_nFormId = nFormId;
        m_strategyIds = {nStrategyId};
        m_players = players;
        m_bench = bench;
    }
    void AddBench(int32_t nCardDefId) { m_bench.push_back(nCardDefId); }

private:
    std::string m_strName;
    int32_t m_nFormId = 0;
    std::vector<int32_t> m_strategyIds;
    int32_t m_nCategory = 0;
    std::string m_strCountryCode;
    std::string m_strShieldId;
    std::string m_strShirtId;
    std::map<int, int32_t> m_players;
    std::vector<int32_t> m_bench;
};
