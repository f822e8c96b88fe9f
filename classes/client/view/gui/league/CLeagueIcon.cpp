/*
 * Runs a header badge that is hidden and idle until SetActive(true), which shows it, picks the
 * division sprite, fills the texts and starts the ticking. From then on each Tick runs Refresh,
 * which works out from the current league day and the server time whether to show a countdown, the
 * end notice, or an hour and date. SetColourState turns the outcome into a timeline and a tint,
 * and acts on changes of state alone, so the ticks do not restart the animation.
 */
#include "classes/client/view/gui/league/CLeagueIcon.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/league/LeagueNextMatch.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/GameUtils.h"
#include "sg2d/sprite_nodes/SGSprite.h"

using namespace sg2d;

namespace
{
// A timeline of the layout and the tint that the glow and the lines take with it.
struct TColourState
{
    const char* szTimeline;
    sgColor3B colour;
};

// By colour state 1 to 4.
const TColourState kStates[] = {{"azul", LeagueNextMatch::kNormalTint},
                                {"verde", LeagueNextMatch::kCountdownTint},
                                {"rojo", LeagueNextMatch::kLastMinuteTint},
                                {"final", LeagueNextMatch::kNormalTint}};

} // namespace

CLeagueIcon::~CLeagueIcon()
{
    CLeagueIcon::Release();
}

bool CLeagueIcon::Init(const CSceneLayer::TInitInfo& info)
{
    // A fresh init record is built so that touches are enabled whatever the caller passed; the
    // layer alone is taken over from info.
    TSGBInitInfo touchable;
    touchable.initLayer = info.initLayer;
    touchable.touchEnabled = true;
    if (!CBaseSGBLayer::Init(touchable) || !IsInitialised())
        return false;
    // Cleared first, because SetColourState(kNormal) below would return early if the icon still
    // held kNormal from an earlier use.
    m_nColourState = kNoState;
    m_bNoMatchLogged = false;
    setAnchorPoint(SGPoint(0.5f, 0.5f));
    m_bActive = false;
    // Out of sight until the host activates it.
    setVisible(false);
    SetColourState(kNormal);
    return IsInitialised();
}

void CLeagueIcon::Release()
{
    if (IsInitialised())
    {
        m_bActive = false;
        // Ticking stops before the base class releases the layer, so no Tick is left to refresh
        // the labels of a released icon.
        m_ticking.Set(false);
    }
    CBaseSGBLayer::Release();
}

bool CLeagueIcon::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"iconStandard", Slot(m_badges[0])},
                                {"iconBronze", Slot(m_badges[1])},
                                {"iconSilver", Slot(m_badges[2])},
                                {"iconGold", Slot(m_badges[3])},
                                {"iconDiamon", Slot(m_badges[4])},
                                {"glow", Slot(m_pGlow)},
                                {"cineticLines", Slot(m_pLines)},
                                {"tiempoAtras", Slot(m_pCountdown)},
                                {"fecha", Slot(m_pDate)},
                                {"tiempo", Slot(m_pHour)},
                                {"fin", Slot(m_pEnd)}});
}

SGSprite* CLeagueIcon::GetBadge(int nType) const
{
    return nType >= 0 && nType < 5 ? m_badges[nType] : nullptr;
}

// Plays the state's timeline and tints the sprites. A state outside 1 to 4, such as kNoState, is
// stored but changes nothing on screen, so the next valid state is applied in full.
void CLeagueIcon::SetColourState(int nState)
{
    if (nState == m_nColourState)
        return;
    m_nColourState = nState;
    if (nState < kNormal || nState > kFinal)
        return;
    // States start at 1 and the table at 0: kCountdown, 2, reads entry 1, "verde".
    const TColourState& state = kStates[nState - 1];
    PlayAnimation(state.szTimeline, nullptr, nullptr);
    for (SGSprite* pSprite : {m_pGlow, m_pLines})
        if (pSprite != nullptr)
            pSprite->setColor(state.colour);
}

void CLeagueIcon::SetActive(bool bActive)
{
    if (bActive == m_bActive)
        return;
    m_bActive = bActive;
    // Parked out of the header, the badge stays out of sight.
    setVisible(bActive);
    if (bActive)
    {
        // The badge and texts are filled at once, so that old content is not seen until the first
        // tick.
        ShowDivisionBadge();
        Refresh();
    }
    m_ticking.Set(bActive);
}

// Shows the one sprite whose index equals the league type. Without a league or its definition the
// type is -1, which matches no index, so all five are hidden. It runs on activation and not on
// each tick.
void CLeagueIcon::ShowDivisionBadge()
{
    const CLeagueData* pLeague = LeagueNextMatch::CurrentLeague();
    const CLeagueDef* pDef = pLeague != nullptr ? pLeague->GetDef<CLeagueDef>() : nullptr;
    const int nType = pDef != nullptr ? pDef->GetLeagueType() : -1;
    for (int i = 0; i < 5; ++i)
        GameUtils::SetVisible(m_badges[i], i == nType);
}

