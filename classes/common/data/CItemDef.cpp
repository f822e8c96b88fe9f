/*
 * Holds the texts, graphics, shop data and price of an item definition and turns them into what
 * lists and shops show. Load and Save mirror each other: a member at its default is mostly left
 * out of the JSON and filled in on the next load. The two sprite getters share CreateFrameSprite,
 * which deals with an item that has no graphic. The static helpers answer by category or item ID,
 * without an item at hand.
 */
#include "classes/common/data/CItemDef.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameGraphics.h"
#include "classes/common/data/CDefJson.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/GameUtils.h"

bool CItemDef::Load(const cJSON* pJson)
{
    if (!CGameObjectDef::Load(pJson))
        return false;
    const CDefJson::CObject reader = CDefJson::Object(pJson);
    reader.LoadProperty("name", m_strName, "");
    reader.LoadProperty("description", m_strDescription, "");
    reader.LoadProperty("grafic", m_strGrafic, "");
    reader.LoadProperty("graficReq", m_strGraficReq, "");
    reader.LoadProperty("pPrice", m_fPremiumPrice, 0.0f);
    reader.LoadProperty("sName", m_strSName, "");
    reader.LoadProperty("sTooltip", m_strSTooltip, "");
    reader.LoadProperty("order", m_nOrder, 0);
    // -1 means that no category is set, which Check reports. 0 could not serve for this, as it is
    // a valid index in GetShopCategoryText.
    reader.LoadProperty("category", m_nCategory, -1);
    reader.LoadProperty("subcat", m_nSubcat, -1);
    std::string strColor;
    reader.LoadProperty("iconColor", strColor, "");
    m_iconColor = GameUtils::ParseColor(strColor);
    return true;
}

cJSON* CItemDef::Save() const
{
    cJSON* pJson = CGameObjectDef::Save();
    CDefJson::CObject writer(pJson);
    const std::pair<const char*, const std::string*> texts[] = {{"name", &m_strName},
                                                                {"description", &m_strDescription},
                                                                {"grafic", &m_strGrafic},
                                                                {"graficReq", &m_strGraficReq}};
    for (const auto& [szName, pText] : texts)
        if (!pText->empty())
            CDefJson::SaveText(writer, szName, *pText);
    if (m_nCategory != -1)
        writer.SaveProperty("category", m_nCategory);
    // Only a positive order is kept: 0 is what Load assumes anyway. The price below follows the
    // same rule.
    if (m_nOrder > 0)
        writer.SaveProperty("order", m_nOrder);
    if (m_fPremiumPrice > 0.0f)
        writer.SaveProperty("pPrice", m_fPremiumPrice);
    if (!m_strSName.empty())
        CDefJson::SaveText(writer, "sName", m_strSName);
    if (m_nSubcat != -1)
        writer.SaveProperty("subcat", m_nSubcat);
    if (!m_strSTooltip.empty())
        CDefJson::SaveText(writer, "sTooltip", m_strSTooltip);
    // Always written: an absent key loads as white, so leaving black out would turn it white on the next load.
    CDefJson::SaveText(writer, "iconColor", GameUtils::FormatColor(m_iconColor));
    return pJson;
}

bool CItemDef::Check(std::string& strErrors) const
{
    // The return value is the verdict of the base class alone; the graphic and category findings
    // below add lines to strErrors without changing it.
    const bool bValid = CGameObjectDef::Check(strErrors);
    const char* const szKind = "Item ";
    // An empty name means that the item has no such graphic and is passed over; a name that is
    // given must exist as a frame.
    for (const std::string* pFrame : {&m_strGrafic, &m_strGraficReq})
        if (!pFrame->empty() && !IGameGraphics::Get().FrameExists(*pFrame))
            AppendCheckLine(strErrors, szKind, ": El grafico " + *pFrame + " no existe\n");
    if (m_nCategory == -1)
        AppendCheckLine(strErrors, szKind, ": La categoria no  es valida\n");
    return bValid;
}

sg2d::SGNode* CItemDef::CreateFrameSprite(const std::string& strFrameName)
{
    return strFrameName.empty() ? nullptr : IGameGraphics::Get().CreateSprite(strFrameName);
}

sg2d::SGNode* CItemDef::CreateGraphicSprite() const
{
    return CreateFrameSprite(m_strGrafic);
}

sg2d::SGNode* CItemDef::CreateGraphicReqSprite() const
{
    return CreateFrameSprite(m_strGraficReq);
}

bool CItemDef::CountsInLocker() const
{
    const int32_t nId = GetID();
    return !((nId >= 100 && nId <= 106) || nId == 129 || nId == 131);
}

std::string CItemDef::GetShopCategoryText(int nCategory)
{
    static const char* const kTexts[] = {"",
                                         "##IDS_SHOP_CAT_RES##",
                                         "##IDS_SHOP_CAT_OBJ##",
                                         "##IDS_SHOP_CAT_ACE##",
                                         "##IDS_SHOP_CAT_MIS_TEAMUP##",
                                         "##IDS_SHOP_CAT_MIS_CONINV##",
                                         "##IDS_SHOP_CAT_MIS_GESDEP##",
                                         "##IDS_SHOP_CAT_MIS_GESGEN##",
                                         "##IDS_SHOP_CAT_CAR##",
                                         "##IDS_SHOP_CAT_MIS_GEN##",
                                         "##IDS_SHOP_CAT_SBX##"};
    // The category itself is the index, so the order of kTexts must not change: 8 gives the card
    // pack text and 10, the last entry, that of the safety boxes. Anything outside 0 to 10, such
    // as -1 or 11, gets the general text.
    if (nCategory < 0 || nCategory >= static_cast<int>(std::size(kTexts)))
        return "##IDS_SHOP_CAT_MORE##";
    return kTexts[nCategory];
}

float CItemDef::GetPremiumPrice(int32_t nItemId)
{
    // An unknown ID gives 0, so the price alone does not tell a missing item from one without a
    // premium price.
    const CItemDef* pItem = CGameContentMgr::FindDef<CItemDef>(nItemId);
    if (pItem == nullptr)
    {
        g_pLogFunc("ERROR", "CItemDef::GetPremiumPrice(): no item: %d", nItemId);
        return 0.0f;
    }
    return pItem->GetPPrice();
}
