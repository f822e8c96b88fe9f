/*
 * Shows the result of a finished match and leads on to the screen that follows it. Push finds the
 * championship, and Init copies names, score and report rows from it and from the current match,
 * then fills either the XP cards (league, duel) or the best and worst player. onEnter sends a
 * duel's result and starts the timed XP reveal, which keeps the continue button disabled until its
 * last step. OnPlay takes the screen off the scene, opens the next one by match kind and sends the
 * metrics. The methods share the championship, the kind, and the card slots and level-ups that
 * Init gathers for the reveal, so Init has to run before the screen is entered.
 */
#include "classes/client/view/gui/match/CMatchFinish.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/AdsMgr.h"
#include "classes/client/system/CSoundMgr.h"
#include "classes/client/system/Notifications.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderRed.h"
#include "classes/client/view/gui/kit/CFieldPlayerSlot.h"
#include "classes/client/view/gui/kit/CFinishEventSlotTitle.h"
#include "classes/client/view/gui/kit/MatchScreens.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/match/CFinishCardXpSlot.h"
#include "classes/client/view/gui/match/CFinishEventSlot.h"
#include "classes/client/view/gui/match/CFinishEventSlotAttendance.h"
#include "classes/client/view/gui/match/CFinishMembersSlot.h"
#include "classes/client/view/gui/match/CMatchMainLayer.h"
#include "classes/client/view/gui/widgets/CGenericScrollList.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/SGameMetricEvent.h"
#include "classes/common/control/commands/GameCmdFinishDuelMatch.h"
#include "classes/common/data/CCardData.h"
#include "classes/common/data/CCardDef.h"
#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CChampionshipData.h"
#include "classes/common/data/CChampionshipDef.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CMatchData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CChallenge.h"
#include "classes/common/game/CChampionship.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchMgr.h"
#include "classes/common/game/CTeamPlayer.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

class CCardsLevelUpPopup;
class CChallengeFinsihInfo;
class CDuelFinishLayer;

using sg2d::SGNode;

namespace
{
// The ad zone of the end of a match.
constexpr int kMatchAdZone = 0;

// Null while there is no player; FillReport checks this before it adds the members row, which uses
// the result unchecked.
CGamePlayerData* PlayerData()
{
    CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    return pPlayer != nullptr ? pPlayer->GetPlayerData() : nullptr;
}

// Callers skip a card id that yields null here, so such an id gets neither a card slot nor an XP
// row.
CCard* OwnedCard(int nCardId)
{
    CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    return pPlayer != nullptr ? pPlayer->GetCard(nCardId) : nullptr;
}

// Serves as the sort key in PickPlayer; a player without card data gets -1 and so sorts ahead of
// players with non-negative ids.
int CardId(const CTeamPlayer* pPlayer)
{
    const CCardData* pData = pPlayer != nullptr ? pPlayer->GetCardData() : nullptr;
    return pData != nullptr ? pData->GetDefID() : -1;
}

// A player without card data gives an empty name, so the report row still appears with its icon
// and minute.
std::string ShortName(const CTeamPlayer* pPlayer)
{
    const CCardData* pData = pPlayer != nullptr ? pPlayer->GetCardData() : nullptr;
    return pData != nullptr ? pData->GetShortName() : std::string();
}

// One side of a report line: the incident's kind as the row shows it.
CFinishEventSlot::TSide SideOf(const CMatch::TIncident& incident)
{
    CFinishEventSlot::TSide side;
    switch (incident.kind)
    {
    case CMatch::kIncidentYellowCard:
        side.kind = CFinishEventSlot::kYellowCard;
        break;
    case CMatch::kIncidentSendingOff:
        side.kind = CFinishEventSlot::kRedCard;
        break;
    case CMatch::kIncidentInjury:
        side.kind = CFinishEventSlot::kInjury;
        break;
    // Goals have no case of their own and land here. AddEventRows lets through just kinds 0 to 3,
    // so a kind outside that range never reaches this switch from there.
    default:
        side.kind = CFinishEventSlot::kGoal;
        break;
    }
    side.name = ShortName(incident.player);
    side.minute = CMatchMainLayer::FormatMatchTime({incident.half, incident.minute}, 0);
    return side;
}

// The text goes into the "Match Played" metric, so changing a word here changes what is reported.
// Kinds without a case are sent as "invalid".
std::string KindName(int nKind)
{
    switch (nKind)
    {
    case CMatchFinish::kChallenge:
        return "challenge";
    case CMatchFinish::kLeague:
        return "league";
    case CMatchFinish::kDuel:
        return "duel";
    default:
        return "invalid";
    }
}
} // namespace

