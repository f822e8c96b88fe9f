/*
 * Adds a coins strip to an item list, and only for the objects category in the shop. Init decides
 * whether the strip shows, ShowCoinsStrip makes room for it by moving and shortening the list, and
 * player data changes refresh the amount. Release undoes the move from the saved position and size
 * before the base list is released.
 */
#include "classes/client/view/gui/shop/CShopLockerItemList.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/GameUtils.h"

using WidgetBinding::Slot;

CShopLockerItemList::~CShopLockerItemList()
{
    CShopLockerItemList::Release();
}

bool CShopLockerItemList::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CItemList::Init(info))
        return false;
    // Hidden first, as the strip stays out of sight for every other page.
    if (m_pStrip != nullptr)
        m_pStrip->setVisible(false);
    if (GetCategory() == CItemDef::kCategoryObjects && IsShop())
    {
        ShowCoinsStrip();
        m_playerDataListener.Connect(CPlayerDataEvents::Get().OnChanged, this,
                                     &CShopLockerItemList::OnPlayerDataChanged);
    }
    return true;
}

void CShopLockerItemList::ShowCoinsStrip()
{
    CScrollList* pList = m_pList != nullptr ? m_pList->GetList() : nullptr;
    if (m_pStrip == nullptr || pList == nullptr)
        return;
    const float fHeight = m_pStrip->getContentSize().height;
    // Saved before the list is changed, because Release restores exactly these values. With a
    // strip 40 high, a list at y 100 with a view height of 500 goes to 140 and 460, so y plus
    // height stays 600.
    m_listPosition = m_pList->getPosition();
    m_listViewSize = pList->getViewSize();
    m_bStripShown = true;
    m_pList->setPositionY(m_listPosition.y + fHeight);
    pList->SetViewSize(sg2d::SGSize(m_listViewSize.width, m_listViewSize.height - fHeight));
    m_pStrip->setVisible(true);
    WidgetBinding::SetText(m_pStripCaption, IGameLocalization::Get().Localize("##IDS_SHOP_COINS_COUNTER##"));
    OnPlayerDataChanged(ScreenKit::PlayerData());
}

void CShopLockerItemList::Release()
{
    m_playerDataListener.Disconnect();
    if (!IsInitialised())
        return;
    // The strip's room goes back to the list, which a pooled page shares with other categories.
    if (m_bStripShown && m_pList != nullptr)
    {
        m_pList->setPosition(m_listPosition);
        if (CScrollList* pList = m_pList->GetList())
            pList->SetViewSize(m_listViewSize);
    }
    // Cleared so that a later page without a strip does not restore a stale position.
    m_bStripShown = false;
    CItemList::Release();
}

bool CShopLockerItemList::onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return CItemList::onAssignSGBMemberVariable(pTarget, pName, pNode) ||
           WidgetBinding::Bind(
               pName, pNode,
               {{"fondosNode", Slot(m_pStrip)}, {"fondos", Slot(m_pStripCaption)}, {"monedasNum", Slot(m_pCoins)}});
}

void CShopLockerItemList::OnPlayerDataChanged(CGamePlayerData* pPlayer)
{
    // Null player data leaves the last amount standing.
    if (pPlayer != nullptr)
        WidgetBinding::SetText(m_pCoins, GameUtils::FormatNumber(pPlayer->GetCoins(), 1));
}
