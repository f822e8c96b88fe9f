/*
 * Keeps the items and colours a player may use for crests and kits, and turns layers into strings,
 * sprites and random designs. Init rebuilds the catalogue from the initial items and the prizes
 * already won, then CheckAlbumPrizes adds what the card collection has earned since. Items and
 * palette grow together through AddItem, and colours are addressed by their position in the
 * palette. The static colour functions reach the local player's manager through Get and fall back
 * to fixed values without one.
 */
#include "classes/common/data/CProfileMgr.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/common/IGameGraphics.h"
#include "classes/common/data/CAlbumPrizeDef.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CProfileItemDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/RecordLookup.h"
#include "classes/common/game/CGameRandomizer.h"
#include "sg2d/base_nodes/SGNode.h"

#include <algorithm>

namespace
{
constexpr SColorRGB kBlack{0, 0, 0};
constexpr SColorRGB kWhite{255, 255, 255};
// Draws of the random colour loops before they give up on a palette without the colours they need.
constexpr int kMaxColorDraws = 256;
constexpr int kCrestLayers = 4;

using RecordLookup::FindDef;

// Callers rule out an empty list first, because nSize 0 would ask for the range 0 to -1. Without a
// randomizer the first element is taken.
int RandomIndex(size_t nSize)
{
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    return pRandom ? pRandom->GetRandomInt(0, static_cast<int>(nSize) - 1) : 0;
}

// The square root is left out because the distances are just compared with each other. For example
// (255,0,0) and (250,10,0) give 25 + 100 + 0 = 125.
int SquaredDistance(const SColorRGB& a, const SColorRGB& b)
{
    const int dr = a.r - b.r;
    const int dg = a.g - b.g;
    const int db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}
} // namespace

CProfileMgr* CProfileMgr::Get()
{
    // Each link of the chain may be null, and the first null one makes the result null.
    const CGameDataMgr* pMgr = CGameDataMgr::GetInstance();
    const CGameWorldData* pWorld = pMgr ? pMgr->GetWorldData() : nullptr;
    CGamePlayerData* pPlayer = pWorld ? pWorld->GetPlayerData() : nullptr;
    return pPlayer ? &pPlayer->GetProfileMgr() : nullptr;
}

bool CProfileMgr::Init(CGamePlayerData* pOwner, const std::set<int32_t>& wonPrizes)
{
    m_pOwner = pOwner;
    m_wonPrizes = wonPrizes;
    // Both containers are emptied so that a second Init does not list items twice.
    m_items.clear();
    m_palette.clear();
    static const CGameContentMgr::TDefList<CProfileItemDef> s_none;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    // Without a content manager the loop runs over the static empty list, which leaves the
    // catalogue empty instead of failing.
    for (const CProfileItemDef* pItem : pContent ? pContent->GetProfileItemDefs() : s_none)
        if (pItem != nullptr && pItem->IsInitial())
            AddItem(*pItem);
    // Prizes from the saved set get their items back here without firing OnAlbumPrizeWon; the
    // event is kept for prizes won in CheckAlbumPrizes.
    for (int32_t nPrizeId : m_wonPrizes)
    {
        const CAlbumPrizeDef* pPrize = FindDef<CAlbumPrizeDef>(nPrizeId);
        if (pPrize == nullptr)
        {
            // The id stays in m_wonPrizes, so the prize still counts as won although it gives no
            // item.
            g_pLogFunc("WARN", "CProfileMgr::Init(): won album prize %d has no definition", nPrizeId);
            continue;
        }
        if (const CProfileItemDef* pItem = FindItemDef(pPrize->GetGraphicId()))
            AddItem(*pItem);
    }
    // This runs last because it skips the prizes in m_wonPrizes, whose items the loop above has
    // just added.
    CheckAlbumPrizes();
    return true;
}

