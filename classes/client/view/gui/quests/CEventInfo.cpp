/*
 * Shows one event and lets the player enter it or collect its reward. Init stores the event; if it
 * has a definition, Fill lays out the ranked or the competition part of the scene, connects to
 * OnChanged and applies the ready or over look. Later changes redraw the counter and rewards
 * through OnEventChanged. The event is borrowed, so handlers ask EventScreens::Holds before using
 * it. Collecting goes from OnCollectPressed, through a warning if the goal is not reached, to
 * Collect and OnCollectDone. Release cuts connections and pending commands and deletes the team
 * the screen made.
 */
#include "classes/client/view/gui/quests/CEventInfo.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CProfileNode.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/components/CTimerComponent.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompBack.h"
#include "classes/client/view/gui/kit/CResourceSlot.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/quests/CCollectEventPopup.h"
#include "classes/client/view/gui/quests/CEventRewardSlot.h"
#include "classes/client/view/gui/quests/EventScreens.h"
#include "classes/client/view/gui/quests/QuestScreens.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/control/commands/GameCmdCollectEvent.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/game/CEventMgr.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTeam.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <map>

// These three classes serve here only as template arguments of Screens::Open, so declaring them is
// enough.
class CMainChallenge;
class CRankingEventLayer;
class CTeamLayer;

using namespace sg2d;

namespace
{
void Enable(CCustomButton* pButton, bool bEnabled)
{
    if (pButton != nullptr)
        pButton->SetEnabled(bEnabled);
}

// The rows are removed after Init so that a list filled earlier starts empty. A list the layout
// did not bind is skipped.
void InitList(CVList* pList, int nTouchMode)
{
    if (pList == nullptr)
        return;
    CGenericScrollList::TGLInitInfo list;
    list.touchMode = nTouchMode;
    (void)pList->Init(list);
    pList->RemoveAllSlots();
}
} // namespace

// Built once, on the first call, and shared by all instances, because it holds pointers to members
// and not node addresses. Binding by scene name and the lookups of GetMember both go through it,
// so a node without an entry here is neither bound nor found.
const CMemberTable<CEventInfo>& CEventInfo::Members()
{
    static const CMemberTable<CEventInfo> table{
        {"titleLbl", &CEventInfo::m_pTitle},
        {"textLbl", &CEventInfo::m_pText},
        {"reglasLbl", &CEventInfo::m_pRulesCaption},
        {"recompensaLbl", &CEventInfo::m_pRewardsCaption},
        {"estrellasNumLbl", &CEventInfo::m_pStars},
        {"numLbl", &CEventInfo::m_pCounter},
        {"rankingLbl", &CEventInfo::m_pRankingCaption},
        {"posicionLbl", &CEventInfo::m_pPositionCaption},
        {"contadorLbl", &CEventInfo::m_pScoreCaption},
        {"playerPositionLbl", &CEventInfo::m_pPosition},
        {"nickLbl", &CEventInfo::m_pNick},
        {"teamLbl", &CEventInfo::m_pTeam},
        {"contadorNumLbl", &CEventInfo::m_pScore},
        {"nodeIcon", &CEventInfo::m_pIcon},
        {"nodeBtn", &CEventInfo::m_pCountedButtons},
        {"node2Btn", &CEventInfo::m_pOtherButtons},
        {"nodeEventoRanked", &CEventInfo::m_pRankedPart},
        {"nodeEventoCompeticion", &CEventInfo::m_pCompetitionPart},
        {"azulCompeticionNode", &CEventInfo::m_pChallengeDecoration},
        {"nodeEstrellas", &CEventInfo::m_pStarDisplay},
        {"nodeEscudo", &CEventInfo::m_pCrest},
        {"headerBackSGB", &CEventInfo::m_pHeader},
        {"cabeceraFondo", &CEventInfo::m_pHeaderBackground},
        {"timerSGB", &CEventInfo::m_pTimer},
        {"vlistReglas", &CEventInfo::m_pRules},
        {"vlistRecompensa", &CEventInfo::m_pRewards},
        {"vlist", &CEventInfo::m_pRankedRewards},
        {"cobrarBtn", &CEventInfo::m_pCollect},
        {"cobrarRankedBtn", &CEventInfo::m_pCollectRanked},
        {"verRankingBtn", &CEventInfo::m_pEnter},
    };
    return table;
}

