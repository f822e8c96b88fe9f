/*
 * Fills one prize place from the definition passed to Init: the prize's graphic id finds a profile
 * item, whose category picks both the caption and the tints of the icon. The won state is read
 * once, during Init, so a prize won later shows as lit only after another Init. The icon is built
 * as a child of the bound holder node, and Release empties that holder before the base class
 * releases the layer.
 */
#include "classes/client/view/gui/cards/CCardAlbumPrizeSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CAlbumPrizeDef.h"
#include "classes/common/data/CProfileItemDef.h"
#include "classes/common/data/CProfileMgr.h"

using WidgetBinding::Slot;

namespace
{
constexpr int kKitPattern = 0;
constexpr int kCrestPart = 1;
constexpr int kCrestColour = 2;
constexpr float kKitScale = 0.28f;

// The tints of the item's graphic, detail and frame: lit when won, a silhouette when not.
TProfileItem PrizeLayer(const CProfileItemDef& item, bool bWon)
{
    // The item's own colour goes into the frame tint alone. An unwon crest colour is black in all
    // three tints, while other unwon items keep a grey frame of 100, 100, 100.
    TProfileItem layer;
    layer.itemId = item.GetID();
    const SColorRGB black{0, 0, 0};
    if (item.GetCategory() == kCrestColour)
    {
        layer.baseColor = black;
        layer.detailColor = black;
        layer.frameColor = bWon ? item.GetColor() : black;
    }
    else if (bWon)
    {
        layer.baseColor = SColorRGB{255, 255, 255};
        layer.detailColor = SColorRGB{182, 183, 187};
        layer.frameColor = SColorRGB{255, 255, 255};
    }
    else
    {
        layer.baseColor = black;
        layer.detailColor = black;
        layer.frameColor = SColorRGB{100, 100, 100};
    }
    return layer;
}
} // namespace

CCardAlbumPrizeSlot::~CCardAlbumPrizeSlot()
{
    CCardAlbumPrizeSlot::Release();
}

std::string CCardAlbumPrizeSlot::CaptionKey(int nCategory, int nSubcategory)
{
    // The order is the subcategory number, so category 1 with subcategory 2 gives the SHIELD_ORN
    // key. The range check below keeps other subcategories from indexing past the three entries.
    static const char* const kCrestParts[] = {"##IDS_SHIELD_BASE##", "##IDS_SHIELD_BLAS##", "##IDS_SHIELD_ORN##"};
    if (nCategory == kKitPattern)
        return "##IDS_SHIRT_PATTERNS##";
    if (nCategory == kCrestColour)
        return "##IDS_SHIELD_COLOR##";
    if (nCategory == kCrestPart && nSubcategory >= 0 && nSubcategory < 3)
        return kCrestParts[nSubcategory];
    return "";
}

bool CCardAlbumPrizeSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const PrizeSlotInitInfo& slotInfo = WidgetBinding::InfoAs<PrizeSlotInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    const CAlbumPrizeDef* pPrize = slotInfo.prize;
    const CProfileItemDef* pItem = pPrize != nullptr ? CProfileMgr::FindItemDef(pPrize->GetGraphicId()) : nullptr;
    // An unknown item is not a failure: Init still returns true, with the caption cleared and no
    // icon. The log shows -1 when the prize itself is null.
    if (pItem == nullptr)
        g_pLogFunc("WARN", "CCardAlbumPrizeSlot::Init(): prize %d gives no known item: an empty place",
                   pPrize != nullptr ? pPrize->GetID() : -1);
    const std::string strKey = pItem != nullptr ? CaptionKey(pItem->GetCategory(), pItem->GetSubcategory()) : "";
    if (m_pText != nullptr)
    {
        m_pText->SetText(strKey.empty() ? "" : IGameLocalization::Get().Localize(strKey));
        m_pText->SetShadowColor(sg2d::sgColor3B{0, 0, 0});
    }
    const CProfileMgr* pProfiles = CProfileMgr::Get();
    if (pItem == nullptr || m_pIconLoader == nullptr)
        return true;
    // A non-null pItem implies a non-null pPrize, so the id can be read here. Without a profile
    // manager the prize counts as not won.
    const bool bWon = pProfiles != nullptr && pProfiles->IsAlbumPrizeWon(pPrize->GetID());
    if (sg2d::SGNode* pIcon = CProfileMgr::CreateLayerNode(PrizeLayer(*pItem, bWon)))
    {
        pIcon->setVisible(true);
        // Only kit patterns are shrunk; crest parts and colours keep the scale their node was
        // created with.
        if (pItem->GetCategory() == kKitPattern)
            pIcon->setScale(kKitScale);
        m_pIconLoader->addChild(pIcon);
    }
    return true;
}

void CCardAlbumPrizeSlot::Release()
{
    // Lets the destructor call this even when Init never ran.
    if (!IsInitialised())
        return;
    WidgetBinding::SetText(m_pText, "");
    if (m_pIconLoader != nullptr)
        m_pIconLoader->removeAllChildrenWithCleanup(true);
    CBaseSGBLayer::Release();
}

bool CCardAlbumPrizeSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"text", Slot(m_pText)}, {"iconLoader", Slot(m_pIconLoader)}});
}
