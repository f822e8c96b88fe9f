/*
 * Offers the found players in a carousel and turns the selected one into a hire or a purchase.
 * Refresh builds a card for each usable record, and OnCardSelected keeps the choice in m_pCurrent,
 * on which the hire and buy buttons act. A hire goes through OnHire, ProceedWithHire and
 * StartHire, then waits for the task's finish event before returning to the categories; a purchase
 * returns after OnBought. The cards in m_cards belong to this page and are only lent to the
 * carousel, which must be released before they are deleted. m_bBlocking records whether this page
 * holds the scene's input block.
 */
#include "classes/client/view/gui/playerbase/CHirePlayerLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/client/view/gui/kit/CCardFlowSlot.h"
#include "classes/client/view/gui/kit/CRequisitesList.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/playerbase/CPlayerBase.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/GameCmdBuyCard.h"
#include "classes/common/control/commands/GameCmdCancelPromote.h"
#include "classes/common/control/commands/GameCmdInitTask.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CPromoteTaskData.h"
#include "classes/common/data/CTaskDef.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <cstdio>

class CBuyResourcesPopUp;
class CCardOfferPopup;
class CPremiumShopPopUp;

using namespace sg2d;
using WidgetBinding::Slot;

namespace
{
// Seconds between the end of a hire or a purchase and the return to the categories.
constexpr float kHireReturnDelay = 0.4f;
constexpr float kPurchaseReturnDelay = 0.7f;

void SetLabel(SGLabelTTF* pLabel, const std::string& strText)
{
    if (pLabel != nullptr)
        pLabel->setString(strText.c_str());
}

CGamePlayerData* PlayerData()
{
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    return pData != nullptr && pData->GetWorldData() != nullptr ? pData->GetWorldData()->GetPlayerData() : nullptr;
}

const CTaskDef* HireTaskOf(const CCard* pCard)
{
    const CCardData* pRecord = pCard != nullptr ? pCard->GetCardData() : nullptr;
    // A null result is what makes the page treat a card as a purchase: price and buy button
    // instead of requirements and hire button. A negative promote task id leads there.
    return pRecord != nullptr && pRecord->GetPromoteTaskID() >= 0
               ? CGameContentMgr::FindDef<CTaskDef>(pRecord->GetPromoteTaskID())
               : nullptr;
}

bool OwnsDefinition(int32_t nDefID)
{
    const CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    return pPlayer != nullptr && pPlayer->GetCard(nDefID) != nullptr;
}

// True for the second button of a confirmation, the one that goes on.
bool ChoseSecond(bool bDone, CKeloLatentResult* pResult)
{
    // The second button answers false. A popup that ended undone, or a result that holds no bool,
    // counts as not going on.
    auto* pAnswer = dynamic_cast<TKeloLatentResult<bool>*>(pResult);
    return bDone && pAnswer != nullptr && pAnswer->GetResult() != nullptr && !*pAnswer->GetResult();
}
} // namespace

CHirePlayerLayer* CHirePlayerLayer::GetOrCreate(CGameViewDirector* pDirector, SGNode* pParent)
{
    return GetOrCreateLayer<CHirePlayerLayer>(pDirector, pParent);
}

CHirePlayerLayer::~CHirePlayerLayer()
{
    CHirePlayerLayer::Release();
    // Release clears the cards only while the layer is initialised. This call covers the other
    // case and finds empty maps otherwise.
    ClearCards();
}

