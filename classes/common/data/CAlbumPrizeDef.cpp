/*
 * Loads, saves and checks one album prize: a condition code, the lists that go with it, a quantity
 * and a graphic. The condition decides which lists may not be empty, and Check reports a breach of
 * that rule while Load does not judge the values. Check looks cards and profile items up in the
 * content manager, so those definitions must be loaded before it runs.
 */
#include "classes/common/data/CAlbumPrizeDef.h"

#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CProfileItemDef.h"

bool CAlbumPrizeDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("name", m_strName, "");
    reader.LoadProperty("description", m_strDescription, "");
    reader.LoadProperty("condition", m_nCondition, 0);
    reader.LoadProperty("graphicId", m_nGraphicId, 0);
    reader.LoadProperty("quantity", m_nQuantity, 0);
    // Loading into a used object must replace its countries, since the loop below only appends.
    m_countries.clear();
    const CDefJson::CArray countries = CDefJson::RequireArray(reader, "countries");
    const int nCountries = countries.Length();
    for (int i = 0; i < nCountries; ++i)
        m_countries.push_back(CDefJson::TextAt(countries, i));
    CDefJson::LoadIntList(reader, "categories", m_categories);
    CDefJson::LoadIntList(reader, "positions", m_positions);
    CDefJson::LoadIntList(reader, "ids", m_ids);
    return true;
}

cJSON* CAlbumPrizeDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    // There are no tests for defaults here: a quantity of 0 or an empty name is written like any
    // other value.
    CDefJson::CObject writer(pJson);
    CDefJson::SaveText(writer, "name", m_strName);
    CDefJson::SaveText(writer, "description", m_strDescription);
    (void)writer.SaveProperty("condition", m_nCondition);
    (void)writer.SaveProperty("graphicId", m_nGraphicId);
    (void)writer.SaveProperty("quantity", m_nQuantity);
    // Load asks for this array through RequireArray, so it is written even when there are no
    // countries.
    CDefJson::CArray countries = writer.SaveInnerArray("countries");
    for (const std::string& strCountry : m_countries)
        (void)countries.SaveElement(strCountry.c_str());
    CDefJson::SaveIntList(writer, "categories", m_categories);
    CDefJson::SaveIntList(writer, "positions", m_positions);
    CDefJson::SaveIntList(writer, "ids", m_ids);
    return pJson;
}

bool CAlbumPrizeDef::Check(std::string& strErrors) const
{
    // Taken before the checks, which only add messages: a prize can be reported below and still
    // return true.
    const bool bValid = IsValid();
    const char* const szKind = "Premio album ";
    // These messages run together: none of them ends in a line feed.
    if (CGameContentMgr::FindDef<CProfileItemDef>(m_nGraphicId) == nullptr)
        AppendCheckLine(strErrors, szKind,
                        ": La GraphicID " + std::to_string(m_nGraphicId) + " debe ser de un profileItemDef");
    // A prize whose file gives no quantity loads as 0 and is reported here.
    if (m_nQuantity < 1)
        AppendCheckLine(strErrors, szKind, ": La cantidad debe ser mayor a 0");
    // Only -1 counts as invalid in this list and the next; other numbers pass without a lookup.
    for (int32_t nCategory : m_categories)
        if (nCategory == -1)
            AppendCheckLine(strErrors, szKind, ": La categoria " + std::to_string(nCategory) + " es invalida");
    for (int32_t nPosition : m_positions)
        if (nPosition == -1)
            AppendCheckLine(strErrors, szKind, ": La posicion " + std::to_string(nPosition) + " es invalida");
    for (int32_t nId : m_ids)
        if (CGameContentMgr::FindDef<CCardDef>(nId) == nullptr)
            AppendCheckLine(strErrors, szKind, ": La id de carta " + std::to_string(nId) + " es invalida");
    // Condition 2 needs countries, 3 needs positions, 4 needs ids, and 5 needs both countries and
    // positions. With condition 5, countries filled in and no positions, only the positions
    // message is added.
    const bool bNeedsCountries = m_nCondition == 2 || m_nCondition == 5;
    const bool bNeedsPositions = m_nCondition == 3 || m_nCondition == 5;
    // A condition missing from the file loads as 0, not -1, so it passes this test and needs no
    // list.
    if (m_nCondition == -1)
        AppendCheckLine(strErrors, szKind, ": La condicion es invalida");
    if (bNeedsCountries && m_countries.empty())
        AppendCheckLine(strErrors, szKind, ": La condicion exige que haya paises");
    if (bNeedsPositions && m_positions.empty())
        AppendCheckLine(strErrors, szKind, ": La condicion exige que haya posiciones");
    if (m_nCondition == 4 && m_ids.empty())
        AppendCheckLine(strErrors, szKind, ": La condicion exige que haya ids");
    return bValid;
}
