/*
 * Loads, saves and checks one factor for each of four positions and hands out the one asked for.
 * GetFactor reads the loaded numbers as they are, without clamping.
 */
#include "classes/common/data/CPenaltyDef.h"

#include "classes/common/data/CDefJson.h"

bool CPenaltyDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("type", m_nType, 0);
    // A factor that is missing from the JSON becomes 0, not the neutral 1 that GetFactor gives for
    // an unknown position.
    reader.LoadProperty("asGK", m_fAsGK, 0.0f);
    reader.LoadProperty("asDF", m_fAsDF, 0.0f);
    reader.LoadProperty("asMF", m_fAsMF, 0.0f);
    reader.LoadProperty("asFW", m_fAsFW, 0.0f);
    return true;
}

cJSON* CPenaltyDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    writer.SaveProperty("type", m_nType);
    writer.SaveProperty("asGK", m_fAsGK);
    writer.SaveProperty("asDF", m_fAsDF);
    writer.SaveProperty("asMF", m_fAsMF);
    writer.SaveProperty("asFW", m_fAsFW);
    return pJson;
}

bool CPenaltyDef::Check(std::string& strErrors) const
{
    const bool bValid = IsValid();
    const char* const szKind = "Penalizacion ";
    if (m_nType == -1)
        AppendCheckLine(strErrors, szKind, ": El tipo de carta es invalido\n");
    // Only negative factors are reported; 0 and values above 1 pass. As with the type, a finding
    // adds a line and leaves the result alone.
    if (m_fAsGK < 0.0f)
        AppendCheckLine(strErrors, szKind, ": La penalizacion del portero no puede ser menor que 0\n");
    if (m_fAsDF < 0.0f)
        AppendCheckLine(strErrors, szKind, ": La penalizacion del defensa no puede ser menor que 0\n");
    if (m_fAsMF < 0.0f)
        AppendCheckLine(strErrors, szKind, ": La penalizacion del medio no puede ser menor que 0\n");
    if (m_fAsFW < 0.0f)
        AppendCheckLine(strErrors, szKind, ": La penalizacion del delantero no puede ser menor que 0\n");
    return bValid;
}

float CPenaltyDef::GetFactor(int nPosition) const
{
    // The position numbers are fixed here: with asMF at 0.5, position 2 gives 0.5, while -1 or 4
    // gives 1.
    switch (nPosition)
    {
    case 0:
        return m_fAsGK;
    case 1:
        return m_fAsDF;
    case 2:
        return m_fAsMF;
    case 3:
        return m_fAsFW;
    default:
        return 1.0f;
    }
}