// Returns null, after a warning, when neither the match nor the match manager has a championship.
// A missing match alone does not stop the screen: Init then shows names and crests without a
// score.
CSceneLayer* CMatchFinish::Push()
{
    CMatchMgr* pMatches = CGameWorld::GetMatchMgr();
    CMatch* pMatch = pMatches != nullptr ? pMatches->GetMatch() : nullptr;
    CChampionship* pChampionship = pMatch != nullptr ? pMatch->GetChampionship() : nullptr;
    // The running match's own championship comes first; the manager's is the fallback when there
    // is no match or the match has none.
    if (pChampionship == nullptr && pMatches != nullptr)
        pChampionship = pMatches->GetChampionship();
    if (pChampionship == nullptr)
    {
        g_pLogFunc("WARN", "CMatchFinish::Push(): no championship to show");
        return nullptr;
    }
    TMFInitInfo info;
    info.championship = pChampionship;
    return Screens::Open<CMatchFinish>(info);
}

// The call is qualified because virtual dispatch no longer reaches further derived classes in a
// destructor. Release returns at once on a screen that is not initialised.
CMatchFinish::~CMatchFinish()
{
    CMatchFinish::Release();
}

bool CMatchFinish::Init(const TMFInitInfo& finish)
{
    // If the base refuses but the screen is already initialised, this returns true and leaves the
    // present content untouched; if it is not initialised, the result is false.
    if (!CBaseSGBLayer::Init(finish) || !IsInitialised())
        return IsInitialised();
    m_pChampionship = finish.championship;
    const CChampionshipDef* pDef = m_pChampionship != nullptr ? m_pChampionship->GetChampionshipDef() : nullptr;
    // A missing definition gives -1, which opens no follow-up screen in OpenResultScreen and is
    // treated here like a match without XP cards.
    m_nKind = pDef != nullptr ? pDef->GetChampionshipType() : -1;
    CMatchMgr* pMatches = CGameWorld::GetMatchMgr();
    const CMatch* pMatch = pMatches != nullptr ? pMatches->GetMatch() : nullptr;
    if (pMatch == nullptr)
        g_pLogFunc("WARN", "CMatchFinish::Init(): no current match: names and crests only");
    ShowNames();
    ShowScore(pMatch);
    if (m_pHeader != nullptr)
    {
        CHeaderRed::THRInitInfo header;
        header.title = GameUtils::Localize("##IDS_GEN_LAB_MATCH_RESULT##");
        (void)m_pHeader->Init(header);
    }
    // State of an earlier Init must go before the lists are refilled: the slot pointers belong to
    // the old selector content, and a sent flag left set would keep onEnter from sending this
    // duel.
    m_levelledUp.clear();
    m_cardSlots.clear();
    m_nRevealCounter = 0;
    m_bDuelSent = false;
    // League and duel matches show XP cards, the other kinds the best and worst player. Without a
    // match both areas are hidden, since each test also asks for one.
    const bool bCards = m_nKind == kLeague || m_nKind == kDuel;
    GameUtils::SetVisible(m_pBestWorstNode, pMatch != nullptr && !bCards);
    GameUtils::SetVisible(m_pSelector, pMatch != nullptr && bCards);
    if (pMatch != nullptr && bCards)
        FillExperienceCards(*pMatch);
    else if (pMatch != nullptr)
        FillBestAndWorst(*pMatch);
    SetupButton(m_pPlayButton, GameUtils::Localize("##IDS_BT_CONTINUE##").c_str(), nullptr);
    // Called even without a match, because it also clears rows left in the list.
    FillReport(pMatch);
    return true;
}

