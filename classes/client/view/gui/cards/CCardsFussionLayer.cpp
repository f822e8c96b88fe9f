/*
 * Runs the screen where three placed cards are exchanged for one new card at a price. A pressed
 * slot opens the card picker, and OnCardPicked stores the answer in m_placed, refreshes average
 * and price, and enables the fuse button once the three places are filled. OnFusePressed issues
 * the command, shows the saving indicator and takes the input block; OnFusionDone then starts the
 * reveal or hands over to FailFusion. The block is given back when the reveal ends or the fusion
 * fails. Release can come at any of these steps, so it cancels pending requests and undoes
 * whatever is still held.
 */
#include "classes/client/view/gui/cards/CCardsFussionLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/cards/CPlayerCardsLayer.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/kit/CPopupItemSlot.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CSaveGameNotify.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameSound.h"
#include "classes/common/control/commands/GameCmdCardsFussion.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CGamePlayer.h"

#include <string>

class CListPopUp;

using WidgetBinding::Slot;

namespace
{
constexpr float kShineTime = 1.5f;

} // namespace

CCardsFussionLayer* CCardsFussionLayer::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CCardsFussionLayer>(pDirector, pParent);
}

CCardsFussionLayer* CCardsFussionLayer::Open()
{
    return Screens::Open<CCardsFussionLayer>(SCFInitInfo());
}

CCardsFussionLayer::CCardsFussionLayer() = default;

CCardsFussionLayer::~CCardsFussionLayer()
{
    // Release returns early on a layer that is not initialised, so the destructor can call it
    // unconditionally.
    CCardsFussionLayer::Release();
}

bool CCardsFussionLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info))
        return false;
    // -1 means that no slot is waiting for the picker's answer.
    m_nFillingSlot = -1;
    m_placed = {};
    IGameLocalization& texts = IGameLocalization::Get();
    WidgetBinding::SetText(m_pTitle, texts.Localize("##IDS_CARD_FUSSION_TITLE##"));
    WidgetBinding::SetText(m_pDescription, texts.Localize("##IDS_CARD_FUSSION_DESC##"));
    WidgetBinding::SetText(m_pAverageCaption, texts.Localize("##IDS_GEN_PLAYERS_AVERAGE##"));
    WidgetBinding::SetText(m_pAverageValue, "-");
    GameUtils::SetVisible(m_pTitle, true);
    GameUtils::SetVisible(m_pAverageCaption, true);
    GameUtils::SetVisible(m_pAverageValue, true);
    // This button is the way out after a fusion. It starts hidden and disabled, OnFusePressed
    // makes it visible, and OnRevealDone or FailFusion enables it.
    if (m_pStoreButton != nullptr)
    {
        CNormalButton::SBTInitInfo store;
        store.button =
            CCustomButton::TCustomButtonInitInfo(texts.Localize("##IDS_BT_STORE##"), false,
                                                 sgcontrol_selector(CCardsFussionLayer::OnStorePressed), this, nullptr);
        (void)m_pStoreButton->Init(store);
        m_pStoreButton->SetEnabled(false);
        m_pStoreButton->setVisible(false);
    }
    // The order must follow m_placeButtons, since the handler that is called is what tells one
    // place from another.
    const std::array<sg2d::extension::SEL_SGControlHandler, kPlaceCount> placeHandlers = {
        sgcontrol_selector(CCardsFussionLayer::OnSlotPressed01),
        sgcontrol_selector(CCardsFussionLayer::OnSlotPressed02),
        sgcontrol_selector(CCardsFussionLayer::OnSlotPressed03)};
    for (size_t i = 0; i < m_placeButtons.size(); ++i)
        CCustomButton::Setup(m_placeButtons[i], "+", false, placeHandlers[i], this);
    CCustomButton::Setup(m_pFuseButton, "", false, sgcontrol_selector(CCardsFussionLayer::OnFusePressed), this);
    // Stays disabled until OnCardPicked finds a card in each place.
    if (m_pFuseButton != nullptr)
        m_pFuseButton->SetEnabled(false);
    WidgetBinding::SetText(m_pFuseCaption, texts.Localize("##IDS_BTN_FUSSION##"));
    WidgetBinding::SetText(m_pPrice, "-");
    UpdateCoinCount();
    CPlayerDataEvents& events = CPlayerDataEvents::Get();
    // Gains and losses share one handler. Both connections are undone in Release, so that no event
    // reaches a layer that has been let go.
    m_gained.Connect(events.OnResourceGained, this, &CCardsFussionLayer::OnItemAmountChanged);
    m_lost.Connect(events.OnResourceLost, this, &CCardsFussionLayer::OnItemAmountChanged);
    // There is no average to derive a price from yet; the first picked card brings this node into
    // view.
    GameUtils::SetVisible(m_pItemButtonNode, false);
    CreateComponents();
    m_nAverage = 0;
    return true;
}

