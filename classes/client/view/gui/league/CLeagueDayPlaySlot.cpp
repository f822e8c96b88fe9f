/*
 * Shows the two legs of one tie and starts the player's home match from it. Init and Refresh fill
 * both legs, and filling the home leg also stores its kick-off in m_nMatchTime, which Tick then
 * compares with the clock to choose hour, countdown, tint and buttons. Play, or the popup through
 * PlayNow, builds a request that RunMatchStart hands to m_start while m_play follows it, and the
 * outcome arrives in OnMatchReady. The two row numbers identify the tie, and their order matters:
 * the first row passed to a lookup is the home side. Release stops the ticking and cancels a
 * running start.
 */
#include "classes/client/view/gui/league/CLeagueDayPlaySlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CProfileNode.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/league/CSelectMatchHour.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CLeague.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

class CChampionship;
// Used here only as the template argument that names the screen to open, so a declaration is
// enough.
class CMatchStatistics;

using LeagueScreens::Localize;
using WidgetBinding::Slot;

namespace
{
// Visibility and enabling are set separately, because a refused start leaves a button on show but
// disabled. A button the layout did not bind is skipped.
void SetButton(CCustomButton* pButton, bool bVisible, bool bEnabled)
{
    if (pButton == nullptr)
        return;
    pButton->setVisible(bVisible);
    pButton->SetEnabled(bEnabled);
}

} // namespace

// Both results are copied into the info, so it does not depend on the caller's objects staying
// alive.
CLeagueDayPlaySlot::TLSInitInfo::TLSInitInfo(int nPlayerRow, int nRivalRow, const CLeagueData::TLeagueResult& home,
                                             const CLeagueData::TLeagueResult& away)
    : playerRow(nPlayerRow), rivalRow(nRivalRow), homeLeg(home), awayLeg(away)
{
    slotType = TLayoutClassName<CLeagueDayPlaySlot>::kName;
}

// Release returns early on a slot that is not initialised, so the two cancels are repeated here to
// cover that case. The callback given to m_play captures this, so it must not outlive the slot.
CLeagueDayPlaySlot::~CLeagueDayPlaySlot()
{
    // The qualified name makes plain that this class's own Release runs: virtual dispatch in a
    // destructor does not reach further derived classes.
    CLeagueDayPlaySlot::Release();
    m_play.Cancel();
    m_start.Cancel();
}

// Returns false before touching a widget when the base class refuses the slot. Otherwise it
// succeeds even if the rows are not a tie: the row is then shown with both legs pending.
bool CLeagueDayPlaySlot::Init(const TLSInitInfo& slot)
{
    if (!CBaseSGBSlot::Init(slot) || !IsInitialised())
        return false;
    // Set before the legs are filled, because FillHomeLeg replaces this caption when the home leg
    // has been played.
    WidgetBinding::SetText(m_pCaption, Localize("##IDS_MATCH_HOUR##"));
    // The button keeps this slot as the target of its press, which is why Release also releases
    // both buttons.
    CCustomButton::Setup(m_pChange, "##IDS_MATCH_HOUR_CHANGE##", true,
                         sgcontrol_selector(CLeagueDayPlaySlot::OpenHourPopup), this);
    CCustomButton::Setup(m_pPlay, "##IDS_BT_PLAY##", true, sgcontrol_selector(CLeagueDayPlaySlot::OnPlayPressed), this);
    m_nPlayerRow = slot.playerRow;
    m_nRivalRow = slot.rivalRow;
    // Minus one means no known match time. It is reset here because FillHomeLeg does not write the
    // time when the home leg has been played.
    m_nMatchTime = -1;
    const CLeagueData* pLeague = LeagueScreens::League();
    // A row the league does not hold shows no leg at all, whatever the page handed over.
    const bool bPair = LeagueScreens::Result(pLeague, m_nPlayerRow, m_nRivalRow) != nullptr;
    if (!bPair)
        g_pLogFunc("WARN", "CLeagueDayPlaySlot::Init(): rows %d and %d are not a tie of the league", m_nPlayerRow,
                   m_nRivalRow);
    // The first fill uses the results handed over with the slot, while Refresh later reads them
    // from the league. A null result is treated as a leg not yet played.
    FillHomeLeg(bPair ? &slot.homeLeg : nullptr);
    FillAwayLeg(bPair ? &slot.awayLeg : nullptr);
    // Whether to tick is decided from the league's own result, not from the copy in the slot info.
    if (!HomeLegPlayed())
    {
        // Tick is also called at once because FillHomeLeg does not write the hour, date or
        // countdown texts, which would otherwise stay unset until the first scheduled tick.
        m_ticking.Set(true);
        Tick();
    }
    return true;
}