bool CHirePlayerLayer::Init(const CSceneLayer::TInitInfo& info)
{
    const TSCLInitInfo& layerInfo = WidgetBinding::InfoAs<TSCLInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    if (m_pCardFlow != nullptr)
        m_selection.Connect(m_pCardFlow->m_SelectionChangedEvent, this, &CHirePlayerLayer::OnCardSelected);
    SetLabel(m_pBuyLabel, GameUtils::Localize("##IDS_BT_BUY##"));
    CCustomButton::Setup(m_pHireBtn, "##IDS_BT_CONTRATAR##", true, sgcontrol_selector(CHirePlayerLayer::OnHire), this);
    CCustomButton::Setup(m_pSearchAgainBtn, "##IDS_BT_SEARCH_2##", true,
                         sgcontrol_selector(CHirePlayerLayer::OnSearchAgain), this);
    CCustomButton::Setup(m_pBuyBtn, "", false, sgcontrol_selector(CHirePlayerLayer::OnBuyNow), this);
    SetLabel(m_pText, GameUtils::Localize("##IDS_TRANSFERMARKET_SELECT_ONE##"));
    m_info = layerInfo;
    // A fresh page holds no input block, so Unblock must not lift one that it didn't take.
    m_bBlocking = false;
    Refresh();
    return IsInitialised();
}

void CHirePlayerLayer::Release()
{
    if (IsInitialised())
    {
        // Listeners, followed commands and timers are stopped before anything is deleted, because
        // their callbacks use m_pCurrent, the cards and the owner.
        m_selection.Disconnect();
        m_finished.Disconnect();
        m_command.Cancel();
        m_popup.Cancel();
        // Stops a delayed return that is still pending; it would otherwise change the owner's
        // state after the page is gone.
        unscheduleAllSelectors();
        // A hire still running when the page goes keeps running in the academy; the screen lets input go.
        Unblock();
        // The carousel lets go of its slots before the cards they show are deleted.
        if (m_pCardFlow != nullptr)
            m_pCardFlow->Release();
        ClearCards();
        for (CCustomButton* pButton : {m_pHireBtn, m_pSearchAgainBtn, m_pBuyBtn})
            if (pButton != nullptr)
                pButton->Release();
        m_info = TSCLInitInfo();
    }
    CBaseSGBLayer::Release();
}

void CHirePlayerLayer::onEnter()
{
    CBaseSGBLayer::onEnter();
    CCityScene* pCity = CCityScene::GetCurrent();
    if (CHeaderCompMain* pHeader = pCity != nullptr ? pCity->GetHeader() : nullptr)
        pHeader->SetShown(false, false);
    ShowPendingOffer();
}

void CHirePlayerLayer::ShowPendingOffer()
{
    CGamePlayerData* pPlayer = PlayerData();
    if (pPlayer == nullptr || !pPlayer->IsOfferPending())
        return;
    // Shown once per search, whether or not it can open.
    pPlayer->SetOfferPending(false);
    if (pPlayer->GetOfferCard() == nullptr)
        return;
    (void)Screens::Open<CCardOfferPopup>(pPlayer->GetOfferCard());
}

void CHirePlayerLayer::setVisible(bool bVisible)
{
    if (IsInitialised())
    {
        for (CCustomButton* pButton : {m_pBuyBtn, m_pHireBtn, m_pSearchAgainBtn})
            if (pButton != nullptr)
                pButton->setVisible(bVisible);
        // The loop above shows or hides all three buttons alike; the selection made in Refresh
        // then picks between buy and hire again. Refresh also deletes and rebuilds every card, so
        // no CCard pointer may be kept across a call to setVisible.
        Refresh();
    }
    CBaseSGBLayer::setVisible(bVisible);
}

bool CHirePlayerLayer::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"cardFlow", Slot(m_pCardFlow)},
                                {"reqListNode", Slot(m_pReqListNode)},
                                {"btn_hire", Slot(m_pHireBtn)},
                                {"upgradeNowBtn", Slot(m_pBuyBtn)},
                                {"lbl_premiumBtn_v2", Slot(m_pBuyLabel)},
                                {"precioMejoraTxt_v2", Slot(m_pPrice)},
                                {"btn_cancelar", Slot(m_pSearchAgainBtn)},
                                {"text", Slot(m_pText)}});
}

CRequisitesList* CHirePlayerLayer::GetRequirementsOf(CCard* pCard) const
{
    // A card can be without a list, when the layout has no list node or no list could be created.
    const auto it = m_lists.find(pCard);
    return it != m_lists.end() ? it->second : nullptr;
}

