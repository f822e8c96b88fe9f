/*
 * Reads, writes and checks one step of the training ladder. Coin and premium prices go through the
 * same pair of helpers, which treat a JSON array position as the card category, so the order of
 * the entries carries meaning and must survive a round trip.
 */
#include "classes/common/data/CTrainingStepDef.h"

#include "classes/common/data/CDefJson.h"

namespace
{
// The size of the target decides how many entries are read, not the length of the JSON array.
void LoadPrices(const CDefJson::CObject& reader, const char* szName, CTrainingStepDef::TPrices& prices)
{
    const CDefJson::CArray array = CDefJson::FindArray(reader, szName);
    for (size_t i = 0; i < prices.size(); ++i)
        prices[i] = CDefJson::IntAt(array, static_cast<int>(i));
}

void SavePrices(CDefJson::CObject& writer, const char* szName, const CTrainingStepDef::TPrices& prices)
{
    CDefJson::CArray array = writer.SaveInnerArray(szName);
    for (int32_t nPrice : prices)
        (void)array.SaveElement(nPrice);
}
} // namespace

bool CTrainingStepDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    // A missing step or time becomes -1, which Check reports because it is below 1.
    reader.LoadProperty("step", m_nStep, -1);
    reader.LoadProperty("time", m_nTime, -1);
    LoadPrices(reader, "coins", m_coins);
    LoadPrices(reader, "premium", m_premium);
    return true;
}

cJSON* CTrainingStepDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    (void)writer.SaveProperty("step", m_nStep);
    (void)writer.SaveProperty("time", m_nTime);
    SavePrices(writer, "coins", m_coins);
    SavePrices(writer, "premium", m_premium);
    return pJson;
}

// Reports each bad value instead of stopping at the first: coins of {10, 0, 5, 0, 7} append two
// cost lines. The result is that of IsValid().
bool CTrainingStepDef::Check(std::string& strErrors) const
{
    const bool bValid = IsValid();
    const char* const szKind = "Paso Entrenamiento ";
    if (m_nStep < 1)
        AppendCheckLine(strErrors, szKind, ": El paso no puede ser 0\n");
    if (m_nTime < 1)
        AppendCheckLine(strErrors, szKind, ": El tiempo no puede ser 0\n");
    for (int32_t nCoins : m_coins)
        if (nCoins < 1)
            AppendCheckLine(strErrors, szKind, ": El coste no puede ser 0\n");
    for (int32_t nPremium : m_premium)
        if (nPremium < 1)
            AppendCheckLine(strErrors, szKind, ": El coste premium no puede ser 0\n");
    return bValid;
}