void CProfileMgr::AddItem(const CProfileItemDef& item)
{
    // The catalogue holds plain pointers into the content, so the definitions must outlive it. A
    // colour item also gets the next palette index, which makes the order of the AddItem calls
    // decide the indices.
    m_items[item.GetCategory()][item.GetSubcategory()].push_back(&item);
    if (item.GetCategory() == CProfileItemDef::kCategoryColor)
        m_palette.push_back(item.GetColor());
}

const CProfileMgr::TItemList& CProfileMgr::GetItems(int nCategory, int nSubcategory) const
{
    // The empty list is static because the method returns a reference. Lookups use find, since
    // operator[] would insert missing keys and is not available on a const map.
    static const TItemList s_empty;
    auto category = m_items.find(nCategory);
    if (category == m_items.end())
        return s_empty;
    auto list = category->second.find(nSubcategory);
    return list == category->second.end() ? s_empty : list->second;
}

CProfileMgr::TItemList CProfileMgr::GetCategoryItems(int nCategory) const
{
    TItemList items;
    auto category = m_items.find(nCategory);
    if (category == m_items.end())
        return items;
    // The map sorts subcategories upwards, so walking it backwards turns 0, 1, 2 into 2, 1, 0,
    // while the items inside each list keep their order.
    for (auto it = category->second.rbegin(); it != category->second.rend(); ++it)
        items.insert(items.end(), it->second.begin(), it->second.end());
    return items;
}

int CProfileMgr::FindPaletteIndex(const SColorRGB& color) const
{
    auto it = std::find(m_palette.begin(), m_palette.end(), color);
    return it == m_palette.end() ? -1 : static_cast<int>(it - m_palette.begin());
}

int CProfileMgr::FindNearestPaletteIndex(const SColorRGB& color) const
{
    int nBest = -1;
    int nBestDistance = 0;
    for (size_t i = 0; i < m_palette.size(); ++i)
    {
        const int nDistance = SquaredDistance(color, m_palette[i]);
        // The strict comparison keeps the earlier entry on a tie: distances 125, 40, 40 give index
        // 1. nBest below 0 accepts the first entry whatever its distance.
        if (nBest < 0 || nDistance < nBestDistance)
        {
            nBest = static_cast<int>(i);
            nBestDistance = nDistance;
        }
    }
    return nBest;
}

SColorRGB CProfileMgr::GetPaletteEntry(int nIndex) const
{
    // Accepting any index lets callers pass the -1 of an empty palette's DrawPaletteIndex straight
    // in and get black.
    return nIndex >= 0 && nIndex < static_cast<int>(m_palette.size()) ? m_palette[nIndex] : kBlack;
}

int CProfileMgr::GetPaletteIndex(const SColorRGB& color)
{
    const CProfileMgr* pMgr = Get();
    return pMgr ? pMgr->FindPaletteIndex(color) : -1;
}

SColorRGB CProfileMgr::GetPaletteColor(int nIndex)
{
    const CProfileMgr* pMgr = Get();
    return pMgr ? pMgr->GetPaletteEntry(nIndex) : kBlack;
}

int CProfileMgr::GetWritablePaletteIndex(const SColorRGB& color)
{
    const CProfileMgr* pMgr = Get();
    if (pMgr == nullptr)
        return 0;
    const int nIndex = pMgr->FindPaletteIndex(color);
    if (nIndex >= 0)
        return nIndex;
    // An exact match was ruled out above, so the nearest entry stands in. The search gives -1 for
    // an empty palette, which max raises to 0.
    return std::max(pMgr->FindNearestPaletteIndex(color), 0);
}

int CProfileMgr::DrawPaletteIndex() const
{
    return m_palette.empty() ? -1 : RandomIndex(m_palette.size());
}

SColorRGB CProfileMgr::GetRandomNonBlackColor() const
{
    // The limit ends the loop for a palette that holds nothing but black. An empty palette skips
    // it, and the fallback below then gives black too.
    for (int i = 0; i < kMaxColorDraws && !m_palette.empty(); ++i)
    {
        const SColorRGB color = GetPaletteEntry(DrawPaletteIndex());
        if (!(color == kBlack))
            return color;
    }
    return GetPaletteEntry(0);
}