void CHirePlayerLayer::ClearCards()
{
    // Each list's last reference, its parent's, hands it back to its pool.
    for (const auto& [pCard, pList] : m_lists)
        if (pList != nullptr)
            pList->removeFromParentAndCleanup(true);
    // The keys are card pointers, so the map is emptied before the cards are deleted.
    m_lists.clear();
    for (const auto& [nKey, pCard] : m_cards)
        delete pCard;
    m_cards.clear();
    // It pointed at one of the deleted cards. The button handlers check it for null, so they do
    // nothing until a new selection is made.
    m_pCurrent = nullptr;
}

void CHirePlayerLayer::Refresh()
{
    if (!IsInitialised())
        return;
    if (m_pCardFlow != nullptr)
        m_pCardFlow->Release();
    ClearCards();
    if (m_pReqListNode != nullptr)
        m_pReqListNode->removeAllChildrenWithCleanup(true);
    const CGamePlayerData* pPlayer = PlayerData();
    // This is a copy of the list, so a change to the player's market cards during the loop can't
    // upset it. The records themselves are not copied.
    const std::vector<CCardData*> offer = pPlayer != nullptr ? pPlayer->GetMarketCards() : std::vector<CCardData*>();
    // One card per offered record, keyed by its place in the offer: two offers of one definition both stay.
    int nKey = 0;
    for (CCardData* pRecord : offer)
    {
        const CCardDef* pDef = pRecord != nullptr ? pRecord->GetCardDef() : nullptr;
        if (pDef == nullptr)
        {
            g_pLogFunc("WARN", "CHirePlayerLayer::Refresh(): an offered card without definition: left out");
            continue;
        }
        CCard::TInitInfo cardInfo;
        cardInfo.def = pDef;
        cardInfo.data = pRecord;
        cardInfo.isNew = !OwnsDefinition(pDef->GetID());
        CCard* pCard = CCard::Create(cardInfo);
        // The key grows only for cards that are kept: with three records and no definition in the
        // middle one, the cards get keys 0 and 1.
        m_cards[nKey++] = pCard;
        auto* pList =
            m_pReqListNode != nullptr ? GetOrCreateLayer<CRequisitesList>(CGameViewDirector::Get(), nullptr) : nullptr;
        // The card stays in the carousel without a list, but OnCardSelected then keeps its hire
        // button disabled.
        if (pList == nullptr)
            continue;
        CRequisitesList::SRLInitInfo listInfo;
        listInfo.showHeader = false;
        listInfo.showWarn = false;
        (void)pList->Init(listInfo);
        // The list was created without a parent, so the page's touch priority is given to it by
        // hand.
        GameUtils::SetTouchPriority(pList, getTouchPriority());
        if (const CTaskDef* pHire = HireTaskOf(pCard))
            pList->ShowRequirements(pHire, 0);
        else
            pList->ShowMessage(GameUtils::Localize("##IDS_LAB_TRADE_PREMIUM_PURCHASE##"));
        // All lists share one parent node, so each starts hidden and OnCardSelected shows the one
        // that belongs to the selected card.
        pList->setVisible(false);
        m_pReqListNode->addChild(pList);
        m_lists[pCard] = pList;
    }
    if (m_pCardFlow == nullptr)
        return;
    CCardFlow::TCardFlowInitInfo flow;
    // The carousel gets a pointer to the member map; deleting the cards remains the work of
    // ClearCards.
    flow.pCards = &m_cards;
    flow.nCardSpacing = 60;
    flow.nBottomMargin = 0;
    flow.bInfoPanels = true;
    flow.bSort = false;
    flow.fCardScale = 0.7f;
    (void)m_pCardFlow->Init(flow);
    m_selection.Connect(m_pCardFlow->m_SelectionChangedEvent, this, &CHirePlayerLayer::OnCardSelected);
    // The card selected after the rebuild is applied directly, without waiting for a change event,
    // so that buttons, price and list match it from the start.
    OnCardSelected(m_pCardFlow->GetList().GetSelectedCard());
}

