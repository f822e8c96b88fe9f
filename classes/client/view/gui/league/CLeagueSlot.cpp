/*
 * Runs the league's row in a list, which has an enrolled view with the next match and a sign-in
 * view. Init() picks the view by whether the player has a league ID, and both views share one
 * button that WireButton() sets up anew. While enrolled, Tick() keeps the match information and
 * countdown current. A sign-in press starts a join request whose result, at once or later, ends in
 * OnLeagueEntered(), which opens the league screen. Release() has to cut the link to a pending
 * request so that it does not call back into a released slot.
 */
#include "classes/client/view/gui/league/CLeagueSlot.h"

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "KeloFramework/classes/core/CKeloTimeMgr.h"
#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/MobileAppTracking.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/MatchScreens.h"
#include "classes/client/view/gui/league/LeagueNextMatch.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CLeagueMgr.h"
#include "classes/common/game/CTutorialMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using namespace sg2d;

namespace
{
// The tutorial of the league screen, started there after the first sign-in.
constexpr int kLeagueTutorial = 56121;

// Null when there is no local player, so each caller tests the result.
const CGamePlayerData* LocalPlayer()
{
    const CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    return pPlayer != nullptr ? pPlayer->GetPlayerData() : nullptr;
}

// An empty league ID is how the player data says that the player is not enrolled.
bool HasLeagueId()
{
    const CGamePlayerData* pPlayer = LocalPlayer();
    return pPlayer != nullptr && !pPlayer->GetLeagueID().empty();
}

// Missing tutorial data counts as not done.
bool IsTutorialDone(int nAction)
{
    const CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    const CTutorialMgrData* pData = pTutorial != nullptr ? pTutorial->GetTutorialMgrData() : nullptr;
    return pData != nullptr && pData->IsActionDone(nAction);
}

} // namespace

CLeagueSlot::~CLeagueSlot()
{
    // Makes sure that the listener of a pending entry is gone before the object is.
    CLeagueSlot::Release();
}

bool CLeagueSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    // State of an earlier use is reset before a view is chosen, so that an old busy flag cannot
    // block the sign-in.
    m_bBusy = false;
    m_bStartTutorial = false;
    m_bNoMatchLogged = false;
    const CGamePlayerData* pPlayer = LocalPlayer();
    const CLeagueDef* pDef =
        pPlayer != nullptr ? CGameContentMgr::FindDef<CLeagueDef>(pPlayer->GetLeagueDefID()) : nullptr;
    // The title is the name of the player's division, or empty when there is no player or no
    // definition for it.
    WidgetBinding::SetText(m_pTitle, pDef != nullptr ? IGameLocalization::Get().Localize(pDef->GetName()) : "");
    WidgetBinding::SetText(m_pCaption, GameUtils::Localize("##IDS_LEAGUE_SLOT##"));
    if (HasLeagueId())
        ShowEnrolledView();
    else
        ShowSignInView();
    // The join button stays hidden in both views; the play button takes over signing in as well,
    // with its text and handler changed by WireButton().
    GameUtils::SetVisible(m_pJoinButton, false);
    GameUtils::SetVisible(m_pPlayButton, true);
    if (m_pPlayButton != nullptr)
        m_pPlayButton->SetEnabled(true);
    // Ticking starts last, since Tick() depends on the view chosen above.
    m_ticking.Set(true);
    return IsInitialised();
}

void CLeagueSlot::Release()
{
    if (IsInitialised())
    {
        // Ticks stop first, then the listener and the wait popup are removed, all before the base
        // class releases the slot.
        m_ticking.Set(false);
        DropPendingEntry();
        m_bBusy = false;
    }
    CBaseSGBSlot::Release();
}