void CLeagueIcon::ShowNoMatch()
{
    GameUtils::SetVisible(m_pCountdown, false);
    GameUtils::SetVisible(m_pEnd, false);
    GameUtils::SetVisible(m_pDate, false);
    GameUtils::SetVisible(m_pHour, true);
    // A time of -1 stands for no known time and gives the dashed hour.
    WidgetBinding::SetText(m_pHour, LeagueNextMatch::HourText(-1));
    SetColourState(kNormal);
}

void CLeagueIcon::Refresh()
{
    const CLeagueData* pLeague = LeagueNextMatch::CurrentLeague();
    const int nDay = pLeague != nullptr ? pLeague->GetCurrentDay() : -1;
    LeagueNextMatch::TMatch today;
    if (pLeague == nullptr || !LeagueNextMatch::FindMatch(*pLeague, nDay, today))
    {
        // Refresh runs on each tick, so the warning is logged once and allowed again after a match
        // has been found.
        if (!m_bNoMatchLogged)
            g_pLogFunc("WARN", "CLeagueIcon::Refresh(): %s: no match shown",
                       pLeague == nullptr ? "no league" : "the league has no row or no rival of the day for the user");
        m_bNoMatchLogged = true;
        return ShowNoMatch();
    }
    m_bNoMatchLogged = false;
    const int32_t nNow = IGameServerInfo::Get().GetServerTime();
    // A match without a time counts as past.
    const int nLeft = today.played || today.time < 0 ? 0 : today.time - nNow;
    // The countdown covers 1 second up to and including the window. At the start time itself nLeft
    // is 0, so the code falls through to the end notice or the next match.
    const bool bCountdown = nLeft >= 1 && nLeft <= LeagueNextMatch::kCountdownWindow;
    GameUtils::SetVisible(m_pCountdown, bCountdown);
    GameUtils::SetVisible(m_pHour, !bCountdown);
    if (bCountdown)
    {
        WidgetBinding::SetText(m_pCountdown, FormatSecondsDHMS(nLeft));
        SetColourState(nLeft < LeagueNextMatch::kLastMinute ? kLastMinute : kCountdown);
        return;
    }
    // Days count from 0 and a league of n players has n - 1 matchdays, so the last day is n - 2:
    // with 8 players, day 6. The notice appears once that day's match has no time left, and its
    // text depends on whether the league is already over.
    if (nDay == pLeague->GetNumPlayers() - 2 && nLeft <= 0)
    {
        SetColourState(kFinal);
        WidgetBinding::SetText(m_pEnd, IGameLocalization::Get().Localize(pLeague->IsOver() ? "##IDS_LEAGUE_END##"
                                                                                           : "##IDS_LEAGUE_CLOSING##"));
        GameUtils::SetVisible(m_pEnd, true);
        GameUtils::SetVisible(m_pHour, false);
        GameUtils::SetVisible(m_pDate, false);
        return;
    }
    GameUtils::SetVisible(m_pEnd, false);
    GameUtils::SetVisible(m_pHour, true);
    GameUtils::SetVisible(m_pDate, true);
    SetColourState(kNormal);
    LeagueNextMatch::TMatch next = today;
    // While today's match is still ahead, next stays a copy of it. Once its time is up, the match
    // of the following day is looked up; if there is none, -1 gives the dashed hour and an empty
    // date.
    if (nLeft < 1 && !LeagueNextMatch::FindMatch(*pLeague, nDay + 1, next))
        next.time = -1;
    WidgetBinding::SetText(m_pHour, LeagueNextMatch::HourText(next.time));
    WidgetBinding::SetText(m_pDate, next.time >= 0 ? GameUtils::FormatDate(next.time) : std::string());
}

bool CLeagueIcon::sgTouchBegan(SGTouch* pTouch, SGEvent* pEvent)
{
    // A parent can be hidden while the badge's own flag still says visible, so the whole chain
    // above is checked before the touch is taken.
    for (SGNode* pNode = getParent(); pNode != nullptr; pNode = pNode->getParent())
        if (!pNode->isVisible())
            return false;
    return CBaseSGBLayer::sgTouchBegan(pTouch, pEvent);
}

void CLeagueIcon::sgTouchEnded(SGTouch* pTouch, SGEvent* pEvent)
{
    CBaseSGBLayer::sgTouchEnded(pTouch, pEvent);
    LeagueNextMatch::OpenLeagueScreen(false, 1);
}