// The player's row comes first, so this is the leg at the player's home; swapping the arguments
// would ask about the other leg. A missing result counts as not played.
bool CLeagueDayPlaySlot::HomeLegPlayed() const
{
    const CLeagueData::TLeagueResult* pResult =
        LeagueScreens::Result(LeagueScreens::League(), m_nPlayerRow, m_nRivalRow);
    return pResult != nullptr && pResult->played;
}

// Side A is the player and side B the rival. Besides filling widgets, this updates m_nMatchTime
// for a pending leg, so it has to run before Tick.
void CLeagueDayPlaySlot::FillHomeLeg(const CLeagueData::TLeagueResult* pResult)
{
    const CLeagueData* pLeague = LeagueScreens::League();
    const bool bRival = LeagueScreens::IsRow(pLeague, m_nRivalRow);
    // The players list is indexed only after IsRow has accepted the row. A null pRival selects the
    // placeholders below: a dash for the team name, empty nick and keys, no crest.
    const CLeagueData::TLeaguePlayer* pRival = bRival ? &pLeague->GetPlayers()[m_nRivalRow] : nullptr;
    WidgetBinding::SetText(m_pHomeA, LeagueScreens::OwnTeamName());
    WidgetBinding::SetText(m_pHomeB, pRival != nullptr ? LeagueScreens::RowTeamName(*pRival) : std::string("-"));
    const int nOwnPlace = LeagueScreens::Position(pLeague, m_nPlayerRow);
    const int nRivalPlace = LeagueScreens::Position(pLeague, m_nRivalRow);
    WidgetBinding::SetText(m_pPositionA, LeagueScreens::PlaceText(nOwnPlace));
    WidgetBinding::SetText(m_pPositionAth, LeagueScreens::OrdinalText(nOwnPlace));
    WidgetBinding::SetText(m_pPositionB, LeagueScreens::PlaceText(nRivalPlace));
    WidgetBinding::SetText(m_pPositionBth, LeagueScreens::OrdinalText(nRivalPlace));
    WidgetBinding::SetText(m_pNickA, LeagueScreens::OwnNick());
    LeagueScreens::ShowOwnCrest(m_pCrestA);
    WidgetBinding::SetText(m_pNickB, pRival != nullptr ? LeagueScreens::RowNick(*pRival) : std::string());
    // The keys are overwritten with empty strings when there is no rival, so that the label does
    // not keep those of a rival shown earlier.
    if (m_pNickB != nullptr)
        m_pNickB->SetProfileKeys(pRival != nullptr ? pRival->pId : std::string(),
                                 pRival != nullptr ? pRival->dId : std::string());
    // Without a rival the old crest has to be removed explicitly, or it would remain from an
    // earlier fill.
    if (pRival != nullptr)
        CProfileNode::ShowCrest(m_pCrestB, pRival->pId, pRival->dId, pRival->shield);
    else if (m_pCrestB != nullptr)
        m_pCrestB->removeAllChildrenWithCleanup(true);
    WidgetBinding::SetText(m_pDash, "-");
    const bool bPlayed = pResult != nullptr && pResult->played;
    if (bPlayed)
    {
        WidgetBinding::SetText(m_pCaption, Localize("##IDS_MATCH_PLAYED_SCORE##"));
        WidgetBinding::SetText(m_pHomeGoalsIda, std::to_string(pResult->homeGoals));
        WidgetBinding::SetText(m_pAwayGoalsIda, std::to_string(pResult->awayGoals));
        // The casts give the braced list one element type; sprite and label pointers mixed would
        // not deduce one.
        for (sg2d::SGNode* pNode : {static_cast<sg2d::SGNode*>(m_pTimeBackground), static_cast<sg2d::SGNode*>(m_pShine),
                                    static_cast<sg2d::SGNode*>(m_pHour), static_cast<sg2d::SGNode*>(m_pDate),
                                    static_cast<sg2d::SGNode*>(m_pCountdown)})
            GameUtils::SetVisible(pNode, false);
        GameUtils::SetVisible(m_pScoreGroup, true);
        SetButton(m_pPlay, false, false);
        SetButton(m_pChange, false, false);
        // Leaves before the match time is read, so m_nMatchTime keeps its former value for a
        // played leg.
        return;
    }
    GameUtils::SetVisible(m_pScoreGroup, false);
    // Stored in the member because Tick, UpdateButtons' caller, works from it on later ticks
    // without asking the league again.
    m_nMatchTime = LeagueScreens::MatchTime(pLeague, m_nPlayerRow, m_nRivalRow);
    const int64_t nRemaining = static_cast<int64_t>(m_nMatchTime) - LeagueScreens::Now();
    const bool bTimed = m_nMatchTime >= 0;
    // With the match at 10000 and the clock at 9800, 200 s remain and Play is shown; at 9600, 400
    // s remain and Change is shown instead. With no match time both are hidden. The lower limit of
    // the play window is applied in UpdateButtons.
    SetButton(m_pPlay, bTimed && nRemaining <= kPlayWindow, bTimed && nRemaining <= kPlayWindow);
    SetButton(m_pChange, bTimed && nRemaining > kPlayWindow, bTimed && nRemaining > kPlayWindow);
}

