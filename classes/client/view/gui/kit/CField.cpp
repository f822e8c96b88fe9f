/*
 * Lays out a squad's formation as a set of pooled buttons, fills them from the line-up and turns a
 * tap into either a squad command or a substitution request. SetTeam drives the setup: it rebuilds
 * the places, fills them and, outside a match, listens for squad changes that repeat those steps.
 * A tap stores its button and opens a chooser, whose answer reaches ApplyChosenCard through
 * OnCardChosen, at once or after a delayed position warning. The tapped button, the chosen card
 * and the pending index carry the state between these asynchronous steps; a pending index of -2
 * means that no substitution awaits confirmation.
 */
#include "classes/client/view/gui/kit/CField.h"

#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/kit/CCardFlowList.h"
#include "classes/client/view/gui/kit/CFieldButton.h"
#include "classes/client/view/gui/kit/CFieldPlayerSlot.h"
#include "classes/client/view/gui/kit/CTeamCardChooser.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/GameCmdSetCardToTeam.h"
#include "classes/common/control/commands/GameCmdUpdateCardEventTeam.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CEventDef.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/game/CCard.h"
#include "classes/common/game/CChampionship.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchTeam.h"
#include "classes/common/game/CTeam.h"
#include "classes/common/game/CTeamPlayer.h"
#include "sg2d/cocoa/SGString.h"

#include <cstring>
#include <set>

namespace
{
// The position kind of the forwards, the line drawn first.
constexpr int kForwardKind = 3;
} // namespace

CField::~CField()
{
    CField::Release();
    // Release returns early on a layer that is not initialised, so the listeners are dropped here
    // for that case as well.
    DisconnectSquad();
}

// Claims one node by its layout name and answers false for every other name. The target check
// keeps out a node of the same name that belongs to another object.
bool CField::onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    if (pTarget == this && pName != nullptr && std::strcmp(pName->getCString(), "eventoCompeticionNode") == 0)
    {
        m_pEventNode = pNode;
        return true;
    }
    return false;
}

bool CField::Init(const TFieldInitInfo& info)
{
    // When the base declines, the caller gets the layer's present state and nothing from info is
    // taken over.
    if (!CBaseSGBLayer::Init(info))
        return IsInitialised();
    m_pEventData = info.pEventData;
    // The match has to be stored before SetTeam runs, because SetTeam reads it to tell the own
    // side from the rival and to decide whether to listen for squad changes.
    m_pMatch = info.pMatch;
    if (info.pTeam != nullptr)
        SetTeam(info.pTeam, info.bAnimateRefresh);
    else
        m_pTeam = nullptr;
    setTouchEnabled(false);
    // The places of a line stand apart: their pictures, sprites and texts each go out together (CFieldPlayerSlot).
    setCollectsDrawPasses(true);
    // The layout may have no such node, hence the null check; the node shows only on a pitch
    // opened for an event.
    if (m_pEventNode != nullptr)
        m_pEventNode->setVisible(m_pEventData != nullptr);
    return IsInitialised();
}

void CField::Release()
{
    if (!IsInitialised())
        return;
    DisconnectSquad();
    // The callbacks followed by these three capture this pitch, so they are cancelled before the
    // state they work on is torn down.
    m_chooser.Cancel();
    m_warning.Cancel();
    m_command.Cancel();
    // A mismatched card may have started the warning's delay; left scheduled, it would open a
    // popup for a pitch already released.
    unschedule(SG_SCHEDULE_SELECTOR(CField::ShowPositionWarning));
    for (CFieldButton* pButton : m_buttons)
        ReturnToPool(pButton);
    m_buttons.clear();
    m_pTeam = nullptr;
    m_pFormation = nullptr;
    // The button list is empty by now, so restoring a pending place finds no button and just
    // resets the index, without drawing on a button already returned to the pool.
    ClearSelection();
    m_pMatch = nullptr;
    CBaseSGBLayer::Release();
}

void CField::DisconnectSquad()
{
    m_teamListener.Disconnect();
    m_recordListener.Disconnect();
    m_playerTeamListener.Disconnect();
}

