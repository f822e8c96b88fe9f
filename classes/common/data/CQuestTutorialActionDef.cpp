/*
 * Reads one tutorial step from JSON, writes it back and checks it. Load gives a fallback for each
 * simple field, and Save leaves out several fields that still hold that fallback, which keeps the
 * output short. The position is two floats in memory but one text in JSON: Load passes the text to
 * SetPos, and Save rebuilds it with FormatCoordinate. Check looks up other actions, shop packs and
 * items in CGameContentMgr, so those must be loaded before it runs.
 */
#include "classes/common/data/CQuestTutorialActionDef.h"

#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/GameUtils.h"

#include <cstdio>
#include <cstdlib>

namespace
{
const char* const kKind = "TutoAction ";

// Writes two decimals, padded with spaces on the left to at least six characters: 12.5 becomes "
// 12.50". The strtod in SetPos skips such leading spaces. Finer digits are lost, so 12.346 comes
// back as 12.35.
std::string FormatCoordinate(float fValue)
{
    char szText[64];
    std::snprintf(szText, sizeof(szText), "%6.2f", static_cast<double>(fValue));
    return szText;
}
} // namespace

bool CQuestTutorialActionDef::Load(const cJSON* pJson)
{
    // The base part goes first; if it fails, none of this class's fields have been touched.
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("type", m_nType, -1);
    reader.LoadProperty("title", m_strTitle, "");
    reader.LoadProperty("text", m_strText, "");
    reader.LoadProperty("cond", m_nCond, 0);
    reader.LoadProperty("nextId", m_nNextId, -1);
    reader.LoadProperty("sgame", m_bSGame, false);
    CDefJson::LoadIntListIfArray(reader, "tags", m_tags);
    // The loop below only appends, so without this a second Load would add to the old items.
    m_items.clear();
    const CDefJson::CArray items = CDefJson::FindArray(reader, "items");
    for (int i = 0; i < CDefJson::LengthOf(items); ++i)
    {
        // Each entry is itself an array of item ID and amount: [[5,2],[9,1]] gives the pairs (5,2)
        // and (9,1).
        const CDefJson::CArray item = CDefJson::ArrayAt(items, i);
        m_items.emplace_back(CDefJson::IntAt(item, 0), CDefJson::IntAt(item, 1));
    }
    reader.LoadProperty("ext", m_nExt, 0);
    std::string strPos;
    reader.LoadProperty("pos", strPos, "");
    SetPos(strPos);
    reader.LoadProperty("orient", m_nOrient, -1);
    return true;
}

void CQuestTutorialActionDef::SetPos(const std::string& strText)
{
    // "120-45.5" splits into "120" and "45.5" and gives x 120 and y 45.5.
    const std::vector<std::string> parts = GameUtils::Split(strText, '-');
    if (parts.size() != 2)
    {
        m_pos = SPoint();
        return;
    }
    // strtod yields 0 for a part that does not start with a number, so "a-7" gives (0, 7) and no
    // error.
    m_pos = {static_cast<float>(std::strtod(parts[0].c_str(), nullptr)),
             static_cast<float>(std::strtod(parts[1].c_str(), nullptr))};
}

cJSON* CQuestTutorialActionDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    // These three share -1 as their unset value, the same fallback Load uses. A type of 0 is a
    // real type and is still written.
    for (const auto& [szName, nValue] : {std::pair{"type", m_nType}, {"nextId", m_nNextId}, {"orient", m_nOrient}})
        if (nValue != -1)
            (void)writer.SaveProperty(szName, nValue);
    if (m_nCond != 0)
        (void)writer.SaveProperty("cond", m_nCond);
    if (m_nExt > 0)
        (void)writer.SaveProperty("ext", m_nExt);
    if (!m_strTitle.empty())
        CDefJson::SaveText(writer, "title", m_strTitle);
    if (!m_strText.empty())
        CDefJson::SaveText(writer, "text", m_strText);
    if (m_bSGame)
        (void)writer.SaveProperty("sgame", true);
    if (!m_tags.empty())
        CDefJson::SaveIntList(writer, "tags", m_tags);
    if (!m_items.empty())
    {
        CDefJson::CArray items = writer.SaveInnerArray("items");
        for (const TItem& item : m_items)
            CDefJson::AppendInts(items, {item.first, item.second});
    }
    if (m_pos.x != 0.0f && m_pos.y != 0.0f)
        CDefJson::SaveText(writer, "pos", FormatCoordinate(m_pos.x) + "-" + FormatCoordinate(m_pos.y));
    return pJson;
}

bool CQuestTutorialActionDef::Check(std::string& strErrors) const
{
    // The result depends on IsValid() alone. The findings below only add text, so a caller has to
    // look at strErrors as well.
    const bool bValid = IsValid();
    if (m_nType == -1)
        AppendCheckLine(strErrors, kKind, ": El tipo es invalid\n");
    if (m_nNextId != -1 && CGameContentMgr::FindDef<CQuestTutorialActionDef>(m_nNextId) == nullptr)
        AppendCheckLine(strErrors, kKind,
                        ": La id de la siguiente accion " + std::to_string(m_nNextId) + " no es valida\n");
    // The condition decides what the extra parameter refers to: with 7 it must be the ID of a shop
    // pack, with 5 the ID of another action. Condition 5 with extra 12, for example, needs an
    // action 12 to exist.
    if (m_nCond == 7 && CGameContentMgr::FindDef<CShopPackDef>(m_nExt) == nullptr)
        AppendCheckLine(strErrors, kKind, ": Extra param debe ser id de un sobre\n");
    else if (m_nCond == 5 && CGameContentMgr::FindDef<CQuestTutorialActionDef>(m_nExt) == nullptr)
        AppendCheckLine(strErrors, kKind, ": Extra param debe ser id de accion\n");
    else if (m_nCond == -1)
        AppendCheckLine(strErrors, kKind, ": La condicion no es valida\n");
    // The two tests are independent, so an unknown item with amount 0 gives two lines.
    for (const auto& [nItem, nAmount] : m_items)
    {
        if (CGameContentMgr::FindDef<CItemDef>(nItem) == nullptr)
            AppendCheckLine(strErrors, kKind, ": La id del item " + std::to_string(nItem) + " no es valida\n");
        if (nAmount < 1)
            AppendCheckLine(strErrors, kKind, ": La cantidad del " + std::to_string(nItem) + " item no puede ser 0\n");
    }
    if (GetLabel().empty())
        strErrors += "Tutorial step not defined\n";
    return bValid;
}
