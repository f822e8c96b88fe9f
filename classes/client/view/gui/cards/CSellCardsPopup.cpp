/*
 * Lets the player choose how many copies of one card to sell, shows the coins that amount brings,
 * and runs the sale. Show hands out one static result and opens the popup; Init stores the card
 * and starts the count at 1, and the less and more buttons move it through SetCount, which
 * refreshes label, buttons and reward together. A press on sell issues the game command, then
 * collects the reward, then closes. OnPopEnd or Release, whichever comes first, completes the
 * pending result, so a later Show can start again.
 */
#include "classes/client/view/gui/cards/CSellCardsPopup.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/widgets/CCollectRewardSlot.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/GameCmdSellCards.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CPlayerDef.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using WidgetBinding::Slot;

// Static, so it outlives any single popup and limits the screen to one open request at a time.
CKeloLatentResult CSellCardsPopup::ms_result;

CKeloLatentResult* CSellCardsPopup::Show(const TPopupInitInfo& info)
{
    // A pending result belongs to a caller still waiting, so a second request gets the shared
    // failure and leaves this one untouched.
    if (ms_result.GetState() == CKeloLatentObject::STATE_PENDING)
        return CKeloLatentResult::FailShared(-1);
    if (!ms_result.Start())
        return CKeloLatentResult::FailShared(-1);
    // When no popup opens, nothing would later complete the result, and a result left pending
    // would make each following Show fail. It is therefore completed as failed here, and the
    // caller receives it already finished.
    if (Screens::Open<CSellCardsPopup>(info) == nullptr)
        ms_result.Complete(false, -1);
    return &ms_result;
}

CSellCardsPopup* CSellCardsPopup::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CSellCardsPopup>(pDirector, pParent);
}

CSellCardsPopup::~CSellCardsPopup()
{
    // Virtual dispatch no longer reaches derived classes from a destructor, so the call names its
    // class. After an earlier Release it returns at once.
    CSellCardsPopup::Release();
}

int CSellCardsPopup::PricePerCopy(const CCardData* pCard)
{
    // Each lookup depends on the one before it, so a missing card, definition, content manager or
    // balance data gives a price of 0 instead of a null access.
    const CCardDef* pDef = pCard != nullptr ? pCard->GetCardDef() : nullptr;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPlayerDef* pBalance = pContent != nullptr ? pContent->GetPlayerDef() : nullptr;
    return pDef != nullptr && pBalance != nullptr ? pBalance->GetCardPrice(pDef->GetCategory()) : 0;
}

bool CSellCardsPopup::Init(const CSceneLayer::TInitInfo& info)
{
    const TPopupInitInfo& popupInfo = WidgetBinding::InfoAs<TPopupInitInfo>(info);
    // Checked before the base class is initialised, so a request without a card does no set-up
    // work.
    if (popupInfo.card == nullptr)
    {
        g_pLogFunc("WARN", "CSellCardsPopup::Init(): no card to sell");
        return false;
    }
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_pCard = popupInfo.card;
    IGameLocalization& texts = IGameLocalization::Get();
    WidgetBinding::SetText(m_pTitle, texts.Localize("##IDS_SELL_PLAYER_HEADER##"));
    WidgetBinding::SetText(m_pText, texts.Localize("##IDS_SELL_PLAYER_DESC##"));
    WidgetBinding::SetText(m_pRewardTitle, texts.Localize("##IDS_SELL_PLAYER_GET##"));
    if (m_pSell != nullptr)
    {
        CNormalButton::SBTInitInfo sell;
        sell.button =
            CCustomButton::TCustomButtonInitInfo(texts.Localize("##IDS_BT_SELL##"), false,
                                                 sgcontrol_selector(CSellCardsPopup::OnSellPressed), this, nullptr);
        (void)m_pSell->Init(sell);
        // OnSellPressed disables this button once a sale is issued, so Init has to turn it on
        // again.
        m_pSell->SetEnabled(true);
    }
    CCustomButton::Setup(m_pLess, "", false, sgcontrol_selector(CSellCardsPopup::OnLessPressed), this);
    CCustomButton::Setup(m_pMore, "", false, sgcontrol_selector(CSellCardsPopup::OnMorePressed), this);
    CCustomButton::Setup(m_pClose, "", false, sgcontrol_selector(CSellCardsPopup::OnClose), this);
    // Comes last because it reads the copies and price of m_pCard and updates the buttons set up
    // above.
    SetCount(1);
    return true;
}

void CSellCardsPopup::Release()
{
    // Makes repeated calls harmless: the destructor calls Release too.
    if (!IsInitialised())
        return;
    // Both commands hold callbacks that capture this popup, so they are cancelled before its state
    // is torn down.
    m_sell.Cancel();
    m_collect.Cancel();
    m_pCard = nullptr;
    CBaseSGBLayer::Release();
    // After a normal close OnPopEnd has already completed the result, and the check keeps it from
    // being completed twice.
    if (ms_result.GetState() == CKeloLatentObject::STATE_PENDING)
        ms_result.Complete(true, 0);
}

void CSellCardsPopup::OnPopEnd()
{
    if (ms_result.GetState() == CKeloLatentObject::STATE_PENDING)
        ms_result.Complete(true, 0);
}

CSceneLayer::TLayerInfo CSellCardsPopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