void CMatchFinish::ShowNames()
{
    if (m_pChampionship == nullptr)
        return;
    MatchScreens::ShowSide(m_pTeamName, m_pCrest1, m_pChampionship->GetHomeProfile());
    MatchScreens::ShowSide(m_pRivalName, m_pCrest2, m_pChampionship->GetAwayProfile());
}

// Without a match both labels become empty instead of "0", so an unknown score cannot be read as a
// goalless draw.
void CMatchFinish::ShowScore(const CMatch* pMatch)
{
    const std::string strHome = pMatch != nullptr ? std::to_string(pMatch->GetStats().homeGoals) : std::string();
    const std::string strAway = pMatch != nullptr ? std::to_string(pMatch->GetStats().awayGoals) : std::string();
    if (m_pGoals1 != nullptr)
        m_pGoals1->setString(strHome.c_str());
    if (m_pGoals2 != nullptr)
        m_pGoals2->setString(strAway.c_str());
}

// Compares the XP before the match with the XP at which the current level starts, so the gain must
// already be part of the card's XP. With a threshold of 100 and 120 XP now, a gain of 30 means 90
// before and a level-up; a gain of 20 means exactly 100 before and none.
bool CMatchFinish::LevelledUp(const CCard& card, int nGained)
{
    const CCardData* pData = card.GetCardData();
    const CCardLevelsDef::SCardLevel* pLevel = pData != nullptr ? pData->GetLevelEntry() : nullptr;
    return pLevel != nullptr && pData->GetXP() - nGained < pLevel->nXP;
}

// Fills the selector and, alongside it, m_cardSlots for the timed reveal and m_levelledUp for the
// popup that closes it. The best and worst slots are initialised empty, as these match kinds don't
// use them.
void CMatchFinish::FillExperienceCards(const CMatch& match)
{
    if (m_pBest != nullptr)
        (void)m_pBest->Init(CFieldPlayerSlot::TSlotInitInfo());
    if (m_pWorst != nullptr)
        (void)m_pWorst->Init(CFieldPlayerSlot::TSlotInitInfo());
    WidgetBinding::SetText(m_pXpTitle, GameUtils::Localize("##IDS_FINPARTIDO_XP##"));
    if (m_pSelector == nullptr)
        return;
    (void)m_pSelector->Init(CGenericScrollList::TGLInitInfo());
    m_pSelector->RemoveAllSlots();
    CMatch::TMatchResult result;
    match.FillFinishInfo(result);
    std::vector<std::pair<int, int>> gains(result.experience.begin(), result.experience.end());
    // Largest gain first, which also fixes the order of the reveal. Gains of 10, 25 and 0 are
    // shown as 25, then 10, and the 0 is dropped in the loop below. Cards with equal gains have no
    // guaranteed order.
    std::sort(gains.begin(), gains.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [nCardId, nGained] : gains)
    {
        // Skips entries without a positive gain and cards the player does not have.
        CCard* pCard = nGained > 0 ? OwnedCard(nCardId) : nullptr;
        if (pCard == nullptr)
            continue;
        CFieldPlayerSlot::TSlotInitInfo slot;
        slot.pCardInit = pCard;
        slot.bLevelShowXP = true;
        slot.nXPEarned = nGained;
        slot.bPressable = false;
        // A slot is remembered for the reveal only if the list really made a player slot; a failed
        // cast gives null and is left out, so RevealXpStep can use the entries without a check.
        if (auto* pSlot = dynamic_cast<CFieldPlayerSlot*>(m_pSelector->AddSlot(slot, false)))
            m_cardSlots.push_back(pSlot);
        if (LevelledUp(*pCard, nGained))
            m_levelledUp[nCardId] = pCard;
    }
}