// Fills four entries, the three places and the result card at index 3. An entry that already has a
// component, or whose holder was not bound, is passed over, so a repeated call creates just what
// is absent.
void CCardsFussionLayer::CreateComponents()
{
    const CGamePlayerData* pPlayerData = ScreenKit::PlayerData();
    for (size_t i = 0; i < m_components.size(); ++i)
    {
        if (m_components[i] != nullptr || m_holders[i] == nullptr)
            continue;
        CCardFlowCard* pCard = CCardFlowCard::GetOrCreate(CGameViewDirector::Get(), nullptr);
        if (pCard == nullptr)
            continue;
        CCardFlowCard::TCFCInitInfo cardInfo;
        if (pPlayerData != nullptr)
            cardInfo.teamProfile = pPlayerData->GetProfile();
        cardInfo.bHideCopiesMark = true;
        cardInfo.bShine = false;
        pCard->setAnchorPoint(sg2d::SGPoint(0.5f, 0.5f));
        const sg2d::SGSize size = pCard->getContentSize();
        pCard->setPosition(sg2d::SGPoint(-size.width / 2, -size.height / 2));
        m_holders[i]->addChild(pCard);
        // The card is already a child of its holder when Init fails, so it goes back to the pool
        // and the entry stays null. That is why users of m_components check for null.
        if (!pCard->Init(cardInfo))
        {
            ReturnToPool(pCard);
            continue;
        }
        pCard->ShowFront(0);
        // Kept out of sight until a card is assigned to it: by OnCardPicked for a place, by
        // OnFusionDone for the result.
        pCard->setVisible(false);
        m_components[i] = pCard;
    }
}

void CCardsFussionLayer::Release()
{
    if (!IsInitialised())
        return;
    // Pending answers are cancelled first, because their callbacks use the members that are
    // cleared below.
    m_fusion.Cancel();
    m_pick.Cancel();
    m_gained.Disconnect();
    m_lost.Disconnect();
    // Reveal sounds may still be waiting, up to three seconds after the fusion finished.
    unscheduleAllSelectors();
    HideSaving();
    // Needed when the screen goes away during a fusion or its reveal, as the input would otherwise
    // stay blocked.
    m_block.Give();
    // The mark sits on the card and not on this layer, so it would outlast the screen if it were
    // not taken off here.
    for (CCard*& pCard : m_placed)
    {
        if (pCard != nullptr)
            pCard->SetInFusion(false);
        pCard = nullptr;
    }
    for (CCardFlowCard*& pComponent : m_components)
        if (pComponent != nullptr)
        {
            CCardFlowCard* pCard = pComponent;
            // Cleared before the card is returned, so that no entry points to a card already in
            // the pool.
            pComponent = nullptr;
            ReturnToPool(pCard);
        }
    CBaseSGBLayer::Release();
}

void CCardsFussionLayer::onEnter()
{
    CBaseSGBLayer::onEnter();
    PlayTimeline("Default");
}