void CField::ClearSelection()
{
    RestorePendingPlace();
    m_pTappedButton = nullptr;
    m_pChosenCard = nullptr;
}

// Redraws the place from the match line-up and forgets the pending index. With 7 pending, the
// index becomes -2 and place 7 shows the line-up's player 7 again. The request held by the match
// team is not withdrawn here; StartSubstitution does that.
void CField::RestorePendingPlace()
{
    const int nIndex = m_nPendingIndex;
    m_nPendingIndex = -2;
    CFieldButton* pButton = nIndex >= 0 ? GetButton(nIndex) : nullptr;
    if (pButton != nullptr && OwnMatchTeam() != nullptr)
        pButton->SetPlayer(OwnMatchTeam()->GetTeamPlayer(nIndex), false, false, true);
}

// The own side is the match's home team. Null means there is no match, and ApplyChosenCard uses
// that to choose between a substitution and a squad command.
CMatchTeam* CField::OwnMatchTeam() const
{
    return m_pMatch != nullptr ? &m_pMatch->GetHome() : nullptr;
}

// Searches by place index and gives null for a place that was not built, so callers check the
// result.
CFieldButton* CField::GetButton(int nIndex) const
{
    for (CFieldButton* pButton : m_buttons)
        if (pButton->GetIndex() == nIndex)
            return pButton;
    return nullptr;
}

void CField::SetTeam(CTeam* pTeam, bool bAnimate)
{
    // Plain resets are enough here: RebuildButtons replaces the buttons, so there is no pending
    // place worth redrawing.
    m_pTappedButton = nullptr;
    m_pChosenCard = nullptr;
    m_nPendingIndex = -2;
    m_pTeam = pTeam;
    // Without a match any squad counts as the own one. This must be settled before RebuildButtons,
    // which picks the kit and the mirroring by it.
    m_bOwnTeam = m_pMatch == nullptr || pTeam == OwnMatchTeam();
    RebuildButtons();
    RefreshPlayers(bAnimate);
    // A pitch in a match does not follow squad events; it changes when SetTeam, RefreshPlayers or
    // a substitution step is called.
    if (m_pMatch != nullptr || pTeam == nullptr)
    {
        DisconnectSquad();
        return;
    }
    if (pTeam->GetEvents() != nullptr)
        m_teamListener.Connect(pTeam->GetEvents()->OnChanged, this, &CField::OnTeamChanged);
    m_recordListener.Connect(CPlayerDataEvents::Get().OnTeamSet, this, &CField::OnTeamRecordReplaced);
    // The player makes his squad anew for a replaced record and lets the old one go: a pitch of his squad follows
    // him to the new one before it hears of the record.
    CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    // A pitch showing some other squad must not jump to the player's squad when that one is
    // replaced, so it drops this listener.
    if (pPlayer != nullptr && pTeam == pPlayer->GetTeam())
        m_playerTeamListener.Connect(pPlayer->OnTeamChanged, this, &CField::OnPlayerTeamReplaced);
    else
        m_playerTeamListener.Disconnect();
}

void CField::OnPlayerTeamReplaced(CGamePlayer* pPlayer)
{
    if (pPlayer != nullptr)
        SetTeam(pPlayer->GetTeam(), true);
}