CEventInfo::~CEventInfo()
{
    CEventInfo::Release();
}

bool CEventInfo::Init(const CSceneLayer::TInitInfo& info)
{
    const EIInitInfo& screen = WidgetBinding::InfoAs<EIInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_pEvent = screen.event;
    m_pList = screen.list;
    // Marks the event as the edited one; Release and OnPopEnd take the mark back. A null event
    // clears it.
    if (CEventMgr* pEvents = CGameWorld::GetEventMgr())
        pEvents->SetEditedEvent(m_pEvent);
    if (m_pTimer != nullptr)
    {
        CTimerComponent::STCInitInfo timer;
        // The && binds tighter than ?:, so a missing or stopped event gives 0 seconds, and
        // GetTimeLeft is asked only of a running one.
        timer.nSeconds = m_pEvent != nullptr && m_pEvent->IsRunning() ? m_pEvent->GetTimeLeft() : 0;
        timer.bRun = true;
        timer.nMode = CTimerComponent::kCompletableTask;
        (void)m_pTimer->Init(timer);
    }
    if (m_pHeader != nullptr)
    {
        (void)m_pHeader->Init(CHeaderCompBack::THCBInitInfo());
        m_pHeader->setVisible(true);
    }
    // Without a definition the screen still opens but stays unfilled. Fill and the helpers below
    // it dereference Def() unchecked, so this test is their guard.
    if (Def() == nullptr)
    {
        g_pLogFunc("WARN", "CEventInfo::Init(): no event or no definition to show");
        return true;
    }
    Fill();
    return true;
}

void CEventInfo::Release()
{
    if (!IsInitialised())
        return;
    // A pooled screen hears nothing of its last event.
    m_changed.Disconnect();
    m_ruleTapped.Disconnect();
    // The callbacks of both commands capture this screen, so they are cancelled before the event
    // and list pointers are reset.
    m_command.Cancel();
    m_warning.Cancel();
    m_tooltip.Drop();
    DropEventTeam();
    CEventMgr* pEvents = CGameWorld::GetEventMgr();
    // Cleared only while it is still this screen's event, so a mark set by another screen in the
    // meantime survives. The comparison needs m_pEvent, which is why that is reset further down.
    if (pEvents != nullptr && pEvents->GetEditedEvent() == m_pEvent)
        pEvents->SetEditedEvent(nullptr);
    for (CVList* pList : {m_pRules, m_pRewards, m_pRankedRewards})
        if (pList != nullptr)
            pList->RemoveAllSlots();
    EventScreens::PutIn(m_pIcon, nullptr);
    if (m_pHeader != nullptr)
        m_pHeader->Release();
    m_pEvent = nullptr;
    m_pList = nullptr;
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CEventInfo::GetLayerInfo()
{
    TLayerInfo info;
    info.hidesPrevious = false;
    info.kind = kKindScreen;
    info.transition = 1;
    info.slideBoth = true;
    return info;
}

// Clears the edited event and the override team without asking whose they are, unlike Release. The
// override goes before DropEventTeam deletes the team, so the player is not left with a dangling
// pointer; a Release that follows finds no team to drop.
void CEventInfo::OnPopEnd()
{
    if (CEventMgr* pEvents = CGameWorld::GetEventMgr())
        pEvents->SetEditedEvent(nullptr);
    if (CGamePlayer* pPlayer = CGameWorld::GetPlayer())
        pPlayer->SetOverrideTeam(nullptr);
    DropEventTeam();
}

THeaderConfig CEventInfo::GetHeaderConfig()
{
    THeaderConfig config = ScreenKit::CityHeaderConfig(QuestScreens::Localize("##IDS_COMP_DES_DESC##"));
    config.mode = THeaderConfig::kModeTitle;
    config.title = QuestScreens::Localize("##IDS_EV_TAB##");
    // Def() is tested first because IsChallenge dereferences it, and the screen may be open
    // without an event.
    config.eventBadgeVisible = Def() != nullptr && IsChallenge();
    return config;
}

bool CEventInfo::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    return Members().Bind(*this, pName, pNode);
}