// Fills the leg at the rival's ground. pResult is seen from the rival's side as home, so the goals
// are crossed over for the player's labels.
void CLeagueDayPlaySlot::FillAwayLeg(const CLeagueData::TLeagueResult* pResult)
{
    const CLeagueData* pLeague = LeagueScreens::League();
    const bool bRival = LeagueScreens::IsRow(pLeague, m_nRivalRow);
    const CLeagueData::TLeaguePlayer* pRival = bRival ? &pLeague->GetPlayers()[m_nRivalRow] : nullptr;
    WidgetBinding::SetText(m_pAwayB, pRival != nullptr ? LeagueScreens::RowTeamName(*pRival) : std::string("-"));
    WidgetBinding::SetText(m_pAwayA, LeagueScreens::OwnTeamName());
    WidgetBinding::SetText(m_pNickB2, pRival != nullptr ? LeagueScreens::RowNick(*pRival) : std::string());
    if (m_pNickB2 != nullptr)
        m_pNickB2->SetProfileKeys(pRival != nullptr ? pRival->pId : std::string(),
                                  pRival != nullptr ? pRival->dId : std::string());
    if (pRival != nullptr)
        CProfileNode::ShowCrest(m_pCrestB2, pRival->pId, pRival->dId, pRival->shield);
    else if (m_pCrestB2 != nullptr)
        m_pCrestB2->removeAllChildrenWithCleanup(true);
    WidgetBinding::SetText(m_pNickA2, LeagueScreens::OwnNick());
    LeagueScreens::ShowOwnCrest(m_pCrestA2);
    WidgetBinding::SetText(m_pDashBack, "-");
    if (pResult != nullptr && pResult->played)
    {
        // The rival played at home: its goals are the home goals.
        WidgetBinding::SetText(m_pRivalGoalsVuelta, std::to_string(pResult->homeGoals));
        // For a result of 3 home goals and 1 away goal, the rival's label reads 3 and the player's
        // reads 1.
        WidgetBinding::SetText(m_pOwnGoalsVuelta, std::to_string(pResult->awayGoals));
        GameUtils::SetVisible(m_pAwayHourGroup, false);
        return;
    }
    // The dashes also clear a score left by an earlier fill.
    WidgetBinding::SetText(m_pRivalGoalsVuelta, "-");
    WidgetBinding::SetText(m_pOwnGoalsVuelta, "-");
    GameUtils::SetVisible(m_pAwayHourGroup, true);
    // The rows are swapped to ask for the rival's home match. The time stays local because the
    // countdown and the buttons follow the player's home leg, held in m_nMatchTime.
    const int32_t nTime = LeagueScreens::MatchTime(pLeague, m_nRivalRow, m_nPlayerRow);
    WidgetBinding::SetText(m_pAwayHour, LeagueScreens::HourText(nTime));
    WidgetBinding::SetText(m_pAwayDate, LeagueScreens::DateText(nTime));
}