void CProfileMgr::DrawLayerColors(TProfileItem& layer) const
{
    // A black base means that no usable colour was drawn, so the loop is skipped and the fallback
    // applies. Otherwise the base stays fixed and just the detail is redrawn until it differs from
    // both black and the base. With a single non-black colour in the palette all draws fail and
    // entries 0 and 1 are used.
    const SColorRGB base = GetRandomNonBlackColor();
    for (int i = 0; i < kMaxColorDraws && !(base == kBlack); ++i)
    {
        const SColorRGB detail = GetPaletteEntry(DrawPaletteIndex());
        if (!(detail == kBlack) && !(detail == base))
        {
            layer.baseColor = base;
            layer.detailColor = detail;
            return;
        }
    }
    layer.baseColor = GetPaletteEntry(0);
    layer.detailColor = GetPaletteEntry(1);
}

const CProfileItemDef* CProfileMgr::FindItemDef(int32_t nItemId)
{
    return FindDef<CProfileItemDef>(nItemId);
}

void CProfileMgr::ApplyClubLooks(TTeamProfile& profile, const std::string& strName, const std::string& strShieldId,
                                 const std::string& strShirtId)
{
    profile.teamName = strName;
    profile.shieldLayers = ParseProfileString(strShieldId);
    // The parser pads its result to four layers, so a kit text without tokens still gives a first
    // element, an empty layer, which replaces the profile's shirt.
    const std::vector<TProfileItem> shirt = ParseProfileString(strShirtId);
    if (!shirt.empty())
        profile.shirt = shirt.front();
}

std::vector<TProfileItem> CProfileMgr::ParseProfileString(const std::string& strText)
{
    std::vector<TProfileItem> layers;
    for (const std::string& strToken : GameUtils::Split(strText, ';'))
    {
        // Empty pieces are dropped and take up no layer position.
        if (strToken.empty())
            continue;
        TProfileItem layer = TProfileItem::MakeEmptyLayer();
        layer.FromString(strToken);
        layers.push_back(layer);
    }
    // Two tokens get two empty layers added, while five tokens stay five: the list is filled up
    // but not cut.
    while (layers.size() < static_cast<size_t>(kCrestLayers))
        layers.push_back(TProfileItem::MakeEmptyLayer());
    return layers;
}

std::string CProfileMgr::BuildLayerString(const TProfileItem& layer)
{
    // A layer without a definition writes no placeholder, so the layers after it move one place
    // forward when the string is parsed again.
    return FindItemDef(layer.itemId) ? layer.ToString() : std::string();
}

std::string CProfileMgr::BuildProfileString(const std::vector<TProfileItem>& layers)
{
    std::string strText;
    for (const TProfileItem& layer : layers)
        strText += BuildLayerString(layer);
    return strText;
}

namespace
{
sg2d::SGNode* CreateCenteredNode()
{
    sg2d::SGNode* pNode = sg2d::SGNode::create();
    pNode->setAnchorPoint(sg2d::SGPoint(0.5f, 0.5f));
    return pNode;
}

// Adds a sprite of the frame, tinted, covering the node; the first one gives the node its size.
void AddLayerSprite(sg2d::SGNode* pNode, const std::string& strFrame, const SColorRGB& color, bool bSizesNode)
{
    IGameGraphics& graphics = IGameGraphics::Get();
    sg2d::SGNode* pSprite = graphics.CreateSprite(strFrame);
    if (pSprite == nullptr)
        return;
    // Just the graphic sets the size, so that a detail or frame of other dimensions cannot change
    // the layer's extent.
    if (bSizesNode)
        pNode->setContentSize(pSprite->getContentSize());
    // Placing the sprite at its own anchor offset puts its corner on the node's origin: a sprite
    // 100 wide with anchor 0.5 sits at x 50.
    pSprite->setPosition(pSprite->getAnchorPointInPoints());
    graphics.SetColor(pSprite, color);
    pNode->addChild(pSprite);
}
} // namespace