// Makes empty places only; RefreshPlayers has to follow to put the cards on them. The formation is
// kept so that later squad events can tell whether the places themselves must change.
void CField::RebuildButtons()
{
    const CTeamData* pRecord = m_pTeam != nullptr ? m_pTeam->GetTeamData() : nullptr;
    m_pFormation = pRecord != nullptr ? pRecord->GetFormation() : nullptr;
    for (CFieldButton* pButton : m_buttons)
        ReturnToPool(pButton);
    m_buttons.clear();
    if (m_pFormation == nullptr)
    {
        if (m_pTeam != nullptr)
            g_pLogFunc("WARN", "CField::RebuildButtons(): the squad has no formation: no places");
        return;
    }
    CFieldButton::TButtonInitInfo info;
    info.nTouchPriority = getTouchPriority();
    info.pField = this;
    // A placeholder until PlaceButton assigns the real place index.
    info.nIndex = -2;
    // Each side's cards wear its own kit: the rival's is the one the match's competition holds for him (without a
    // competition, the plain kit).
    const CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    const CChampionship* pChampionship = m_pMatch != nullptr ? m_pMatch->GetChampionship() : nullptr;
    if (m_bOwnTeam && pPlayer != nullptr && pPlayer->GetPlayerData() != nullptr)
        info.teamProfile = pPlayer->GetPlayerData()->GetProfile();
    else if (!m_bOwnTeam && pChampionship != nullptr)
        info.teamProfile = pChampionship->GetAwayProfile();
    // The array index is the position kind, and places are numbered through the lines in this
    // order. With 4, 4 and 2, kind 0 gets place 0, kind 1 places 1 to 4, kind 2 places 5 to 8 and
    // kind 3 places 9 and 10.
    const int counts[] = {1, m_pFormation->GetNumDFs(), m_pFormation->GetNumMFs(), m_pFormation->GetNumFWs()};
    int nIndex = 0;
    for (int nKind = 0; nKind < 4; ++nKind)
        for (int i = 0; i < counts[nKind]; ++i)
        {
            // PlaceButton looks up a point for each index, so building stops when the formation
            // runs out of them. The places already made stay.
            if (nIndex >= static_cast<int>(m_pFormation->GetPositions().size()))
            {
                g_pLogFunc("WARN", "CField::RebuildButtons(): formation %d has no point for place %d",
                           m_pFormation->GetID(), nIndex);
                return;
            }
            info.nPositionKind = nKind;
            CFieldButton* pButton = CFieldButton::GetOrCreate(CGameViewDirector::Get(), nullptr);
            if (pButton == nullptr)
                return;
            (void)pButton->Init(info);
            // A line's places reach into the line ahead of them: each line's passes start once the line drawn before
            // it is drawn whole (a negative pass), so the places overlap as they stand.
            pButton->setDrawPass(i == 0 ? -1 : 0);
            PlaceButton(pButton, nIndex++);
        }
}

void CField::PlaceButton(CFieldButton* pButton, int nIndex)
{
    pButton->SetIndex(nIndex);
    m_buttons.push_back(pButton);
    // Formation points are percentages of the pitch's size. On a pitch 800 wide, x = 25 lands at
    // 200 for the own side and at 600 for the mirrored rival; y is the same for both.
    const CFormationDef::SPoint point = m_pFormation->GetSlotPoint(nIndex);
    const sg2d::SGSize size = getContentSize();
    const float x = point.x * size.width / 100.0f;
    pButton->setPosition(sg2d::SGPoint(m_bOwnTeam ? x : size.width - x, point.y * size.height / 100.0f));
    if (pButton->GetSlot() != nullptr)
        pButton->GetSlot()->setTag(1000 + nIndex);
    // The lines stand close: each line is drawn over the one ahead of it (and all over the pitch's markings), so its
    // position marks, at the top of its places, lie over the foot of the places ahead instead of under them.
    addChild(pButton, kForwardKind - pButton->GetPositionKind());
}

void CField::RefreshPlayers(bool bAnimate)
{
    if (m_pTeam == nullptr)
        return;
    // In a match a player marked by an event's outcome (a card, an injury) shows the warning.
    const std::set<CTeamPlayer*>* pMarked = m_pMatch != nullptr ? &m_pMatch->GetInvolvedHomePlayers() : nullptr;
    // Line-up entries with a negative position have no place on the pitch and are skipped. A place
    // the line-up doesn't mention is not touched and keeps what it shows.
    for (const auto& [nPosition, pPlayer] : m_pTeam->GetLineup())
        if (CFieldButton* pButton = nPosition >= 0 ? GetButton(nPosition) : nullptr)
            pButton->SetPlayer(pPlayer, bAnimate, pMarked != nullptr && pMarked->count(pPlayer) > 0, false);
    const CMatchTeam* pOwn = OwnMatchTeam();
    if (pOwn == nullptr || !m_bOwnTeam)
        return;
    // Runs after the line-up loop so that a requested substitute replaces the player just drawn on
    // his place.
    for (const CMatchTeam::TSubstitutionRequest& request : pOwn->GetRequestedSubstitutions())
        if (CFieldButton* pButton = request.position >= 0 ? GetButton(request.position) : nullptr)
            pButton->ShowSubstituted(request.player);
}