bool CLeagueSlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    // The names are those of the layout; renaming a node there leaves its member unbound, which is
    // why the members are tested for null before direct use.
    return WidgetBinding::Bind(pName, pNode,
                               {{"title", Slot(m_pTitle)},
                                {"textoSobres", Slot(m_pCaption)},
                                {"inscrito_node", Slot(m_pEnrolledNode)},
                                {"playLeagueButton", Slot(m_pPlayButton)},
                                {"jornada_lbl", Slot(m_pDayCaption)},
                                {"jornada_num", Slot(m_pDayNumber)},
                                {"jugado_lbl", Slot(m_pPlayed)},
                                {"timeBackground", Slot(m_pTimeBackground)},
                                {"shine", Slot(m_pShine)},
                                {"tiempo", Slot(m_pHour)},
                                {"tiempoAtras", Slot(m_pCountdown)},
                                {"fecha", Slot(m_pDate)},
                                {"noinscrito_node", Slot(m_pSignInNode)},
                                {"joinLeagueButton", Slot(m_pJoinButton)},
                                {"inscribirse_lbl", Slot(m_pSignInCaption)},
                                {"tickets_num", Slot(m_pTickets)},
                                {"txt01", Slot(m_pSignInText)},
                                {"ticketIcon", Slot(m_pTicketIcon)},
                                {"cantidad_v2", Slot(m_pAmount)}});
}

void CLeagueSlot::OnAddedToList()
{
    // The button works inside the list's clipped area once the slot knows its list.
    WireButton();
}

// Gives the button the text and handler of the current view. It reads m_bEnrolledView, so the flag
// must be set before the call, and it runs again from OnAddedToList() because GetList() is passed
// to the button.
void CLeagueSlot::WireButton()
{
    if (m_pPlayButton == nullptr)
        return;
    const extension::SEL_SGControlHandler handler = m_bEnrolledView ? sgcontrol_selector(CLeagueSlot::OpenLeagueScreen)
                                                                    : sgcontrol_selector(CLeagueSlot::OnSignInPressed);
    (void)m_pPlayButton->Init(CCustomButton::TCustomButtonInitInfo(
        m_bEnrolledView ? "##IDS_BT_PLAY##" : "##IDS_COMPETITION_SIGN_IN##", true, handler, this, GetList()));
    m_pPlayButton->SetEnabled(true);
}

void CLeagueSlot::ShowEnrolledView()
{
    // The casts give the list one element type, without which the pointers to different classes
    // could not share it.
    for (SGNode* pNode :
         {static_cast<SGNode*>(m_pSignInNode), static_cast<SGNode*>(m_pSignInCaption), static_cast<SGNode*>(m_pTickets),
          static_cast<SGNode*>(m_pSignInText), static_cast<SGNode*>(m_pAmount), static_cast<SGNode*>(m_pTicketIcon)})
        GameUtils::SetVisible(pNode, false);
    // The date is not among these nodes, because RefreshMatchInfo() alone decides whether it is
    // seen.
    for (SGNode* pNode :
         {static_cast<SGNode*>(m_pDayCaption), static_cast<SGNode*>(m_pDayNumber), static_cast<SGNode*>(m_pPlayed),
          static_cast<SGNode*>(m_pTimeBackground), static_cast<SGNode*>(m_pShine), static_cast<SGNode*>(m_pHour),
          static_cast<SGNode*>(m_pCountdown)})
        GameUtils::SetVisible(pNode, true);
    // Set ahead of WireButton(), which would otherwise wire the sign-in handler.
    m_bEnrolledView = true;
    WidgetBinding::SetText(m_pDayCaption, GameUtils::Localize("##IDS_WTT_JOR##") + ":");
    SetTint(LeagueNextMatch::kNormalTint);
    RefreshMatchInfo();
    WireButton();
}

