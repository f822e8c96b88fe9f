/*
 * Adapts the shop pack row to a safety box, switching its parts between shop and locker. The base
 * class sets up the row, ShowPack picks the visible parts and remembers the box, and both the info
 * and use buttons end in OpenInfo. A purchase runs as a followed command that refreshes the held
 * count when it succeeds.
 */
#include "classes/client/view/gui/shop/CSafetyBoxSlot.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CCounterNotifier.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CSafetyBoxDef.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <string>

class CPremiumShopPopUp;
class CSafetyBoxInfoPopup;

using WidgetBinding::Slot;

CSafetyBoxSlot::~CSafetyBoxSlot()
{
    CSafetyBoxSlot::Release();
}

bool CSafetyBoxSlot::Init(const CSceneLayer::TInitInfo& info)
{
    // Cleared first so a shop row shows no count until something is bought; a locker row gets its
    // count at the end of Init.
    WidgetBinding::SetText(m_pHeld, "");
    if (!CShopPackSlot::Init(info))
        return false;
    CCustomButton::Setup(m_pInfoButton, "", false, sgcontrol_selector(CSafetyBoxSlot::OnInfo), this);
    if (IsLocker())
        ShowHeld();
    return true;
}

void CSafetyBoxSlot::Release()
{
    // The purchase callback writes to this row's label, so it is cancelled before the row is torn
    // down.
    m_buy.Cancel();
    CShopPackSlot::Release();
}

bool CSafetyBoxSlot::onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The held count is the box's own, not what the box holds: the row writes it itself.
    if (WidgetBinding::Bind(pName, pNode,
                            {{"cantidad_v2", Slot(m_pHeld)},
                             {"btn_info", Slot(m_pInfoButton)},
                             {"btn_info_imagen", Slot(m_pInfoImage)}}))
        return true;
    return CShopPackSlot::onAssignSGBMemberVariable(pTarget, pName, pNode);
}

void CSafetyBoxSlot::ShowPack()
{
    // The base runs first so that the visibility set below has the last word.
    CShopPackSlot::ShowPack();
    const bool bShop = !IsLocker();
    for (sg2d::SGNode* pNode :
         {static_cast<sg2d::SGNode*>(m_pInfoButton), static_cast<sg2d::SGNode*>(m_pInfoImage),
          static_cast<sg2d::SGNode*>(m_pBuyButton), static_cast<sg2d::SGNode*>(m_pPrice), m_pBuyNode})
        GameUtils::SetVisible(pNode, bShop);
    GameUtils::SetVisible(m_pUseButton, !bShop);
    GameUtils::SetVisible(m_pNotifier, !bShop);
    // Null when the item is not a safety box; OpenInfo then does nothing.
    m_pBox = dynamic_cast<const CSafetyBoxDef*>(m_pItem);
}

void CSafetyBoxSlot::ShowHeld()
{
    const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    // Counts the boxes themselves by item id; without player data or an item the text shows 0.
    const int nHeld = pPlayer != nullptr && m_pItem != nullptr ? pPlayer->GetItemCountById(m_pItem->GetID()) : 0;
    WidgetBinding::SetText(m_pHeld,
                           IGameLocalization::Get().Localize("##IDS_REQ_HAVE##") + ": " + std::to_string(nHeld));
}

void CSafetyBoxSlot::OnBuy(sg2d::SGObject*, unsigned int)
{
    // A second press while a purchase is running is dropped, so it cannot buy twice.
    if (m_pPack == nullptr || IsLocker() || m_buy.IsRunning())
        return;
    CGameCommand::TResult* pResult = IssueBuy();
    // No result means no purchase was started, and the gem shop is offered instead.
    if (pResult == nullptr)
    {
        (void)Screens::Open<CPremiumShopPopUp>({});
        return;
    }
    (void)m_buy.Follow(
        pResult,
        [this](bool bDone, CKeloLatentResult*)
        {
            if (bDone)
                ShowHeld();
        },
        CScreenCommand::Quiet());
}

void CSafetyBoxSlot::OnUse(sg2d::SGObject*, unsigned int)
{
    OpenInfo(false);
}

void CSafetyBoxSlot::OnInfo(sg2d::SGObject*, unsigned int)
{
    OpenInfo(true);
}

void CSafetyBoxSlot::OpenInfo(bool bInfoOnly)
{
    if (m_pBox == nullptr)
        return;
    (void)Screens::Open<CSafetyBoxInfoPopup>({m_pBox, bInfoOnly});
}