void CHirePlayerLayer::OnCardSelected(CCardFlowCard* pComponent)
{
    // With nothing selected the buttons stay as they are, and after a Refresh with an empty offer
    // m_pCurrent stays null.
    if (pComponent == nullptr)
        return;
    // No null check is needed: Refresh stores a list only after it has been created.
    for (const auto& [pCard, pList] : m_lists)
        pList->setVisible(false);
    m_pCurrent = pComponent->GetCard();
    CRequisitesList* pList = GetRequirementsOf(m_pCurrent);
    if (pList != nullptr)
        pList->setVisible(true);
    const CTaskDef* pHire = HireTaskOf(m_pCurrent);
    // The buy caption and price belong to the buy button and stand over the hire button's place.
    for (sg2d::SGNode* pBuy : {static_cast<sg2d::SGNode*>(m_pBuyBtn), static_cast<sg2d::SGNode*>(m_pBuyLabel),
                               static_cast<sg2d::SGNode*>(m_pPrice)})
        if (pBuy != nullptr)
            pBuy->setVisible(pHire == nullptr);
    if (m_pHireBtn != nullptr)
    {
        m_pHireBtn->setVisible(pHire != nullptr);
        // The blocking flag keeps the button off if the selection changes while a hire is under
        // way.
        m_pHireBtn->SetEnabled(pHire != nullptr && pList != nullptr && pList->AllMet() && !m_bBlocking);
    }
    if (pHire == nullptr && m_pCurrent != nullptr && m_pCurrent->GetCardDef() != nullptr)
    {
        char szPrice[16];
        // Sixteen characters hold any 32-bit price: the longest, -2147483648, takes 11 and the
        // closing zero.
        std::snprintf(szPrice, sizeof(szPrice), "%d", static_cast<int>(m_pCurrent->GetCardDef()->GetOfferPrice()));
        SetLabel(m_pPrice, szPrice);
    }
}

void CHirePlayerLayer::OnHire(SGObject*, unsigned int)
{
    if (m_pCurrent == nullptr || m_pCurrent->GetCardDef() == nullptr)
        return;
    // The question below is only for a player who already has a card of this definition.
    if (!OwnsDefinition(m_pCurrent->GetCardDef()->GetID()))
    {
        ProceedWithHire();
        return;
    }
    CConfirmationPopup::TBPInitInfo confirm;
    confirm.title = GameUtils::Localize("##IDS_WARNING_HEADER##");
    confirm.text = GameUtils::Localize("##IDS_WARNING_TRANSFER_REPEATED##");
    // The accept button goes back and the cancel button hires, so the answer that continues is
    // false, as ChoseSecond expects. Swapping the two texts alone would turn the meaning of the
    // buttons round.
    confirm.acceptText = "##IDS_BT_BACK##";
    confirm.cancelText = "##IDS_BT_CONTRATAR##";
    (void)m_popup.Follow(
        CConfirmationPopup::Show(confirm),
        [this](bool bDone, CKeloLatentResult* pResult)
        {
            if (ChoseSecond(bDone, pResult))
                ProceedWithHire();
        },
        CScreenCommand::Quiet());
}

void CHirePlayerLayer::ProceedWithHire()
{
    CRequisitesList* pList = GetRequirementsOf(m_pCurrent);
    // With nothing missing the hire starts at once. Otherwise the player is asked to buy the
    // missing resources first, and the hire starts only if that popup ends done.
    if (pList == nullptr || pList->GetMissing().empty())
    {
        StartHire();
        return;
    }
    (void)m_popup.Follow(
        ScreenOpeners::Ask<CBuyResourcesPopUp, const CRequisitesList*>(pList),
        [this](bool bDone, CKeloLatentResult*)
        {
            if (bDone)
                StartHire();
        },
        CScreenCommand::Quiet());
}