// The shine and the time background take the same colour, and either may be missing from the
// layout.
void CLeagueDayPlaySlot::Tint(const sg2d::sgColor3B& colour)
{
    if (m_pShine != nullptr)
        m_pShine->setColor(colour);
    if (m_pTimeBackground != nullptr)
        m_pTimeBackground->setColor(colour);
}

// Play and Change exclude each other. With a start allowed and the leg pending, 301 s remaining
// shows Change, 300 down to 2 shows Play, and 1 or less shows neither. A played leg hides both.
void CLeagueDayPlaySlot::UpdateButtons(bool bPlayed, int32_t nRemaining, bool bCanStart)
{
    if (!bCanStart)
    {
        // Refused for now (the league not running, an empty rival): both stay where they are, disabled.
        for (CCustomButton* pButton : {m_pPlay, m_pChange})
            if (pButton != nullptr)
                pButton->SetEnabled(false);
        return;
    }
    const bool bPlay = !bPlayed && nRemaining >= kLastPlayable && nRemaining <= kPlayWindow;
    const bool bChange = !bPlayed && nRemaining > kPlayWindow;
    SetButton(m_pPlay, bPlay, bPlay);
    SetButton(m_pChange, bChange, bChange);
}

// Begins from a neutral look and then hides what the current state does not need. The date is not
// part of that reset, so each branch below sets it itself; a new branch must do the same.
void CLeagueDayPlaySlot::Tick()
{
    if (!IsInitialised())
        return;
    // Undoes the colour of an earlier countdown, for instance after the match has been moved to a
    // later hour.
    Tint(LeagueScreens::kNormalColour);
    GameUtils::SetVisible(m_pHour, true);
    GameUtils::SetVisible(m_pCountdown, true);
    const bool bPlayed = HomeLegPlayed();
    // The difference is taken in 64 bits and then clamped to the 32-bit range, so a far-off time
    // cannot wrap round and change sign: 3000000000 s would become 2147483647, still well beyond
    // the play window.
    const int64_t nRemaining64 = static_cast<int64_t>(m_nMatchTime) - LeagueScreens::Now();
    const int32_t nRemaining =
        static_cast<int32_t>(std::max<int64_t>(std::min<int64_t>(nRemaining64, INT32_MAX), INT32_MIN));
    // The time is tested first, so CanRun is not asked about a match without one.
    const bool bCanStart = m_nMatchTime >= 0 && CLeagueMatchStart::CanRun(Request());
    UpdateButtons(bPlayed, nRemaining, bCanStart);
    if (bPlayed)
    {
        GameUtils::SetVisible(m_pHour, false);
        GameUtils::SetVisible(m_pDate, false);
        GameUtils::SetVisible(m_pCountdown, false);
        return;
    }
    // A remaining time of exactly 0 belongs here, so the countdown's last reading is 1 second.
    // This test must precede the window test, since a missing time also gives a small difference.
    if (m_nMatchTime < 0 || nRemaining <= 0)
    {
        // No time, or the time has come: the hour reads "--:--".
        WidgetBinding::SetText(m_pHour, "--:--");
        GameUtils::SetVisible(m_pDate, false);
        GameUtils::SetVisible(m_pCountdown, false);
        return;
    }
    // Strictly greater, in step with UpdateButtons: at exactly 300 s the countdown replaces hour
    // and date just as Play replaces Change.
    if (nRemaining > kPlayWindow)
    {
        GameUtils::SetVisible(m_pCountdown, false);
        WidgetBinding::SetText(m_pHour, LeagueScreens::HourText(m_nMatchTime));
        WidgetBinding::SetText(m_pDate, LeagueScreens::DateText(m_nMatchTime));
        GameUtils::SetVisible(m_pDate, true);
        return;
    }
    // Reached only with 1 to 300 s left. At 60 s the colour is still kSoonColour; from 59 s on it
    // is kLastMinuteColour.
    Tint(nRemaining >= 60 ? LeagueScreens::kSoonColour : LeagueScreens::kLastMinuteColour);
    GameUtils::SetVisible(m_pHour, false);
    GameUtils::SetVisible(m_pDate, false);
    WidgetBinding::SetText(m_pCountdown, FormatSecondsDHMS(nRemaining));
}

