/*
 * Runs the opening of one card pack as a chain of steps, each started by the end of an earlier
 * one. Show takes a layer and pushes it; when the push ends the cards are drawn, and then the
 * intro animation arms the pack for touches. The touch that starts a tear also sends the real open
 * request, while the finished tear starts a timed reveal. m_nState gates the touches, m_cards
 * feeds the carousel, and m_bOpenFailed carries a failed request forward to the end of the reveal.
 * Release cancels what is still running and frees the cards.
 */
#include "classes/client/view/gui/kit/COpenCardPackLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/3rd/polygon/FilledPolygon.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/components/CTearableNode.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowList.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/common/IGameGraphics.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameSound.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardPackDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "sg2d/actions/SGDelayTime.h"
#include "sg2d/actions/SGEaseIn.h"
#include "sg2d/actions/SGEaseInOut.h"
#include "sg2d/actions/SGFadeTo.h"
#include "sg2d/actions/SGMoveBy.h"
#include "sg2d/actions/SGRotateBy.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

using WidgetBinding::Slot;

namespace
{
// Used in BuildRevealTimeline: the upper half moves from 0 to 1.5, the lower half from 0.75 to
// 1.75, and the carousel's wait runs from 1.0 to 3.0. The wait therefore ends last and sets the
// length of the whole reveal.
constexpr float kRevealLift = 1.5f;
constexpr float kRevealDelayStart = 1.0f;
constexpr float kRevealDelay = 2.0f;
constexpr float kLowerStart = 0.75f;
constexpr float kLowerTime = 1.0f;
constexpr float kStoreCloseDelay = 1.0f;

// Binds the action to its node while the timeline is being built, so the controller receives
// entries that already know what they move. The action is returned to let the call sit inside an
// entry's braces.
sg2d::SGFiniteTimeAction* Started(sg2d::SGFiniteTimeAction* pAction, sg2d::SGNode* pTarget)
{
    pAction->startWithTarget(pTarget);
    return pAction;
}

CGamePlayer* Player()
{
    return CGameWorld::GetPlayer();
}
} // namespace

void COpenCardPackLayer::Show(const SOCPInitInfo& info)
{
    // Without a city scene there is nothing to push onto, so no layer is even requested.
    CCityScene* pCity = CCityScene::GetCurrent();
    COpenCardPackLayer* pLayer = pCity != nullptr ? GetOrCreate(CGameViewDirector::Get(), nullptr) : nullptr;
    if (pLayer == nullptr || !pLayer->Init(info))
    {
        g_pLogFunc("WARN", "COpenCardPackLayer::Show(): %s",
                   pCity == nullptr ? "no city scene" : "the pack screen cannot be had");
        // The layer was created without a parent and has not been pushed, so this path has to hand
        // it back itself.
        if (pLayer != nullptr)
            ReturnUnheld(pLayer);
        return;
    }
    pCity->PushLayer(pLayer);
}

COpenCardPackLayer* COpenCardPackLayer::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<COpenCardPackLayer>(pDirector, pParent);
}

COpenCardPackLayer::~COpenCardPackLayer()
{
    // The qualified call runs this class's Release, as virtual dispatch in a destructor cannot
    // reach a derived override. It returns at once if the layer is not initialised.
    COpenCardPackLayer::Release();
}

