/*
 * Shows the player's cards in a carousel and reports the one picked through a result shared by all
 * openings of the screen. Show starts that result and opens the layer; OnCardPicked completes it
 * with the card, and OnPopEnd completes it as failed if the screen goes away while it is still
 * pending. Each change of selection updates the training times and the state text. If the screen
 * was opened for a line-up place, it also rebuilds a temporary team player from the selected card
 * and recomputes the team's strength with that player in the place.
 */
#include "classes/client/view/gui/cards/CPlayerCardsLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CAnimableNode.h"
#include "classes/client/view/gui/components/CBarGraph.h"
#include "classes/client/view/gui/components/CPowerupSpark.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompFilter.h"
#include "classes/client/view/gui/kit/CCardFlow.h"
#include "classes/client/view/gui/kit/CCardFlowCard.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/CTrainingTaskData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTeam.h"
#include "classes/common/game/CTeamPlayer.h"
#include "sg2d/cocoa/SGString.h"

#include <algorithm>

using WidgetBinding::Slot;

namespace
{
// In the order of the states array in UpdateStateText, which uses the same index for both; reorder
// them together.
const char* const kStateTexts[] = {"##IDS_TRAIN_PLAYER_HURT##", "##IDS_TRAIN_PLAYER_TRAINING##",
                                   "##IDS_TRAIN_PLAYER_TIRED##"};

std::string Text(const char* szKey)
{
    return IGameLocalization::Get().Localize(szKey);
}

CTeam* ActiveTeam()
{
    const CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    return pPlayer != nullptr ? pPlayer->GetActiveTeam() : nullptr;
}

// Builds a separate team player on the card's own record, or returns null when the card or its
// record is missing. The caller owns it; here it ends up in m_pCompared, which
// ForgetComparedPlayer deletes. The line-up's own players also come in as pCard.
CTeamPlayer* MakePlayer(CCard* pCard, CTeam* pTeam, int nSlot)
{
    CCardData* pData = pCard != nullptr ? pCard->GetCardData() : nullptr;
    if (pData == nullptr)
        return nullptr;
    CTeamPlayer::TInitInfo info;
    info.def = pData->GetDef();
    info.data = pData;
    info.team = pTeam;
    info.lineupSlot = nSlot;
    return CTeamPlayer::Create(info);
}

// A training or all-task time power-up of the player is running.
bool TimePowerupActive()
{
    const CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    const CGamePlayerData* pData = pPlayer != nullptr ? pPlayer->GetPlayerData() : nullptr;
    return pData != nullptr &&
           (pData->GetActiveTrainingTimeModifier() != nullptr || pData->GetActiveGlobalTimeModifier() != nullptr);
}
} // namespace

// One result serves all callers, so only one opening can be waited for at a time. A call while it
// is pending gets the shared failed result and leaves the first caller's wait untouched.
CPlayerCardsLayer::TResult* CPlayerCardsLayer::Show(const SPCInitInfo& info)
{
    if (ms_result.GetState() == CKeloLatentObject::STATE_PENDING || !ms_result.Start())
        return TResult::FailShared(-1);
    // Without a screen there is no OnPopEnd to finish the result. Left pending, it would make
    // later calls of Show fail.
    if (Screens::Open<CPlayerCardsLayer>(info) == nullptr)
        ms_result.Complete(false, nullptr, -1);
    return &ms_result;
}

// Turns a request for a line-up place into the screen's own settings. The line-up index becomes
// the compare slot, which is what makes SetupComparison show the strength bars.
CPlayerCardsLayer::TResult* CPlayerCardsLayer::ShowForPlace(const CTeamCardChooser::TRequest& request)
{
    SPCInitInfo info;
    info.nSelectedCardId = request.nPreselectedDef;
    info.nPositionFilter = request.nPositionFilter;
    info.nCardFilter = request.nCardFilter;
    info.categories.insert(request.categories.begin(), request.categories.end());
    info.bEventTeam = request.bEventSquad;
    info.bPullEnabled = true;
    info.bOwnedLook = true;
    info.bHideCopiesMark = true;
    info.nCompareSlot = request.nLineupIndex;
    return Show(info);
}

CPlayerCardsLayer* CPlayerCardsLayer::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CPlayerCardsLayer>(pDirector, pParent);
}

CPlayerCardsLayer::~CPlayerCardsLayer()
{
    // Release checks for initialisation itself, so this also covers a layer whose Init failed
    // early.
    CPlayerCardsLayer::Release();
}