// Reads both legs again from the league, each with its home side's row first. The home leg is
// filled before Tick runs so that Tick sees the current match time.
void CLeagueDayPlaySlot::Refresh()
{
    if (!IsInitialised())
        return;
    const CLeagueData* pLeague = LeagueScreens::League();
    FillHomeLeg(LeagueScreens::Result(pLeague, m_nPlayerRow, m_nRivalRow));
    FillAwayLeg(LeagueScreens::Result(pLeague, m_nRivalRow, m_nPlayerRow));
    const bool bPlayed = HomeLegPlayed();
    // Ticking follows the result both ways: it stops once the home leg has been played and goes on
    // while it is pending.
    m_ticking.Set(!bPlayed);
    if (!bPlayed)
        Tick();
}

// Describes a start at the agreed hour. The new time is left at its default, and PlayNow sets it
// on its own copy.
CLeagueMatchStart::TRequest CLeagueDayPlaySlot::Request() const
{
    CLeagueMatchStart::TRequest request;
    request.row = m_nPlayerRow;
    request.rivalRow = m_nRivalRow;
    return request;
}

// CanRun is asked again at the press, because the button's state dates from the last tick or fill.
// The busy test keeps a second press from starting another run while one is being followed.
void CLeagueDayPlaySlot::OnPlayPressed(sg2d::SGObject*, unsigned int)
{
    if (!IsInitialised() || IsBusy() || !CLeagueMatchStart::CanRun(Request()))
        return;
    RunMatchStart(Request());
}

void CLeagueDayPlaySlot::OpenHourPopup(sg2d::SGObject*, unsigned int)
{
    if (!IsInitialised() || IsBusy())
        return;
    // The popup's day and match fields carry the two row numbers, the player's first. The opener
    // is passed as a plain pointer to this slot.
    CSelectMatchHour::TSHInitInfo popup;
    popup.opener = this;
    popup.day = m_nPlayerRow;
    popup.match = m_nRivalRow;
    // A popup that does not open is only logged; the slot's state has not been changed at this
    // point.
    if (CSelectMatchHour::Show(popup) == nullptr)
        g_pLogFunc("WARN", "CLeagueDayPlaySlot::OpenHourPopup(): the match-hour popup cannot be opened");
}

void CLeagueDayPlaySlot::PlayNow()
{
    // The popup hands back only to a live row; a row released meanwhile starts nothing.
    if (!IsInitialised() || IsBusy())
        return;
    CLeagueMatchStart::TRequest request = Request();
    // The new time is set before CanRun is asked, so the check covers the request that will really
    // run. With the clock at 10000 the match moves to 10300, the upper edge of the play window.
    request.newTime = LeagueScreens::Now() + kPlayWindow;
    if (!CLeagueMatchStart::CanRun(request))
    {
        g_pLogFunc("WARN", "CLeagueDayPlaySlot::PlayNow(): the match hour cannot be changed now");
        return;
    }
    RunMatchStart(request);
}

