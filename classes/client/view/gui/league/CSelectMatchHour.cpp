/*
 * Runs a popup that either closes or sends the player on to a match through the row that opened
 * it. Init holds that row and sets up the buttons; a press on play checks the item, then the
 * tickets, and may ask for confirmation. Both ways out meet in Leave, which plays the exit
 * animation and lets its end callback remove the layer. The leaving flag spans that animation, so
 * only the first way out counts.
 */
#include "classes/client/view/gui/league/CSelectMatchHour.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CItemsButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/league/CLeagueDayPlaySlot.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"

class CListPopUp;

using WidgetBinding::Slot;

CSelectMatchHour* CSelectMatchHour::Show(const TSHInitInfo& info)
{
    return Screens::Open<CSelectMatchHour>(info);
}

CSelectMatchHour::CSelectMatchHour() = default;

CSelectMatchHour::~CSelectMatchHour()
{
    // Named with its class because a virtual call made in a destructor cannot reach a derived
    // override anyway.
    CSelectMatchHour::Release();
}

bool CSelectMatchHour::Init(const TSHInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    // An earlier Init may have left a row here, so it is let go before the new one is held. A null
    // opener is allowed: OnLeftToPlay then just closes the popup.
    ForgetOpener();
    // The opener is a pooled list row: held so that it cannot be reused for another day while the popup is open.
    m_pOpener.reset(info.opener);
    m_nDay = info.day;
    m_nMatch = info.match;
    m_bLeaving = false;
    PlayAnimation("salir", nullptr, nullptr);
    if (m_pClose != nullptr)
        (void)m_pClose->Init(CCustomButton::TCustomButtonInitInfo(
            "", true, sgcontrol_selector(CSelectMatchHour::OnClose), this, nullptr));
    if (m_pPlayNow != nullptr)
    {
        CItemsButton::SBTInitInfo button(this, "##IDS_BT_PLAY_NOW##", sgcontrol_selector(CSelectMatchHour::OnPlayNow));
        button.price = 1;
        button.itemId = kHourChangeItem;
        (void)m_pPlayNow->Init(button);
    }
    WidgetBinding::SetText(m_pTitle, GameUtils::Localize("##IDS_MATCH_HOUR_CHANGE_TEXT##"));
    WidgetBinding::SetText(m_pText, GameUtils::Localize("##IDS_MATCH_HOUR_CHANGE_DESC##"));
    return true;
}

void CSelectMatchHour::OnClose(sg2d::SGObject*, unsigned int)
{
    Leave(false);
}

void CSelectMatchHour::OnPlayNow(sg2d::SGObject*, unsigned int)
{
    // The button can still be pressed while the exit animation runs; without this a second press
    // could open the shop list or the warning over a popup that is going away.
    if (m_bLeaving)
        return;
    const CGamePlayer* pGame = CGameWorld::GetPlayer();
    const CGamePlayerData* pPlayer = pGame != nullptr ? pGame->GetPlayerData() : nullptr;
    if (pPlayer == nullptr)
        return;
    // Only the count is checked; nothing in this method takes the item. Without one the player is
    // sent to the shop list and the popup stays open, so play can be pressed again afterwards.
    if (pPlayer->GetItemCountById(kHourChangeItem) < 1)
    {
        (void)ScreenOpeners::Ask<CListPopUp, TShopListArgs>(
            {GameUtils::Localize("##IDS_RES_CAMBIOHORA_NAME##"), 2, 6, 2});
        return;
    }
    const CLeagueDef* pLeague = pPlayer->GetLeagueDef();
    // Without a league definition the cost is 0, so the missing definition does not itself block
    // the match. With a cost of 3, a player holding 3 tickets leaves at once and one holding 2
    // gets the warning.
    const int nCost = pLeague != nullptr ? pLeague->GetTicketsCost() : 0;
    if (pPlayer->GetTickets() >= nCost)
    {
        Leave(true);
        return;
    }
    CConfirmationPopup::TBPInitInfo warning;
    warning.title = GameUtils::Localize("##IDS_WARNING_HEADER##");
    warning.text = GameUtils::Localize("##IDS_NO_TICKETS_PLAYNOW##");
    // The accept side carries the "back" text and the cancel side "continue", which is why the
    // callback below acts on a false answer.
    warning.acceptText = "##IDS_BT_BACK##";
    warning.cancelText = "##IDS_BT_CONTINUE##";
    (void)m_warning.Follow(
        CConfirmationPopup::Show(warning),
        [this](bool bDone, CKeloLatentResult* pResult)
        {
            auto* pAnswer = dynamic_cast<CConfirmationPopup::TResult*>(pResult);
            // "Continue" (false) plays now; "back" or a failure keeps the popup.
            if (bDone && pAnswer != nullptr && pAnswer->GetResult() != nullptr && !*pAnswer->GetResult())
                Leave(true);
        },
        CScreenCommand::Quiet());
}

void CSelectMatchHour::Leave(bool bPlayNow)
{
    if (m_bLeaving)
        return;
    // Set before the animation starts and cleared again by Init or Release, so the end callback is
    // requested once per opening.
    m_bLeaving = true;
    PlayAnimation("ocultarse", this,
                  bPlayNow ? SG_CALLFUNC_SELECTOR(CSelectMatchHour::OnLeftToPlay)
                           : SG_CALLFUNC_SELECTOR(CSelectMatchHour::OnClosed));
}

void CSelectMatchHour::Close()
{
    // This popup leaves, whatever has opened over it meanwhile.
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        (void)pScene->RemoveLayer(this);
}

void CSelectMatchHour::OnClosed()
{
    Close();
}

void CSelectMatchHour::OnLeftToPlay()
{
    // Close may lead to Release, which empties m_pOpener. The local reference keeps the row alive
    // past that point, and no member is read after Close.
    const sg2d::SGRef<CLeagueDayPlaySlot> pOpener = m_pOpener;
    Close();
    if (pOpener == nullptr)
        return;
    // A row that went back to its pool meanwhile shows another day now.
    if (pOpener->IsInitialised())
        pOpener->PlayNow();
}

void CSelectMatchHour::ForgetOpener()
{
    m_pOpener.reset();
}

void CSelectMatchHour::Release()
{
    if (!IsInitialised())
        return;
    // The warning's callback captures this popup, so it is cancelled before the opener and the
    // buttons are let go.
    m_warning.Cancel();
    ForgetOpener();
    if (m_pClose != nullptr)
        m_pClose->Release();
    if (m_pPlayNow != nullptr)
        m_pPlayNow->Release();
    m_bLeaving = false;
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CSelectMatchHour::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CSelectMatchHour::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"ItemButton", Slot(m_pPlayNow)},
                                {"closeButton", Slot(m_pClose)},
                                {"title", Slot(m_pTitle)},
                                {"text", Slot(m_pText)}});
}
