/*
 * Reads, writes and checks the definition of one hint. Load takes the members from JSON and gives
 * each absent one a default. Save leaves out empty texts and the zeros of the first five numbers,
 * which Load fills in again. Check goes by the hint type: it tests whether the target ID names an
 * item or a building and whether the quantity fits, and adds a line of text for each finding.
 */
#include "classes/common/data/CHintDef.h"

#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CQuestTutorialActionDef.h"

#include <utility>

bool CHintDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("type", m_nType, 0);
    reader.LoadProperty("tId", m_nTId, 0);
    reader.LoadProperty("quant", m_nQuant, 0);
    reader.LoadProperty("time", m_nTime, 0);
    reader.LoadProperty("hType", m_nHType, 0);
    reader.LoadProperty("tit", m_strTit, "");
    reader.LoadProperty("text", m_strText, "");
    reader.LoadProperty("tutoId", m_nTutoId, 0);
    return true;
}

cJSON* CHintDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    // Load assumes 0 for these five, so leaving a zero out loses nothing. A -1 such as
    // kTypeInvalid has to be written, because it would come back as 0 otherwise.
    for (const auto& [szName, nValue] :
         {std::pair{"type", m_nType}, {"tId", m_nTId}, {"quant", m_nQuant}, {"time", m_nTime}, {"hType", m_nHType}})
        if (nValue != 0)
            (void)writer.SaveProperty(szName, nValue);
    if (!m_strTit.empty())
        CDefJson::SaveText(writer, "tit", m_strTit);
    if (!m_strText.empty())
        CDefJson::SaveText(writer, "text", m_strText);
    if (m_nTutoId != -1)
        (void)writer.SaveProperty("tutoId", m_nTutoId);
    return pJson;
}

bool CHintDef::Check(std::string& strErrors) const
{
    const char* const szKind = "Hint ";
    if (m_nHType == kDisplayInvalid)
        AppendCheckLine(strErrors, szKind, ": el tipo de display del hint es invalido\n");
    switch (m_nType)
    {
    case kTypeInvalid:
        AppendCheckLine(strErrors, szKind, ": el tipo de Hint no es valido\n");
        break;
    case kTypeFewItems:
        if (CGameContentMgr::FindDef<CItemDef>(m_nTId) == nullptr)
            AppendCheckLine(strErrors, szKind, ": la id de item no es valida\n");
        if (m_nQuant <= 0)
            AppendCheckLine(strErrors, szKind, ": la cantidad no puede ser 0\n");
        break;
    case kTypeBuildingTutorial:
    case kTypeAffordableBuilding:
        if (CGameContentMgr::FindDef<CBuildingDef>(m_nTId) == nullptr)
            AppendCheckLine(strErrors, szKind, ": la id de edificio no es valida\n");
        break;
    case kTypeFewPremium:
    case kTypeFewTickets:
        // Zero passes here, unlike for the item hints above; only a negative quantity is reported.
        if (m_nQuant < 0)
            AppendCheckLine(strErrors, szKind, ": la cantidad no puede ser menor que 0\n");
        break;
    default:
        // Takes the types from 3 to 13 that have no case of their own. Type 12 with quantity 0 is
        // reported, for example, while type 14 passes without a test.
        if (m_nType >= kTypeFewMembers && m_nType <= kTypeImproveShops && m_nQuant <= 0)
            AppendCheckLine(strErrors, szKind, ": la cantidad no puede ser 0\n");
        break;
    }
    // Values of 0 and below name no tutorial and are not looked up.
    if (m_nTutoId >= 1 && CGameContentMgr::FindDef<CQuestTutorialActionDef>(m_nTutoId) == nullptr)
        AppendCheckLine(strErrors, szKind, ": La id de tutorial " + std::to_string(m_nTutoId) + " es incorrecta\n");
    return false;
}
