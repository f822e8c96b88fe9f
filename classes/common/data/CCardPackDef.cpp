/*
 * Adds the shop and opening graphics to an item that gives cards. Load, Save and Check each run
 * the CItemDef step first and then handle the two names.
 */
#include "classes/common/data/CCardPackDef.h"

#include "classes/common/IGameGraphics.h"
#include "classes/common/data/CDefJson.h"

bool CCardPackDef::Load(const cJSON* pJson)
{
    if (!CItemDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("shopGrafic", m_strShopGrafic, "");
    reader.LoadProperty("openGrafic", m_strOpenGrafic, "");
    return true;
}

cJSON* CCardPackDef::Save() const
{
    cJSON* pJson = CItemDef::Save();
    CDefJson::CObject writer(pJson);
    CDefJson::SaveText(writer, "shopGrafic", m_strShopGrafic);
    CDefJson::SaveText(writer, "openGrafic", m_strOpenGrafic);
    return pJson;
}

bool CCardPackDef::Check(std::string& strErrors) const
{
    // Only the item's own result is returned; a graphic that is not found adds a line to strErrors
    // without changing it.
    const bool bValid = CItemDef::Check(strErrors);
    for (const std::string* pFrame : {&m_strShopGrafic, &m_strOpenGrafic})
        if (!IGameGraphics::Get().FrameExists(*pFrame))
            AppendCheckLine(strErrors, "CardPack ", ": El grafico " + *pFrame + " no existe\n");
    return bValid;
}