// Each button hides its slot behind a flat fading sprite. The slot is made visible again when a
// button is initialised, as RebuildButtons does.
void CField::FadeOutButtons(float fDuration)
{
    for (CFieldButton* pButton : m_buttons)
        pButton->FadeOut(fDuration);
}

void CField::OnTeamChanged(CTeam* pTeam)
{
    const CTeamData* pRecord = pTeam != nullptr ? pTeam->GetTeamData() : nullptr;
    // Buttons are rebuilt only for a different formation; otherwise the existing ones stay and
    // just take the new players.
    if (pRecord != nullptr && pRecord->GetFormation() != m_pFormation)
        RebuildButtons();
    RefreshPlayers(true);
}

void CField::OnTeamRecordReplaced(CTeamData* pRecord)
{
    // The record passed in serves for the comparison alone: RebuildButtons reads the formation
    // through m_pTeam.
    if (pRecord != nullptr && pRecord->GetFormation() != m_pFormation)
        RebuildButtons();
    RefreshPlayers(true);
}

void CField::OnButtonTapped(CFieldButton* pButton)
{
    m_pTappedButton = pButton;
    if (pButton == nullptr)
        return;
    if (m_pMatch != nullptr)
        return StartSubstitution(pButton);
    const int nKind = pButton->GetPositionKind();
    // Position kinds 0 to 3 become filters 1 to 4, so a forward's place, kind 3, asks for filter
    // 4. Any other kind gives 0.
    OpenCardChooser(nKind >= 0 && nKind <= 3 ? nKind + 1 : 0);
}

void CField::StartSubstitution(CFieldButton* pButton)
{
    CMatchTeam* pOwn = OwnMatchTeam();
    if (!m_bOwnTeam || pOwn == nullptr)
        return;
    const CTeamPlayer* pPlayer = pButton->GetSlot() != nullptr ? pButton->GetSlot()->GetTeamPlayer() : nullptr;
    const char* szRefusal = nullptr;
    // A player already due to be substituted is refused, except on the place whose change is still
    // unconfirmed: with 7 pending, tapping 7 lets the user choose again. The first matching reason
    // wins, so a pending change is reported ahead of a sanction or a lack of substitutions.
    if (pOwn->IsPendingSubstitution(pPlayer) && m_nPendingIndex != pButton->GetIndex())
        szRefusal = "##IDS_PLAYER_PENDING_SUB##";
    else if (pPlayer != nullptr && pPlayer->GetSanction() == 2)
        szRefusal = "##IDS_PLAYER_REDCARD_SUB##";
    else if (pOwn->GetSubstitutionsLeft() < 1)
        szRefusal = "##IDS_OUTOF_SUB##";
    if (szRefusal != nullptr)
    {
        IGameLocalization& texts = IGameLocalization::Get();
        CBasicPopup::TBPInitInfo popup;
        popup.title = texts.Localize("##IDS_WTT_INFO##");
        popup.text = texts.Localize(szRefusal);
        (void)CBasicPopup::Show(popup);
        // A refused tap leaves the pending index and its request alone, so an earlier unconfirmed
        // choice survives it.
        return;
    }
    // Withdraws the unconfirmed request before the bench is read, so at most one choice is
    // unconfirmed at a time. The index is kept, because OnCardChosen needs it to redraw that
    // place.
    if (m_nPendingIndex != -2)
        pOwn->CancelSubstitution(m_nPendingIndex);
    OpenSubstituteChooser();
}