void CCardsFussionLayer::onExit()
{
    CBaseSGBLayer::onExit();
    // Takes off the marks but leaves m_placed as it is; Release is what empties the places.
    for (CCard* pCard : m_placed)
        if (pCard != nullptr)
            pCard->SetInFusion(false);
}

CSceneLayer::TLayerInfo CCardsFussionLayer::GetLayerInfo()
{
    return SlidingScreenInfo();
}

THeaderConfig CCardsFussionLayer::GetHeaderConfig()
{
    THeaderConfig config;
    config.bringToFront = true;
    config.visible = true;
    config.mode = THeaderConfig::kModeReduced;
    config.cityName = IGameLocalization::Get().Localize("##IDS_GEN_FUSSION##");
    config.title = "";
    config.boostFooterShown = false;
    config.boostFooterAnimated = true;
    config.eventBadgeVisible = false;
    return config;
}

bool CCardsFussionLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // Holders 0 to 2 and the place buttons share the slot numbers of m_placed. Holder 3 is for the
    // new card and has no button.
    return WidgetBinding::Bind(pName, pNode,
                               {{"bocadilloLbl", Slot(m_pDescription)},
                                {"txtLbl", Slot(m_pTitle)},
                                {"canjearBtn", Slot(m_pStoreButton)},
                                {"nodeCard01", Slot(m_holders[0])},
                                {"nodeCard02", Slot(m_holders[1])},
                                {"nodeCard03", Slot(m_holders[2])},
                                {"slotBtn01", Slot(m_placeButtons[0])},
                                {"slotBtn02", Slot(m_placeButtons[1])},
                                {"slotBtn03", Slot(m_placeButtons[2])},
                                {"nodeCardNew", Slot(m_holders[3])},
                                {"mediaLbl", Slot(m_pAverageCaption)},
                                {"mediaNumLbl", Slot(m_pAverageValue)},
                                {"nodeItemButton", Slot(m_pItemButtonNode)},
                                {"button", Slot(m_pFuseButton)},
                                {"main_lbl", Slot(m_pFuseCaption)},
                                {"price", Slot(m_pPrice)},
                                {"quantity", Slot(m_pQuantity)},
                                {"iconContainer", Slot(m_pIconContainer)}});
}

// Lets the layout name the slot handlers itself; Init connects the same three in code. Null is
// returned for a name not known here.
sg2d::extension::SEL_SGControlHandler CCardsFussionLayer::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                        sg2d::SGString* pName)
{
    if (WidgetBinding::Is(pName, "OnSlotPressed01"))
        return sgcontrol_selector(CCardsFussionLayer::OnSlotPressed01);
    if (WidgetBinding::Is(pName, "OnSlotPressed02"))
        return sgcontrol_selector(CCardsFussionLayer::OnSlotPressed02);
    if (WidgetBinding::Is(pName, "OnSlotPressed03"))
        return sgcontrol_selector(CCardsFussionLayer::OnSlotPressed03);
    return nullptr;
}

// Null stands both for an empty place and for a slot outside 0 to 2.
CCard* CCardsFussionLayer::GetPlacedCard(int nSlot) const
{
    return nSlot >= 0 && nSlot < kPlaceCount ? m_placed[static_cast<size_t>(nSlot)] : nullptr;
}

CCardFlowCard* CCardsFussionLayer::GetComponent(int nSlot) const
{
    // The upper bound is inclusive here, unlike in GetPlacedCard: index 3 is the result component.
    return nSlot >= 0 && nSlot <= kPlaceCount ? m_components[static_cast<size_t>(nSlot)] : nullptr;
}

// --- Coins ---------------------------------------------------------------------------------------------------