void CLeagueSlot::ShowSignInView()
{
    // Hides all match information, including a date that RefreshMatchInfo() may have left visible.
    for (SGNode* pNode :
         {static_cast<SGNode*>(m_pDayCaption), static_cast<SGNode*>(m_pDayNumber), static_cast<SGNode*>(m_pPlayed),
          static_cast<SGNode*>(m_pTimeBackground), static_cast<SGNode*>(m_pShine), static_cast<SGNode*>(m_pHour),
          static_cast<SGNode*>(m_pCountdown), static_cast<SGNode*>(m_pDate), static_cast<SGNode*>(m_pTicketIcon)})
        GameUtils::SetVisible(pNode, false);
    for (SGNode* pNode :
         {static_cast<SGNode*>(m_pSignInNode), static_cast<SGNode*>(m_pSignInCaption), static_cast<SGNode*>(m_pTickets),
          static_cast<SGNode*>(m_pSignInText), static_cast<SGNode*>(m_pAmount)})
        GameUtils::SetVisible(pNode, true);
    // Also stops Tick() from refreshing match information that is now hidden.
    m_bEnrolledView = false;
    WidgetBinding::SetText(m_pSignInCaption, GameUtils::Localize("##IDS_COMPETITION_SIGN_IN##"));
    WidgetBinding::SetText(m_pSignInText, GameUtils::Localize("##IDS_COMPETITION_SIGN_IN_LIGA_DESC##"));
    WireButton();
}

void CLeagueSlot::SetTint(const sgColor3B& colour)
{
    if (m_pTimeBackground != nullptr)
        m_pTimeBackground->setColor(colour);
    if (m_pShine != nullptr)
        m_pShine->setColor(colour);
}

// Writes a neutral state first and then fills in what is known, so each early return leaves a
// consistent row: day "-", no played text, no countdown and no date.
void CLeagueSlot::RefreshMatchInfo()
{
    SetTint(LeagueNextMatch::kNormalTint);
    WidgetBinding::SetText(m_pDayNumber, "-");
    WidgetBinding::SetText(m_pPlayed, "");
    WidgetBinding::SetText(m_pHour, LeagueNextMatch::HourText(-1));
    GameUtils::SetVisible(m_pHour, true);
    GameUtils::SetVisible(m_pCountdown, false);
    GameUtils::SetVisible(m_pDate, false);
    const CLeagueData* pLeague = LeagueNextMatch::CurrentLeague();
    // Without a running league the neutral state stands.
    if (pLeague == nullptr || pLeague->IsOver())
        return;
    const int nDay = pLeague->GetCurrentDay();
    LeagueNextMatch::TMatch match;
    if (!LeagueNextMatch::FindMatch(*pLeague, nDay, match))
    {
        // This runs on each tick of the enrolled view, so the warning is given once and again only
        // after a match has been found in between.
        if (!m_bNoMatchLogged)
            g_pLogFunc("WARN", "CLeagueSlot::RefreshMatchInfo(): the league has no row or no rival of the day for "
                               "the user: no match shown");
        m_bNoMatchLogged = true;
        return;
    }
    m_bNoMatchLogged = false;
    // Days are counted from 0, so day 0 is shown as "1".
    WidgetBinding::SetText(m_pDayNumber, std::to_string(nDay + 1));
    if (match.played)
    {
        WidgetBinding::SetText(m_pPlayed, GameUtils::Localize("##IDS_COMPLIST_LEAGUE_PLAYED##"));
        return;
    }
    WidgetBinding::SetText(m_pPlayed, GameUtils::Localize("##IDS_COMPLIST_LEAGUE_NOTPLAYED##"));
    // A negative time means that none is set, and the hour label keeps the text for -1.
    if (match.time < 0)
        return;
    // Seconds to kick-off by the server's clock, not the device's: a match at 5000 with the server
    // at 4940 leaves 60.
    const int nRemaining = match.time - IGameServerInfo::Get().GetServerTime();
    // Three cases follow: beyond the window the hour and date are shown, from the window down to 0
    // a countdown, and once the time has passed the match is labelled as played even though its
    // data does not say so yet.
    if (nRemaining > LeagueNextMatch::kCountdownWindow)
    {
        WidgetBinding::SetText(m_pHour, LeagueNextMatch::HourText(match.time));
        WidgetBinding::SetText(m_pDate, GameUtils::FormatDate(match.time));
        GameUtils::SetVisible(m_pDate, true);
    }
    else if (nRemaining >= 0)
    {
        // The countdown takes the place of the hour, so the two are never visible together.
        GameUtils::SetVisible(m_pHour, false);
        WidgetBinding::SetText(m_pCountdown, FormatSecondsDHMS(nRemaining));
        GameUtils::SetVisible(m_pCountdown, true);
        SetTint(LeagueNextMatch::CountdownColour(nRemaining));
    }
    else
        WidgetBinding::SetText(m_pPlayed, GameUtils::Localize("##IDS_COMPLIST_LEAGUE_PLAYED##"));
}

