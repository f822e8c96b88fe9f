/*
 * Extends a shop pack with a number and two lists of item amounts, and loads, saves and checks
 * them. Load, Save and Check each run the CShopPackDef step first and then add their own part.
 * Both lists go through the same local helpers, so they share one JSON form, an array of ID and
 * amount pairs. Check passes each entry to CheckItem, which needs the item definitions already
 * loaded in CGameContentMgr.
 */
#include "classes/common/data/CSafetyBoxDef.h"

#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CEnvelopeDef.h"
#include "classes/common/data/CGameContentMgr.h"

namespace
{
const char* const kSafetyBoxKind = "Caja Fuerte ";

// Replaces the list's old content. Order and repeated IDs are kept: [[3,1],[3,2]] gives two
// entries for item 3, not one with amount 3.
void LoadAmounts(const CDefJson::CObject& reader, const char* szName, std::vector<CSafetyBoxDef::SItemAmount>& list)
{
    list.clear();
    const CDefJson::CArray array = CDefJson::FindArray(reader, szName);
    for (int i = 0; i < CDefJson::LengthOf(array); ++i)
    {
        const CDefJson::CArray entry = CDefJson::ArrayAt(array, i);
        list.push_back({CDefJson::IntAt(entry, 0), CDefJson::IntAt(entry, 1)});
    }
}

void SaveAmounts(CDefJson::CObject& writer, const char* szName, const std::vector<CSafetyBoxDef::SItemAmount>& list)
{
    CDefJson::CArray array = writer.SaveInnerArray(szName);
    for (const CSafetyBoxDef::SItemAmount& entry : list)
        CDefJson::AppendInts(array, {entry.nId, entry.nAmount});
}
} // namespace

bool CSafetyBoxDef::Load(const cJSON* pJson)
{
    // A failed base load returns before the number and the lists are changed.
    if (!CShopPackDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("nExtra", m_nExtra, 0);
    LoadAmounts(reader, "items", m_items);
    LoadAmounts(reader, "extraItems", m_extraItems);
    return true;
}

cJSON* CSafetyBoxDef::Save() const
{
    cJSON* pJson = CShopPackDef::Save();
    CDefJson::CObject writer(pJson);
    // Left out when it is 0, the fallback Load uses.
    if (m_nExtra > 0)
        (void)writer.SaveProperty("nExtra", m_nExtra);
    SaveAmounts(writer, "items", m_items);
    SaveAmounts(writer, "extraItems", m_extraItems);
    return pJson;
}

bool CSafetyBoxDef::Check(std::string& strErrors) const
{
    const bool bValid = CShopPackDef::Check(strErrors);
    // A count of 1 or more requires at least one extra item; with a count of 0 the extra list may
    // be empty.
    if (m_nExtra >= 1 && m_extraItems.empty())
        AppendCheckLine(strErrors, kSafetyBoxKind, ": no los extraitems no pueden estar vacios\n");
    // The loop goes over pointers, so neither vector is copied.
    for (const std::vector<SItemAmount>* pList : {&m_items, &m_extraItems})
        for (const SItemAmount& entry : *pList)
            CheckItem(entry.nId, entry.nAmount, strErrors);
    return bValid;
}

void CSafetyBoxDef::CheckItem(int32_t nId, int32_t nAmount, std::string& strErrors) const
{
    const CItemDef* pItem = CGameContentMgr::FindDef<CItemDef>(nId);
    if (pItem == nullptr)
        AppendCheckLine(strErrors, kSafetyBoxKind, ": la id de item " + std::to_string(nId) + " es invalida\n");
    else if (dynamic_cast<const CEnvelopeDef*>(pItem) != nullptr)
        AppendCheckLine(strErrors, kSafetyBoxKind,
                        ": la id de item " + std::to_string(nId) + " no puede ser de sobre\n");
    // Tested apart from the ID, so one entry can add two lines, for example an unknown ID with
    // amount 0.
    if (nAmount < 1)
        AppendCheckLine(strErrors, kSafetyBoxKind, ": la cantidad de un item no puede ser 0\n");
}