void CCardsFussionLayer::UpdateCoinCount()
{
    // One icon at a time: each change of an amount replaces it.
    if (m_pIconContainer != nullptr)
    {
        m_pIconContainer->removeAllChildrenWithCleanup(true);
        if (const CItemDef* pCoins = CGameContentMgr::FindDef<CItemDef>(kCoinsItem))
            if (sg2d::SGNode* pIcon = pCoins->CreateIconSprite())
                m_pIconContainer->addChild(pIcon);
    }
    const CGamePlayerData* pPlayerData = ScreenKit::PlayerData();
    // Without player data the amount reads 0 and the label is still written.
    const int32_t nCoins = pPlayerData != nullptr ? pPlayerData->GetItemCountById(kCoinsItem) : 0;
    WidgetBinding::SetText(m_pQuantity,
                           IGameLocalization::Get().Localize("##IDS_REQ_HAVE##") + ": " + std::to_string(nCoins));
}

// --- Picking -------------------------------------------------------------------------------------------------

void CCardsFussionLayer::OnSlotPressed(int nSlot)
{
    // The places must not change while a fusion is running, since the command was given their
    // cards.
    if (nSlot < 0 || nSlot >= kPlaceCount || IsFusing())
        return;
    // The picker answers later through a callback that carries no slot, so the slot is remembered
    // here.
    m_nFillingSlot = nSlot;
    // Repeated cards not yet placed, pulled up to be picked.
    CPlayerCardsLayer::SPCInitInfo picker;
    picker.nSelectedCardId = -1;
    picker.nPositionFilter = 0;
    picker.nCardFilter = kRepeatedCardsFilter;
    picker.bKeepFilteredOut = false;
    picker.bEventTeam = false;
    picker.bPullEnabled = true;
    picker.bOwnedLook = true;
    picker.bHideCopiesMark = false;
    picker.nCompareSlot = -2;
    (void)m_pick.Follow(
        CPlayerCardsLayer::Show(picker),
        [this](bool bDone, CKeloLatentResult* pResult)
        {
            // A picker closed without a choice and a result of another type both end up as null,
            // which OnCardPicked ignores, leaving the place as it was.
            auto* pPicked = dynamic_cast<CPlayerCardsLayer::TResult*>(pResult);
            OnCardPicked(bDone && pPicked != nullptr ? *pPicked->GetResult() : nullptr);
        },
        CScreenCommand::Quiet());
}

void CCardsFussionLayer::OnCardPicked(CCard* pCard)
{
    // Checked again because time passes between the press and the answer.
    if (pCard == nullptr || m_nFillingSlot < 0 || m_nFillingSlot >= kPlaceCount || IsFusing())
        return;
    const auto nSlot = static_cast<size_t>(m_nFillingSlot);
    // The old card is unmarked before the new one is marked. If the player picks the same card
    // again, this order leaves it marked; the reverse would leave it unmarked.
    if (m_placed[nSlot] != nullptr)
        m_placed[nSlot]->SetInFusion(false);
    m_placed[nSlot] = pCard;
    pCard->SetInFusion(true);
    if (CCardFlowCard* pComponent = m_components[nSlot])
    {
        pComponent->SetCard(pCard);
        pComponent->setVisible(true);
    }
    // A place can be refilled at any time before the fusion, so all three are examined after each
    // pick instead of keeping a count.
    bool bAllPlaced = true;
    for (const CCard* pPlaced : m_placed)
        bAllPlaced = bAllPlaced && pPlaced != nullptr;
    // Has to come before the price, which is looked up from m_nAverage.
    UpdateAverage();
    if (m_pFuseButton != nullptr)
        m_pFuseButton->SetEnabled(bAllPlaced);
    const CPlayerDef* pBalance =
        CGameContentMgr::GetInstance() != nullptr ? CGameContentMgr::GetInstance()->GetPlayerDef() : nullptr;
    // Without the balance data the price is shown as 0.
    const int32_t nPrice = pBalance != nullptr ? pBalance->GetFusionPrice(m_nAverage) : 0;
    WidgetBinding::SetText(m_pPrice, GameUtils::FormatNumber(nPrice, 1));
    GameUtils::SetVisible(m_pItemButtonNode, true);
    // From here a further answer without a new press is ignored.
    m_nFillingSlot = -1;
}