void CPlayerCardsLayer::onEnter()
{
    CBaseSGBLayer::onEnter();
}

void CPlayerCardsLayer::onExit()
{
    CBaseSGBLayer::onExit();
}

bool CPlayerCardsLayer::Init(const CSceneLayer::TInitInfo& info)
{
    const SPCInitInfo& pcInfo = WidgetBinding::InfoAs<SPCInitInfo>(info);
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return false;
    // Only the pointers are cleared here; detaching sparks and deleting the compared player is
    // Release's work.
    m_sparks = {};
    m_pCompared = nullptr;
    m_bPullEnabled = pcInfo.bPullEnabled;
    m_nCardFilter = pcInfo.nCardFilter;
    // A first setting from the filter alone; UpdateCardInfo later hides the panel again for a
    // greyed card or for no card.
    GameUtils::SetVisible(m_pTrainingPanel, m_nCardFilter == kTrainingFilter);
    // Has to come before UpdateHint, which looks at the carousel's slots to decide between the
    // hint and the "no player" tip.
    CreateCardFlow(pcInfo);
    m_bEventTeam = pcInfo.bEventTeam;
    GameUtils::SetVisible(m_pEventNode, m_bEventTeam);
    if (m_pText != nullptr)
    {
        m_pText->SetText("");
        m_pText->setColor(sg2d::sgc3(240, 60, 0));
    }
    if (m_pHeader != nullptr)
    {
        CHeaderCompFilter::THFTInitInfo header;
        // The same filter CreateCardFlow gives the carousel, so header and cards start out in
        // agreement.
        header.initialFilter = pcInfo.nPositionFilter;
        (void)m_pHeader->Init(header);
    }
    WidgetBinding::SetText(m_pTip, Text("##IDS_NO_PLAYER_POSITION##"));
    GameUtils::SetVisible(m_pPickupHint, false);
    UpdateHint();
    // SetupComparison reads the slot and sets m_bComparing, and OnSelectionChanged at the end of
    // Init depends on that flag, so this order must stay.
    m_nCompareSlot = pcInfo.nCompareSlot;
    SetupComparison();
    ConnectHeader();
    if (m_pCardFlow != nullptr)
    {
        m_pickedListener.Connect(m_pCardFlow->m_CardPickedEvent, this, &CPlayerCardsLayer::OnCardPicked);
        m_selectionListener.Connect(m_pCardFlow->m_SelectionChangedEvent, this, &CPlayerCardsLayer::OnSelectionChanged);
        m_eligibleListener.Connect(m_pCardFlow->m_CardEligibleEvent, this, &CPlayerCardsLayer::OnCardEligible);
        // The carousel can already have a selected card from its own Init, before the listener was
        // connected, so the handler is run once by hand for it.
        if (m_pCardFlow->GetList().GetSelectedSlot() != nullptr)
            OnSelectionChanged(m_pCardFlow->GetList().GetSelectedCard());
    }
    return true;
}

void CPlayerCardsLayer::ConnectHeader()
{
    if (m_pHeader == nullptr)
        return;
    m_headerListeners[0].Connect(m_pHeader->OnBack, this, &CPlayerCardsLayer::OnBack);
    m_headerListeners[1].Connect(m_pHeader->OnFilterGK, this, &CPlayerCardsLayer::OnGK);
    m_headerListeners[2].Connect(m_pHeader->OnFilterDF, this, &CPlayerCardsLayer::OnDF);
    m_headerListeners[3].Connect(m_pHeader->OnFilterMF, this, &CPlayerCardsLayer::OnMF);
    m_headerListeners[4].Connect(m_pHeader->OnFilterFW, this, &CPlayerCardsLayer::OnFW);
    m_headerListeners[5].Connect(m_pHeader->OnFilterAll, this, &CPlayerCardsLayer::OnAll);
}

