/*
 * Reads one challenge definition from JSON, writes it back under the same keys and checks it
 * against other definitions. Load fills the plain fields and three stars of five integers each;
 * Save mirrors it, so a key changed in one has to change in the other. Check resolves ids through
 * CGameContentMgr, so the teams, episodes, formations, strategies and other challenges have to be
 * findable there by then. The main condition and the star objectives pass through the same
 * GetConditionFault. Readers reach a star by its number, which Star turns into an array index.
 */
#include "classes/common/data/CChallengeDef.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CChallengeEpisodeDef.h"
#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CEventChallengeDef.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamDef.h"

namespace
{
const char* const kChallengeKind = "Challenge ";

std::string StarKey(int nStar)
{
    return "star" + std::to_string(nStar);
}
} // namespace

bool CChallengeDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("pId", m_nPId, 0);
    reader.LoadProperty("epId", m_nEpId, 0);
    reader.LoadProperty("rivId", m_nRivId, 0);
    reader.LoadProperty("name", m_strName, "");
    reader.LoadProperty("tickets", m_nTickets, 0);
    reader.LoadProperty("isLast", m_bIsLast, false);
    reader.LoadProperty("orderId", m_strOrderId, "");
    reader.LoadProperty("cond", m_nCond, 0);
    reader.LoadProperty("condVal", m_nCondVal, 0);
    // Star numbers start at 1 and array slots at 0: star 3 is read from the key "star3" into
    // m_stars[2].
    for (int nStar = 1; nStar <= kStarCount; ++nStar)
    {
        SStar& star = m_stars[static_cast<size_t>(nStar - 1)];
        star = {-1, 0, 0, 0, 0};
        const CDefJson::CArray values = CDefJson::RequireArray(reader, StarKey(nStar).c_str());
        (void)values.Length();
        for (size_t i = 0; i < star.size(); ++i)
            star[i] = CDefJson::IntAt(values, static_cast<int>(i));
    }
    return true;
}

cJSON* CChallengeDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    (void)writer.SaveProperty("pId", m_nPId);
    (void)writer.SaveProperty("epId", m_nEpId);
    (void)writer.SaveProperty("rivId", m_nRivId);
    CDefJson::SaveText(writer, "name", m_strName);
    (void)writer.SaveProperty("tickets", m_nTickets);
    CDefJson::SaveText(writer, "orderId", m_strOrderId);
    // Load takes false when the key is absent, so leaving it out loses nothing.
    if (m_bIsLast)
        (void)writer.SaveProperty("isLast", true);
    (void)writer.SaveProperty("cond", m_nCond);
    (void)writer.SaveProperty("condVal", m_nCondVal);
    for (int nStar = 1; nStar <= kStarCount; ++nStar)
    {
        const SStar& star = m_stars[static_cast<size_t>(nStar - 1)];
        CDefJson::SaveIntList(writer, StarKey(nStar).c_str(), std::vector<int32_t>(star.begin(), star.end()));
    }
    return pJson;
}

// Each branch returns a string literal, so the caller neither frees it nor tests it for null; it
// looks at the first character instead.
const char* CChallengeDef::GetConditionFault(int32_t nType, int32_t nValue)
{
    switch (nType)
    {
    case kConditionInvalid:
        return ": condicion invalida\n";
    case kConditionScoreDifference:
        return nValue < 1 ? ": los partidos a ganar no pueden ser 0\n" : "";
    case kConditionScore:
        return nValue < 1 ? ": los goles de diferencia no pueden ser 0\n" : "";
    case kConditionChampionshipScore:
        return nValue < 1 ? ": el score necesario no pueden ser 0\n" : "";
    case kConditionStreak:
        return nValue < 1 ? ": la racha necesaria no pueden ser 0\n" : "";
    case kConditionFormation:
        return CGameContentMgr::FindDef<CFormationDef>(nValue) ? "" : ": la id de formacion es incorrecta\n";
    case kConditionStrategy:
        return CGameContentMgr::FindDef<CStrategyDef>(nValue) ? "" : ": la id de strategia es incorrecta\n";
    // Types 3 and 5 land here together with unlisted numbers, such as 8, and pass whatever their
    // value is.
    default:
        return "";
    }
}

bool CChallengeDef::Check(std::string& strErrors) const
{
    // The lines added below do not alter the result, which is the base's alone; a caller has to
    // look at strErrors to learn of a wrong id or cost.
    const bool bValid = CGameObjectDef::Check(strErrors);
    // Zero stands for no preceding challenge and is not looked up.
    if (m_nPId != 0 && CGameContentMgr::FindDef<CChallengeDef>(m_nPId) == nullptr)
        AppendCheckLine(strErrors, kChallengeKind, ": La id del padre es incorrecta\n");
    if (CGameContentMgr::FindDef<CChallengeEpisodeDef>(m_nEpId) == nullptr)
        AppendCheckLine(strErrors, kChallengeKind, ": La id del episodio es incorrecta\n");
    if (CGameContentMgr::FindDef<CTeamDef>(m_nRivId) == nullptr)
        AppendCheckLine(strErrors, kChallengeKind, ": La id del rival es incorrecta\n");
    if (m_nTickets < 1)
        AppendCheckLine(strErrors, kChallengeKind, ": El coste del desafio debe ser mayor a 0\n");
    // The main pair and three stars make four checks. A star still at its initial type -1 is
    // reported, and so is one of type 0 with value 0, since 0 is below 1.
    std::vector<std::pair<int32_t, int32_t>> conditions = {{m_nCond, m_nCondVal}};
    for (const SStar& star : m_stars)
        conditions.emplace_back(star[0], star[1]);
    for (const auto& [nType, nValue] : conditions)
        if (const char* szFault = GetConditionFault(nType, nValue); *szFault != '\0')
            AppendCheckLine(strErrors, kChallengeKind, szFault);
    // Without a line feed: the next definition's first line continues on this one.
    if (m_strOrderId.empty())
        strErrors += "Order Id not defined";
    return bValid;
}

const CChallengeDef::SStar& CChallengeDef::Star(int nStar) const
{
    // Numbers such as 0 and 4 are logged and end up at star 1; without the reset the index below
    // would leave the array.
    if (nStar < 1 || nStar > kStarCount)
    {
        g_pLogFunc("ERROR", "CChallengeDef::Star(): no star %d in challenge %d", nStar, GetID());
        nStar = 1;
    }
    return m_stars[static_cast<size_t>(nStar - 1)];
}

std::string CChallengeDef::GetStarObjectiveText(int nStar) const
{
    std::string strText;
    // Both accessors go through Star, so a number out of range is logged twice and gives the first
    // star's text.
    CEventChallengeDef::GetConditionText(strText, GetStarObjectiveType(nStar), GetStarObjectiveValue(nStar));
    return strText;
}