// Empty places are left out, and the division drops the fraction: 61 and 70 give 131 / 2 = 65, and
// adding 72 gives 203 / 3 = 67. With nothing placed the average is 0, which also avoids dividing
// by zero.
void CCardsFussionLayer::UpdateAverage()
{
    int nSum = 0;
    int nCount = 0;
    for (const CCard* pCard : m_placed)
        if (pCard != nullptr)
        {
            nSum += pCard->GetTotalSkill(false);
            ++nCount;
        }
    m_nAverage = nCount > 0 ? nSum / nCount : 0;
    WidgetBinding::SetText(m_pAverageValue, std::to_string(m_nAverage));
}

// --- Fusing --------------------------------------------------------------------------------------------------

void CCardsFussionLayer::OnFusePressed(sg2d::SGObject*, unsigned int)
{
    // The block stays held while the reveal plays, after the command itself is done, so the second
    // test covers that stretch.
    if (IsFusing() || m_block.IsHeld())
        return;
    CGameCmdCardsFussion::SGCCFInitInfo info;
    info.mode = CGameCommand::kModeSaveSoon;
    info.blockInput = true;
    for (const CCard* pCard : m_placed)
        if (pCard != nullptr && pCard->GetCardData() != nullptr)
            info.cardDataIDs.push_back(pCard->GetCardData()->GetDataID());
    // Issued before anything on the screen changes, so a null result can return with the places
    // and the fuse button as they were.
    CGameCommand::TResult* pResult = ScreenCommands::Issue<CGameCmdCardsFussion>(info);
    if (pResult == nullptr)
    {
        // The coins do not cover the price: the coins shop, the places kept.
        (void)ScreenOpeners::Ask<CListPopUp, TShopListArgs>({IGameLocalization::Get().Localize("##IDS_RES_MONEDA##"),
                                                             CItemDef::kCategoryResources, CItemDef::kSubcatCoins,
                                                             CPopupItemSlot::kBuyRow});
        return;
    }
    GameUtils::SetVisible(m_pItemButtonNode, false);
    // Visible but still disabled, so the player cannot leave by it until the fusion has ended.
    GameUtils::SetVisible(m_pStoreButton, true);
    GameUtils::SetVisible(m_pTitle, false);
    GameUtils::SetVisible(m_pAverageCaption, false);
    GameUtils::SetVisible(m_pAverageValue, false);
    // Indicator and block come before Follow because the callback undoes both; a result delivered
    // at once would otherwise find nothing to undo.
    ShowSaving();
    m_block.Take();
    (void)m_fusion.Follow(
        pResult, [this](bool bDone, CKeloLatentResult* pDone) { OnFusionDone(bDone, pDone); }, CScreenCommand::Quiet());
}

void CCardsFussionLayer::OnFusionDone(bool bDone, CKeloLatentResult* pResult)
{
    const auto* pFused = bDone ? ScreenCommands::ResultOf<CGameCmdCardsFussion::TCmdResult>(pResult) : nullptr;
    CGamePlayer* pPlayer = ScreenKit::Player();
    // The card shown is the player's own, looked up by definition id, rather than the one in the
    // result. If the result, its card, the player or the lookup is absent, pCard is null and the
    // fusion counts as failed.
    CCard* pCard = pFused != nullptr && pFused->newCard != nullptr && pPlayer != nullptr
                       ? pPlayer->GetCard(pFused->newCard->GetDefID())
                       : nullptr;
    if (pCard == nullptr)
    {
        // A command that did not complete is an ordinary failure; just the completed one without a
        // usable card is logged.
        if (bDone)
            g_pLogFunc("WARN", "CCardsFussionLayer::OnFusionDone(): the fusion carried no card");
        return FailFusion();
    }
    if (CCardFlowCard* pResultCard = GetResultComponent())
    {
        pResultCard->SetCard(pCard);
        pResultCard->setVisible(true);
    }
    // The indicator goes now, but the input block is kept until OnRevealDone.
    HideSaving();
    PlayAnimation("canjearCartas", this, SG_CALLFUNC_SELECTOR(CCardsFussionLayer::OnRevealDone));
    // The card stays on the player's pending list while the reveal plays, and OnRevealDone clears
    // that list.
    pPlayer->AddPendingNewCard(pFused->newCard->GetDefID());
    IGameSound::Get().PlayEffect("FX_MATCH_CARDBATTLE_001", false);
    // The sounds follow the reveal at 0, 1, 2 and 3 seconds, so a change in the animation's timing
    // means adjusting these delays too.
    scheduleOnce(SG_SCHEDULE_SELECTOR(CCardsFussionLayer::PlayBattleSound), 1.0f);
    scheduleOnce(SG_SCHEDULE_SELECTOR(CCardsFussionLayer::PlayFallSound), 2.0f);
    scheduleOnce(SG_SCHEDULE_SELECTOR(CCardsFussionLayer::PlayFlashSound), 3.0f);
}