void CPlayerCardsLayer::Release()
{
    if (!IsInitialised())
        return;
    // Listeners go first, so that releasing the header and the carousel below cannot call back
    // into a layer that is half taken down.
    for (auto& listener : m_headerListeners)
        listener.Disconnect();
    m_pickedListener.Disconnect();
    m_selectionListener.Disconnect();
    m_eligibleListener.Disconnect();
    m_recordListener.Disconnect();
    // The compared player belongs to this layer and is deleted here.
    ForgetComparedPlayer();
    m_bComparing = false;
    for (CPowerupSpark*& pSpark : m_sparks)
        CPowerupSpark::Detach(pSpark);
    if (m_pHeader != nullptr)
        m_pHeader->Release();
    if (m_pBarA != nullptr)
        m_pBarA->Release();
    if (m_pBarB != nullptr)
        m_pBarB->Release();
    if (m_pCardFlow != nullptr)
        m_pCardFlow->Release();
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CPlayerCardsLayer::GetLayerInfo()
{
    return SlidingScreenInfo();
}

void CPlayerCardsLayer::OnPopEnd()
{
    // Leaving without a choice: the caller hears that nothing was picked.
    if (ms_result.GetState() == CKeloLatentObject::STATE_PENDING)
        ms_result.Complete(false, nullptr, -1);
    // Happens after a pick as well as after leaving without one.
    if (CGamePlayer* pPlayer = CGameWorld::GetPlayer())
        pPlayer->MarkAllCardsSeen();
}

bool CPlayerCardsLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The three skill labels are bound in the order defence, control, attack. UpdateSkillTimes
    // uses the same index as the skill number, so the order matters.
    return WidgetBinding::Bind(pName, pNode,
                               {{"cardFlow", Slot(m_pCardFlow)},
                                {"header", Slot(m_pHeader)},
                                {"pickupHint", Slot(m_pPickupHint)},
                                {"lbl_tip", Slot(m_pTip)},
                                {"text", Slot(m_pText)},
                                {"bargraphA", Slot(m_pBarA)},
                                {"bargraphB", Slot(m_pBarB)},
                                {"panelinferior", Slot(m_pComparePanel)},
                                {"campoEntrenamiento", Slot(m_pTrainingPanel)},
                                {"titleLabel", Slot(m_pTitle)},
                                {"lblDefense", Slot(m_skillLabels[0])},
                                {"lblControl", Slot(m_skillLabels[1])},
                                {"lblAttack", Slot(m_skillLabels[2])},
                                {"eventoCompeticionNode", Slot(m_pEventNode)}});
}

THeaderConfig CPlayerCardsLayer::GetHeaderConfig()
{
    THeaderConfig config;
    config.bringToFront = true;
    config.visible = true;
    config.mode = THeaderConfig::kModeTitle;
    config.cityName = Text("##IDS_GEN_LAB_CARDFLOW##");
    config.title = Text("##IDS_WTT_ALI##");
    config.boostFooterShown = false;
    config.boostFooterAnimated = true;
    config.eventBadgeVisible = m_bEventTeam;
    return config;
}

// Copies the opening settings into the carousel's own. A failure there is only logged and the
// screen still opens; if the carousel then has no slots, UpdateHint shows the tip in place of
// cards.
void CPlayerCardsLayer::CreateCardFlow(const SPCInitInfo& info)
{
    if (m_pCardFlow == nullptr)
        return;
    const CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    CCardFlow::TCardFlowInitInfo flow;
    // A pointer to the player's own collection, not a copy; null when there is no player.
    flow.pCards = pPlayer != nullptr ? &pPlayer->GetCards() : nullptr;
    flow.nSelectedCardId = info.nSelectedCardId;
    flow.nPositionFilter = info.nPositionFilter;
    flow.nCardFilter = info.nCardFilter;
    flow.bKeepFilteredOut = info.bKeepFilteredOut;
    flow.categories = info.categories;
    flow.countries = info.countries;
    flow.bPullEnabled = info.bPullEnabled;
    flow.bOwnedLook = info.bOwnedLook;
    flow.bHideCopiesMark = info.bHideCopiesMark;
    flow.bStatusPanel = true;
    flow.bStatusRecoverControls = true;
    flow.bInfoPanels = true;
    if (!m_pCardFlow->Init(flow))
        g_pLogFunc("WARN", "CPlayerCardsLayer::CreateCardFlow(): the carousel did not initialise");
}

void CPlayerCardsLayer::SetPositionFilter(int nFilter)
{
    if (m_pCardFlow != nullptr)
        m_pCardFlow->SetPositionFilter(nFilter);
    // The new filter may leave the carousel empty, or fill it again.
    UpdateHint();
}

// Only removes the layer; a result still pending is completed as failed in OnPopEnd.
void CPlayerCardsLayer::OnBackPressed()
{
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        pScene->RemoveLayer(this);
}