bool CSellCardsPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The strings must match the names in the layout. The two sprites named as pressed serve as
    // the inactive look of their buttons, which SetCount shows at either end of the range.
    return WidgetBinding::Bind(pName, pNode,
                               {{"title", Slot(m_pTitle)},
                                {"text", Slot(m_pText)},
                                {"title2", Slot(m_pRewardTitle)},
                                {"cartasNum", Slot(m_pCountLabel)},
                                {"aceptarBtn", Slot(m_pSell)},
                                {"closeBtn", Slot(m_pClose)},
                                {"previousBtn", Slot(m_pLess)},
                                {"previousBtnSprite", Slot(m_pLessActive)},
                                {"previousBtnSpritePressed", Slot(m_pLessInactive)},
                                {"laterBtn", Slot(m_pMore)},
                                {"laterBtnSprite", Slot(m_pMoreActive)},
                                {"laterBtnSpritePressed", Slot(m_pMoreInactive)},
                                {"cobrarSGB", Slot(m_pReward)}});
}

sg2d::SEL_MenuHandler CSellCardsPopup::onResolveSGBSGMenuItemSelector(sg2d::SGObject*, sg2d::SGString* pName)
{
    return WidgetBinding::Is(pName, "onClose") ? SG_MENU_SELECTOR(CSellCardsPopup::OnCloseItem) : nullptr;
}

sg2d::extension::SEL_SGControlHandler CSellCardsPopup::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                     sg2d::SGString* pName)
{
    return WidgetBinding::Is(pName, "onClose") ? sgcontrol_selector(CSellCardsPopup::OnClose) : nullptr;
}

// Does not clamp nCount; the callers check the range first. With 5 copies, a count of 4 gives 4 <
// 4, so the more button goes off and one copy stays; with 2 copies the count is 1 and both buttons
// are off.
void CSellCardsPopup::SetCount(int nCount)
{
    const int nCopies = m_pCard != nullptr ? m_pCard->GetCopies() : 0;
    m_nCount = nCount;
    WidgetBinding::SetText(m_pCountLabel, std::to_string(nCount));
    const bool bLess = nCount > 1;
    const bool bMore = nCount < nCopies - 1;
    if (m_pLess != nullptr)
        m_pLess->SetEnabled(bLess);
    if (m_pLessActive != nullptr)
        m_pLessActive->setVisible(bLess);
    // The exact opposite of bLess, so one sprite of the pair is visible at a time.
    if (m_pLessInactive != nullptr)
        m_pLessInactive->setVisible(nCount < 2);
    if (m_pMore != nullptr)
        m_pMore->SetEnabled(bMore);
    if (m_pMoreActive != nullptr)
        m_pMoreActive->setVisible(bMore);
    if (m_pMoreInactive != nullptr)
        m_pMoreInactive->setVisible(!bMore);
    if (m_pReward != nullptr)
    {
        CCollectRewardSlot::TSlotInitInfo reward;
        // The slot shows the total for the chosen count: at 20 coins a copy, 3 copies show 60.
        reward.amount = PricePerCopy(m_pCard) * nCount;
        reward.itemId = kCoinsItem;
        (void)m_pReward->Init(reward);
    }
}

void CSellCardsPopup::OnLessPressed(sg2d::SGObject*, unsigned int)
{
    if (m_nCount > 1)
        SetCount(m_nCount - 1);
}

void CSellCardsPopup::OnMorePressed(sg2d::SGObject*, unsigned int)
{
    // The same limit as bMore in SetCount, tested again against the current number of copies.
    if (m_pCard != nullptr && m_nCount < m_pCard->GetCopies() - 1)
        SetCount(m_nCount + 1);
}

void CSellCardsPopup::OnSellPressed(sg2d::SGObject*, unsigned int)
{
    // A press while the sale or the collecting is still running is ignored, so one sale cannot be
    // issued twice.
    if (m_pCard == nullptr || m_sell.IsRunning() || m_collect.IsRunning())
        return;
    CGameCmdSellCards::TInitInfo info;
    info.mode = CGameCommand::kModeLocal;
    info.blockInput = false;
    info.cardDataID = m_pCard->GetDataID();
    info.amount = m_nCount;
    CGameCommand::TResult* pResult = ScreenCommands::Issue<CGameCmdSellCards>(info);
    if (pResult != nullptr && m_pSell != nullptr)
        m_pSell->SetEnabled(false);
    // A sale refused or failed shows the error popup and keeps the popup open.
    CScreenCommand::TOptions options = CScreenCommand::Quiet();
    // Added on top of the quiet options, which the collect step in OnSellDone uses unchanged.
    options.showError = true;
    (void)m_sell.Follow(
        pResult, [this](bool bDone, CKeloLatentResult*) { OnSellDone(bDone); }, options);
}

void CSellCardsPopup::OnSellDone(bool bDone)
{
    if (!bDone)
        return;
    // Without a reward slot there is nothing to collect, so the popup closes directly. Otherwise
    // it closes when collecting ends, whether or not that succeeded.
    if (m_pReward == nullptr)
        return OnClose();
    (void)m_collect.Follow(
        m_pReward->Collect(), [this](bool, CKeloLatentResult*) { OnClose(); }, CScreenCommand::Quiet());
}

// Only asks for the removal; the result is completed in OnPopEnd or Release. The default arguments
// let OnSellDone call it without a sender.
void CSellCardsPopup::OnClose(sg2d::SGObject*, unsigned int)
{
    (void)ScreenKit::RemoveFromCity(this);
}
