/*
 * Wraps a CCustomButton with a main text, a price, an item icon and the count the player holds.
 * Init fills the bound labels, starts the inner button with its own info, looks the item up and
 * then listens for resource events, each of which makes RefreshQuantity count again. Release
 * disconnects those listeners before it drops the icon and the item.
 */
#include "classes/client/view/gui/buttons/CItemsButton.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"

CItemsButton::SBTInitInfo::SBTInitInfo(sg2d::SGObject* pTarget, const std::string& strMainTextKey,
                                       sg2d::extension::SEL_SGControlHandler handler)
    : button("", true, handler, pTarget, nullptr), mainText(IGameLocalization::Get().Localize(strMainTextKey))
{
    initLayer = false;
    touchEnabled = false;
}

CItemsButton::~CItemsButton()
{
    CItemsButton::Release();
}

bool CItemsButton::Init(const CSceneLayer::TInitInfo& info)
{
    const SBTInitInfo& buttonInfo = WidgetBinding::InfoAs<SBTInitInfo>(info);
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    WidgetBinding::SetText(m_pMainLabel, buttonInfo.mainText);
    SetPrice(buttonInfo.price);
    if (m_pButton)
        (void)m_pButton->Init(buttonInfo.button);
    // Must come before RefreshQuantity, which shows 0 while no item is set.
    m_pItemDef = CGameContentMgr::FindDef<CItemDef>(buttonInfo.itemId);
    if (m_pItemDef == nullptr)
        g_pLogFunc("WARN", "CItemsButton::Init(): no item %d: no icon", buttonInfo.itemId);
    else if (m_pIconContainer != nullptr && (m_pIcon = m_pItemDef->CreateIconSprite()) != nullptr)
        m_pIconContainer->addChild(m_pIcon);
    RefreshQuantity();
    m_gainedListener.Connect(CPlayerDataEvents::Get().OnResourceGained, this, &CItemsButton::OnResourceChanged);
    m_lostListener.Connect(CPlayerDataEvents::Get().OnResourceLost, this, &CItemsButton::OnResourceChanged);
    return IsInitialised();
}

void CItemsButton::Release()
{
    if (!IsInitialised())
        return;
    // Disconnected first, so that no event refreshes the count while the button is being taken
    // apart.
    m_gainedListener.Disconnect();
    m_lostListener.Disconnect();
    if (m_pIcon != nullptr)
    {
        m_pIcon->removeFromParentAndCleanup(true);
        m_pIcon = nullptr;
    }
    m_pItemDef = nullptr;
    CBaseSGBLayer::Release();
}

bool CItemsButton::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"button", WidgetBinding::Slot(m_pButton)},
                                {"main_lbl", WidgetBinding::Slot(m_pMainLabel)},
                                {"price", WidgetBinding::Slot(m_pPrice)},
                                {"quantity", WidgetBinding::Slot(m_pQuantity)},
                                {"iconContainer", WidgetBinding::Slot(m_pIconContainer)}});
}

void CItemsButton::SetPrice(int nPrice)
{
    WidgetBinding::SetText(m_pPrice, GameUtils::FormatNumber(nPrice, 1));
}

void CItemsButton::RefreshQuantity()
{
    const CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    const CGamePlayerData* pData = pPlayer ? pPlayer->GetPlayerData() : nullptr;
    // A missing player, player data or item counts as 0, so the label still gets a text, such as
    // the localized word followed by ": 0".
    const int nCount = pData && m_pItemDef ? pData->GetItemCount(m_pItemDef) : 0;
    WidgetBinding::SetText(m_pQuantity,
                           IGameLocalization::Get().Localize("##IDS_REQ_HAVE##") + ": " + std::to_string(nCount));
}

void CItemsButton::OnResourceChanged(const CPlayerDataEvents::SResourceEvent&)
{
    // The event's content is ignored and the count is read anew, so changes to other resources do
    // no harm and no running total can drift.
    RefreshQuantity();
}