// The tip and the pickup hint exclude each other. An empty carousel shows the tip; otherwise the
// tip is hidden, and the hint appears if cards may be pulled out.
void CPlayerCardsLayer::UpdateHint()
{
    const bool bEmpty = m_pCardFlow == nullptr || m_pCardFlow->GetList().GetSlots().empty();
    if (bEmpty)
    {
        GameUtils::SetVisible(m_pPickupHint, false);
        GameUtils::SetVisible(m_pTip, true);
        return;
    }
    if (m_bPullEnabled && m_pPickupHint != nullptr)
    {
        m_pPickupHint->setVisible(true);
        const CGameWorld* pWorld = CGameWorld::GetInstance();
        // A running tutorial action gets a timeline of its own; in other cases, also without a
        // world, the "animDelay" one plays.
        m_pPickupHint->PlayTimeline(pWorld != nullptr && pWorld->IsTutorialActionRunning() ? "anim" : "animDelay");
    }
    GameUtils::SetVisible(m_pTip, false);
}

void CPlayerCardsLayer::OnCardPicked(CCardFlowCard* pComponent)
{
    // The result is completed by the first pick, so a second one that arrives while the screen is
    // leaving is ignored.
    if (ms_result.GetState() != CKeloLatentObject::STATE_PENDING)
        return;
    // The choice is made, so later selection or record changes need not update the screen any
    // more.
    m_selectionListener.Disconnect();
    m_recordListener.Disconnect();
    // Completed before the layer is removed; otherwise OnPopEnd would find the result pending and
    // report that nothing was picked. Listeners of the event below also find it complete.
    ms_result.Complete(true, pComponent != nullptr ? pComponent->GetCard() : nullptr, 0);
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        pScene->RemoveLayer(this);
    ms_CardChosenEvent.Fire(this);
}

// While comparing, the old candidate is deleted before the new one is made. With no selected card
// m_pCompared stays null, and UpdateComparison then computes the team with the place empty.
void CPlayerCardsLayer::OnSelectionChanged(CCardFlowCard* pComponent)
{
    if (m_bComparing)
    {
        ForgetComparedPlayer();
        if (pComponent != nullptr)
            m_pCompared = MakePlayer(pComponent->GetCard(), ActiveTeam(), m_nCompareSlot);
        UpdateComparison();
    }
    UpdateCardInfo(pComponent);
}

// Clearing the pointer makes a second call harmless, as deleting null does nothing.
// UpdateComparison puts the player only into a local copy of the line-up, so the team's own map
// never holds it.
void CPlayerCardsLayer::ForgetComparedPlayer()
{
    delete m_pCompared;
    m_pCompared = nullptr;
}

void CPlayerCardsLayer::SetupComparison()
{
    CTeam* pTeam = ActiveTeam();
    // Both -1 and -2 stand for no place to compare. Without a place or an active team the whole
    // panel is hidden and the record listener stays unconnected.
    m_bComparing = m_nCompareSlot != -2 && m_nCompareSlot != -1 && pTeam != nullptr;
    if (!m_bComparing)
    {
        GameUtils::SetVisible(m_pComparePanel, false);
        GameUtils::SetVisible(m_pBarA, false);
        GameUtils::SetVisible(m_pBarB, false);
        return;
    }
    // Starts with the player who now holds the place, as a separate copy; an empty place leaves
    // m_pCompared null.
    if (CTeamPlayer* pOwn = pTeam->GetTeamPlayer(m_nCompareSlot))
        m_pCompared = MakePlayer(pOwn, pTeam, m_nCompareSlot);
    // The side is given: the total shows on the right and the left total and sparkle place are hidden, whatever
    // the layout shows.
    CBarGraph::BGInitInfo bars;
    bars.nSide = 0;
    bars.bSideGiven = true;
    // Starting values only: SetStats and SetMaxValue below replace them with the team's.
    bars.nDefense = 1;
    bars.nControl = 1;
    bars.nAttack = 1;
    bars.nMaxValue = 2;
    const CTeamData* pRecord = pTeam->GetTeamData();
    // A team without a record falls back to a scale of 1.
    const int nQuality = pRecord != nullptr ? pRecord->GetTeamQuality() : 1;
    // Both bars begin with the team as it is. Bar A keeps those values as the reference, while
    // UpdateComparison overwrites bar B with the candidate's.
    for (CBarGraph* pBar : {m_pBarA, m_pBarB})
    {
        if (pBar == nullptr || !pBar->Init(bars))
            continue;
        pBar->SetStats(*pTeam, false);
        pBar->SetMaxValue(nQuality, false);
    }
    m_recordListener.Connect(CPlayerDataEvents::Get().OnCardChanged, this, &CPlayerCardsLayer::OnCardRecordChanged);
}

