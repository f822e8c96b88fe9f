/*
 * Reads a power move from JSON, writes it back and checks it. The zone flags travel as one
 * colon-separated text and become a map with an entry for each zone, while the steps stay nested
 * lists in file order. Load replaces what an earlier Load left.
 */
#include "classes/common/data/CMatchPowerMoveDef.h"

#include "classes/common/data/CDefJson.h"
#include "classes/common/data/GameUtils.h"

bool CMatchPowerMoveDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    std::string strZones;
    reader.LoadProperty("zones", strZones, "");
    // A text with fewer than seven flags leaves the zones it does not name closed.
    const std::vector<std::string> flags = GameUtils::Split(strZones, ':');
    for (int nZone = 0; nZone < kZoneCount; ++nZone)
    {
        const size_t nIndex = static_cast<size_t>(nZone);
        // An empty text opens all seven zones. "1:0:true" opens zones 0 and 2 and closes 1 and 3
        // to 6.
        m_zones[nZone] =
            strZones.empty() || (nIndex < flags.size() && (flags[nIndex] == "true" || flags[nIndex] == "1"));
    }
    reader.LoadProperty("counter", m_bCounter, false);
    m_steps.clear();
    const CDefJson::CArray steps = CDefJson::FindArray(reader, "steps");
    for (int i = 0; i < CDefJson::LengthOf(steps); ++i)
    {
        const CDefJson::CArray step = CDefJson::ArrayAt(steps, i);
        std::vector<int32_t>& ids = m_steps.emplace_back();
        for (int j = 0; j < CDefJson::LengthOf(step); ++j)
            ids.push_back(CDefJson::IntAt(step, j));
    }
    return true;
}

cJSON* CMatchPowerMoveDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    std::vector<std::string> flags;
    for (int nZone = 0; nZone < kZoneCount; ++nZone)
    {
        // A zone without an entry, as in a definition that was never loaded, is written as open,
        // which matches what Load makes of an empty text.
        const auto it = m_zones.find(nZone);
        flags.push_back(it == m_zones.end() || it->second ? "1" : "0");
    }
    CDefJson::SaveText(writer, "zones", GameUtils::Join(flags, ':'));
    if (m_bCounter)
        (void)writer.SaveProperty("counter", true);
    CDefJson::CArray steps = writer.SaveInnerArray("steps");
    for (const std::vector<int32_t>& step : m_steps)
    {
        CDefJson::CArray ids = steps.SaveInnerArray();
        for (int32_t nId : step)
            (void)ids.SaveElement(nId);
    }
    return pJson;
}

bool CMatchPowerMoveDef::Check(std::string& strErrors) const
{
    // The result is that of IsValid alone; a step holding -1 adds a line to the text without
    // changing it.
    const bool bValid = IsValid();
    for (const std::vector<int32_t>& step : m_steps)
        for (int32_t nId : step)
            if (nId == -1)
                AppendCheckLine(strErrors, "Powermove definition ", ": Tipo de evento incorrecto\n");
    return bValid;
}