SGNode* CEventInfo::GetMember(const char* szName) const
{
    return Members().Find(*this, szName);
}

// Null for an unknown name, an unbound node and a node of another type alike; GetButton and
// GetList work the same way.
CShadowLabel* CEventInfo::GetLabel(const char* szName) const
{
    return dynamic_cast<CShadowLabel*>(GetMember(szName));
}

CCustomButton* CEventInfo::GetButton(const char* szName) const
{
    return dynamic_cast<CCustomButton*>(GetMember(szName));
}

CVList* CEventInfo::GetList(const char* szName) const
{
    return dynamic_cast<CVList*>(GetMember(szName));
}

// Builds one caption per step, at the same index as the step. Unranked steps show their bare
// number. Ranked steps are the first positions of ranges, and each range ends just before the next
// step: 1, 2, 4, 11 gives "1", "2 - 3", "4 - 10" and the localized text for the rest. The last
// step is handled first in the chain, which keeps steps[i + 1] within the vector.
std::vector<std::string> CEventInfo::StepTexts(const std::vector<CEventDef::TRewardStep>& steps, bool bRanked)
{
    std::vector<std::string> texts;
    for (size_t i = 0; i < steps.size(); ++i)
    {
        // The comparison below is widened to 64 bits so that adding 1 to the largest int32_t
        // cannot overflow.
        const int32_t nStep = steps[i].nStep;
        std::string strText = std::to_string(nStep);
        if (bRanked && i + 1 == steps.size())
            strText = QuestScreens::Localize("##IDS_RANK_EVENT_REST_REWARD##");
        else if (bRanked && int64_t{steps[i + 1].nStep} > int64_t{nStep} + 1)
            strText += " - " + std::to_string(steps[i + 1].nStep - 1);
        texts.push_back(strText);
    }
    return texts;
}

// Null when there is no event or the event has no definition, so entry points test it before
// calling the helpers that rely on it.
const CEventDef* CEventInfo::Def() const
{
    return m_pEvent != nullptr ? m_pEvent->GetEventDef() : nullptr;
}

// Must not be called while Def() is null; Init and the event handlers check that beforehand.
bool CEventInfo::IsChallenge() const
{
    return Def()->GetType() == CEventDef::kTypeRivalTeams;
}

// Puts the question to the same command class that Collect issues, with the same event key, so the
// button follows the command's own conditions and no second copy of them is kept here.
bool CEventInfo::CanCollect() const
{
    if (m_pEvent == nullptr)
        return false;
    CGameCmdCollectEvent::TSTInitInfo collect;
    collect.eventKey = m_pEvent->GetKey();
    return ScreenCommands::CanIssue<CGameCmdCollectEvent>(collect);
}

// Ranked and challenge events share one collect button and the others have their own, matching the
// button groups that ShowRanked and ShowCompetition make visible. The || is evaluated before the
// ?:.
CCustomButton* CEventInfo::CollectButton() const
{
    return Def()->IsRanked() || IsChallenge() ? m_pCollectRanked : m_pCollect;
}

void CEventInfo::Fill()
{
    const CEventDef& def = *Def();
    EventScreens::PutIn(m_pIcon, ScreenKit::MakeSprite(def.GetIcon()));
    WidgetBinding::SetText(m_pTitle, QuestScreens::Localize(def.GetTitle()));
    WidgetBinding::SetText(m_pRewardsCaption, QuestScreens::Localize("##IDS_COMP_DES_REWARD##"));
    if (def.IsRanked())
        ShowRanked();
    else
        ShowCompetition();
    // Connected once the layout is done, so a change finds its reward list already initialised.
    m_changed.Connect(m_pEvent->OnChanged, this, &CEventInfo::OnEventChanged);
    // Ready is tested before over: an event that ended with its goal reached and its reward
    // uncollected keeps the ready colour. Ranked events skip this test, so here they can get only
    // the over look.
    if (!def.IsRanked() && m_pEvent->IsGoalReached() && !m_pEvent->IsCollected())
    {
        ShowReady();
        return;
    }
    if (m_pEvent->IsOver())
        ShowOver();
}