void CHirePlayerLayer::StartHire()
{
    const CTaskDef* pHire = HireTaskOf(m_pCurrent);
    CBuildingData* pData = m_info.building != nullptr ? m_info.building->GetBuildingData() : nullptr;
    // The building's own task for the definition is kept, so that OnTaskFinished can tell this
    // hire from other tasks by its pointer.
    m_pHireTask = pHire != nullptr && pData != nullptr ? pData->GetTaskForDef(pHire->GetID()) : nullptr;
    if (m_pHireTask == nullptr)
    {
        g_pLogFunc("WARN", "CHirePlayerLayer::StartHire(): the academy has no hire task for this card");
        return;
    }
    const int32_t nTaskID = m_pHireTask->GetDataID();
    // No null checks are needed here: a hire task was found, and HireTaskOf finds one only through
    // a card that has a record.
    const int32_t nCardID = m_pCurrent->GetCardData()->GetDataID();
    // Built anew at each call, so the check and the command each get a start info of their own.
    auto startInfo = [nTaskID, nCardID]()
    {
        CGameCmdInitTask::TInitInfo start;
        start.startInfo = std::make_unique<CPromoteTaskData::SPTStartInfo>(nTaskID, false, nCardID);
        return start;
    };
    // Refused before the input is blocked and the button disabled, so neither has to be undone.
    if (!ScreenCommands::CanIssue<CGameCmdInitTask>(startInfo()))
        return;
    CCityScene* pCity = CCityScene::GetCurrent();
    // At most one block is taken, to match the single UnblockInput in Unblock.
    if (pCity != nullptr && !m_bBlocking)
    {
        (void)pCity->BlockInput();
        m_bBlocking = true;
    }
    if (m_pHireBtn != nullptr)
        m_pHireBtn->SetEnabled(false);
    // A hire of no length may finish inside the command: its end is listened for first.
    m_finished.Connect(CCityData::ms_events.TaskFinished, this, &CHirePlayerLayer::OnTaskFinished);
    CKeloLatentResult* pResult = ScreenCommands::Issue<CGameCmdInitTask>(startInfo());
    // If the command can't be followed, no answer will come, so it is handled as a failed start;
    // otherwise the input would stay blocked.
    if (!m_command.Follow(
            pResult, [this](bool bDone, CKeloLatentResult*) { OnHireStarted(bDone); }, CScreenCommand::Quiet()))
        OnHireStarted(false);
}

void CHirePlayerLayer::OnHireStarted(bool bDone)
{
    // A started hire keeps the input blocked. The block is lifted by ReturnToCategories after the
    // finish event, or by Release if the page goes earlier.
    if (bDone)
    {
        ThrowSelected();
        return;
    }
    // No hire runs, so no end of one will come.
    m_finished.Disconnect();
    // The finish event may already have come inside the command and scheduled the return; after a
    // failure the page has to stay.
    unschedule(SG_SCHEDULE_SELECTOR(CHirePlayerLayer::ReturnAfterHire));
    m_pHireTask = nullptr;
    Unblock();
    if (m_pHireBtn != nullptr)
        m_pHireBtn->SetEnabled(true);
    ScreenCommands::ShowError();
}

void CHirePlayerLayer::OnTaskFinished(CTaskData* pTask)
{
    // The event reports every finished task, so those other than this hire are passed over.
    if (pTask == nullptr || pTask != m_pHireTask)
        return;
    m_finished.Disconnect();
    scheduleOnce(SG_SCHEDULE_SELECTOR(CHirePlayerLayer::ReturnAfterHire), kHireReturnDelay);
}

void CHirePlayerLayer::ReturnAfterHire(float)
{
    ReturnToCategories();
}

void CHirePlayerLayer::ReturnToCategories()
{
    m_pHireTask = nullptr;
    CPlayerBase* pOwner = m_info.owner;
    // If this state change releases the page, Release has already lifted the block, and the
    // Unblock below finds the flag cleared and does nothing.
    if (pOwner != nullptr)
        pOwner->SetState(CPlayerBase::kCategories);
    Unblock();
}