CUnknownIdLog& CProfileMgr::UnknownItems()
{
    // Without a game (no player record) the lines are still bounded.
    static CUnknownIdLog s_withoutGame{"CProfileMgr::CreateLayerNode()", "profile item"};
    // The log belongs to the player record when there is one, so the ids already reported are
    // tracked separately for each record.
    CProfileMgr* pMgr = Get();
    return pMgr != nullptr ? pMgr->m_unknownItems : s_withoutGame;
}

sg2d::SGNode* CProfileMgr::CreateLayerNode(const TProfileItem& layer)
{
    sg2d::SGNode* pNode = CreateCenteredNode();
    // An empty layer is a normal case and leaves before the lookup, so it is not logged as an
    // unknown item.
    if (layer.itemId == TProfileItem::kNoItem)
        return pNode;
    const CProfileItemDef* pItem = FindItemDef(layer.itemId);
    if (pItem == nullptr)
    {
        (void)UnknownItems().Report(layer.itemId);
        return pNode;
    }
    AddLayerSprite(pNode, pItem->GetGraphic(), layer.baseColor, true);
    if (!pItem->GetGraphicDetail().empty())
        AddLayerSprite(pNode, pItem->GetGraphicDetail(), layer.detailColor, false);
    if (!pItem->GetGraphicFrame().empty())
        AddLayerSprite(pNode, pItem->GetGraphicFrame(), layer.frameColor, false);
    return pNode;
}

sg2d::SGNode* CProfileMgr::CreateProfileNode(const std::vector<TProfileItem>& layers)
{
    sg2d::SGNode* pCrest = CreateCenteredNode();
    std::vector<sg2d::SGNode*> layerNodes;
    for (const TProfileItem& layer : layers)
    {
        sg2d::SGNode* pLayer = CreateLayerNode(layer);
        pCrest->addChild(pLayer);
        if (layerNodes.empty())
            pCrest->setContentSize(pLayer->getContentSize());
        layerNodes.push_back(pLayer);
    }
    // The layers are placed in a second pass because the anchor offset in points depends on the
    // crest's size, which comes from the first layer: a 100 by 80 crest puts them at (50, 40).
    for (sg2d::SGNode* pLayer : layerNodes)
        pLayer->setPosition(pCrest->getAnchorPointInPoints());
    return pCrest;
}

sg2d::SGNode* CProfileMgr::CreateProfileNodeFromString(const std::string& strText)
{
    return CreateProfileNode(ParseProfileString(strText));
}

void CProfileMgr::GenerateRandomShield(std::vector<TProfileItem>& out) const
{
    out.assign(kCrestLayers, TProfileItem());
    // The loop index is both the crest subcategory and the layer's position. A subcategory without
    // items leaves its layer as default constructed, and index 3 is not drawn at all.
    for (int nLayer = 0; nLayer < 3; ++nLayer)
    {
        const TItemList& items = GetItems(1, nLayer);
        if (items.empty())
            continue;
        const CProfileItemDef* pItem = items[RandomIndex(items.size())];
        TProfileItem& layer = out[nLayer];
        // An item marked Tm stands alone: the item ids of all layers are cleared, including those
        // drawn in earlier rounds, and later rounds are skipped. It keeps the position of its own
        // subcategory, so one drawn for subcategory 1 ends up in out[1].
        if (pItem->IsTm())
        {
            for (TProfileItem& other : out)
                other.itemId = TProfileItem::kNoItem;
            layer = TProfileItem();
            layer.itemId = pItem->GetID();
            return;
        }
        // The base layer may be black or have two equal colours. The layers above it go through
        // DrawLayerColors, which aims for two different non-black ones.
        if (nLayer == 0)
        {
            layer.baseColor = GetPaletteEntry(DrawPaletteIndex());
            layer.detailColor = GetPaletteEntry(DrawPaletteIndex());
        }
        else
        {
            DrawLayerColors(layer);
        }
        layer.frameColor = kWhite;
        layer.itemId = pItem->GetID();
    }
}

