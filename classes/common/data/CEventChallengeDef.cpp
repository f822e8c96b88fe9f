/*
 * Turns numeric codes into text: a win condition with its value becomes a localized sentence, and
 * a championship type becomes a fixed word. The two functions are independent and keep no state;
 * each overwrites the string it is given.
 */
#include "classes/common/data/CEventChallengeDef.h"

#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CStrategyDef.h"

void CEventChallengeDef::GetConditionText(std::string& strOut, int nCondition, int nValue)
{
    // The condition code is the index, so the order must follow the codes.
    static const char* const s_textIds[] = {
        "##IDS_COND_SCOREDIF##", "##IDS_COND_SCORE##",      "##IDS_COND_CHAMP_SCORE##", "##IDS_COND_NEG_SCORE##",
        "##IDS_COND_STREAK##",   "##IDS_COND_NO_CHANGES##", "##IDS_COND_FORMATION##",   "##IDS_COND_STRATEGY##"};
    // The plain number is the fallback: it is replaced only when codes 6 or 7 find a definition
    // with that ID.
    std::string strArgument = std::to_string(nValue);
    std::string strTextId;
    if (nCondition >= 0 && nCondition < static_cast<int>(std::size(s_textIds)))
        strTextId = s_textIds[nCondition];
    IGameLocalization& localization = IGameLocalization::Get();
    if (nCondition == CChallengeDef::kConditionFormation)
    {
        if (const CFormationDef* pFormation = CGameContentMgr::FindDef<CFormationDef>(nValue))
            strArgument = localization.Localize(pFormation->GetName());
    }
    else if (nCondition == CChallengeDef::kConditionStrategy)
    {
        if (const CStrategyDef* pStrategy = CGameContentMgr::FindDef<CStrategyDef>(nValue))
            strArgument = localization.Localize(pStrategy->GetName());
    }
    // An unknown code leaves the text ID empty, and the localizer isn't asked.
    strOut = strTextId.empty() ? std::string() : localization.LocalizeParam(strTextId, strArgument);
}

void GetChampionshipTypeName(std::string& strOut, int nChampionshipType)
{
    switch (nChampionshipType)
    {
    case 0:
        strOut = "challenge";
        break;
    case 1:
        strOut = "league";
        break;
    case 2:
        strOut = "duel";
        break;
    default:
        strOut = "invalid";
        break;
    }
}