// Shared by Play and PlayNow, which differ only in the request. Both check IsBusy beforehand, and
// this method does not check it again.
void CLeagueDayPlaySlot::RunMatchStart(const CLeagueMatchStart::TRequest& request)
{
    CScreenCommand::TOptions options;
    options.waitText = Localize("##IDS_LEAGUE_DATA_UPDATE##");
    options.waitBlocksInput = false;
    options.blockCity = true;
    // The slot stays alive until its match has started or failed, whatever the page does with it meanwhile.
    options.keepAlive = this;
    (void)m_play.Follow(
        m_start.Run(request), [this](bool bDone, CKeloLatentResult*) { OnMatchReady(bDone); }, std::move(options));
}

// Called through m_play with the outcome of the run, for both kinds of request.
void CLeagueDayPlaySlot::OnMatchReady(bool bDone)
{
    // The hour moved shows even when the start failed after it: the match is not started early, but it is moved.
    if (m_start.HourChanged())
        m_nMatchTime = LeagueScreens::MatchTime(LeagueScreens::League(), m_nPlayerRow, m_nRivalRow);
    // The wait popup is gone already, so that the pre-match screen is pushed on what the player was looking at; a
    // failure has had its error popup.
    if (!bDone)
        return;
    // Only the opening of the screen is reported here with an error popup, because a failed start
    // has left the method above.
    if (!Screens::Open<CMatchStatistics>(LeagueScreens::LeagueObject()))
    {
        g_pLogFunc("WARN", "CLeagueDayPlaySlot::OnMatchReady(): the pre-match screen cannot be opened");
        ScreenCommands::ShowError();
    }
}

// A second call does nothing, thanks to the initialised test. Buttons and crests are let go before
// the base class releases the slot.
void CLeagueDayPlaySlot::Release()
{
    if (!IsInitialised())
        return;
    for (CCustomButton* pButton : {m_pChange, m_pPlay})
        if (pButton != nullptr)
            pButton->Release();
    for (CProfileNode* pCrest : {m_pCrestA, m_pCrestB, m_pCrestA2, m_pCrestB2})
        if (pCrest != nullptr)
            pCrest->removeAllChildrenWithCleanup(true);
    // Ticking stops before the rows and the time are reset, so no later tick works on the cleared
    // values.
    m_ticking.Set(false);
    m_nPlayerRow = m_nRivalRow = -1;
    m_nMatchTime = -1;
    CBaseSGBSlot::Release();
    // A start still running ends here: its popup and block come down, no further step is taken and its answer is
    // not heard.
    m_play.Cancel();
    // Cancelled after m_play, which has stopped following it by then.
    m_start.Cancel();
}

// Finds a label by its layout name, comparing text rather than pointers. The table is built from
// the members on each call, so it reflects the current binding. Null comes back both for an
// unknown name and for a label not bound; szName itself must not be null, as it is compared with a
// std::string.
CShadowLabel* CLeagueDayPlaySlot::GetLabel(const char* szName) const
{
    const std::pair<const char*, CShadowLabel*> labels[] = {{"FinalizacionJornada", m_pCaption},
                                                            {"tiempo", m_pHour},
                                                            {"tiempoAtras", m_pCountdown},
                                                            {"fecha", m_pDate},
                                                            {"SGLabelEQUIPOA", m_pHomeA},
                                                            {"SGLabelEQUIPOB", m_pHomeB},
                                                            {"SGLabelEQUIPOA2", m_pAwayA},
                                                            {"SGLabelEQUIPOB2", m_pAwayB},
                                                            {"posicionA", m_pPositionA},
                                                            {"posicionAth", m_pPositionAth},
                                                            {"posicionB", m_pPositionB},
                                                            {"posicionBth", m_pPositionBth},
                                                            {"nickEquipoA", m_pNickA},
                                                            {"nickEquipoB", m_pNickB},
                                                            {"nickEquipoA2", m_pNickA2},
                                                            {"nickEquipoB2", m_pNickB2},
                                                            {"labelGuionResult", m_pDash},
                                                            {"labelGuionResultBack", m_pDashBack},
                                                            {"SGLabelResultadoAIda", m_pHomeGoalsIda},
                                                            {"SGLabelResultadoBIda", m_pAwayGoalsIda},
                                                            {"SGLabelResultadoAVuelta", m_pOwnGoalsVuelta},
                                                            {"SGLabelResultadoBVuelta", m_pRivalGoalsVuelta},
                                                            {"horaPartidoLabel", m_pAwayHour},
                                                            {"fechaPartidoLabel", m_pAwayDate}};
    for (const auto& [szLabel, pLabel] : labels)
        if (std::string(szLabel) == szName)
            return pLabel;
    return nullptr;
}