void CHirePlayerLayer::Unblock()
{
    if (!m_bBlocking)
        return;
    // The flag is cleared even when there is no current city scene, so a later call won't lift a
    // block in another scene.
    m_bBlocking = false;
    if (CCityScene* pCity = CCityScene::GetCurrent())
        pCity->UnblockInput();
}

void CHirePlayerLayer::ThrowSelected()
{
    CCardFlowSlot* pSlot = m_pCardFlow != nullptr ? m_pCardFlow->GetList().GetSelectedSlot() : nullptr;
    // Without a selected slot only the throw is left out; the rest of the hire or purchase goes
    // on.
    if (pSlot == nullptr)
        return;
    pSlot->SetPullEnabled(true);
    pSlot->Throw(1.0f);
}

void CHirePlayerLayer::OnBuyNow(SGObject*, unsigned int)
{
    if (m_pCurrent == nullptr || m_pCurrent->GetCardDef() == nullptr)
        return;
    CGameCmdBuyCard::TInitInfo buy;
    buy.mode = CGameCommand::kModeSaveSoon;
    buy.blockInput = true;
    buy.cardDefId = m_pCurrent->GetCardDef()->GetID();
    buy.isOffer = true;
    buy.clearMarket = true;
    // A refused check issues no purchase and opens the premium shop instead.
    if (!ScreenCommands::CanIssue<CGameCmdBuyCard>(buy))
    {
        (void)Screens::Open<CPremiumShopPopUp>({});
        return;
    }
    // A card not bought shows the error popup: the offer stays as it was.
    CScreenCommand::TOptions options = CScreenCommand::Quiet();
    options.showError = true;
    (void)m_command.Follow(
        ScreenCommands::Issue<CGameCmdBuyCard>(buy), [this](bool bDone, CKeloLatentResult*) { OnBought(bDone); },
        options);
}

void CHirePlayerLayer::OnBought(bool bDone)
{
    // Nothing has to be undone after a failure: the block was asked for in the command's own info
    // and m_bBlocking was not touched.
    if (!bDone)
        return;
    ThrowSelected();
    scheduleOnce(SG_SCHEDULE_SELECTOR(CHirePlayerLayer::ReturnAfterPurchase), kPurchaseReturnDelay);
}

void CHirePlayerLayer::ReturnAfterPurchase(float)
{
    // A purchase has no hire task and no block of this page to clear, so the state change is
    // enough.
    if (m_info.owner != nullptr)
        m_info.owner->SetState(CPlayerBase::kCategories);
}

void CHirePlayerLayer::OnSearchAgain(SGObject*, unsigned int)
{
    CConfirmationPopup::TBPInitInfo confirm;
    confirm.title = GameUtils::Localize("##IDS_WARNING_PLAYERS_HEADER##");
    confirm.text = GameUtils::Localize("##IDS_WARNING_PLAYERS_TEXT##");
    // As in OnHire, the accept button goes back and the second one continues.
    confirm.acceptText = "##IDS_BT_BACK##";
    confirm.cancelText = "##IDS_BT_CONTINUE##";
    (void)m_popup.Follow(
        CConfirmationPopup::Show(confirm),
        [this](bool bDone, CKeloLatentResult* pResult)
        {
            if (!ChoseSecond(bDone, pResult))
                return;
            CGameCmdCancelPromote::TInitInfo cancel;
            // If the cancel can't be issued, the page stays with its offer and shows no message.
            if (!ScreenCommands::CanIssue<CGameCmdCancelPromote>(cancel))
                return;
            (void)m_command.Follow(
                ScreenCommands::Issue<CGameCmdCancelPromote>(cancel),
                [this](bool bCleared, CKeloLatentResult*)
                {
                    // Only a cancel that went through leaves the page; after a failed one the
                    // offered cards remain on show.
                    if (bCleared && m_info.owner != nullptr)
                        m_info.owner->SetState(CPlayerBase::kCategories);
                },
                CScreenCommand::Quiet());
        },
        CScreenCommand::Quiet());
}