void CField::OpenSubstituteChooser()
{
    // Used without a null check: StartSubstitution, the caller, has already made sure that there
    // is an own match team.
    const CMatchTeam* pOwn = OwnMatchTeam();
    CTeamCardChooser::TSubstitutes substitutes;
    for (const auto& [nPlace, pPlayer] : pOwn->GetBench())
        if (pOwn->IsAvailableForSubstitution(pPlayer))
            substitutes.emplace_back(nPlace, pPlayer);
    (void)m_chooser.Follow(
        CTeamCardChooser::OpenSubstitutes(substitutes),
        [this](bool bDone, CKeloLatentResult* pDone)
        {
            // An unfinished chooser or a result of another type is passed on as a null card, which
            // OnCardChosen treats as no choice.
            auto* pChosen = dynamic_cast<CTeamCardChooser::TResult*>(pDone);
            OnCardChosen(bDone, bDone && pChosen != nullptr ? *pChosen->GetResult() : nullptr);
        },
        CScreenCommand::Quiet());
}

void CField::OpenCardChooser(int nFilter)
{
    CTeamCardChooser::TRequest request;
    const CFieldPlayerSlot* pSlot = m_pTappedButton != nullptr ? m_pTappedButton->GetSlot() : nullptr;
    const CCard* pShown = pSlot != nullptr ? pSlot->GetCard() : nullptr;
    const CCardDef* pShownDef =
        pShown != nullptr && pShown->GetCardData() != nullptr ? pShown->GetCardData()->GetCardDef() : nullptr;
    // -1 stands for a place that shows no card with a definition.
    request.nPreselectedDef = pShownDef != nullptr ? pShownDef->GetID() : -1;
    request.nPositionFilter = nFilter;
    request.nCardFilter = CCardFlowList::kFilterNotInLineUp;
    const CTeamData* pRecord = m_pTeam != nullptr ? m_pTeam->GetTeamData() : nullptr;
    request.bEventSquad = pRecord != nullptr && pRecord->IsEvent();
    // The event's limits narrow the choice only when the squad itself is an event squad and the
    // event has a definition.
    if (request.bEventSquad && m_pEventData != nullptr && m_pEventData->GetEventDef() != nullptr)
        request.categories = m_pEventData->GetEventDef()->GetLimitValues();
    request.nLineupIndex = m_pTappedButton != nullptr ? m_pTappedButton->GetIndex() : -2;
    CTeamCardChooser::TResult* pResult = CTeamCardChooser::Open(request);
    if (pResult == nullptr)
        return;
    (void)m_chooser.Follow(
        pResult,
        [this](bool bDone, CKeloLatentResult* pDone)
        {
            auto* pChosen = dynamic_cast<CTeamCardChooser::TResult*>(pDone);
            OnCardChosen(bDone, bDone && pChosen != nullptr ? *pChosen->GetResult() : nullptr);
        },
        CScreenCommand::Quiet());
}

void CField::OnCardChosen(bool bDone, CCard* pCard)
{
    // Comes before the checks so that closing the chooser without a choice also puts the line-up's
    // player back; StartSubstitution has already withdrawn his replacement's request.
    RestorePendingPlace();
    if (!bDone || pCard == nullptr || m_pTappedButton == nullptr)
        return;
    m_pChosenCard = pCard;
    const CCardDef* pDef = pCard->GetCardData() != nullptr ? pCard->GetCardData()->GetCardDef() : nullptr;
    const CGameWorld* pWorld = CGameWorld::GetInstance();
    const bool bTutorial = pWorld != nullptr && pWorld->IsTutorialActionRunning();
    // A card whose type matches the place goes in at once, and a running tutorial skips the
    // comparison. A missing definition or formation counts as a mismatch and leads to the warning.
    if (bTutorial || (pDef != nullptr && m_pFormation != nullptr &&
                      pDef->GetType() == m_pFormation->GetPositionOfSlot(m_pTappedButton->GetIndex())))
    {
        ApplyChosenCard();
        return;
    }
    // The chosen card and tapped button wait in their members during the delay, since the
    // scheduled call carries neither.
    scheduleOnce(SG_SCHEDULE_SELECTOR(CField::ShowPositionWarning), kWarningDelay);
}