// Returns the highest or lowest match rating across both line-ups, or null if both are empty. A
// tie goes to the player seen first: home before away, then the lower card id. If home cards 12
// and 5 and away card 2 all have the same rating, home card 5 is picked.
CTeamPlayer* CMatchFinish::PickPlayer(const CMatch& match, bool bBest)
{
    CTeamPlayer* pPicked = nullptr;
    for (const CMatchTeam* pSide : {&match.GetHome(), &match.GetAway()})
    {
        std::vector<CTeamPlayer*> players;
        for (const auto& [nSlot, pPlayer] : pSide->GetLineup())
            if (pPlayer != nullptr)
                players.push_back(pPlayer);
        // Sorting by card id makes ties independent of the order in which the line-up lists its
        // slots.
        std::sort(players.begin(), players.end(),
                  [](const CTeamPlayer* a, const CTeamPlayer* b) { return CardId(a) < CardId(b); });
        for (CTeamPlayer* pPlayer : players)
        {
            // The comparisons are strict so that an equal rating does not replace the earlier
            // pick; allowing equality would turn the tie order round.
            const bool bBetter = pPicked == nullptr || (bBest ? pPlayer->GetMatchRating() > pPicked->GetMatchRating()
                                                              : pPlayer->GetMatchRating() < pPicked->GetMatchRating());
            if (bBetter)
                pPicked = pPlayer;
        }
    }
    return pPicked;
}

// Runs the same steps twice, index 0 for the best and 1 for the worst player. With a single rated
// player in the line-ups, both places show that player. It reads the team profiles from the
// championship, which must be set.
void CMatchFinish::FillBestAndWorst(const CMatch& match)
{
    WidgetBinding::SetText(m_pBestCaption, GameUtils::Localize("##IDS_FINPARTIDO_MVP##"));
    WidgetBinding::SetText(m_pWorstCaption, GameUtils::Localize("##IDS_FINPARTIDO_LVP##"));
    const std::pair<CFieldPlayerSlot*, SGNode*> places[] = {{m_pBest, m_pBestCrest}, {m_pWorst, m_pWorstCrest}};
    for (int i = 0; i < 2; ++i)
    {
        CTeamPlayer* pPlayer = PickPlayer(match, i == 0);
        // With nobody to show, the crest and slot of this place are left as they are.
        if (pPlayer == nullptr)
            continue;
        // The side is told by comparing addresses, so the player's team has to be the very object
        // held by the match, not a copy.
        const bool bHome = pPlayer->GetTeam() == &match.GetHome();
        const TTeamProfile& profile = bHome ? m_pChampionship->GetHomeProfile() : m_pChampionship->GetAwayProfile();
        CFieldPlayerSlot::TSlotInitInfo slot;
        slot.pCardInit = pPlayer;
        slot.nPositionKind = pPlayer->GetCardDef() != nullptr ? pPlayer->GetCardDef()->GetType() : 0;
        slot.bShowStatus = false;
        slot.bPressable = false;
        slot.teamProfile = profile;
        MatchScreens::ShowCrest(places[i].second, profile);
        if (places[i].first != nullptr)
            (void)places[i].first->Init(slot);
    }
}

// Builds the report from top to bottom: attendance, members, goals, other incidents, then card XP
// for league and duel. The rows appear in the order of these calls.
void CMatchFinish::FillReport(const CMatch* pMatch)
{
    if (m_pList == nullptr)
        return;
    (void)m_pList->Init(CGenericScrollList::TGLInitInfo());
    // Emptied before the checks, so a missing match or championship leaves an empty list and not
    // the rows of an earlier one.
    m_pList->RemoveAllSlots();
    if (pMatch == nullptr || m_pChampionship == nullptr)
        return;
    CFinishEventSlotTitle::FESTInitInfo title;
    title.textKey = "##IDS_PARTIDO_ASISTENCIA##";
    (void)m_pList->AddSlot(title, false);
    CFinishEventSlotAttendance::FESAInitInfo attendance;
    attendance.attendance = m_pChampionship->GetAttendance();
    (void)m_pList->AddSlot(attendance, false);
    const CGamePlayerData* pPlayer = PlayerData();
    // Also guards AddMembersRow, which reads the player data without a check of its own.
    if (pPlayer != nullptr && pPlayer->GetMembers() > 0)
        AddMembersRow(*pMatch);
    AddEventRows(*pMatch, "##IDS_PARTIDO_GOLES##", true);
    AddEventRows(*pMatch, "##IDS_PARTIDO_INCIDENCIAS##", false);
    if (m_nKind == kLeague || m_nKind == kDuel)
        AddExperienceRows(*pMatch);
}

