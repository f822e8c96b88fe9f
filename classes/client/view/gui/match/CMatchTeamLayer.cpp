/*
 * Keeps a paused match, its requested substitutions and the widgets of one screen in step. Init
 * takes over the match's pause, fills the widgets bound by name from the layout and connects to
 * the team's substitution events. Those events set or clear m_nPendingSlot, which the change
 * button later confirms. Leave is the one place that hands the pause back; a new Init, onExit and
 * Release all reach it, and m_bHoldsPause turns the repeated calls into no-ops. ms_nOpen is shared
 * by the instances and counts the pauses held.
 */
#include "classes/client/view/gui/match/CMatchTeamLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CBarGraph.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/kit/CField.h"
#include "classes/client/view/gui/kit/CFieldButton.h"
#include "classes/client/view/gui/kit/CFieldPlayerSlot.h"
#include "classes/client/view/gui/kit/MatchScreens.h"
#include "classes/client/view/gui/widgets/CBaseScrollLayer.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/client/view/gui/widgets/CSGBScroll.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CTeamPlayer.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

using WidgetBinding::Slot;

namespace
{
// Labels come from the layout and stay null when it has no node of that name, so callers need no
// check of their own.
void SetLabel(sg2d::SGLabelTTF* pLabel, const std::string& strText)
{
    if (pLabel != nullptr)
        pLabel->setString(strText.c_str());
}
} // namespace

// The qualified name states what the language does anyway: a virtual call made in a destructor
// does not go to a more derived override.
CMatchTeamLayer::~CMatchTeamLayer()
{
    CMatchTeamLayer::Release();
}

THeaderConfig CMatchTeamLayer::GetHeaderConfig()
{
    return MatchScreens::HiddenHeader();
}

// Ties layout names to members. A name the layout lacks leaves its member null, which is why the
// other methods test each widget before using it.
bool CMatchTeamLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"fieldScroll", Slot(m_pFieldScroll)},
                                {"title_lbl", Slot(m_pTitle)},
                                {"strategy_lbl", Slot(m_pStrategy)},
                                {"changeBtn", Slot(m_pChangeBtn)},
                                {"graphBar", Slot(m_pGraph)},
                                {"playerOut", Slot(m_pPlayerOut)},
                                {"playerIn", Slot(m_pPlayerIn)},
                                {"changesCounter", Slot(m_pCounter)},
                                {"headerBack", Slot(m_pHeader)}});
}

// Null without a match, which happens before Init, after Release and when the screen was opened
// with none. The methods that use the squad check for this.
CMatchTeam* CMatchTeamLayer::Squad() const
{
    return m_pMatch != nullptr ? &m_pMatch->GetHome() : nullptr;
}

// The pitch is not bound by name: it is the content of the scroll. The cast gives null when the
// scroll holds something else, so callers treat that like a missing pitch.
CField* CMatchTeamLayer::GetField() const
{
    return m_pFieldScroll != nullptr ? dynamic_cast<CField*>(m_pFieldScroll->GetContent()) : nullptr;
}