bool COpenCardPackLayer::Init(const SOCPInitInfo& packInfo)
{
    // When the base does not come up, the members below stay untouched and the caller gets the
    // base's state as the result.
    if (!CBaseSGBLayer::Init(packInfo) || !IsInitialised())
        return IsInitialised();
    m_pPackDef = packInfo.pPack;
    m_pReveal.reset();
    setTag(kTag);
    setTouchEnabled(true);
    m_nIdleEffect = 0;
    m_bOpenFailed = false;
    m_bInputBlocked = false;
    SetPackImage();
    if (m_pPack != nullptr)
    {
        (void)m_pPack->Init(CTearableNode::TTNInitInfo());
        // The pack reports a completed tear through this event, which is the only way into the
        // reveal.
        m_tornListener.Connect(m_pPack->m_tornEvent, this, &COpenCardPackLayer::OnPackTorn);
    }
    if (m_pStore != nullptr)
    {
        CNormalButton::SBTInitInfo store;
        store.button =
            CCustomButton::TCustomButtonInitInfo(IGameLocalization::Get().Localize("##IDS_BT_STORE##"), false,
                                                 sgcontrol_selector(COpenCardPackLayer::OnStorePressed), this, nullptr);
        (void)m_pStore->Init(store);
    }
    GameUtils::SetVisible(m_pStore, false);
    // The carousel and the pack start below their layout places; a pooled screen starts from those places again.
    if (!m_bHomesKnown && m_pCardFlow != nullptr && m_pPack != nullptr)
    {
        m_flowHome = m_pCardFlow->getPosition();
        m_packHome = m_pPack->getPosition();
        m_bHomesKnown = true;
    }
    if (m_bHomesKnown)
    {
        // The saved places keep the offsets from adding up. With a pack home of y = 300 the first
        // showing starts at -100, and so does the second; reading the current position each time
        // could start from an already shifted one.
        m_pCardFlow->setPosition(sg2d::SGPoint(m_flowHome.x, m_flowHome.y - 100.0f));
        m_pPack->setPosition(sg2d::SGPoint(m_packHome.x, m_packHome.y - 400.0f));
    }
    GameUtils::SetVisible(m_pPack, false);
    if (m_pHintLabel != nullptr)
    {
        m_pHintLabel->setString(IGameLocalization::Get().Localize("##IDS_CARDS_OPEN_SLIDER_LABEL##").c_str());
        m_pHintLabel->setOpacity(0);
    }
    GameUtils::SetVisible(m_pOpenHint, false);
    GameUtils::SetVisible(m_pSwipeHint, false);
    m_nState = kLoaded;
    if (m_pHeader != nullptr)
    {
        CHeaderCompBack::THCBInitInfo header;
        header.popOnBack = true;
        (void)m_pHeader->Init(header);
        // During the tutorial the player cannot leave until OnCardLeftStack finds the stack used
        // up and lifts this block.
        m_pHeader->m_bBackBlocked = TutorialRunning();
    }
    return true;
}

void COpenCardPackLayer::Release()
{
    if (!IsInitialised())
        return;
    // Both commands hold callbacks that capture this layer, so they are cancelled before anything
    // those callbacks touch is torn down.
    m_preview.Cancel();
    m_open.Cancel();
    m_tornListener.Disconnect();
    m_revealDoneListener.Disconnect();
    m_revealStepListener.Disconnect();
    m_leftStackListener.Disconnect();
    unschedule(SG_SCHEDULE_SELECTOR(COpenCardPackLayer::CloseAfterStore));
    // Closing between the store press and CloseAfterStore would otherwise leave the city's input
    // blocked, since the scheduled call that lifts the block has just been removed.
    if (m_bInputBlocked)
        if (CCityScene* pCity = CCityScene::GetCurrent())
            pCity->UnblockInput();
    m_bInputBlocked = false;
    StopIdleLoop();
    m_pReveal.reset();
    if (m_pHeader != nullptr)
        m_pHeader->Release();
    if (m_pPack != nullptr)
        m_pPack->Release();
    // The carousel was given a pointer to m_cards, so it is released before the cards are deleted
    // and the map is emptied.
    if (m_pCardFlow != nullptr)
        m_pCardFlow->Release();
    for (auto& [nDefID, pCard] : m_cards)
        delete pCard;
    m_cards.clear();
    if (m_pPackImage != nullptr)
        m_pPackImage->removeAllChildrenWithCleanup(true);
    m_bHasImage = false;
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo COpenCardPackLayer::GetLayerInfo()
{
    return SlidingScreenInfo();
}

bool COpenCardPackLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"headerback", Slot(m_pHeader)},
                                {"btn", Slot(m_pStore)},
                                {"cardFlow", Slot(m_pCardFlow)},
                                {"packContainer", Slot(m_pPack)},
                                {"hintLabel", Slot(m_pHintLabel)},
                                {"packImage", Slot(m_pPackImage)},
                                {"openHint", Slot(m_pOpenHint)},
                                {"swipeHint", Slot(m_pSwipeHint)}});
}

