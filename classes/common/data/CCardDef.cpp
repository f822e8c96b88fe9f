/*
 * Reads, writes and checks the fixed description of a card, and derives prices, texts and skill
 * bonuses from it. Load and Save form a pair around the same JSON keys: Save leaves some optional
 * values out, and Load's defaults put them back. Check collects problems as text lines and does
 * not alter the definition. The discount and the recovery cost are not stored in the card but come
 * from the player definition held by CGameContentMgr, so they follow whatever balance data is
 * current.
 */
#include "classes/common/data/CCardDef.h"

#include "classes/common/IFaceGenerator.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPlayerDef.h"

#include <utility>

namespace
{
const char* const kKind = "Carta ";
}

bool CCardDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    // The -1 defaults for type, category and perkID mark a value as not given, and Check tests for
    // exactly that number. Zero cannot serve for this, because it is a real position and a real
    // category.
    reader.LoadProperty("type", m_nType, -1);
    reader.LoadProperty("category", m_nCategory, -1);
    reader.LoadProperty("number", m_nNumber, -1);
    reader.LoadProperty("modifier1", m_nModifier1, 0);
    reader.LoadProperty("modifier2", m_nModifier2, 0);
    reader.LoadProperty("premium", m_nPremium, 0);
    reader.LoadProperty("name", m_strName, "");
    reader.LoadProperty("surname", m_strSurname, "");
    reader.LoadProperty("desc", m_strDesc, "");
    reader.LoadProperty("country", m_strCountry, "ESP");
    reader.LoadProperty("maxSkill_1", m_nMaxSkill1, 0);
    reader.LoadProperty("maxSkill_2", m_nMaxSkill2, 0);
    reader.LoadProperty("maxSkill_3", m_nMaxSkill3, 0);
    reader.LoadProperty("skill_1", m_nSkill1, 0);
    reader.LoadProperty("skill_2", m_nSkill2, 0);
    reader.LoadProperty("skill_3", m_nSkill3, 0);
    reader.LoadProperty("visualID", m_strVisualID, "");
    reader.LoadProperty("shirtId", m_strShirtId, "");
    reader.LoadProperty("perkID", m_nPerkID, -1);
    reader.LoadProperty("perkPoints", m_nPerkPoints, 0);
    reader.LoadProperty("rarity", m_nRarity, 1);
    return true;
}

cJSON* CCardDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    (void)writer.SaveProperty("type", m_nType);
    (void)writer.SaveProperty("category", m_nCategory);
    (void)writer.SaveProperty("number", m_nNumber);
    (void)writer.SaveProperty("rarity", m_nRarity);
    // A modifier of 0 or less means none and is not written; Load then gives 0.
    if (m_nModifier1 > 0)
        (void)writer.SaveProperty("modifier1", m_nModifier1);
    if (m_nModifier2 > 0)
        (void)writer.SaveProperty("modifier2", m_nModifier2);
    // Tested against -1 rather than 0, so a perk with ID 0 is still written.
    if (m_nPerkID != -1)
        (void)writer.SaveProperty("perkID", m_nPerkID);
    if (m_nPerkPoints > 0)
        (void)writer.SaveProperty("perkPoints", m_nPerkPoints);
    (void)writer.SaveProperty("premium", m_nPremium);
    CDefJson::SaveText(writer, "name", m_strName);
    CDefJson::SaveText(writer, "surname", m_strSurname);
    CDefJson::SaveText(writer, "desc", m_strDesc);
    CDefJson::SaveText(writer, "country", m_strCountry);
    CDefJson::SaveText(writer, "shirtId", m_strShirtId);
    CDefJson::SaveText(writer, "visualID", m_strVisualID);
    (void)writer.SaveProperty("skill_1", m_nSkill1);
    (void)writer.SaveProperty("skill_2", m_nSkill2);
    (void)writer.SaveProperty("skill_3", m_nSkill3);
    (void)writer.SaveProperty("maxSkill_1", m_nMaxSkill1);
    (void)writer.SaveProperty("maxSkill_2", m_nMaxSkill2);
    (void)writer.SaveProperty("maxSkill_3", m_nMaxSkill3);
    return pJson;
}