// Does nothing in the sign-in view. When an enrolled player's league ID becomes empty, the row
// falls back to sign-in, which ends the refreshing until an entry succeeds or Init() runs again.
void CLeagueSlot::Tick()
{
    if (!m_bEnrolledView)
        return;
    if (HasLeagueId())
        RefreshMatchInfo();
    else
        ShowSignInView();
}

void CLeagueSlot::OnSignInPressed(SGObject*, unsigned int)
{
    // A second press while an entry is under way is ignored, so only one request is pending at a
    // time.
    if (m_bBusy)
        return;
    CLeagueMgr* pLeagues = CGameWorld::GetLeagueMgr();
    m_bBusy = true;
    // Shown before the request is made, since OnLeagueEntered() may run at once and has to find
    // the popup in order to remove it.
    MatchScreens::ShowWaitPopup(m_pWait, "##IDS_LEAGUE_DATA_UPDATE##");
    // Without a league manager a shared failed result is used, so this case follows the same path
    // as a join that fails.
    CKeloLatentResult* pResult =
        pLeagues != nullptr ? pLeagues->m_league.JoinLeague() : CKeloLatentResult::FailShared();
    // A result that is already there is handled directly, with no listener registered for it.
    if (pResult->IsReady())
        return OnLeagueEntered(pResult);
    // Kept only while the request is pending, so that DropPendingEntry() can detach this slot from
    // it.
    m_pEntry = pResult;
    AddListener(pResult, this, &CLeagueSlot::OnLeagueEntered);
}

// Reached directly from OnSignInPressed() or as the listener of the request. It clears the pending
// state first, so the button works again whatever the outcome.
void CLeagueSlot::OnLeagueEntered(CKeloLatentResult* pResult)
{
    m_pEntry = nullptr;
    m_bBusy = false;
    MatchScreens::RemoveWaitPopup(m_pWait);
    // A failed entry still leads to the league screen, whose own update says what there is; the row keeps its
    // sign-in.
    if (pResult != nullptr && pResult->GetState() == CKeloLatentObject::STATE_DONE)
    {
        ShowEnrolledView();
        // Has to be decided before OpenLeagueScreen() below, which passes the flag on.
        m_bStartTutorial = !IsTutorialDone(kLeagueTutorial);
    }
    if (MobileAppTracking* pTracking = MobileAppTracking::GetInstance())
        pTracking->TrackLeagueEntered();
    OpenLeagueScreen();
}

// Removes this slot's listeners but does not cancel the request itself, which may still complete
// without the row hearing of it. With nothing pending it only removes the popup.
void CLeagueSlot::DropPendingEntry()
{
    if (m_pEntry != nullptr)
        m_pEntry->RemoveListenersOf(this);
    m_pEntry = nullptr;
    MatchScreens::RemoveWaitPopup(m_pWait);
}

// Serves both as the button's handler in the enrolled view and as the last step of an entry; the
// arguments are unused.
void CLeagueSlot::OpenLeagueScreen(SGObject*, unsigned int)
{
    LeagueNextMatch::OpenLeagueScreen(m_bStartTutorial, 0);
}