// Looks among the sprites, groups and crests first and falls back to the labels, so one call
// serves both kinds. The two buttons are in neither table and have their own getters. A name
// listed here whose node is not bound gives null without trying the labels.
sg2d::SGNode* CLeagueDayPlaySlot::GetNode(const char* szName) const
{
    const std::pair<const char*, sg2d::SGNode*> nodes[] = {{"shine", m_pShine},
                                                           {"timeBackground", m_pTimeBackground},
                                                           {"horaPartido", m_pAwayHourGroup},
                                                           {"resultado", m_pScoreGroup},
                                                           {"SGNodeEscudoEquipoA", m_pCrestA},
                                                           {"SGNodeEscudoEquipoB", m_pCrestB},
                                                           {"SGNodeEscudoEquipoA2", m_pCrestA2},
                                                           {"SGNodeEscudoEquipoB2", m_pCrestB2}};
    for (const auto& [szNode, pNode] : nodes)
        if (std::string(szNode) == szName)
            return pNode;
    return GetLabel(szName);
}

// Connects the layout's named nodes to the members. The names must match the layout's spelling
// exactly, and those of labels and nodes are repeated in GetLabel and GetNode, so a renamed widget
// has to be changed in both places.
bool CLeagueDayPlaySlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"FinalizacionJornada", Slot(m_pCaption)},
                                {"SGButtonJugar", Slot(m_pPlay)},
                                {"SGButtonCambiar", Slot(m_pChange)},
                                {"tiempo", Slot(m_pHour)},
                                {"tiempoAtras", Slot(m_pCountdown)},
                                {"fecha", Slot(m_pDate)},
                                {"shine", Slot(m_pShine)},
                                {"timeBackground", Slot(m_pTimeBackground)},
                                {"SGLabelEQUIPOA", Slot(m_pHomeA)},
                                {"SGLabelEQUIPOB", Slot(m_pHomeB)},
                                {"SGLabelEQUIPOA2", Slot(m_pAwayA)},
                                {"SGLabelEQUIPOB2", Slot(m_pAwayB)},
                                {"posicionA", Slot(m_pPositionA)},
                                {"posicionAth", Slot(m_pPositionAth)},
                                {"posicionB", Slot(m_pPositionB)},
                                {"posicionBth", Slot(m_pPositionBth)},
                                {"nickEquipoA", Slot(m_pNickA)},
                                {"nickEquipoB", Slot(m_pNickB)},
                                {"nickEquipoA2", Slot(m_pNickA2)},
                                {"nickEquipoB2", Slot(m_pNickB2)},
                                {"SGNodeEscudoEquipoA", Slot(m_pCrestA)},
                                {"SGNodeEscudoEquipoB", Slot(m_pCrestB)},
                                {"SGNodeEscudoEquipoA2", Slot(m_pCrestA2)},
                                {"SGNodeEscudoEquipoB2", Slot(m_pCrestB2)},
                                {"labelGuionResult", Slot(m_pDash)},
                                {"labelGuionResultBack", Slot(m_pDashBack)},
                                {"SGLabelResultadoAIda", Slot(m_pHomeGoalsIda)},
                                {"SGLabelResultadoBIda", Slot(m_pAwayGoalsIda)},
                                {"SGLabelResultadoAVuelta", Slot(m_pOwnGoalsVuelta)},
                                {"SGLabelResultadoBVuelta", Slot(m_pRivalGoalsVuelta)},
                                {"horaPartidoLabel", Slot(m_pAwayHour)},
                                {"fechaPartidoLabel", Slot(m_pAwayDate)},
                                {"horaPartido", Slot(m_pAwayHourGroup)},
                                {"resultado", Slot(m_pScoreGroup)}});
}
