/*
 * Reads, writes and checks a shop pack and builds its pictures from the item it contains. That
 * item is looked up by m_nObjectId on each use, not held as a pointer. Since the item may itself
 * be a pack, picture building can recurse; m_bBuildingIcon marks the packs in progress and breaks
 * a cycle.
 */
#include "classes/common/data/CShopPackDef.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CGameContentMgr.h"

namespace
{
// Clears a flag when the scope ends.
class CFlagGuard
{
public:
    // Sets the flag now and clears it on every way out of the scope. It does not restore an
    // earlier value, so the flag must be off beforehand, which GetContainedItemForIcon ensures.
    explicit CFlagGuard(bool& bFlag) : m_bFlag(bFlag) { m_bFlag = true; }
    ~CFlagGuard() { m_bFlag = false; }
    // A copy would clear the flag while the first guard is still in use.
    CFlagGuard(const CFlagGuard&) = delete;
    CFlagGuard& operator=(const CFlagGuard&) = delete;

private:
    bool& m_bFlag;
};
} // namespace

bool CShopPackDef::Load(const cJSON* pJson)
{
    if (!CItemDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("objectId", m_nObjectId, 0);
    reader.LoadProperty("quantity", m_nQuantity, 0);
    reader.LoadProperty("price", m_fPrice, 0.0f);
    reader.LoadProperty("available", m_bAvailable, true);
    reader.LoadProperty("currencyType", m_nCurrencyType, 0);
    reader.LoadProperty("adAllowed", m_bAdAllowed, false);
    reader.LoadProperty("productIdiTunes", m_strProductIdiTunes, "");
    reader.LoadProperty("productIfGooglePlay", m_strProductIfGooglePlay, "");
    return true;
}

cJSON* CShopPackDef::Save() const
{
    cJSON* pJson = CItemDef::Save();
    CDefJson::CObject writer(pJson);
    // Only values that differ from the defaults in Load are written, so the two must change
    // together. A quantity of -5 is also left out and reads back as 0.
    if (m_nObjectId > 0)
        writer.SaveProperty("objectId", m_nObjectId);
    if (m_nQuantity > 0)
        writer.SaveProperty("quantity", m_nQuantity);
    if (m_fPrice > 0.0f)
        writer.SaveProperty("price", m_fPrice);
    if (!m_bAvailable)
        writer.SaveProperty("available", false);
    if (m_nCurrencyType != 0)
        writer.SaveProperty("currencyType", m_nCurrencyType);
    if (m_bAdAllowed)
        writer.SaveProperty("adAllowed", true);
    if (!m_strProductIdiTunes.empty())
        CDefJson::SaveText(writer, "productIdiTunes", m_strProductIdiTunes);
    if (!m_strProductIfGooglePlay.empty())
        CDefJson::SaveText(writer, "productIfGooglePlay", m_strProductIfGooglePlay);
    return pJson;
}

bool CShopPackDef::Check(std::string& strErrors) const
{
    const bool bValid = CItemDef::Check(strErrors);
    const char* const szKind = "Paquete ";
    if (m_nQuantity <= 0)
        AppendCheckLine(strErrors, szKind, ": La cantidad no puede ser 0\n");
    // A pack that is not available may have no price.
    if (m_bAvailable && m_fPrice <= 0.0f)
        AppendCheckLine(strErrors, szKind, ": El precio no puede ser 0\n");
    if (CGameContentMgr::FindDef<CItemDef>(m_nObjectId) == nullptr)
        AppendCheckLine(strErrors, szKind, ": La id de item es invalida\n");
    // The result is that of the base check; the pack's own findings appear only in strErrors.
    return bValid;
}

const CItemDef* CShopPackDef::GetContainedItemForIcon() const
{
    // If pack 10 holds pack 11 and 11 holds 10, the request returns to 10 with its flag set. It
    // gets null here and falls back to its own picture.
    if (m_bBuildingIcon)
    {
        g_pLogFunc("ERROR", "CShopPackDef::CreateGraphicSprite(): pack %d contains itself", GetID());
        return nullptr;
    }
    const CItemDef* pItem = CGameContentMgr::FindDef<CItemDef>(m_nObjectId);
    if (pItem == nullptr)
        g_pLogFunc("ERROR", "CShopPackDef::CreateGraphicSprite(): pack %d has no item %d", GetID(), m_nObjectId);
    return pItem;
}

sg2d::SGNode* CShopPackDef::CreateGraphicSprite() const
{
    const CItemDef* pItem = GetContainedItemForIcon();
    // The cast turns a negative subcat into a large number, so -1 does not count as below 2 and
    // shows the contained item.
    if (pItem == nullptr || static_cast<uint32_t>(pItem->GetSubcat()) < 2)
        return CItemDef::CreateGraphicSprite();
    CFlagGuard guard(m_bBuildingIcon);
    return pItem->CreateGraphicSprite();
}

sg2d::SGNode* CShopPackDef::CreateIconSprite() const
{
    const CItemDef* pItem = GetContainedItemForIcon();
    if (pItem == nullptr)
        return CItemDef::CreateGraphicSprite();
    CFlagGuard guard(m_bBuildingIcon);
    return pItem->CreateGraphicSprite();
}