// Works out the change of the members' anger from the match's prestige and the weaker team's
// strength. A match without a record counts as prestige 0.
void CMatchFinish::AddMembersRow(const CMatch& match)
{
    auto strength = [](const CTeamData* pTeam)
    {
        if (pTeam == nullptr)
            return 0;
        const CTeamData::TLines lines = pTeam->ComputeStrength(false, false);
        return lines[0] + lines[1] + lines[2];
    };
    // Strength is the sum of a team's three lines: 60, 55 and 50 give 165, and against a rival
    // with 170 the 165 is used. A missing team counts as 0 and therefore becomes the weaker one.
    const int nWeaker = std::min(strength(m_pChampionship->GetHomeTeam()), strength(m_pChampionship->GetAwayTeam()));
    const CMatchData* pRecord = match.GetMatchData();
    const int nValue = pRecord != nullptr ? pRecord->GetResult().prestige : 0;
    CFinishMembersSlot::TSlotInitInfo members;
    members.angerChange = PlayerData()->GetAngerChange(nValue, nWeaker);
    (void)m_pList->AddSlot(members, false);
}

// Called once for goals and once for the other incidents, each time splitting them into a home and
// an away column. If both columns are empty, the title is left out as well.
void CMatchFinish::AddEventRows(const CMatch& match, const char* szTitle, bool bGoals)
{
    std::vector<const CMatch::TIncident*> home;
    std::vector<const CMatch::TIncident*> away;
    for (const CMatch::TIncident& incident : match.GetStats().incidents)
    {
        // Kind 0 is a goal. With bGoals set, only kind 0 passes; without it, kinds 1 to 3 pass. An
        // incident that passes but has no team is put in the away column.
        if ((incident.kind == 0) != bGoals || incident.kind < 0 || incident.kind > 3)
            continue;
        (incident.team != nullptr && incident.team->IsHome() ? home : away).push_back(&incident);
    }
    if (home.empty() && away.empty())
        return;
    CFinishEventSlotTitle::FESTInitInfo title;
    title.textKey = szTitle;
    (void)m_pList->AddSlot(title, false);
    // Pairs the sides by position, not by minute: the first home incident shares a row with the
    // first away one whenever it happened. Three home goals and one away goal give three rows, the
    // last two with the left side only.
    for (size_t i = 0; i < std::max(home.size(), away.size()); ++i)
    {
        CFinishEventSlot::FESInitInfo line;
        if (i < home.size())
            line.left = SideOf(*home[i]);
        if (i < away.size())
            line.right = SideOf(*away[i]);
        (void)m_pList->AddSlot(line, false);
    }
}

// Rows follow the order of the result's experience list, unlike the selector, which is sorted by
// gain. The title is added even if no card passes the filter below.
void CMatchFinish::AddExperienceRows(const CMatch& match)
{
    CMatch::TMatchResult result;
    match.FillFinishInfo(result);
    CFinishEventSlotTitle::FESTInitInfo title;
    title.textKey = "##IDS_PARTIDO_XP##";
    (void)m_pList->AddSlot(title, false);
    for (const auto& [nCardId, nGained] : result.experience)
    {
        // Same filter as in FillExperienceCards, plus a check for card data, since name and level
        // are read from it.
        const CCard* pCard = nGained > 0 ? OwnedCard(nCardId) : nullptr;
        if (pCard == nullptr || pCard->GetCardData() == nullptr)
            continue;
        CFinishCardXpSlot::FCXSInitInfo row;
        row.name = pCard->GetCardData()->GetShortName();
        row.level = pCard->GetCardData()->GetLevel();
        row.levelledUp = LevelledUp(*pCard, nGained);
        row.experience = nGained;
        (void)m_pList->AddSlot(row, false);
    }
}

