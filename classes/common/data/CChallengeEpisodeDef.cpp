/*
 * Loads, saves and checks one challenge episode, with the same JSON keys in both directions. Check
 * asks the graphics for the episode's frame and CGameContentMgr for each prize card, so both have
 * to be ready before it runs. Its findings are added to the caller's text, while the returned flag
 * is the base's verdict alone.
 */
#include "classes/common/data/CChallengeEpisodeDef.h"

#include "classes/common/IGameGraphics.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CGameContentMgr.h"

bool CChallengeEpisodeDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("ord", m_nOrd, 0);
    reader.LoadProperty("stars", m_nStars, 0);
    reader.LoadProperty("name", m_strName, "");
    reader.LoadProperty("desc", m_strDesc, "");
    reader.LoadProperty("graphic", m_strGraphic, "");
    reader.LoadProperty("orderId", m_strOrderId, "");
    CDefJson::LoadIntListIfArray(reader, "prizeIDs", m_prizeIDs);
    return true;
}

cJSON* CChallengeEpisodeDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    // Zero is also what Load assumes for a missing key, so an omitted "ord" or "stars" comes back
    // unchanged.
    if (m_nOrd != 0)
        (void)writer.SaveProperty("ord", m_nOrd);
    if (m_nStars != 0)
        (void)writer.SaveProperty("stars", m_nStars);
    CDefJson::SaveText(writer, "name", m_strName);
    CDefJson::SaveText(writer, "desc", m_strDesc);
    CDefJson::SaveText(writer, "graphic", m_strGraphic);
    CDefJson::SaveText(writer, "orderId", m_strOrderId);
    CDefJson::SaveIntList(writer, "prizeIDs", m_prizeIDs);
    return pJson;
}

bool CChallengeEpisodeDef::Check(std::string& strErrors) const
{
    const bool bValid = CGameObjectDef::Check(strErrors);
    const char* const szKind = "Challenge episode ";
    if (!IGameGraphics::Get().FrameExists(m_strGraphic))
        AppendCheckLine(strErrors, szKind, ": El grafico " + m_strGraphic + " no existe\n");
    // Each unknown id gets its own line, so an id listed twice is reported twice; an empty list
    // adds nothing.
    for (int32_t nId : m_prizeIDs)
        if (CGameContentMgr::FindDef<CCardDef>(nId) == nullptr)
            AppendCheckLine(strErrors, szKind, ": La id de carta " + std::to_string(nId) + " es incorrecta\n");
    if (m_strOrderId.empty())
        strErrors += "Order Id not defined\n";
    return bValid;
}