bool CMatchTeamLayer::Init(const TLayerInitInfo& screen)
{
    if (!CBaseSGBLayer::Init(screen))
        return false;
    // A screen opened again before it left gives back the pause of its first opening.
    Leave();
    // Must come after Leave, which resumes the match still stored here from the previous opening.
    m_pMatch = screen.match;
    // The live screen paused the match to open this screen; leaving gives the pause back.
    m_bHoldsPause = m_pMatch != nullptr;
    // Counted just when a pause is held, so the decrement in Leave, guarded by the same flag,
    // always has its increment.
    if (m_bHoldsPause)
        ++ms_nOpen;
    CMatchTeam* pSquad = Squad();
    if (pSquad == nullptr)
        g_pLogFunc("WARN", "CMatchTeamLayer::Init(): no match: nothing to change");
    ShowTitle();
    const CTeamData* pRecord = pSquad != nullptr ? pSquad->GetTeamData() : nullptr;
    const CStrategyDef* pStrategy = pRecord != nullptr ? pRecord->GetStrategy() : nullptr;
    SetLabel(m_pStrategy, pStrategy != nullptr ? MatchScreens::Localize(pStrategy->GetName().c_str()) : std::string());
    if (m_pFieldScroll != nullptr)
    {
        CSGBScroll::TSGBScrollInitInfo scroll;
        scroll.inertia = false;
        scroll.bounce = true;
        scroll.exactBounds = false;
        scroll.bounceMargin = sg2d::SGPoint(30, 30);
        (void)m_pFieldScroll->Init(scroll);
        // As on the squad screen the pitch opens on its attacking end.
        if (CBaseScrollLayer* pScroll = m_pFieldScroll->GetScrollLayer())
            pScroll->setContentOffset(pScroll->minContainerOffset());
    }
    if (CField* pField = GetField())
    {
        // The pitch gets the squad even when it is null; Init goes on without a match and shows an
        // empty screen rather than failing.
        CField::TFieldInitInfo field;
        field.pTeam = pSquad;
        field.pMatch = m_pMatch;
        (void)pField->Init(field);
    }
    else
        g_pLogFunc("WARN", "CMatchTeamLayer::Init(): the scroll holds no pitch: no places to tap");
    if (m_pChangeBtn != nullptr)
    {
        (void)m_pChangeBtn->Init(CCustomButton::TCustomButtonInitInfo(
            "##IDS_CHANGE_PLAYER_BUTTON##", true, sgcontrol_selector(CMatchTeamLayer::OnChangePressed), this, nullptr));
        // Nothing can be confirmed yet. OnPendingChangeAdded enables the button once a change has
        // been asked for.
        m_pChangeBtn->SetEnabled(false);
    }
    // The value -2 means that no change is pending; OnChangePressed does nothing while it stands.
    m_nPendingSlot = -2;
    ShowCounter();
    (void)MatchScreens::InitGraph(m_pGraph, 0);
    RefreshGraph();
    ShowPreviews(nullptr, nullptr, 0);
    // Connected after the previews and the graph are set up, as both handlers redraw them.
    if (pSquad != nullptr && pSquad->GetMatchEvents() != nullptr)
    {
        m_addedListener.Connect(pSquad->GetMatchEvents()->OnSubstitutionRequested, this,
                                &CMatchTeamLayer::OnPendingChangeAdded);
        m_removedListener.Connect(pSquad->GetMatchEvents()->OnSubstitutionRemoved, this,
                                  &CMatchTeamLayer::OnPendingChangeRemoved);
    }
    m_bTutorial = screen.tutorial;
    // Runs after the pitch has been initialised, because it reads the players from the pitch's
    // slots.
    if (m_bTutorial)
        MarkInjuredPlaces();
    if (m_pHeader != nullptr)
    {
        CHeaderCompBack::THCBInitInfo header;
        // The header must not close the screen by itself: OnBackPressed may first have to ask
        // about an unconfirmed change.
        header.popOnBack = false;
        (void)m_pHeader->Init(header);
        m_backListener.Connect(m_pHeader->OnBack, this, &CMatchTeamLayer::OnBackPressed);
    }
    return IsInitialised();
}

// Picks one of two titles. With 1 substitution left it invites a change; with 0, or without a
// squad, it says that none are left. OnChangePressed calls it again when the last one is used.
void CMatchTeamLayer::ShowTitle()
{
    const CMatchTeam* pSquad = Squad();
    const bool bNoneLeft = pSquad == nullptr || pSquad->GetSubstitutionsLeft() < 1;
    SetLabel(m_pTitle, MatchScreens::Localize(bNoneLeft ? "##IDS_OUTOF_SUB##" : "##IDS_CHANGE_PLAYER_TITLE##"));
}

void CMatchTeamLayer::ShowCounter()
{
    const CMatchTeam* pSquad = Squad();
    SetLabel(m_pCounter, MatchScreens::Number(pSquad != nullptr ? pSquad->GetSubstitutionsLeft() : 0));
}