void CEventInfo::ShowRanked()
{
    const CEventDef& def = *Def();
    // Coloured here only while the event runs; for one that has ended, Fill applies the over
    // colour afterwards.
    if (m_pEvent->IsRunning())
        SetHeaderColour(EventScreens::kRankedColour);
    WidgetBinding::SetText(m_pText, QuestScreens::Localize(def.GetDesc()));
    GameUtils::SetVisible(m_pRankedPart, true);
    GameUtils::SetVisible(m_pOtherButtons, true);
    GameUtils::SetVisible(m_pCompetitionPart, false);
    GameUtils::SetVisible(m_pCountedButtons, false);
    CCustomButton::Setup(m_pEnter, "##IDS_RANK_EVENT_SHOW_RANK##", true, sgcontrol_selector(CEventInfo::OnEnterPressed),
                         this);
    Enable(m_pEnter, true);
    CCustomButton::Setup(m_pCollectRanked, "##IDS_BT_GET##", true, sgcontrol_selector(CEventInfo::OnCollectPressed),
                         this);
    // Stays off until ShowEnd asks CanCollect, which Fill reaches for a ranked event only once it
    // is over.
    Enable(m_pCollectRanked, false);
    WidgetBinding::SetText(m_pRankingCaption, QuestScreens::Localize("##IDS_GEN_RANK##"));
    WidgetBinding::SetText(m_pPositionCaption, QuestScreens::Localize("##IDS_RANK_EVENT_POSITION##"));
    WidgetBinding::SetText(m_pScoreCaption, QuestScreens::Localize("##IDS_RANK_EVENT_SCORE##"));
    InitList(m_pRankedRewards, 1);
    FillRewards(m_pRankedRewards);
    const int32_t nPosition = m_pEvent->GetPosition();
    // Positions count from 1 and anything lower means no place yet to show: 3 gives "3", 0 gives
    // "-".
    WidgetBinding::SetText(m_pPosition, nPosition >= 1 ? std::to_string(nPosition) : "-");
    const CMainData* pMain = ScreenKit::MainData();
    WidgetBinding::SetText(m_pNick, pMain != nullptr ? pMain->GetNick() : std::string());
    IGameServerInfo& server = IGameServerInfo::Get();
    if (m_pNick != nullptr)
        m_pNick->SetProfileKeys(server.GetLoggedUserId(), server.GetLoggedUserProperty("mainDataID"));
    WidgetBinding::SetText(m_pTeam, ScreenKit::OwnTeamName());
    WidgetBinding::SetText(m_pScore, std::to_string(m_pEvent->GetAmount()));
    ScreenKit::ShowOwnCrest(m_pCrest);
}