// Starts what must wait until the screen is on stage: music, the duel result and the XP reveal.
// Without card slots it stops before the button is disabled, because no reveal step would come to
// enable it again.
void CMatchFinish::onEnter()
{
    CBaseSGBLayer::onEnter();
    if (CSoundMgr* pSound = CSoundMgr::GetInstance())
        pSound->PlayMusic("MUS_001", true, false);
    // The flag keeps a second entry of the same screen from sending the duel again.
    if (m_nKind == kDuel && !m_bDuelSent)
        SendDuelResult();
    if (m_cardSlots.empty())
        return;
    if (m_pPlayButton != nullptr)
        m_pPlayButton->setEnabled(false);
    m_nRevealCounter = 0;
    // The steps up to kRevealSteps play cards, and the closing work takes one more call after
    // them, so the repeat count has to allow kRevealSteps + 1 calls. Fewer would leave the
    // continue button disabled.
    schedule(SG_SCHEDULE_SELECTOR(CMatchFinish::RevealXpStep), kRevealInterval, kRevealSteps, 0.0f);
}

// Stops a reveal still under way; the next onEnter starts it again from the first card.
void CMatchFinish::onExit()
{
    unschedule(SG_SCHEDULE_SELECTOR(CMatchFinish::RevealXpStep));
    CBaseSGBLayer::onExit();
}

// Gathers the ids of the duel and match records and the attendance, then sends them with an
// immediate save. A missing record is sent as id -1, a missing championship as attendance 0.
void CMatchFinish::SendDuelResult()
{
    // Set before the send, so a refused command is not tried again on a later entry; Init alone
    // clears it.
    m_bDuelSent = true;
    CGameCmdFinishDuelMatch::TInitInfo command;
    command.mode = CGameCommand::kModeSaveNow;
    command.blockInput = false;
    const CChampionshipData* pRecord = m_pChampionship != nullptr ? m_pChampionship->GetChampionshipData() : nullptr;
    const CMatch* pMatch = m_pChampionship != nullptr ? m_pChampionship->GetMatch() : nullptr;
    // The championship's own match takes precedence; the manager's current match is used when it
    // has none.
    if (pMatch == nullptr && CGameWorld::GetMatchMgr() != nullptr)
        pMatch = CGameWorld::GetMatchMgr()->GetMatch();
    const CMatchData* pMatchRecord = pMatch != nullptr ? pMatch->GetMatchData() : nullptr;
    command.duelDataID = pRecord != nullptr ? pRecord->GetDataID() : -1;
    command.matchDataID = pMatchRecord != nullptr ? pMatchRecord->GetDataID() : -1;
    command.attendance = m_pChampionship != nullptr ? m_pChampionship->GetAttendance() : 0;
    // The wait popup alone (the screen stays usable behind it); a refused or failed send shows the error popup.
    CScreenCommand::TOptions options;
    options.waitText = GameUtils::Localize("##IDS_DUELS_SENDING_DUEL##");
    options.waitBlocksInput = false;
    // m_duelSend tracks the running command, and Release cancels that tracking so that it does not
    // outlast the screen's content.
    if (!m_duelSend.Follow(ScreenCommands::Issue<CGameCmdFinishDuelMatch>(command), nullptr, options))
        g_pLogFunc("WARN", "CMatchFinish::SendDuelResult(): the duel result command was refused");
}

// Each early call plays one card and counts up; the call after kRevealSteps finishes the reveal.
// If kRevealSteps were 3 with 5 slots, calls 1 to 3 would play slots 0 to 2, and call 4 would play
// slots 3 and 4 together, open the popup and enable the button.
void CMatchFinish::RevealXpStep(float)
{
    const int nSlots = static_cast<int>(m_cardSlots.size());
    if (m_nRevealCounter < kRevealSteps)
    {
        // With fewer cards than steps, the remaining calls merely count, so the button comes back
        // after the same time however few cards there are.
        if (m_nRevealCounter < nSlots)
            m_cardSlots[static_cast<size_t>(m_nRevealCounter)]->PlayXPGain(kRevealInterval);
        ++m_nRevealCounter;
        return;
    }
    for (int i = m_nRevealCounter; i < nSlots; ++i)
        m_cardSlots[static_cast<size_t>(i)]->PlayXPGain(kRevealInterval);
    m_nRevealCounter = std::max(m_nRevealCounter, nSlots);
    // The popup waits for this last step so that it does not cover the cards while they are still
    // being revealed.
    if (!m_levelledUp.empty())
        (void)Screens::Open<CCardsLevelUpPopup>(m_levelledUp);
    if (m_pPlayButton != nullptr)
        m_pPlayButton->setEnabled(true);
}