void CField::ShowPositionWarning(float)
{
    IGameLocalization& texts = IGameLocalization::Get();
    CConfirmationPopup::TBPInitInfo info;
    info.title = texts.Localize("##IDS_WARNING_HEADER##");
    info.text = texts.Localize("##IDS_WARNING_PLAYER_POSITION##");
    info.acceptText = "##IDS_BT_CANCEL##";
    info.cancelText = "##IDS_BT_CONTINUE##";
    // The button labelled to continue answers false: only then does the card take the place.
    (void)m_warning.Follow(
        CConfirmationPopup::Show(info),
        [this](bool bDone, CKeloLatentResult* pResult)
        {
            auto* pAnswer = dynamic_cast<CConfirmationPopup::TResult*>(pResult);
            // A popup that ends without an answer changes nothing, just like an answer of true.
            if (bDone && pAnswer != nullptr && !*pAnswer->GetResult())
                ApplyChosenCard();
        },
        CScreenCommand::Quiet());
}

void CField::ApplyChosenCard()
{
    if (CMatchTeam* pOwn = OwnMatchTeam())
    {
        // In a match the card comes from the bench and has to be a team player; a null card fails
        // the cast too and ends here.
        auto* pIncoming = dynamic_cast<CTeamPlayer*>(m_pChosenCard);
        if (pIncoming == nullptr || m_pTappedButton == nullptr)
            return;
        const int nIndex = m_pTappedButton->GetIndex();
        if (!pOwn->RequestSubstitution(nIndex, pIncoming))
        {
            g_pLogFunc("WARN", "CField::ApplyChosenCard(): the substitution at place %d was refused", nIndex);
            return;
        }
        // Remembered only after the request is accepted, so that another tap can withdraw it and
        // RestorePendingPlace knows which place to redraw.
        m_nPendingIndex = nIndex;
        m_pTappedButton->ShowPending(pIncoming);
        return;
    }
    CCardData* pData = m_pChosenCard != nullptr ? m_pChosenCard->GetCardData() : nullptr;
    if (!ScreenCommands::Available() || pData == nullptr || m_pTappedButton == nullptr)
        return;
    // Copied for the callback, which looks the button up again by index because the places may be
    // rebuilt while the command runs.
    const int nIndex = m_pTappedButton->GetIndex();
    CKeloLatentResult* pResult = nullptr;
    // The pitch's event data, not the squad's record, decides which command is sent.
    if (m_pEventData != nullptr)
    {
        CGameCmdUpdateCardEventTeam::TSTInitInfo info;
        info.cardDataID = pData->GetDataID();
        info.position = nIndex;
        info.benchSlot = -1;
        info.eventKey = m_pEventData->GetKey();
        pResult = ScreenCommands::Issue<CGameCmdUpdateCardEventTeam>(info);
    }
    else
    {
        CGameCmdSetCardToTeam::TSTInitInfo info;
        info.cardDataID = pData->GetDataID();
        info.position = nIndex;
        info.benchSlot = -1;
        pResult = ScreenCommands::Issue<CGameCmdSetCardToTeam>(info);
    }
    if (pResult == nullptr)
        return;
    (void)m_command.Follow(
        pResult,
        [this, nIndex](bool bDone, CKeloLatentResult*)
        {
            // A failed command leaves the places and the selection as they were.
            if (!bDone || m_pTeam == nullptr)
                return;
            // Draws what the squad now holds at this place rather than the card that was chosen.
            if (CFieldButton* pButton = GetButton(nIndex))
                pButton->SetPlayer(m_pTeam->GetTeamPlayer(nIndex), true, false, true);
            ClearSelection();
        },
        CScreenCommand::Quiet());
}

// Turns the pending look into a settled substitution. Resetting the index without cancelling the
// request means that a later tap no longer withdraws it.
void CField::ConfirmPendingChange()
{
    if (CFieldButton* pButton = m_nPendingIndex >= 0 ? GetButton(m_nPendingIndex) : nullptr)
        pButton->ShowSubstituted(m_pChosenCard);
    m_nPendingIndex = -2;
}