void CEventInfo::ShowCompetition()
{
    const CEventDef& def = *Def();
    const bool bChallenge = IsChallenge();
    SetHeaderColour(EventScreens::kRunningColour);
    GameUtils::SetVisible(m_pCompetitionPart, true);
    GameUtils::SetVisible(m_pRankedPart, false);
    WidgetBinding::SetText(m_pRulesCaption, QuestScreens::Localize("##IDS_EV_WINDOWS_RULES##"));
    // The two button groups exclude each other: a challenge gets the one with enter and the shared
    // collect button, a counted event the one with its own collect button.
    GameUtils::SetVisible(m_pOtherButtons, bChallenge);
    GameUtils::SetVisible(m_pCountedButtons, !bChallenge);
    // A counted event's description takes the highest step as its parameter, while a challenge's
    // text is localized as it stands.
    WidgetBinding::SetText(
        m_pText, bChallenge ? QuestScreens::Localize(def.GetDesc())
                            : QuestScreens::LocalizeParam(def.GetDesc(), std::to_string(def.GetHighestStep())));
    FillRules();
    InitList(m_pRewards, 1);
    FillRewards(m_pRewards);
    GameUtils::SetVisible(m_pChallengeDecoration, bChallenge);
    GameUtils::SetVisible(m_pStarDisplay, bChallenge);
    if (bChallenge)
    {
        CCustomButton::Setup(m_pEnter, "##IDS_DUELS_ENTER_BTN##", true, sgcontrol_selector(CEventInfo::OnEnterPressed),
                             this);
        Enable(m_pEnter, true);
        CCustomButton::Setup(m_pCollectRanked, "##IDS_BT_GET##", true, sgcontrol_selector(CEventInfo::OnCollectPressed),
                             this);
        Enable(m_pCollectRanked, CanCollect());
    }
    else
    {
        CCustomButton::Setup(m_pCollect, "##IDS_BT_GET##", true, sgcontrol_selector(CEventInfo::OnCollectPressed),
                             this);
        Enable(m_pCollect, CanCollect());
    }
    UpdateCounter();
}

void CEventInfo::FillRules()
{
    // Cut before the refill, so that filling again leaves one connection to the list and not two.
    m_ruleTapped.Disconnect();
    InitList(m_pRules, 3);
    if (m_pRules == nullptr)
        return;
    const CEventDef& def = *Def();
    CResourceSlot::TSlotInitInfo row;
    // A limit of -1 means no requirement, and the row then carries only that text. Otherwise the
    // tooltip and the icon are added if the definition names them, and the tooltip gets a
    // parameter only when there is a value for it.
    if (def.GetLimit() == -1)
        row.typeText = QuestScreens::Localize("##IDS_EV_NO_REQUISITES##");
    else
    {
        row.typeText = QuestScreens::Localize(def.GetReqText());
        if (!def.GetReqTooltip().empty())
            row.tooltipText = def.GetReqTooltipValue().empty()
                                  ? QuestScreens::Localize(def.GetReqTooltip())
                                  : QuestScreens::LocalizeParam(def.GetReqTooltip(), def.GetReqTooltipValue());
        if (!def.GetReqIcon().empty())
            row.icon = ScreenKit::MakeSprite(def.GetReqIcon());
    }
    (void)m_pRules->AddSlot(row, false);
    // The tap signal belongs to the list inside the CVList; without one the row is still shown but
    // does not react.
    if (m_pRules->GetList() != nullptr)
        m_ruleTapped.Connect(m_pRules->GetList()->OnSlotTouched, this, &CEventInfo::OnRuleTapped);
}

void CEventInfo::UpdateCounter()
{
    const int32_t nHighest = Def()->GetHighestStep();
    // The amount is capped at the highest step so the text does not run past the goal: with a
    // highest step of 10, an amount of 4 shows "4/10" and 12 shows "10/10".
    const std::string strText =
        std::to_string(std::min(m_pEvent->GetAmount(), nHighest)) + "/" + std::to_string(nHighest);
    if (IsChallenge())
        WidgetBinding::SetText(m_pStars, strText);
    else
    {
        GameUtils::SetVisible(m_pCounter, true);
        WidgetBinding::SetText(m_pCounter, strText);
    }
}

// Each item gets a row of its own, so a step with two items fills two rows with the same step
// text. The list is emptied first, which lets OnEventChanged call this again without doubling the
// rows.
void CEventInfo::FillRewards(CVList* pList)
{
    if (pList == nullptr)
        return;
    pList->RemoveAllSlots();
    const CEventDef& def = *Def();
    const bool bStars = IsChallenge();
    const int32_t nReached = m_pEvent->GetReachedRewardStep();
    const std::vector<CEventDef::TRewardStep>& steps = def.GetRewardSteps();
    const std::vector<std::string> texts = StepTexts(steps, def.IsRanked());
    for (size_t i = 0; i < steps.size(); ++i)
        for (const auto& [nItem, nAmount] : steps[i].items)
        {
            // An item without a definition is logged and left out, and the remaining rewards are
            // still listed.
            if (CGameContentMgr::FindDef<CItemDef>(nItem) == nullptr)
            {
                g_pLogFunc("WARN", "CEventInfo::FillRewards(): reward item %d has no definition",
                           static_cast<int>(nItem));
                continue;
            }
            CEventRewardSlot::TSlotInitInfo row;
            row.stepText = texts[i];
            row.prizeText = EventScreens::PrizeText(nItem, nAmount);
            row.icon = EventScreens::ItemIcon(nItem);
            row.stars = bStars;
            // Only rows whose step equals the reached one are marked; the steps before it stay
            // unmarked.
            if (auto* pRow = dynamic_cast<CEventRewardSlot*>(pList->AddSlot(row, false)))
                pRow->SetReached(steps[i].nStep == nReached);
        }
}