// Redraws the bars from the strength that counts the requested changes too, so the player sees the
// effect before confirming. It has to run after every change to the request list.
void CMatchTeamLayer::RefreshGraph()
{
    CMatchTeam* pSquad = Squad();
    if (m_pGraph == nullptr || pSquad == nullptr)
        return;
    CTeam::TStrength lines{};
    const bool bBonus = pSquad->ComputeStrengthWithSubstitutions(lines);
    // The scale is the sum of the three lines, so each bar shows its share of the whole. For lines
    // of 50, 30 and 20 the maximum is 100. It is set before the values that are drawn against it.
    m_pGraph->SetMaxValue(lines[0] + lines[1] + lines[2], true);
    m_pGraph->SetValues(lines[0], lines[1], lines[2], true, bBonus);
}

// Fills the outgoing and incoming slots in one pass; null players reset both. The two slots are
// for display and cannot be pressed, and they share one position kind because the incoming player
// takes the same place.
void CMatchTeamLayer::ShowPreviews(CTeamPlayer* pOut, CTeamPlayer* pIn, int nPositionKind)
{
    CTeamPlayer* players[] = {pOut, pIn};
    CFieldPlayerSlot* slots[] = {m_pPlayerOut, m_pPlayerIn};
    for (int i = 0; i < 2; ++i)
    {
        if (slots[i] == nullptr)
            continue;
        CFieldPlayerSlot::TSlotInitInfo preview;
        preview.pCardInit = players[i];
        preview.nPositionKind = nPositionKind;
        preview.bPressable = false;
        (void)slots[i]->Init(preview);
    }
}

// Tags the card node of each injured player's place, so the lesson can find it by kInjuredCardTag.
// Buttons without a slot, empty slots and slots without a card node are passed over.
void CMatchTeamLayer::MarkInjuredPlaces()
{
    CField* pField = GetField();
    if (pField == nullptr)
        return;
    for (CFieldButton* pButton : pField->GetButtons())
    {
        CFieldPlayerSlot* pSlot = pButton != nullptr ? pButton->GetSlot() : nullptr;
        const CTeamPlayer* pPlayer = pSlot != nullptr ? pSlot->GetTeamPlayer() : nullptr;
        if (pPlayer != nullptr && pPlayer->IsInjured())
            if (sg2d::SGNode* pCard = pSlot->Member("cardContainer"))
                pCard->setTag(kInjuredCardTag);
    }
}

// Ignores the event's argument and reads the last entry of the team's list, so the newest request
// is the one shown. For a request at position 7, GetPositionOfSlot(7) gives the kind for the
// previews, and m_nPendingSlot becomes 7 for OnChangePressed to confirm. Without a formation the
// kind is 0.
void CMatchTeamLayer::OnPendingChangeAdded(const CMatchTeam::TSubstitutionRequest*)
{
    CMatchTeam* pSquad = Squad();
    if (pSquad == nullptr || pSquad->GetRequestedSubstitutions().empty())
        return;
    const CMatchTeam::TSubstitutionRequest& newest = pSquad->GetRequestedSubstitutions().back();
    const CTeamData* pRecord = pSquad->GetTeamData();
    const CFormationDef* pFormation = pRecord != nullptr ? pRecord->GetFormation() : nullptr;
    const int nKind = pFormation != nullptr ? pFormation->GetPositionOfSlot(newest.position) : 0;
    ShowPreviews(pSquad->GetTeamPlayer(newest.position), newest.player, nKind);
    RefreshGraph();
    m_nPendingSlot = newest.position;
    if (m_pChangeBtn != nullptr)
        m_pChangeBtn->SetEnabled(true);
}

// Puts the screen back to its state with nothing pending, whichever request was dropped. Leave
// disconnects this handler before it drops requests itself.
void CMatchTeamLayer::OnPendingChangeRemoved(const CMatchTeam::TSubstitutionRequest*)
{
    // The bars stop counting the change dropped (a place tapped again drops its change before the bench opens).
    RefreshGraph();
    ShowPreviews(nullptr, nullptr, 0);
    m_nPendingSlot = -2;
    if (m_pChangeBtn != nullptr)
        m_pChangeBtn->SetEnabled(false);
}