bool CCardDef::Check(std::string& strErrors) const
{
    // The return value is the validity alone. The tests below only add lines to strErrors, so a
    // caller that cares about them must look at the text too.
    const bool bValid = IsValid();
    if (m_nType == -1)
        AppendCheckLine(strErrors, kKind, ": el tipo es incorrecto\n");
    if (m_nCategory == -1)
        AppendCheckLine(strErrors, kKind, ": la categoria es incorrecta\n");
    if (m_nPremium <= 0)
        AppendCheckLine(strErrors, kKind, ": el precio premium no puede ser 0\n");
    // A card without a perk may have no points; the points matter only once a perk ID is set.
    if (m_nPerkID != -1 && m_nPerkPoints <= 0)
        AppendCheckLine(strErrors, kKind, ": el perk no puede tener valor 0\n");
    if (m_nModifier1 != 0 && CGameContentMgr::FindDef<CModifierDef>(m_nModifier1) == nullptr)
        AppendCheckLine(strErrors, kKind, ": la id de modificador no es incorrecta\n");
    if (m_nModifier2 != 0 && CGameContentMgr::FindTaskDefByTech(m_nModifier2) == nullptr)
        AppendCheckLine(strErrors, kKind, ": la id de tecnologia no es incorrecta\n");
    // The face is only built to see that it can be; the generator's sprites are autoreleased.
    if (IFaceGenerator::Get().CreateFaceSprite(m_strVisualID) == nullptr)
        AppendCheckLine(strErrors, kKind, ": Error en la id de la cara. no es incorrecta\n");
    return bValid;
}

std::string CCardDef::GetPositionCode(unsigned int uPosition)
{
    static const char* const s_codes[] = {"GK", "DF", "MF", "FW"};
    // The parameter is unsigned, so a type of -1 turns into a huge number and fails this one test,
    // giving an empty code. The table order must match EPosition.
    return uPosition < std::size(s_codes) ? s_codes[uPosition] : "";
}

std::string CCardDef::GetCategoryText(int nCategory, bool bLocalize)
{
    static const char* const s_texts[] = {"##IDS_CATEGORY_BASIC##", "##IDS_CATEGORY_BRONZE##",
                                          "##IDS_CATEGORY_SILVER##", "##IDS_CATEGORY_GOLD##",
                                          "##IDS_CATEGORY_DIAMOND##"};
    // The index is signed here, so both ends need a test. The unset category -1 gives an empty
    // text.
    if (nCategory < 0 || nCategory >= static_cast<int>(std::size(s_texts)))
        return "";
    return bLocalize ? IGameLocalization::Get().Localize(s_texts[nCategory]) : s_texts[nCategory];
}

int32_t CCardDef::GetOfferDiscount()
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPlayerDef* pPlayer = pContent ? pContent->GetPlayerDef() : nullptr;
    // The cast drops any fraction, so the discount is a whole percentage.
    return pPlayer ? static_cast<int32_t>(pPlayer->GetCardOfferDiscount()) : 0;
}

int32_t CCardDef::GetOfferPrice() const
{
    const float fDiscount = static_cast<float>(GetOfferDiscount());
    // With a discount of 25 and a premium price of 99, the factor is 0.75 and 74.25 is cut to 74.
    // A discount of 0 keeps the price as it is.
    return static_cast<int32_t>((1.0f + fDiscount / -100.0f) * static_cast<float>(m_nPremium));
}

int32_t CCardDef::GetRecoveryCost() const
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPlayerDef* pPlayer = pContent ? pContent->GetPlayerDef() : nullptr;
    return pPlayer ? pPlayer->GetRecoveryCostOfCategory(m_nCategory) : 0;
}

// Adds to what the structure already holds, so one structure can gather the bonuses of several
// cards. Without a content manager it is left unchanged.
void CCardDef::AddModifierBonuses(SCardSkillBonus& bonus) const
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pContent == nullptr)
        return;
    for (int32_t nId : {m_nModifier1, m_nModifier2})
    {
        // IDs below 1 stand for no modifier and are not looked up; an ID that finds nothing is
        // skipped in the same way.
        const CModifierDef* pModifier = nId >= 1 ? pContent->GetModifierDef(nId) : nullptr;
        if (pModifier == nullptr)
            continue;
        const int32_t nProp = pModifier->GetProp();
        // Only properties 16 to 19 act on card skills: 16 raises all three, while 17, 18 and 19
        // raise the skill at index 0, 1 and 2.
        if (nProp < 16 || nProp > 19)
            continue;
        for (int nSkill = 0; nSkill < 3; ++nSkill)
        {
            if (nProp != 16 && nProp != 17 + nSkill)
                continue;
            // Type 0 is a flat amount and any other type a percentage, kept apart so the caller
            // can apply each in its own way. A modifier with property 18, type 1 and value 5 adds
            // 5 to fPercent[1] only.
            if (pModifier->GetType() != 0)
                bonus.fPercent[nSkill] += static_cast<float>(pModifier->GetVal());
            else
                bonus.nAbsolute[nSkill] += pModifier->GetVal();
        }
    }
}