// Removing the layer may drop its last other reference. The local one holds off the destructor,
// whose Release clears the kind and championship that the two calls at the end read.
void CMatchFinish::OnPlay(sg2d::SGObject*, unsigned int)
{
    // The screen leaves the stack first; it stays alive until the hand-over is done.
    const sg2d::SGRef<sg2d::SGObject> pKeepAlive(this);
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        (void)pScene->RemoveLayer(this);
    OpenResultScreen();
    SendPlayedMetrics();
}

// Opens the follow-up by kind. League and duel finish inside the switch, both challenge kinds
// leave it for the shared part below, and an unknown kind opens nothing.
void CMatchFinish::OpenResultScreen()
{
    switch (m_nKind)
    {
    case kLeague:
    {
        (void)Screens::Open<CFinishLeagueLayer>({});
        SGameMetricEvent event("League Game Played");
        event.AddStadiumLevelParam();
        event.AddSessionsPlayedParam();
        event.AddAccountParam();
        event.Send();
        return;
    }
    case kDuel:
    {
        (void)Screens::Open<CDuelFinishLayer>(m_pChampionship);
        return;
    }
    case kChallenge:
    case kEventChallenge:
        break;
    default:
        return;
    }
    (void)Screens::Open<CChallengeFinsihInfo>(m_pChampionship);
    const CMatch* pMatch = CGameWorld::GetMatchMgr() != nullptr ? CGameWorld::GetMatchMgr()->GetMatch() : nullptr;
    CMatch::TMatchResult result;
    if (pMatch != nullptr)
        pMatch->FillFinishInfo(result);
    // A win is judged from the home side, and a draw does not count: 2:1 is reported as 1, 2:2 as
    // 0.
    const bool bWon = result.homeGoals > result.awayGoals;
    // Event challenges open the same info screen but send no challenge metric.
    if (m_nKind == kChallenge)
    {
        const auto* pChallenge = dynamic_cast<const CChallenge*>(m_pChampionship);
        const CChallengeDef* pDef = pChallenge != nullptr ? pChallenge->GetChallengeDef() : nullptr;
        SGameMetricEvent event("SP Challenge Played", "Challenge", pDef != nullptr ? pDef->GetOrderId() : "");
        event.AddIntParam("Won", bWon ? 1 : 0);
        event.AddIntParam("Stars", pChallenge != nullptr ? pChallenge->GetLastStars() : 0);
        event.Send();
    }
    AdsMgr* pAds = AdsMgr::GetInstance();
    // The match is counted before asking whether an ad may be shown, so the answer can already
    // take it into account.
    if (pAds != nullptr)
        pAds->CountHit(kMatchAdZone);
    if (pAds != nullptr && pAds->CanShowAd(kMatchAdZone))
    {
        pAds->ShowAd(kMatchAdZone);
        // An ad ends the sequence here, so the rating event is logged only after a win without an
        // ad.
        return;
    }
    if (bWon && Notifications::GetInstance() != nullptr)
        Notifications::GetInstance()->LogRateEvent();
}

// Sent for every kind, in addition to the league and challenge metrics of OpenResultScreen.
// Without a current match the mode name is looked up for -1.
void CMatchFinish::SendPlayedMetrics()
{
    const CMatch* pMatch = CGameWorld::GetMatchMgr() != nullptr ? CGameWorld::GetMatchMgr()->GetMatch() : nullptr;
    SGameMetricEvent event("Match Played", KindName(m_nKind),
                           CMatch::GetModeName(pMatch != nullptr ? pMatch->GetPlayMode() : -1));
    event.AddSessionsPlayedParam();
    event.Send();
}

