/*
 * Shows one layer of the crest on a button and opens that layer's editor when pressed. Init stores
 * the editor and the layer number, then RefreshIcon builds an icon from the player's saved crest
 * and passes it to SetIcon. The crest editor can call SetIcon itself to show a working copy
 * instead. The layer number set there is also the one a press opens.
 */
#include "classes/client/view/gui/profile/CProfileShieldItemButton.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/profile/CProfileEditShieldItem.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CProfileItemDef.h"
#include "classes/common/data/CProfileMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using WidgetBinding::Slot;

namespace
{
// Adds one picture to the icon. An empty frame name or a sprite that cannot be made adds nothing,
// and a null tint leaves the picture's own colours.
void AddPart(sg2d::SGNode* pIcon, const std::string& strFrame, const SColorRGB* pTint)
{
    if (strFrame.empty())
        return;
    if (sg2d::SGSprite* pSprite = ProfileScreens::MakeSprite(strFrame))
    {
        if (pTint != nullptr)
            ProfileScreens::Tint(pSprite, *pTint);
        pIcon->addChild(pSprite);
    }
}
} // namespace

CProfileShieldItemButton::~CProfileShieldItemButton()
{
    CProfileShieldItemButton::Release();
}

bool CProfileShieldItemButton::Init(const CSceneLayer::TInitInfo& info)
{
    // With init info of another type the button falls back to layer 0 and no editor, and a press
    // then does nothing.
    const auto* pInfo = dynamic_cast<const TProfileInitInfo*>(&info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_pEditor = pInfo != nullptr ? pInfo->pEditor : nullptr;
    (void)SetupButton(m_pButton, "", nullptr);
    m_nLayer = pInfo != nullptr ? pInfo->nLayer : 0;
    SetButtonEnabled(true);
    RefreshIcon();
    return true;
}

void CProfileShieldItemButton::Release()
{
    // Dropping the editor here makes a late press return early in OnShieldElementPressed.
    m_pEditor = nullptr;
    CBaseSGBLayer::Release();
}

bool CProfileShieldItemButton::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode, {{"iconLoader", Slot(m_pIconLoader)}, {"btn_slot", Slot(m_pButton)}});
}

sg2d::extension::SEL_SGControlHandler CProfileShieldItemButton::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                              sg2d::SGString* pName)
{
    return WidgetBinding::Is(pName, "OnShieldElementPressed")
               ? sgcontrol_selector(CProfileShieldItemButton::OnShieldElementPressed)
               : nullptr;
}

void CProfileShieldItemButton::RefreshIcon()
{
    const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    const std::vector<TProfileItem> none;
    // The named empty vector gives the reference something to bind to when there is no player; it
    // has to live as long as crest.
    const std::vector<TProfileItem>& crest = pPlayer != nullptr ? pPlayer->GetProfile().shieldLayers : none;
    // A saved crest may hold fewer layers than the buttons: the missing ones are empty.
    const TProfileItem layer = m_nLayer >= 0 && static_cast<size_t>(m_nLayer) < crest.size()
                                   ? crest[static_cast<size_t>(m_nLayer)]
                                   : TProfileItem();
    // The node is made even for an empty layer, so SetIcon replaces the former picture with an
    // empty icon rather than leaving it.
    auto* pIcon = sg2d::SGNode::create();
    const CProfileItemDef* pItem =
        layer.itemId != TProfileItem::kNoItem ? CProfileMgr::FindItemDef(layer.itemId) : nullptr;
    if (pItem != nullptr)
    {
        AddPart(pIcon, pItem->GetGraphic(), &layer.baseColor);
        // Only items of subcategory 0 have the extra parts: the detail in its own colour, then the
        // frame untinted. Other items show just the graphic in the base colour.
        if (pItem->GetSubcategory() == 0)
        {
            AddPart(pIcon, pItem->GetGraphicDetail(), &layer.detailColor);
            AddPart(pIcon, pItem->GetGraphicFrame(), nullptr);
        }
    }
    SetIcon(pIcon, m_nLayer);
}

void CProfileShieldItemButton::SetIcon(sg2d::SGNode* pIcon, int nLayer)
{
    // Stored before the loader is checked, so a press opens the right layer even when the layout
    // has no icon loader.
    m_nLayer = nLayer;
    m_pIcon = pIcon;
    if (m_pIconLoader == nullptr)
        return;
    m_pIconLoader->removeAllChildrenWithCleanup(true);
    if (pIcon == nullptr)
        return;
    const sg2d::SGSize size = m_pIconLoader->getContentSize();
    // Centred in the loader: a size of 80 by 60 puts the icon at (40, 30).
    pIcon->setPosition(sg2d::SGPoint(size.width / 2, size.height / 2));
    m_pIconLoader->addChild(pIcon);
}

void CProfileShieldItemButton::SetButtonEnabled(bool bEnabled)
{
    if (m_pButton != nullptr)
        m_pButton->setEnabled(bEnabled);
}

void CProfileShieldItemButton::OnShieldElementPressed(sg2d::SGObject*, unsigned int)
{
    if (m_pEditor == nullptr)
        return;
    // The editor goes along as owner of the layer editor that opens.
    CProfileEditShieldItem::TProfileInfo info;
    info.nLayer = m_nLayer;
    info.pOwner = m_pEditor;
    (void)Screens::Open<CProfileEditShieldItem>(info);
}
