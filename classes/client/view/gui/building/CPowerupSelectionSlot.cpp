/*
 * Runs the row of a single power-up and its two ways of being used. Init labels the buttons, shows
 * the price, and copies the player's unseen count into the row before resetting it. Both button
 * handlers act through the player and then call ShowButtons, which picks the visible button again
 * from the held amount.
 */
#include "classes/client/view/gui/building/CPowerupSelectionSlot.h"

#include "classes/client/view/gui/building/BuildingScreens.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CCounterNotifier.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CGamePlayer.h"
#include "extensions/GUI/SGControlButton.h"

using namespace sg2d;

CPowerupSelectionSlot::~CPowerupSelectionSlot()
{
    CPowerupSelectionSlot::Release();
}

// The id is the pack's object id, and the same value serves for the held amount, the unseen count
// and the use itself. Without a pack it is -1.
int CPowerupSelectionSlot::GetPowerupId() const
{
    return m_pPack != nullptr ? m_pPack->GetObjectId() : -1;
}

bool CPowerupSelectionSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseItemSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    if (m_pUseButton != nullptr)
        (void)SetupButton(m_pUseButton, BuildingScreens::Localize("##IDS_BT_USE##").c_str(), nullptr);
    // The premium button gets its handler here in code, while the use button gets its handler by
    // name from the layout.
    CCustomButton::Setup(m_pPremiumButton, "", false, sgcontrol_selector(CPowerupSelectionSlot::OnPremiumButton), this);
    ShowButtons();
    WidgetBinding::SetText(m_pPrice,
                           GameUtils::FormatNumber(m_pPack != nullptr ? static_cast<int>(m_pPack->GetPrice()) : 0, 0));
    CGamePlayer* pPlayer = BuildingScreens::Player();
    // Read before the reset below, which would otherwise leave nothing to show. From here on the
    // row counts down its own copy.
    m_nNewCount = pPlayer != nullptr ? pPlayer->GetPowerupCount(GetPowerupId()) : 0;
    if (m_pNotifier != nullptr)
    {
        CCounterNotifier::SCNInitInfo notifier;
        notifier.look = CCounterNotifier::kLookColoured;
        (void)m_pNotifier->Init(notifier);
        m_pNotifier->SetCount(m_nNewCount);
    }
    // The player has seen it now.
    if (pPlayer != nullptr)
        pPlayer->ResetPowerupCount(GetPowerupId());
    return IsInitialised();
}

void CPowerupSelectionSlot::Release()
{
    // Comes before the base Release, as the test relies on the row still being initialised.
    if (IsInitialised() && m_pNotifier != nullptr)
        m_pNotifier->Release();
    CBaseItemSlot::Release();
}

// Shows one of the two choices: with 1 held the use button is visible, and once the amount reads 0
// the premium node takes its place. Without player data the amount counts as 0.
void CPowerupSelectionSlot::ShowButtons()
{
    const CGamePlayerData* pData = BuildingScreens::PlayerData();
    const int nHeld = pData != nullptr ? pData->GetItemCountById(GetPowerupId()) : 0;
    if (m_pUseButton != nullptr)
        m_pUseButton->setVisible(nHeld > 0);
    if (m_pPremiumNode != nullptr)
        m_pPremiumNode->setVisible(nHeld <= 0);
}

bool CPowerupSelectionSlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    // The base class gets the first try at each name; only names it does not take are looked up
    // below.
    if (BindItemMember(pName, pNode))
        return true;
    return WidgetBinding::Bind(pName, pNode,
                               {{"useButton", Slot(m_pUseButton)},
                                {"premiumBtn", Slot(m_pPremiumButton)},
                                {"nodePremiumBtn", Slot(m_pPremiumNode)},
                                {"precio_v2", Slot(m_pPrice)},
                                {"notifier", Slot(m_pNotifier)}});
}

extension::SEL_SGControlHandler CPowerupSelectionSlot::onResolveSGBSGControlSelector(SGObject* pTarget, SGString* pName)
{
    if (WidgetBinding::Is(pName, "onUseButton"))
        return sgcontrol_selector(CPowerupSelectionSlot::OnUseButton);
    return CBaseItemSlot::onResolveSGBSGControlSelector(pTarget, pName);
}

// Lowers the unseen badge by one per press, stopping at 0: with 2 unseen, three presses show 1, 0,
// 0. The badge changes whether or not the use succeeds, as the result is ignored.
void CPowerupSelectionSlot::OnUseButton(SGObject*, unsigned int)
{
    if (m_nNewCount > 0)
    {
        --m_nNewCount;
        if (m_pNotifier != nullptr)
            m_pNotifier->SetCount(m_nNewCount);
    }
    if (CGamePlayer* pPlayer = BuildingScreens::Player())
        (void)pPlayer->UsePowerup(GetPowerupId(), false);
    ShowButtons();
}

void CPowerupSelectionSlot::OnPremiumButton(SGObject*, unsigned int)
{
    CGamePlayer* pPlayer = BuildingScreens::Player();
    // A missing player or a refused use leads to the premium shop; a successful use leaves the
    // player on this row.
    if (pPlayer == nullptr || !pPlayer->UsePowerup(GetPowerupId(), true))
        (void)Screens::Open<CPremiumShopPopUp>({});
    ShowButtons();
}