THeaderConfig COpenCardPackLayer::GetHeaderConfig()
{
    THeaderConfig config;
    config.bringToFront = true;
    config.visible = true;
    config.mode = THeaderConfig::kModeTitle;
    config.cityName = IGameLocalization::Get().Localize("##IDS_GEN_LAB_OPEN_ENVELOPE##");
    config.title = IGameLocalization::Get().Localize("##IDS_GEN_SHOP##");
    config.boostFooterShown = false;
    config.boostFooterAnimated = true;
    config.eventBadgeVisible = false;
    return config;
}

// Finds the card pack behind the shop pack through its object id. A null result doubles as the
// test for "this is not a card pack" in the methods that draw cards or show the picture.
const CCardPackDef* COpenCardPackLayer::CardPack() const
{
    if (m_pPackDef == nullptr)
        return nullptr;
    return CGameContentMgr::FindDef<CCardPackDef>(m_pPackDef->GetObjectId());
}

void COpenCardPackLayer::SetPackImage()
{
    const CCardPackDef* pCards = CardPack();
    if (pCards == nullptr || m_pPackImage == nullptr)
        return;
    sg2d::SGNode* pImage = IGameGraphics::Get().CreateSprite(pCards->GetOpenGrafic());
    if (pImage == nullptr)
        return;
    // With its anchor at the lower left corner, the picture starts at the origin of the node that
    // holds it instead of being centred on it.
    pImage->setAnchorPoint(sg2d::SGPoint(0.0f, 0.0f));
    m_pPackImage->addChild(pImage);
    m_bHasImage = true;
}

void COpenCardPackLayer::OnPushEnd()
{
    // Only a card pack has cards to draw; anything else shows nothing and the back button leaves.
    CGamePlayer* pPlayer = Player();
    // A non-null CardPack() also proves that m_pPackDef is set, which the GetID() call below
    // relies on. The cards are requested only now, after the push, and OnCardsReady continues the
    // sequence.
    if (CardPack() != nullptr && pPlayer != nullptr)
        (void)m_preview.Follow(
            pPlayer->PreOpenCardPack(m_pPackDef->GetID()),
            [this](bool bDone, CKeloLatentResult* pResult) { OnCardsReady(bDone, pResult); }, CScreenCommand::Quiet());
    (void)IGameSound::Get().PlayEffect("FX_BOOSTER_IN", false);
}

void COpenCardPackLayer::OnCardsReady(bool bDone, CKeloLatentResult* pResult)
{
    const auto* pPreview = dynamic_cast<CGamePlayer::TPackPreview*>(pResult);
    // A failed draw or a result of another type stops the sequence here: the pack stays hidden and
    // the state stays kLoaded, so touches cannot start a tear.
    if (!bDone || pPreview == nullptr)
        return;
    for (CCardData* pData : *const_cast<CGamePlayer::TPackPreview*>(pPreview)->GetResult())
    {
        // The map has one entry per card definition, so a second copy is skipped. Draws with
        // definitions 7, 7 and 9 give two cards, and the first 7 supplies the data.
        if (pData == nullptr || m_cards.count(pData->GetDefID()) != 0)
            continue;
        CCard::TInitInfo card;
        card.def = pData->GetDef();
        card.data = pData;
        card.isNew = true;
        if (CCard* pCard = CCard::Create(card))
            m_cards[pData->GetDefID()] = pCard;
    }
    SetupCarousel();
    GameUtils::SetVisible(m_pPack, true);
    PlayAnimation("salir", this, SG_CALLFUNC_SELECTOR(COpenCardPackLayer::OnIntroDone));
}

void COpenCardPackLayer::SetupCarousel()
{
    if (CardPack() == nullptr || m_pCardFlow == nullptr)
        return;
    CCardFlow::TCardFlowInitInfo flow;
    // The carousel gets the address of the map, not a list of its own, so m_cards must stay in
    // place until the carousel is released.
    flow.pCards = &m_cards;
    flow.nBottomMargin = 40;
    flow.bGroupMode = true;
    flow.bInfoPanels = true;
    flow.bHideCopiesMark = true;
    if (!m_pCardFlow->Init(flow))
        g_pLogFunc("WARN", "COpenCardPackLayer::SetupCarousel(): the carousel did not initialise");
    // The carousel is prepared early but kept hidden and deaf to touches; OnIntroDone shows it and
    // OnRevealDone lets the player use it.
    m_pCardFlow->SetInteractive(false);
    m_pCardFlow->setVisible(false);
}

