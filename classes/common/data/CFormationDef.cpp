/*
 * Reads and writes a formation as JSON and answers where a line-up slot is drawn and in which
 * colour. Point n of the positions array belongs to slot n through loading, saving and lookup. The
 * colours are not in the JSON: they follow from the slot's position, which the defender and
 * midfielder counts decide.
 */
#include "classes/common/data/CFormationDef.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CDefJson.h"

bool CFormationDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("name", m_strName, "");
    reader.LoadProperty("numDFs", m_nNumDFs, 0);
    reader.LoadProperty("numMFs", m_nNumMFs, 0);
    reader.LoadProperty("numFWs", m_nNumFWs, 0);
    reader.LoadProperty("formation", m_nFormation, 0);
    // A second load would otherwise append its points behind the old ones.
    m_positions.clear();
    const CDefJson::CArray positions = CDefJson::FindArray(reader, "positions");
    const int nLength = CDefJson::LengthOf(positions);
    for (int i = 0; i < nLength; ++i)
    {
        SPoint point;
        const CDefJson::CObject pointReader = CDefJson::ObjectAt(positions, i);
        if (pointReader.HasJSON())
        {
            pointReader.LoadProperty("x", point.x, 0.0f);
            pointReader.LoadProperty("y", point.y, 0.0f);
        }
        // An element that is no object still takes its slot as (0, 0); skipping it would shift the
        // points of the slots after it.
        m_positions.push_back(point);
    }
    return true;
}

cJSON* CFormationDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    CDefJson::SaveText(writer, "name", m_strName);
    writer.SaveProperty("numDFs", m_nNumDFs);
    writer.SaveProperty("numMFs", m_nNumMFs);
    writer.SaveProperty("numFWs", m_nNumFWs);
    writer.SaveProperty("formation", m_nFormation);
    CDefJson::CArray positions = writer.SaveInnerArray("positions");
    for (const SPoint& point : m_positions)
    {
        CDefJson::CObject pointWriter = positions.SaveInnerObject();
        pointWriter.SaveProperty("x", point.x);
        pointWriter.SaveProperty("y", point.y);
    }
    return pJson;
}

CFormationDef::SPoint CFormationDef::GetSlotPoint(int nSlot) const
{
    // The sign is tested before the cast, which would turn -1 into a huge index. With 11 points,
    // slot 10 is the last one answered.
    if (nSlot < 0 || static_cast<size_t>(nSlot) >= m_positions.size())
    {
        g_pLogFunc("ERROR", "CFormationDef::GetSlotPoint(): no such slot: %d in formation %d", nSlot, GetID());
        return SPoint();
    }
    return m_positions[nSlot];
}

SColorRGB CFormationDef::GetSlotColor(int nSlot) const
{
    switch (GetPositionOfSlot(nSlot))
    {
    case 0:
        return {217, 221, 221};
    case 1:
        return {103, 193, 37};
    case 2:
        return {235, 146, 19};
    case 3:
        return {196, 48, 1};
    default:
        return {87, 89, 89};
    }
}