// Stops the reveal and the duel tracking first, then empties the lists, so no later step works on
// removed slots. The base is released last.
void CMatchFinish::Release()
{
    if (!IsInitialised())
        return;
    unschedule(SG_SCHEDULE_SELECTOR(CMatchFinish::RevealXpStep));
    m_duelSend.Cancel();
    if (m_pList != nullptr)
        m_pList->RemoveAllSlots();
    if (m_pSelector != nullptr)
        m_pSelector->RemoveAllSlots();
    // These are plain pointers to the selector's slots, so they must not be kept once those are
    // removed.
    m_cardSlots.clear();
    m_pChampionship = nullptr;
    m_nKind = -1;
    CBaseSGBLayer::Release();
}

THeaderConfig CMatchFinish::GetHeaderConfig()
{
    return MatchScreens::HiddenHeader();
}

// Ties the names used in the layout to the fields, and serves both the binding and the lookup by
// name. A name must match the layout's spelling exactly, mixed languages included. The table is
// built on the first call and shared by all instances.
const CMemberTable<CMatchFinish>& CMatchFinish::Members()
{
    static const CMemberTable<CMatchFinish> table{
        {"teamName", &CMatchFinish::m_pTeamName},
        {"rivalName", &CMatchFinish::m_pRivalName},
        {"escudo1", &CMatchFinish::m_pCrest1},
        {"escudo2", &CMatchFinish::m_pCrest2},
        {"resultado1_lbl", &CMatchFinish::m_pGoals1},
        {"resultado2_lbl", &CMatchFinish::m_pGoals2},
        {"nodeMejorPeorJugador", &CMatchFinish::m_pBestWorstNode},
        {"mejorPartido_lbl", &CMatchFinish::m_pBestCaption},
        {"peorPartido_lbl", &CMatchFinish::m_pWorstCaption},
        {"avatar1", &CMatchFinish::m_pBest},
        {"avatar2", &CMatchFinish::m_pWorst},
        {"escudoElMejor", &CMatchFinish::m_pBestCrest},
        {"escudoElPeor", &CMatchFinish::m_pWorstCrest},
        {"listSelector", &CMatchFinish::m_pSelector},
        {"xpTituloLbl", &CMatchFinish::m_pXpTitle},
        {"playbtn", &CMatchFinish::m_pPlayButton},
        {"list", &CMatchFinish::m_pList},
        {"headerRed", &CMatchFinish::m_pHeader},
    };
    return table;
}

SGNode* CMatchFinish::GetMember(const char* szName) const
{
    return Members().Find(*this, szName);
}

// Gives null if the widget found is not a shadow label, as the cast fails.
CShadowLabel* CMatchFinish::GetLabel(const char* szName) const
{
    return dynamic_cast<CShadowLabel*>(GetMember(szName));
}

bool CMatchFinish::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, SGNode* pNode)
{
    return Members().Bind(*this, pName, pNode);
}

// The layout's "onPlay" is resolved here for a menu item and in the method below for a control, so
// either type of button can trigger it. Other names go to the base class.
sg2d::SEL_MenuHandler CMatchFinish::onResolveSGBSGMenuItemSelector(sg2d::SGObject* pTarget, sg2d::SGString* pName)
{
    if (WidgetBinding::Is(pName, "onPlay"))
        return SG_MENU_SELECTOR(CMatchFinish::OnPlayMenu);
    return CBaseSGBLayer::onResolveSGBSGMenuItemSelector(pTarget, pName);
}

// Returns the control version of the handler, whose signature differs from the menu one; the two
// must not be swapped.
sg2d::extension::SEL_SGControlHandler CMatchFinish::onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                                  sg2d::SGString* pName)
{
    if (WidgetBinding::Is(pName, "onPlay"))
        return sgcontrol_selector(CMatchFinish::OnPlay);
    return CBaseSGBLayer::onResolveSGBSGControlSelector(pTarget, pName);
}