void CEventInfo::ShowReady()
{
    ShowEnd(EventScreens::kReadyColour);
}

void CEventInfo::ShowOver()
{
    ShowEnd(EventScreens::kOverColour);
}

// Shared by the ready and the over look, which differ only in the header colour. Even an event
// that is over may leave the collect button enabled, because its state comes from CanCollect and
// not from the colour.
void CEventInfo::ShowEnd(const sgColor3B& colour)
{
    SetHeaderColour(colour);
    // A challenge event takes no more matches; the collect button follows whether the collection would run.
    if (IsChallenge())
        Enable(m_pEnter, false);
    Enable(CollectButton(), CanCollect());
}

// Redraws what depends on progress, then picks the look: collected leads to over, reached but
// uncollected to ready. While neither holds, the header and the buttons stay as they were.
void CEventInfo::OnEventChanged(CEventData*)
{
    if (!EventScreens::Holds(m_pEvent) || Def() == nullptr)
        return;
    UpdateCounter();
    FillRewards(Def()->IsRanked() ? m_pRankedRewards : m_pRewards);
    if (m_pEvent->IsCollected())
        ShowOver();
    if (m_pEvent->IsGoalReached() && !m_pEvent->IsCollected())
        ShowReady();
}

void CEventInfo::OnEnterPressed(SGObject*, unsigned int)
{
    if (!EventScreens::Holds(m_pEvent) || Def() == nullptr)
        return;
    if (IsChallenge())
    {
        CTeamData* pTeamData = m_pEvent->GetTeam();
        if (pTeamData == nullptr)
        {
            g_pLogFunc("WARN", "CEventInfo::OnEnterPressed(): the event has no team of its own");
            return;
        }
        CTeam::TInitInfo team;
        team.def = pTeamData->GetDef();
        team.data = pTeamData;
        // Built from the event's own team data, so the player can field this team through the
        // override while the event is being played.
        CTeam* pTeam = CTeam::Create(team);
        // The team an earlier press made goes with its place in the override.
        DropEventTeam();
        // The screen owns this pointer and the player merely uses it, so the team has to stay
        // alive until DropEventTeam has withdrawn the override.
        m_pEventTeam = pTeam;
        if (CGamePlayer* pPlayer = CGameWorld::GetPlayer())
            pPlayer->SetOverrideTeam(pTeam);
        // A team already saved for the event goes straight to the challenge; otherwise the team
        // screen opens first.
        if (m_pEvent->IsTeamSaved())
        {
            (void)Screens::Open<CMainChallenge>(m_pEvent);
        }
        else
            (void)Screens::Open<CTeamLayer>(m_pEvent);
        return;
    }
    if (Def()->IsRanked())
    {
        (void)Screens::Open<CRankingEventLayer>({m_pEvent->GetKey()});
    }
}