void COpenCardPackLayer::OnIntroDone()
{
    // From here TryStartTear accepts touches. This is reached only through OnCardsReady, so the
    // cards have been drawn before the pack can be torn.
    m_nState = kWaitingForTear;
    GameUtils::SetVisible(m_pCardFlow, true);
    if (m_pHintLabel != nullptr)
        m_pHintLabel->runAction(sg2d::SGFadeTo::create(1.0f, 255));
    GameUtils::SetVisible(m_pOpenHint, true);
    PlayAnimation("reposo", nullptr, nullptr);
    // The sound loops until it is stopped by its handle, which is why the handle is kept for
    // StopIdleLoop.
    m_nIdleEffect = IGameSound::Get().PlayEffect("FX_OPENCARDS_IDLE", true);
}

bool COpenCardPackLayer::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    TryStartTear(pTouch);
    return CBaseSGBLayer::sgTouchBegan(pTouch, pEvent);
}

void COpenCardPackLayer::sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent*)
{
    // A finger that came down beside the pack can still begin the tear by sliding onto it, because
    // moves outside a running tear are tried as a start too.
    if (m_pPack != nullptr && m_pPack->GetState() == CTearableNode::kTearing)
        m_pPack->MoveTear(pTouch->getDelta());
    else
        TryStartTear(pTouch);
}

void COpenCardPackLayer::sgTouchEnded(sg2d::SGTouch*, sg2d::SGEvent*)
{
    if (m_pPack != nullptr && m_pPack->GetState() == CTearableNode::kTearing)
        m_pPack->FinishTear();
}

void COpenCardPackLayer::TryStartTear(sg2d::SGTouch* pTouch)
{
    // StartTear changes the state to kTearing, so later touches fail this check and the open
    // request is sent once per showing.
    if (m_nState != kWaitingForTear || m_pPack == nullptr || m_pPack->getParent() == nullptr)
        return;
    const sg2d::SGPoint location = pTouch->getLocation();
    // Two coordinate spaces are needed: the bounding box is measured in the parent's space, while
    // the pack's StartTear below is given the point in the pack's own space.
    if (!m_pPack->boundingBox().containsPoint(m_pPack->getParent()->convertToNodeSpace(location)))
        return;
    if (m_pPack->StartTear(m_pPack->convertToNodeSpace(location)))
        StartTear();
}

void COpenCardPackLayer::StartTear()
{
    StopIdleLoop();
    if (m_pHintLabel != nullptr)
    {
        // The fade-in from OnIntroDone may still be running and would work against the fade-out,
        // so it is stopped first.
        m_pHintLabel->stopAllActions();
        m_pHintLabel->runAction(sg2d::SGFadeTo::create(0.5f, 0));
    }
    GameUtils::SetVisible(m_pOpenHint, false);
    GameUtils::SetVisible(m_pCardFlow, true);
    m_nState = kTearing;
    CGamePlayer* pPlayer = Player();
    // The pack is opened as the tear begins, not when it ends, so the request can run while the
    // player is still pulling. m_pPackDef is set here, since kWaitingForTear is reached only for a
    // card pack.
    CKeloLatentResult* pOpen = pPlayer != nullptr ? pPlayer->OpenCardPack(m_pPackDef->GetID()) : nullptr;
    // With no player, no result, or a command that cannot be followed, no callback can be counted
    // on, so the failure is recorded directly.
    if (pOpen == nullptr ||
        !m_open.Follow(
            pOpen, [this](bool bDone, CKeloLatentResult*) { OnOpenDone(bDone); }, CScreenCommand::Quiet()))
        OnOpenDone(false);
}

