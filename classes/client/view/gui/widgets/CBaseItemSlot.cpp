/*
 * Fills a row from an item definition and keeps the number held up to date. Init() sends the item
 * down one of two paths, pack or plain item, which both end in FillItem(). That writes the texts,
 * icon and count, and adds a duration for power-ups. After that the player data signal calls
 * RefreshHave() until Release() disconnects it.
 */
#include "classes/client/view/gui/widgets/CBaseItemSlot.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/widgets/CRewardSlot.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"

namespace
{
// Power-ups of this category take their time from their modifier and not from their own duration.
constexpr int kModifierDurationCategory = CItemDef::kCategoryAccelerators;
} // namespace

CBaseItemSlot::~CBaseItemSlot()
{
    CBaseItemSlot::Release();
}

bool CBaseItemSlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TSlotInitInfo& slotInfo = WidgetBinding::InfoAs<TSlotInitInfo>(info);
    if (!CBaseSGBSlot::Init(info))
        return false;
    m_pItem = slotInfo.item;
    m_bCountItself = slotInfo.countItself;
    // Cleared first so that a row set up again with a plain item does not go on counting the
    // contents of its former pack.
    m_pPack = nullptr;
    if (m_pItem != nullptr && m_pItem->IsShopPack())
        ShowPack();
    else if (m_pItem != nullptr)
        ShowItem();
    m_playerDataListener.Connect(CPlayerDataEvents::Get().OnChanged, this, &CBaseItemSlot::RefreshHave);
    return true;
}

void CBaseItemSlot::Release()
{
    // Disconnected before the initialised test, so the signal cannot reach this row even when the
    // rest is skipped.
    m_playerDataListener.Disconnect();
    if (!m_bInitialised)
        return;
    CRewardSlot::RemoveIcon(m_pIcon);
    CBaseSGBSlot::Release();
}

void CBaseItemSlot::ShowPack()
{
    m_pPack = dynamic_cast<CShopPackDef*>(m_pItem);
    // An item that calls itself a pack but is not a CShopPackDef leaves the row unfilled, though
    // Init() still succeeds.
    if (m_pPack == nullptr)
        return;
    // A quantity of 1 or less is not written, and the label keeps the content it had.
    if (m_pPackCountLabel != nullptr && m_pPack->GetQuantity() > 1)
        m_pPackCountLabel->SetText(GameUtils::FormatNumber(m_pPack->GetQuantity(), 0));
    // The id passed is that of the pack's content, so a pack of power-ups also shows the
    // power-up's description and time.
    FillItem(m_pPack->GetName(), m_pPack->GetDescription(), m_pPack->CreateIconSprite(), m_pPack->GetObjectId());
}

void CBaseItemSlot::ShowItem()
{
    FillItem(m_pItem->GetName(), m_pItem->GetDescription(), m_pItem->CreateIconSprite(), m_pItem->GetID());
}

void CBaseItemSlot::FillItem(const std::string& strNameKey, const std::string& strDescriptionKey, sg2d::SGNode* pIcon,
                             int nItemId)
{
    IGameLocalization& texts = IGameLocalization::Get();
    WidgetBinding::SetText(m_pNameLabel, texts.Localize(strNameKey));
    // The former icon goes first; otherwise filling the row twice would leave two icons in the
    // container.
    CRewardSlot::RemoveIcon(m_pIcon);
    if (pIcon != nullptr && m_pIconContainer != nullptr)
    {
        m_pIconContainer->addChild(pIcon);
        m_pIcon.reset(pIcon);
    }
    WidgetBinding::SetText(m_pDescriptionLabel, texts.Localize(strDescriptionKey));
    CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    // Shows the count at once, without waiting for the first change signal. ShowPack() must have
    // set m_pPack by now, because the count depends on it.
    RefreshHave(pPlayer != nullptr ? pPlayer->GetPlayerData() : nullptr);
    const CPowerupDef* pPowerup = CGameContentMgr::FindDef<CPowerupDef>(nItemId);
    if (pPowerup == nullptr)
        return;
    std::string strDescription;
    pPowerup->GetDescriptionText(strDescription);
    // Replaces the description written above with the power-up's own text. Items that are not
    // power-ups have returned by now and keep the first one.
    WidgetBinding::SetText(m_pDescriptionLabel, strDescription);
    const CModifierDef* pModifier = pPowerup->GetModifierDef();
    const int nSeconds = pPowerup->GetCategory() == kModifierDurationCategory
                             ? (pModifier != nullptr ? pModifier->GetVal() : 0)
                             : pPowerup->GetDuration();
    if (m_pTimeLabel == nullptr)
        return;
    m_pTimeLabel->SetText(texts.Localize("##IDS_REQ_TIME##") + ": " + GameUtils::FormatTime(nSeconds, true, 3, 0));
    // A time of 0, as from an accelerator without a modifier, hides the label.
    m_pTimeLabel->setVisible(nSeconds > 0);
}

void CBaseItemSlot::RefreshHave(CGamePlayerData* pPlayerData)
{
    if (pPlayerData == nullptr || m_pItem == nullptr)
        return;
    // A pack normally shows how many of its content the player holds: for a pack of 5, a player
    // with 12 of that item sees 12. With m_bCountItself set, the pack itself is counted.
    m_nHave = m_pPack != nullptr && !m_bCountItself ? pPlayerData->GetItemCountById(m_pPack->GetObjectId())
                                                    : pPlayerData->GetItemCount(m_pItem);
    WidgetBinding::SetText(m_pHaveLabel, IGameLocalization::Get().Localize("##IDS_REQ_HAVE##") + ": " +
                                             GameUtils::FormatNumber(m_nHave, 1));
}

bool CBaseItemSlot::BindItemMember(sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"cantidad", WidgetBinding::Slot(m_pHaveLabel)},
                                {"tiempo_v2", WidgetBinding::Slot(m_pTimeLabel)},
                                {"nombre_v2", WidgetBinding::Slot(m_pNameLabel)},
                                {"descripcion_v2", WidgetBinding::Slot(m_pDescriptionLabel)},
                                {"iconContainer", WidgetBinding::Slot(m_pIconContainer)},
                                {"packCantidad", WidgetBinding::Slot(m_pPackCountLabel)}});
}