// A fusion that did not end well gives everything back: the indicator, the input, and a way out.
void CCardsFussionLayer::FailFusion()
{
    // Reached from m_fusion's own callback, so Cancel is called here while that callback is still
    // running.
    m_fusion.Cancel();
    HideSaving();
    m_block.Give();
    ScreenCommands::ShowError();
    if (m_pStoreButton != nullptr)
    {
        m_pStoreButton->setVisible(true);
        m_pStoreButton->SetEnabled(true);
    }
}

// Runs when "canjearCartas" ends. It is the successful counterpart of FailFusion: it gives back
// the input and enables the way out.
void CCardsFussionLayer::OnRevealDone()
{
    LoopFinalTimeline();
    m_block.Give();
    if (m_pStoreButton != nullptr)
        m_pStoreButton->SetEnabled(true);
    if (CCardFlowCard* pResultCard = GetResultComponent())
        pResultCard->PlayShine(kShineTime);
    if (CGamePlayer* pPlayer = ScreenKit::Player())
        pPlayer->ClearPendingNewCards();
}

// Names itself as the end callback, so "cartaFinal" starts over each time it finishes.
void CCardsFussionLayer::LoopFinalTimeline()
{
    PlayAnimation("cartaFinal", this, SG_CALLFUNC_SELECTOR(CCardsFussionLayer::LoopFinalTimeline));
}

// Takes this layer off the city; no store is opened here.
void CCardsFussionLayer::OnStorePressed(sg2d::SGObject*, unsigned int)
{
    (void)ScreenKit::RemoveFromCity(this);
}

void CCardsFussionLayer::ShowSaving()
{
    CCityScene* pScene = CCityScene::GetCurrent();
    // A notify already held means it is on show, so Show is not called twice. Without a city scene
    // the fusion goes on with no indicator.
    if (m_pSaveNotify != nullptr || pScene == nullptr || pScene->GetSaveNotify() == nullptr)
        return;
    // Kept in a member so that HideSaving hides the very notify shown here, whatever scene is
    // current by then.
    m_pSaveNotify.reset(pScene->GetSaveNotify());
    m_pSaveNotify->Show();
}

void CCardsFussionLayer::HideSaving()
{
    // The member is emptied before Hide is called, so a second call does nothing. OnFusionDone,
    // FailFusion and Release can each call this without knowing whether another already has.
    const sg2d::SGRef<CSaveGameNotify> pNotify = std::move(m_pSaveNotify);
    if (pNotify != nullptr)
        pNotify->Hide();
}

void CCardsFussionLayer::PlayBattleSound(float)
{
    IGameSound::Get().PlayEffect("FX_MATCH_CARDBATTLE_002", false);
}

void CCardsFussionLayer::PlayFallSound(float)
{
    IGameSound::Get().PlayEffect("FX_OPENCARDS_FALL", false);
}

void CCardsFussionLayer::PlayFlashSound(float)
{
    IGameSound::Get().PlayEffect("FX_OPENCARDS_FLASH", false);
}