void COpenCardPackLayer::OnOpenDone(bool bDone)
{
    // A refused or failed open keeps the drawn cards for the next opening of the pack: the reveal, driven by the
    // tear, still plays, and its end tells the player.
    if (!bDone)
    {
        m_bOpenFailed = true;
        g_pLogFunc("WARN", "COpenCardPackLayer::OnOpenDone(): pack %d was not opened",
                   m_pPackDef != nullptr ? m_pPackDef->GetID() : -1);
    }
    // SetupCarousel may not have run or may have failed, so the list is checked before its slots
    // are refreshed.
    if (m_pCardFlow != nullptr && m_pCardFlow->GetList().IsInitialised())
        m_pCardFlow->RefreshSlots();
}

void COpenCardPackLayer::OnPackTorn(CTearableNode*)
{
    // The old timeline is cut off from both listeners before it is destroyed and a new one takes
    // its place.
    m_revealDoneListener.Disconnect();
    m_revealStepListener.Disconnect();
    m_pReveal.reset();
    BuildRevealTimeline();
    m_pReveal->Reset(true);
    m_revealDoneListener.Connect(m_pReveal->m_finishedEvent, this, &COpenCardPackLayer::OnRevealDone);
    m_revealStepListener.Connect(m_pReveal->m_entryStartedEvent, this, &COpenCardPackLayer::OnRevealStep);
    (void)IGameSound::Get().PlayEffect("FX_BOOSTER_OUT", false);
    PlayAnimation("abrir", nullptr, nullptr);
    m_nState = kRevealing;
}

// Collects the moves that run side by side after the tear. Parts that are missing add no entry, so
// the timeline may hold fewer than four. Each entry gives the action, its start time and a tag,
// and OnRevealStep reacts to tag 1.
void COpenCardPackLayer::BuildRevealTimeline()
{
    m_pReveal = std::make_unique<CActionController>();
    std::vector<CActionController::SEntry> entries;
    sg2d::SGNode* pUpper = m_pPack != nullptr ? m_pPack->GetUpperHalf() : nullptr;
    sg2d::SGNode* pLower = m_pPack != nullptr ? m_pPack->GetLowerHalf() : nullptr;
    const float fHeight = getContentSize().height;
    const float fLowest = m_pPack != nullptr ? m_pPack->GetLowestTear() : 0.0f;
    const float fHighest = m_pPack != nullptr ? m_pPack->GetHighestTear() : 0.0f;
    // The upper half turns by -20 degrees for a tear from the right and by 10 otherwise, including
    // when there is no pack.
    const float fAngle = m_pPack != nullptr && m_pPack->GetDirection() == CTearableNode::kFromRight ? -20.0f : 10.0f;
    if (pUpper != nullptr)
    {
        // The lift is the screen height less the lowest point of the tear. With a height of 640
        // and a lowest tear of 200 the half rises by 440.
        entries.push_back(
            {Started(sg2d::SGEaseInOut::create(
                         sg2d::SGMoveBy::create(kRevealLift, sg2d::SGPoint(0.0f, fHeight - fLowest)), 3.0f),
                     pUpper),
             0.0f, -1});
        entries.push_back(
            {Started(sg2d::SGEaseIn::create(sg2d::SGRotateBy::create(kRevealLift, fAngle), 2.0f), pUpper), 0.0f, -1});
    }
    // The delay moves nothing. It holds the timeline open for the carousel, and its tag makes
    // OnRevealStep select a card when it starts.
    if (m_pCardFlow != nullptr)
        entries.push_back({Started(sg2d::SGDelayTime::create(kRevealDelay), m_pCardFlow), kRevealDelayStart, 1});
    // The lower half drops by the highest point of the tear, so a jagged edge reaching 260 sinks
    // by 260 and its tallest peak goes with it.
    if (pLower != nullptr)
        entries.push_back({Started(sg2d::SGEaseInOut::create(
                                       sg2d::SGMoveBy::create(kLowerTime, sg2d::SGPoint(0.0f, -fHighest)), 2.0f),
                                   pLower),
                           kLowerStart, 1});
    (void)m_pReveal->SetActions(entries);
}

void COpenCardPackLayer::OnRevealStep(const CActionController::SEntry& entry)
{
    if (entry.nTag == 1 && m_pCardFlow != nullptr && m_pCardFlow->GetList().IsInitialised())
        m_pCardFlow->SelectAtCurrentPosition(0.1f);
}

