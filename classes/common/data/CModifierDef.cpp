/*
 * Moves a modifier between JSON and memory and checks what it refers to. The building IDs are one
 * comma-separated text in the JSON and a list of numbers here, which HasBuilding searches. Check
 * asks the graphics for the icon and the content manager for the buildings, so both have to be
 * ready before it is called.
 */
#include "classes/common/data/CModifierDef.h"

#include "classes/common/IGameGraphics.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/GameUtils.h"

#include <algorithm>

bool CModifierDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("name", m_strName, "");
    reader.LoadProperty("desc", m_strDesc, "");
    reader.LoadProperty("prop", m_nProp, 0);
    reader.LoadProperty("val", m_nVal, 0);
    reader.LoadProperty("icon", m_strIcon, "");
    reader.LoadProperty("type", m_nType, 0);
    reader.LoadProperty("ambit", m_nAmbit, 0);
    std::string strBuildings;
    reader.LoadProperty("buildings", strBuildings, "");
    // Without this a second Load would append its buildings to those of the first.
    m_buildings.clear();
    for (const std::string& strPiece : GameUtils::Split(strBuildings, ','))
        m_buildings.push_back(GameUtils::ToInt(strPiece));
    return true;
}

cJSON* CModifierDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    CDefJson::SaveText(writer, "name", m_strName);
    CDefJson::SaveText(writer, "desc", m_strDesc);
    writer.SaveProperty("prop", m_nProp);
    writer.SaveProperty("val", m_nVal);
    writer.SaveProperty("type", m_nType);
    CDefJson::SaveText(writer, "icon", m_strIcon);
    writer.SaveProperty("ambit", m_nAmbit);
    std::vector<std::string> pieces;
    // Load splits at the same comma, so the IDs 12 and 7 are written as "12,7" and come back in
    // that order.
    for (int32_t nBuilding : m_buildings)
        pieces.push_back(std::to_string(nBuilding));
    CDefJson::SaveText(writer, "buildings", GameUtils::Join(pieces, ','));
    return pJson;
}

bool CModifierDef::Check(std::string& strErrors) const
{
    const bool bValid = IsValid();
    const char* const szKind = "Modificador ";
    // An empty icon name is accepted as a modifier without an icon.
    if (!m_strIcon.empty() && !IGameGraphics::Get().FrameExists(m_strIcon))
        AppendCheckLine(strErrors, szKind, ": El grafico " + m_strIcon + " no existe\n");
    for (int32_t nBuilding : m_buildings)
        if (CGameContentMgr::FindDef<CBuildingDef>(nBuilding) == nullptr)
            AppendCheckLine(strErrors, szKind,
                            ": la id de edificio asociado " + std::to_string(nBuilding) + " no es valida\n");
    // Missing icons and unknown buildings only add lines; the result was settled by IsValid.
    return bValid;
}

// A linear search, where an ID listed twice does no harm and an empty list gives false.
bool CModifierDef::HasBuilding(int32_t nBuildingId) const
{
    return std::find(m_buildings.begin(), m_buildings.end(), nBuildingId) != m_buildings.end();
}