void CEventInfo::OnCollectPressed(SGObject*, unsigned int)
{
    // One collection at a time: presses are ignored while the command runs or the warning is still
    // open.
    if (m_command.IsRunning() || m_warning.IsRunning() || !EventScreens::Holds(m_pEvent))
        return;
    // With the goal reached the collection starts at once; short of it, the player has to confirm
    // the warning first.
    if (m_pEvent->IsGoalReached())
    {
        Collect();
        return;
    }
    CConfirmationPopup::TBPInitInfo warning;
    warning.title = QuestScreens::Localize("##IDS_EV_PRIZE_WARNING_HEADER##");
    warning.text = QuestScreens::Localize("##IDS_EV_PRIZE_WARNING##");
    (void)m_warning.Follow(
        CConfirmationPopup::Show(warning),
        [this](bool bDone, CKeloLatentResult* pResult)
        {
            // Only an explicit yes counts: a popup that did not finish, a result of another type,
            // a missing answer and a false one all end as a refusal.
            auto* pAnswer = dynamic_cast<CConfirmationPopup::TResult*>(pResult);
            OnWarningClosed(bDone && pAnswer != nullptr && pAnswer->GetResult() != nullptr && *pAnswer->GetResult());
        },
        CScreenCommand::Quiet());
}

void CEventInfo::OnWarningClosed(bool bAccepted)
{
    // Holds is asked again because the event may have gone while the warning was open.
    if (bAccepted && EventScreens::Holds(m_pEvent))
        Collect();
}

// Uses m_pEvent unchecked, so callers must have asked EventScreens::Holds just before; both do.
void CEventInfo::Collect()
{
    CGameCmdCollectEvent::TSTInitInfo collect;
    collect.mode = CGameCommand::kModeSaveNow;
    collect.eventKey = m_pEvent->GetKey();
    // The wait popup with its own text; a failure is only logged.
    CScreenCommand::TOptions options;
    options.waitText = QuestScreens::Localize("##IDS_WAITING_REWARD##");
    options.showError = false;
    // Follow returns false when the command could not be started. The refusal is logged here, and
    // OnCollectDone logs a collection that started and then failed.
    if (!m_command.Follow(
            ScreenCommands::Issue<CGameCmdCollectEvent>(collect),
            [this](bool bDone, CKeloLatentResult*) { OnCollectDone(bDone); }, options))
        g_pLogFunc("WARN", "CEventInfo::Collect(): the collection of %s was refused", m_pEvent->GetKey().c_str());
}

void CEventInfo::OnCollectDone(bool bDone)
{
    if (!bDone)
    {
        g_pLogFunc("WARN", "CEventInfo::OnCollectDone(): the collection failed");
        return;
    }
    std::map<int32_t, int32_t> rewards;
    // The event is looked up again after the wait; if it is gone, the map stays empty and no popup
    // opens.
    if (EventScreens::Holds(m_pEvent))
        m_pEvent->GetEarnedRewards(rewards);
    if (rewards.empty())
    {
        g_pLogFunc("WARN", "CEventInfo::OnCollectDone(): the reached step has no reward to show");
        return;
    }
    CCollectEventPopup::TCEPInitInfo popup;
    // The popup has room for one reward, and std::map is sorted by key, so the lowest item id is
    // shown: from item 7 with amount 1 and item 3 with amount 50 it takes item 3 and 50.
    popup.itemId = rewards.begin()->first;
    popup.amount = rewards.begin()->second;
    (void)Screens::Open<CCollectEventPopup>(popup);
}

void CEventInfo::OnRuleTapped(CBaseSGBSlot* pRow)
{
    // A row of another type reaches the tooltip as null because of the dynamic_cast.
    m_tooltip.Show(dynamic_cast<CResourceSlot*>(pRow));
}

void CEventInfo::SetHeaderColour(const sgColor3B& colour)
{
    if (m_pHeaderBackground != nullptr)
        m_pHeaderBackground->setColor(colour);
}

// Deletes the team made by OnEnterPressed and does nothing if there is none, so Release, OnPopEnd
// and a repeated press can all call it.
void CEventInfo::DropEventTeam()
{
    if (m_pEventTeam == nullptr)
        return;
    CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    // The override is withdrawn before the delete, and only if the active team is this one, so
    // another team put in its place is left alone.
    if (pPlayer != nullptr && pPlayer->GetActiveTeam() == m_pEventTeam)
        pPlayer->SetOverrideTeam(nullptr);
    delete m_pEventTeam;
    m_pEventTeam = nullptr;
}