void CProfileMgr::GenerateRandomShirt(TProfileItem& out) const
{
    const TItemList& items = GetItems(0, 2);
    // Without kit items the caller's value is left as it was.
    if (items.empty())
        return;
    const CProfileItemDef* pItem = items[RandomIndex(items.size())];
    out.itemId = pItem->GetID();
    if (pItem->IsTm())
    {
        out.baseColor = kWhite;
        out.detailColor = kWhite;
        return;
    }
    out.baseColor = GetPaletteEntry(DrawPaletteIndex());
    out.detailColor = GetPaletteEntry(DrawPaletteIndex());
}

int CProfileMgr::CountMatches(const CAlbumPrizeDef& prize) const
{
    if (m_pOwner == nullptr)
        return 0;
    int nCount = 0;
    // Condition 4 is counted after this loop because it asks for particular ids instead of testing
    // each card. Cards without a definition are skipped here.
    for (const auto& [nDefID, pCard] : m_pOwner->GetCards())
    {
        const CCardDef* pDef = FindDef<CCardDef>(nDefID);
        if (pDef == nullptr)
            continue;
        switch (prize.GetCondition())
        {
        case 1:
            // An empty category list accepts any card. Otherwise a card adds one for each listed
            // entry equal to its category, so with {2, 3} a card of category 3 adds 1.
            nCount += prize.GetCategories().empty()
                          ? 1
                          : static_cast<int>(std::count(prize.GetCategories().begin(), prize.GetCategories().end(),
                                                        pDef->GetCategory()));
            break;
        case 2:
            nCount += static_cast<int>(
                std::count(prize.GetCountries().begin(), prize.GetCountries().end(), pDef->GetCountry()));
            break;
        case 3:
            nCount +=
                static_cast<int>(std::count(prize.GetPositions().begin(), prize.GetPositions().end(), pDef->GetType()));
            break;
        case 5:
            // Countries and positions are read as pairs; a country without a position counts as no match.
            for (size_t k = 0; k < prize.GetCountries().size() && k < prize.GetPositions().size(); ++k)
                if (prize.GetCountries()[k] == pDef->GetCountry() && prize.GetPositions()[k] == pDef->GetType())
                    ++nCount;
            break;
        default:
            break;
        }
    }
    if (prize.GetCondition() == 4)
        for (int32_t nId : prize.GetIds())
            nCount += m_pOwner->GetCards().count(nId) > 0 ? 1 : 0;
    return nCount;
}

int CProfileMgr::GetAlbumPrizeProgress(const CAlbumPrizeDef& prize) const
{
    // A won prize reports its full quantity, even if the player no longer holds the cards that
    // earned it.
    if (IsAlbumPrizeWon(prize.GetID()))
        return prize.GetQuantity();
    return std::min(CountMatches(prize), static_cast<int>(prize.GetQuantity()));
}

void CProfileMgr::CheckAlbumPrizes()
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pContent == nullptr)
        return;
    for (const CAlbumPrizeDef* pPrize : pContent->GetAlbumPrizeDefs())
    {
        // Comparing for equality is enough because progress is capped at the quantity: 7 matches
        // for a quantity of 5 give 5. A quantity of 0 is met at once.
        if (pPrize == nullptr || IsAlbumPrizeWon(pPrize->GetID()) ||
            GetAlbumPrizeProgress(*pPrize) != pPrize->GetQuantity())
            continue;
        // The prize is recorded and its item added before the event fires, so listeners find both
        // in place and a nested check does not award it again.
        m_wonPrizes.insert(pPrize->GetID());
        if (const CProfileItemDef* pItem = FindItemDef(pPrize->GetGraphicId()))
            AddItem(*pItem);
        OnAlbumPrizeWon.Fire(pPrize);
    }
}