// The candidate shares its record with the card it was made from, so comparing record pointers is
// enough to tell whether the change concerns it. Changes to other cards do not recompute anything.
void CPlayerCardsLayer::OnCardRecordChanged(CCardData* pCard)
{
    if (m_pCompared != nullptr && pCard != nullptr && m_pCompared->GetCardData() == pCard)
        UpdateComparison();
}

// Works on a copy of the line-up, so trying out a candidate does not alter the real team.
void CPlayerCardsLayer::UpdateComparison()
{
    CTeam* pTeam = ActiveTeam();
    if (pTeam == nullptr || m_pBarB == nullptr)
        return;
    // The line-up as it is, with the candidate in the compared place (or nobody there).
    CTeam::TPlayers players = pTeam->GetLineup();
    if (m_pCompared != nullptr)
        players[m_nCompareSlot] = m_pCompared;
    else
        players.erase(m_nCompareSlot);
    CTeam::TStrength strength{};
    (void)pTeam->ComputeStrength(players, strength);
    m_pBarB->SetValues(strength[0], strength[1], strength[2], false, false);
    // Bar A's scale is raised when the new line-up exceeds it, and is not lowered here. With a
    // maximum of 80, strengths of 70, 85 and 60 raise it to 85; with a maximum of 90 it stays at
    // 90.
    const int nLargest = *std::max_element(strength.begin(), strength.end());
    if (m_pBarA != nullptr && nLargest > m_pBarA->GetMaxValue())
        m_pBarA->SetMaxValue(nLargest, false);
}

void CPlayerCardsLayer::UpdateCardInfo(CCardFlowCard* pComponent)
{
    // A greyed card gets no training times; UpdateStateText can give the reason for it instead.
    const bool bTraining = m_nCardFilter == kTrainingFilter && pComponent != nullptr && !pComponent->IsGreyed();
    GameUtils::SetVisible(m_pTrainingPanel, bTraining);
    if (bTraining && pComponent->GetCard() != nullptr)
    {
        WidgetBinding::SetText(m_pTitle, Text("##IDS_TRAIN_TIME_LBL##"));
        UpdateSkillTimes(*pComponent->GetCard());
    }
    UpdateStateText(pComponent);
}

void CPlayerCardsLayer::UpdateSkillTimes(const CCard& card)
{
    const bool bPowerup = TimePowerupActive();
    // A default task used only to work out durations; no task of the player is involved.
    const CTrainingTaskData training;
    for (int nSkill = 0; nSkill < kSkillLabels; ++nSkill)
    {
        CShadowLabel* pLabel = m_skillLabels[static_cast<size_t>(nSkill)];
        if (pLabel == nullptr)
            continue;
        // A skill at its maximum has no next training, so the label says so instead of giving a
        // time.
        if (card.GetSkill(nSkill, false) >= card.GetMaxSkill(nSkill))
        {
            pLabel->SetText(Text("##IDS_MAX_STAT##"));
            continue;
        }
        pLabel->SetText(GameUtils::FormatTime(training.GetDurationForCard(card.GetCardData(), nSkill), true, 3, 0));
        CPowerupSpark*& pSpark = m_sparks[static_cast<size_t>(nSkill)];
        // Attached only where none is yet, so that moving through the cards does not pile up
        // sparks on the same label.
        if (bPowerup && pSpark == nullptr)
            pSpark = CPowerupSpark::Attach(pLabel);
    }
}

void CPlayerCardsLayer::UpdateStateText(CCardFlowCard* pComponent)
{
    if (m_pText == nullptr)
        return;
    if (pComponent == nullptr || !pComponent->IsGreyed())
    {
        m_pText->SetText("");
        return;
    }
    const CCard* pCard = pComponent->GetCard();
    if (m_nCardFilter != kTrainingFilter || pCard == nullptr)
        return;
    // The first true state wins: a card that is both injured and tired shows the injury text.
    const bool states[] = {pCard->IsInjured(), pCard->IsTraining(), pCard->IsTired()};
    for (size_t i = 0; i < std::size(states); ++i)
        if (states[i])
        {
            m_pText->SetText(Text(kStateTexts[i]));
            return;
        }
}

// Ignores which card became eligible and looks at the selected one, because the text describes
// that card. With nothing selected, UpdateStateText clears the label.
void CPlayerCardsLayer::OnCardEligible(CCardFlowCard*)
{
    if (m_pCardFlow != nullptr)
        UpdateStateText(m_pCardFlow->GetList().GetSelectedCard());
}