// Confirms the pending place, then brings the pitch, counter, previews and button into line with
// it. The squad and the sentinel are checked first, so a press with nothing pending has no effect.
void CMatchTeamLayer::OnChangePressed(sg2d::SGObject*, unsigned int)
{
    CMatchTeam* pSquad = Squad();
    if (pSquad == nullptr || m_nPendingSlot == -2)
        return;
    pSquad->ConfirmSubstitution(m_nPendingSlot);
    // The place shows the player coming on with the change mark; the pitch forgets its selection.
    if (CField* pField = GetField())
    {
        pField->ConfirmPendingChange();
        pField->ClearSelection();
    }
    // Read after the confirmation, so that the label shows the number left once this change has
    // been counted.
    ShowCounter();
    m_nPendingSlot = -2;
    ShowPreviews(nullptr, nullptr, 0);
    if (pSquad->GetSubstitutionsLeft() < 1)
        ShowTitle();
    if (m_pChangeBtn != nullptr)
        m_pChangeBtn->SetEnabled(false);
}

// Closes at once when nothing is unconfirmed; otherwise the popup's answer decides.
void CMatchTeamLayer::OnBackPressed(CHeaderCompBack*)
{
    const CMatchTeam* pSquad = Squad();
    if (pSquad == nullptr || !pSquad->HasUnconfirmedSubstitution())
        return Close();
    CConfirmationPopup::TBPInitInfo popup;
    popup.title = MatchScreens::Localize("##IDS_WARNING_CHANGES_HEADER##");
    popup.text = MatchScreens::Localize("##IDS_WARNING_CHANGES_BODY##");
    popup.acceptText = "##IDS_BT_BACK##";
    popup.cancelText = "##IDS_WARNING_CHANGES_BUTTON##";
    // Accept keeps the player here with the change pending; the other button leaves, dropping it.
    (void)m_confirm.Follow(
        CConfirmationPopup::Show(popup),
        [this](bool bDone, CKeloLatentResult* pResult)
        {
            // Leaving needs a finished popup and an explicit false answer. A popup that ends in
            // another way gives no such result, and the player stays on the screen.
            auto* pAnswer = dynamic_cast<CConfirmationPopup::TResult*>(pResult);
            if (bDone && pAnswer != nullptr && !*pAnswer->GetResult())
                Close();
        },
        CScreenCommand::Quiet());
}

// Does not resume the match here: that happens in Leave, through onExit or Release.
void CMatchTeamLayer::Close()
{
    MatchScreens::RemoveFromScene(this);
}

void CMatchTeamLayer::Leave()
{
    if (!m_bHoldsPause)
        return;
    // Cleared first, so that a second call, even one set off by the calls below, returns at the
    // guard. The flag is set just when there is a match, so m_pMatch needs no null check here.
    m_bHoldsPause = false;
    --ms_nOpen;
    // Cut before the unconfirmed changes are dropped, so that dropping them does not redraw a
    // screen that is going away.
    m_removedListener.Disconnect();
    m_pMatch->Resume();
    m_pMatch->ClearInvolvedHomePlayers();
    m_pMatch->GetHome().DropUnconfirmedSubstitutions();
}

void CMatchTeamLayer::onExit()
{
    Leave();
    CBaseSGBLayer::onExit();
}

void CMatchTeamLayer::Release()
{
    if (IsInitialised())
    {
        // A screen let go without leaving the scene still gives the match back.
        Leave();
        // The callback captures this layer, so it must not stay pending after the release.
        m_confirm.Cancel();
        m_addedListener.Disconnect();
        m_removedListener.Disconnect();
        m_backListener.Disconnect();
        if (CField* pField = GetField())
            pField->Release();
        // The casts give the list a single element type. Casting a null pointer keeps it null, so
        // the check in the loop still works for widgets the layout lacks.
        for (CBaseSGBLayer* pPart :
             {static_cast<CBaseSGBLayer*>(m_pFieldScroll), static_cast<CBaseSGBLayer*>(m_pHeader),
              static_cast<CBaseSGBLayer*>(m_pChangeBtn), static_cast<CBaseSGBLayer*>(m_pGraph),
              static_cast<CBaseSGBLayer*>(m_pPlayerOut), static_cast<CBaseSGBLayer*>(m_pPlayerIn)})
            if (pPart != nullptr)
                pPart->Release();
        // Cleared after Leave, which still needs the match to resume it.
        m_pMatch = nullptr;
        m_nPendingSlot = -2;
    }
    CBaseSGBLayer::Release();
}