void COpenCardPackLayer::OnRevealDone(CActionController*)
{
    m_nState = kRevealed;
    // A failed open ends here, before the cards become usable or are recorded as new. The layer
    // may be gone after CloseWithError, so the method returns at once.
    if (m_bOpenFailed)
    {
        CloseWithError();
        return;
    }
    if (m_pCardFlow != nullptr)
    {
        m_pCardFlow->SetInteractive(true);
        // Connected only now, so cards moving during the reveal do not count as the player peeling
        // them off.
        m_leftStackListener.Connect(m_pCardFlow->m_CardLeftGroupEvent, this, &COpenCardPackLayer::OnCardLeftStack);
    }
    GameUtils::SetVisible(m_pSwipeHint, true);
    GameUtils::SetVisible(m_pPack, false);
    // Each card is recorded with the player as pending; OnPopBegin clears that record when the
    // screen leaves.
    if (CGamePlayer* pPlayer = Player())
        for (const auto& [nDefID, pCard] : m_cards)
            pPlayer->AddPendingNewCard(nDefID);
    // Fired last, so that listeners find the carousel usable and the pending cards recorded.
    PackRevealedEvent.Fire(this);
}

void COpenCardPackLayer::CloseWithError()
{
    // Removal may release this layer, so nothing after it uses a member.
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        pScene->RemoveLayer(this);
    ScreenCommands::ShowError();
}

void COpenCardPackLayer::OnCardLeftStack(CCardFlowCard*)
{
    const bool bTutorial = TutorialRunning();
    // No open group means the stack is used up. The swipe hint goes, the store button appears, and
    // in the tutorial the back button works again.
    if (m_pCardFlow == nullptr || m_pCardFlow->GetList().GetOpenGroup() == nullptr)
    {
        GameUtils::SetVisible(m_pSwipeHint, false);
        if (bTutorial && m_pHeader != nullptr)
            m_pHeader->m_bBackBlocked = false;
        GameUtils::SetVisible(m_pStore, true);
        return;
    }
    // Outside the tutorial the first card peeled off hides the hint. With three cards in the
    // tutorial, it stays until the third has left.
    if (!bTutorial)
        GameUtils::SetVisible(m_pSwipeHint, false);
}

void COpenCardPackLayer::OnStorePressed(sg2d::SGObject*, unsigned int)
{
    // A second press while the first is waiting to close would block the input again, although
    // only one unblock follows.
    if (m_bInputBlocked)
        return;
    if (m_pCardFlow != nullptr)
        m_pCardFlow->ThrowAllCards();
    if (CCityScene* pCity = CCityScene::GetCurrent())
    {
        (void)pCity->BlockInput();
        m_bInputBlocked = true;
    }
    // The thrown cards get one second to move before the screen closes.
    scheduleOnce(SG_SCHEDULE_SELECTOR(COpenCardPackLayer::CloseAfterStore), kStoreCloseDelay);
}

void COpenCardPackLayer::CloseAfterStore(float)
{
    CCityScene* pCity = CCityScene::GetCurrent();
    if (pCity == nullptr)
        return;
    // The block is lifted and its flag cleared before the pop, so a Release that follows does not
    // unblock a second time.
    if (m_bInputBlocked)
        pCity->UnblockInput();
    m_bInputBlocked = false;
    pCity->PopLayer(this);
}

void COpenCardPackLayer::OnPopBegin()
{
    if (CGamePlayer* pPlayer = Player())
        pPlayer->ClearPendingNewCards();
    // Leaving before the reveal has finished puts the layout back on its default timeline; after a
    // full reveal the final picture is kept.
    if (m_nState != kRevealed)
        PlayAnimation("Default Timeline", nullptr, nullptr);
}

// Zero stands for no loop playing. Clearing the handle lets both StartTear and Release call this
// without stopping the same sound twice.
void COpenCardPackLayer::StopIdleLoop()
{
    if (m_nIdleEffect != 0)
        IGameSound::Get().StopEffect(m_nIdleEffect);
    m_nIdleEffect = 0;
}

bool COpenCardPackLayer::TutorialRunning()
{
    const CGameWorld* pWorld = CGameWorld::GetInstance();
    return pWorld != nullptr && pWorld->IsTutorialActionRunning();
}
