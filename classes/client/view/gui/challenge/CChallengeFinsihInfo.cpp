/*
 * Runs the screen shown after a challenge match: result, pay, star bonuses and the way out. Init
 * accepts a challenge or an event challenge, fills the rows while they are hidden and issues the
 * reward command that FillRewards built. The banner's end starts a chain of callbacks:
 * RevealNextReward shows the reward rows in turn and, after a success, RevealNextStar adds the new
 * stars with their bonus rows. OnFinish removes the layer; Leave, reached from onExit or Release,
 * settles the stars, fires OnClosed and cancels the match. From Init to Leave exactly one of
 * m_pChallenge and m_pEventChallenge is set.
 */
#include "classes/client/view/gui/challenge/CChallengeFinsihInfo.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/challenge/CChallengeCompletedEffect.h"
#include "classes/client/view/gui/challenge/CRewardStarsSlot.h"
#include "classes/client/view/gui/challenge/ChallengeScreens.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/MatchScreens.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/TutorialEvents.h"
#include "classes/client/view/gui/widgets/CRewardSlot.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameSound.h"
#include "classes/common/data/CChallengeDef.h"
#include "classes/common/data/CChampionshipData.h"
#include "classes/common/data/CChampionshipDef.h"
#include "classes/common/data/CEventChallengeDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/CMatchData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/event/CEventData.h"
#include "classes/common/game/CChallenge.h"
#include "classes/common/game/CChallengeMgr.h"
#include "classes/common/game/CEventChallenge.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/SGBReader/SGBAnimationManager.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <cmath>
#include <cstring>
#include <utility>

class CMembersLostPopup;

using WidgetBinding::Slot;

namespace
{
// Shared by the reward rows and the bonus rows; the stars play timelines of the screen itself.
const char* const kRowTimeline = "Default Timeline";

std::string L(const char* szKey)
{
    return ChallengeScreens::Localize(szKey);
}

// The finished match: the one the championship holds, else the match manager's.
CMatch* FinishedMatch(const CChampionship& championship)
{
    if (CMatch* pMatch = championship.GetMatch())
        return pMatch;
    const CMatchMgr* pMatches = CGameWorld::GetMatchMgr();
    return pMatches != nullptr ? pMatches->GetMatch() : nullptr;
}

// A result that is neither won nor drawn takes the lose amount; without a player definition there
// is no experience at all.
int ExperienceFor(int nResult)
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPlayerDef* pDef = pContent != nullptr ? pContent->GetPlayerDef() : nullptr;
    if (pDef == nullptr)
        return 0;
    switch (nResult)
    {
    case CMatch::kResultWon:
        return pDef->GetMatchWinReward();
    case CMatch::kResultDraw:
        return pDef->GetMatchDrawReward();
    default:
        return pDef->GetMatchLoseReward();
    }
}
} // namespace

// A reference to the shared tutorial event, not an event of its own: firing OnClosed reaches
// whoever listens to TutorialEvents::ChallengeResultClosed.
TEvent<CSceneLayer*>& CChallengeFinsihInfo::OnClosed = TutorialEvents::ChallengeResultClosed;

CChallengeFinsihInfo::~CChallengeFinsihInfo()
{
    CChallengeFinsihInfo::Release();
}

bool CChallengeFinsihInfo::Init(const TCFInitInfo& info)
{
    CChampionship* pChampionship = info.championship;
    const CChampionshipDef* pDef = pChampionship != nullptr ? pChampionship->GetChampionshipDef() : nullptr;
    // The kind selects the cast and the cast confirms it. If the two disagree, both pointers stay
    // null and the screen is refused; -1 marks a championship without a definition.
    const int nKind = pDef != nullptr ? pDef->GetChampionshipType() : -1;
    auto* pChallenge = nKind == kChallenge ? dynamic_cast<CChallenge*>(pChampionship) : nullptr;
    auto* pEvent = nKind == kEventChallenge ? dynamic_cast<CEventChallenge*>(pChampionship) : nullptr;
    // Tested before the base Init, so a refused screen has set up nothing that would need
    // releasing.
    if (pChallenge == nullptr && pEvent == nullptr)
    {
        g_pLogFunc("WARN", "CChallengeFinsihInfo::Init(): the finished match is of no challenge (kind %d)", nKind);
        return false;
    }
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    m_pChampionship = pChampionship;
    m_pChallenge = pChallenge;
    m_pEventChallenge = pEvent;
    m_nKind = nKind;
    // Kept so that GetHeaderConfig does not need the championship, whose pointer Leave clears.
    m_strTitleTextId = pChampionship->GetTitleTextId();
    // State of an earlier showing is reset before the fill methods run, because FillRewards sets
    // the filled flags and the new stars again.
    m_bMembersPopupShown = false;
    m_bClosing = false;
    m_nNextReward = 0;
    m_nNextStar = 0;
    m_nNewStars = 0;
    m_newStarNumbers.clear();
    m_rowFilled = {};
    m_bonusFilled = {};
    FillTexts();
    FillTeams();
    FillRewards();
    // Only the stars held before this match are visible at first; RevealNextStar adds the new
    // ones.
    ShowStars(pChallenge != nullptr ? pChallenge->GetBestStars() : pEvent->GetStarsHeld());
    m_bSuccess = pChallenge != nullptr ? pChallenge->IsMainGoalMet() : pEvent->IsStageConditionMet();
    // From here on the screen owes one Leave, which clears this flag.
    m_bLeavePending = true;
    // What the screen shows as won is the player's from its first frame, on the device when that frame ends.
    if (ScreenCommands::Issue<CGameCmdGiveChallengeReward>(m_reward) == nullptr)
        g_pLogFunc("WARN", "CChallengeFinsihInfo::Init(): the reward of match %d was refused", m_reward.matchDataID);
    CChallengeCompletedEffect::TCCEInitInfo effect;
    effect.success = m_bSuccess;
    // If the banner cannot be set up or played, its end callback will not come and the rows would
    // stay hidden, so the chain is started by hand.
    if (m_pEffect == nullptr || !m_pEffect->Init(effect) ||
        !m_pEffect->Play(this, SG_CALLFUNC_SELECTOR(CChallengeFinsihInfo::RevealNextReward)))
    {
        g_pLogFunc("WARN", "CChallengeFinsihInfo::Init(): no banner: the rewards show at once");
        RevealNextReward();
    }
    return true;
}

void CChallengeFinsihInfo::FillTexts()
{
    WidgetBinding::SetText(m_pRewardCaption, L("##IDS_COMP_DES_REWARD##"));
    if (m_pVersus != nullptr)
        m_pVersus->setString(L("##IDS_GEN_VS##").c_str());
    WidgetBinding::SetText(m_pResultCaption, L("##IDS_LAB_MATCH_RES##"));
    WidgetBinding::SetText(m_pBonusCaption, L("##IDS_COMP_DES_BONIF##"));
    // The heading comes with the first bonus row: a result without a new star has nothing under it.
    GameUtils::SetVisible(m_pBonusCaption, false);
    WidgetBinding::SetText(m_pColon, ":");
    SetupButton(m_pFinish, L("##IDS_BT_FINISH##").c_str(), nullptr);
}

void CChallengeFinsihInfo::FillTeams()
{
    WidgetBinding::SetText(m_pTeamName, m_pChampionship->GetHomeProfile().teamName);
    WidgetBinding::SetText(m_pRivalName, m_pChampionship->GetAwayProfile().teamName);
    MatchScreens::ShowCrest(m_pCrest1, m_pChampionship->GetHomeProfile());
    MatchScreens::ShowCrest(m_pCrest2, m_pChampionship->GetAwayProfile());
    // The score reads 0 to 0 when no finished match is found.
    m_nHomeGoals = 0;
    m_nAwayGoals = 0;
    if (const CMatch* pMatch = FinishedMatch(*m_pChampionship))
    {
        CMatch::TMatchResult result;
        pMatch->FillFinishInfo(result);
        m_nHomeGoals = result.homeGoals;
        m_nAwayGoals = result.awayGoals;
    }
    WidgetBinding::SetText(m_pHomeGoals, MatchScreens::Number(m_nHomeGoals));
    WidgetBinding::SetText(m_pAwayGoals, MatchScreens::Number(m_nAwayGoals));
}

void CChallengeFinsihInfo::FillRewards()
{
    const CMatch* pMatch = FinishedMatch(*m_pChampionship);
    const CMatchData* pRecord = pMatch != nullptr ? pMatch->GetMatchData() : nullptr;
    if (pRecord == nullptr)
        g_pLogFunc("WARN", "CChallengeFinsihInfo::FillRewards(): no finished match record: nothing will be paid");
    const CGamePlayerData* pPlayer = CityLookup::Player();
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const int32_t nLeagueDefID = pPlayer != nullptr ? pPlayer->GetLeagueDefID() : -1;
    const SGateMoney gate =
        GateMoney(m_pChampionship->GetAttendance(),
                  pContent != nullptr ? pContent->GetLeagueDef(nLeagueDefID) : nullptr, nLeagueDefID);
    m_nCoins = gate.coins;
    // Hidden before filling, because FillRewardRow can return early and must then leave its row
    // out of sight.
    for (int i = 0; i < kRows; ++i)
        GameUtils::SetVisible(m_rows[i], false);
    // The row index is also the order of the reveal: coins, prestige, experience. The coins row
    // carries its calculation in place of the item's name.
    FillRewardRow(0, kCoinsItem, m_nCoins, gate.line);
    const int32_t nPrestige = pRecord != nullptr ? pRecord->GetResult().prestige : 0;
    FillRewardRow(1, kPrestigeItem, nPrestige, "");
    // Needs the player as well as the match record. OnFinish opens the members popup when the
    // number is above 0.
    m_nMembersLost = pPlayer != nullptr && pRecord != nullptr
                         ? pPlayer->GetMembersLostFor(nPrestige, CGameCmdGiveChallengeReward::MatchStrength(*pRecord))
                         : 0;
    const int nResult = pMatch != nullptr ? pMatch->GetLocalResult() : 0;
    // The star bonuses are worked out before row 2 is filled, since their experience joins that of
    // the match in the same row. The call also sets m_nNewStars, which the event part of the
    // reward below depends on.
    int nExperience = ExperienceFor(nResult);
    if (m_pChallenge != nullptr)
        nExperience += FillStarBonuses(m_pChallenge->GetBestStars(), m_pChallenge->GetLastStars());
    else
        nExperience += FillStarBonuses(m_pEventChallenge->GetStarsHeld(), m_pEventChallenge->GetLastStars());
    FillRewardRow(2, kExperienceItem, nExperience, "");

    // Starts from a fresh structure so that no event fields of an earlier match are sent again. An
    // id of -1 stands for a record that was not found.
    m_reward = CGameCmdGiveChallengeReward::SGCGCRInitInfo();
    m_reward.mode = CGameCommand::kModeLocal;
    m_reward.blockInput = false;
    const CChampionshipData* pChallengeRecord = m_pChallenge != nullptr ? m_pChallenge->GetChampionshipData() : nullptr;
    m_reward.challengeDataID = pChallengeRecord != nullptr ? pChallengeRecord->GetDataID() : -1;
    m_reward.matchDataID = pRecord != nullptr ? pRecord->GetDataID() : -1;
    m_reward.coins = m_nCoins;
    m_reward.matchResult = nResult;
    // Event progress is sent only when stars were won: with 1 star held and 2 new ones,
    // eventStarsBefore is 1 and eventStars is 3.
    if (m_pEventChallenge != nullptr && m_pEventChallenge->GetEventData() != nullptr && m_nNewStars > 0)
    {
        m_reward.eventKey = m_pEventChallenge->GetEventData()->GetKey();
        m_reward.eventStage = m_pEventChallenge->GetRivalIndex();
        m_reward.eventStarsBefore = m_pEventChallenge->GetStarsHeld();
        m_reward.eventStars = m_pEventChallenge->GetStarsHeld() + m_nNewStars;
    }
}

CChallengeFinsihInfo::SGateMoney CChallengeFinsihInfo::GateMoney(int nAttendance, const CLeagueDef* pLeague,
                                                                 int32_t nLeagueDefID)
{
    SGateMoney gate;
    // A negative attendance counts as nobody.
    const int nPeople = std::max(nAttendance, 0);
    if (pLeague != nullptr)
        gate.price = pLeague->GetMTValue();
    else
        g_pLogFunc("WARN", "CChallengeFinsihInfo::GateMoney(): no league %d: the attendance earns no coins",
                   static_cast<int>(nLeagueDefID));
    // Rounds up, so a fraction of a coin counts as a whole one: 1001 people at a price of 0.5 give
    // 500.5 and pay 501 coins.
    gate.coins = static_cast<int>(std::ceil(static_cast<float>(nPeople) * gate.price));
    gate.line = " (" +
                IGameLocalization::Get().LocalizeParam("##IDS_ATTENDANCES##", GameUtils::FormatNumber(nPeople, 0)) +
                " x " + GameUtils::FormatDecimal(gate.price) + ")";
    return gate;
}

int CChallengeFinsihInfo::FillStarBonuses(int nBefore, int nNow)
{
    // With 1 star before and 3 now there are two new stars, numbered 2 and 3 in the loop below. A
    // result no better than the earlier one gives 0, and a negative count before is read as 0.
    m_nNewStars = std::max(0, nNow - std::max(nBefore, 0));
    // Sized up front because the loop writes the numbers by index.
    m_newStarNumbers.assign(static_cast<size_t>(m_nNewStars), 0);
    const CChallengeDef* pChallengeDef = m_pChallenge != nullptr ? m_pChallenge->GetChallengeDef() : nullptr;
    const CEventDef::TRivalTeam stage =
        m_pEventChallenge != nullptr ? m_pEventChallenge->GetRivalEntry() : CEventDef::TRivalTeam();
    int nExperience = 0;
    for (int i = 0; i < kRows; ++i)
    {
        // Reset before the test for new stars, so a row without one ends up hidden and unfilled
        // too.
        m_bonusFilled[i] = false;
        GameUtils::SetVisible(m_bonusRows[i], false);
        if (i >= m_nNewStars)
            continue;
        const int nStar = std::max(nBefore, 0) + i + 1;
        m_newStarNumbers[static_cast<size_t>(i)] = nStar;
        int nItem = 0;
        int nAmount = 0;
        // A challenge takes the reward from its definition. An event takes it from the stage's
        // table, where positions 2, 3 and 4 of a star's entry are item, amount and experience; a
        // star that is not in the table brings nothing.
        if (pChallengeDef != nullptr)
        {
            nItem = pChallengeDef->GetStarRewardType(nStar);
            nAmount = pChallengeDef->GetStarRewardAmount(nStar);
            // Added before the row is checked further down, so the experience counts even when the
            // layout has no row for this star.
            nExperience += pChallengeDef->GetStarRewardXP(nStar);
        }
        else if (const auto it = stage.stars.find(nStar); it != stage.stars.end())
        {
            nItem = it->second[2];
            nAmount = it->second[3];
            nExperience += it->second[4];
        }
        // An event star without reward item brings its experience only.
        if ((pChallengeDef == nullptr && nItem == 0) || m_bonusRows[i] == nullptr)
            continue;
        CRewardStarsSlot::SRSSInitInfo bonus;
        bonus.itemId = nItem;
        bonus.amount = nAmount;
        bonus.stars = nStar;
        m_bonusFilled[i] = m_bonusRows[i]->Init(bonus);
        // Filled now but kept out of sight until RevealNextStar reaches this star.
        GameUtils::SetVisible(m_bonusRows[i], false);
    }
    return nExperience;
}

void CChallengeFinsihInfo::FillRewardRow(int nIndex, int nItem, int nAmount, const std::string& strName)
{
    CRewardSlot* pRow = m_rows[nIndex];
    // On this early return and the next one m_rowFilled stays false. RevealNextReward relies on
    // that: it uses a row's pointer without a null test once the flag is set.
    if (pRow == nullptr)
        return;
    if (CGameContentMgr::FindDef<CItemDef>(nItem) == nullptr)
    {
        g_pLogFunc("WARN", "CChallengeFinsihInfo::FillRewardRow(): item %d has no definition: its row stays hidden",
                   nItem);
        return;
    }
    CRewardSlot::TRSInitInfo row;
    row.amount = nAmount;
    row.itemId = nItem;
    row.nameOverride = strName;
    m_rowFilled[nIndex] = pRow->Init(row);
    pRow->setVisible(false);
}

void CChallengeFinsihInfo::ShowStars(int nBefore)
{
    for (int i = 0; i < kRows; ++i)
    {
        if (m_stars[i] == nullptr)
            continue;
        // With 2 stars held, the sprites 0 and 1 show and sprite 2 is hidden.
        m_stars[i]->setVisible(i < nBefore);
        if (i < nBefore)
            m_stars[i]->setOpacity(255);
    }
    // After a success the caption is the general star text; otherwise it states the condition that
    // was missed. The last branch may use m_pChallenge without a test, because Init guarantees one
    // of the two pointers and the event case has been handled before it.
    std::string strText;
    if (m_pChallenge != nullptr ? m_pChallenge->IsMainGoalMet() : m_pEventChallenge->IsStageConditionMet())
        strText = L("##IDS_DES_STARS##");
    else if (m_pEventChallenge != nullptr)
        strText = m_pEventChallenge->GetStageConditionText();
    else if (const CChallengeDef* pDef = m_pChallenge->GetChallengeDef())
        CEventChallengeDef::GetConditionText(strText, pDef->GetCond(), pDef->GetCondVal());
    WidgetBinding::SetText(m_pStarsCaption, strText);
}

bool CChallengeFinsihInfo::PlayRow(sg2d::SGNode* pRow, const char* szTimeline, sg2d::SEL_CallFunc callback)
{
    // A row that is no SGB layer takes the same way out as one without the timeline. In both cases
    // false tells the caller that no callback will come and that it has to carry on itself.
    auto* pLayer = dynamic_cast<CBaseSGBLayer*>(pRow);
    const sg2d::extension::SGBAnimationManager* pAnimations =
        pLayer != nullptr ? pLayer->GetAnimationManager() : nullptr;
    if (pAnimations == nullptr || pAnimations->getSequenceId(szTimeline) < 0)
    {
        g_pLogFunc("WARN", "CChallengeFinsihInfo::PlayRow(): no \"%s\" timeline: shown at once", szTimeline);
        return false;
    }
    // The target goes along only with a callback; the bonus rows play without one and report
    // nothing back to the chain.
    pLayer->PlayAnimation(szTimeline, callback != nullptr ? this : nullptr, callback);
    return true;
}

void CChallengeFinsihInfo::RevealNextReward()
{
    // A callback can still arrive after the screen has begun to close, and the chain must end
    // there.
    if (m_bClosing || !IsInitialised())
        return;
    if (m_nNextReward < kRows && m_rowFilled[m_nNextReward])
    {
        // The index moves on before the row plays, because the callback, or the direct call below,
        // enters this method again and must find the next row.
        CRewardSlot* pRow = m_rows[m_nNextReward++];
        IGameSound::Get().PlayEffect("FX_REWARD", false);
        pRow->setVisible(true);
        if (!PlayRow(pRow, kRowTimeline, SG_CALLFUNC_SELECTOR(CChallengeFinsihInfo::RevealNextReward)))
            RevealNextReward();
        return;
    }
    // Reached at the first row that is not filled or after the last one. Stars are revealed only
    // after a success; otherwise the chain ends here.
    if (!m_bSuccess)
        return;
    m_nNextStar = 0;
    RevealNextStar();
}

void CChallengeFinsihInfo::RevealNextStar()
{
    if (m_bClosing || !IsInitialised())
        return;
    if (m_nNextStar >= m_nNewStars)
    {
        // The stars are brought up to date once the last new one is shown. Leave does it again,
        // which covers a screen closed before the chain got this far.
        RefreshBestStars();
        return;
    }
    // Advanced first for the same reason as the reward index: the next entry has to find the
    // following star.
    const int nIndex = m_nNextStar++;
    const int nStar = m_newStarNumbers[static_cast<size_t>(nIndex)];
    // Star numbers count from 1 and the sprites from 0, so star 2 is sprite 1.
    if (sg2d::SGSprite* pStar = GetStar(nStar - 1))
        pStar->setVisible(true);
    if (m_bonusFilled[nIndex])
    {
        // The heading appears with the first filled bonus row; showing it again for later rows
        // changes nothing.
        GameUtils::SetVisible(m_pBonusCaption, true);
        m_bonusRows[nIndex]->setVisible(true);
        (void)PlayRow(m_bonusRows[nIndex], kRowTimeline, nullptr);
    }
    // Star 2 plays the timeline "estrella2" on this screen. Its end drives the chain, while the
    // bonus row's animation merely runs beside it.
    const std::string strTimeline = "estrella" + std::to_string(nStar);
    if (!PlayRow(this, strTimeline.c_str(), SG_CALLFUNC_SELECTOR(CChallengeFinsihInfo::RevealNextStar)))
        RevealNextStar();
}

void CChallengeFinsihInfo::RefreshBestStars()
{
    if (m_pChallenge != nullptr)
        m_pChallenge->RefreshBestStars();
    else if (m_pEventChallenge != nullptr)
        m_pEventChallenge->RefreshStars();
}

void CChallengeFinsihInfo::OnFinish(sg2d::SGObject*, unsigned int)
{
    if (m_bClosing || !IsInitialised())
        return;
    // The first tap with lost members opens the popup and returns, so a further tap is needed to
    // close the screen. The flag is set before opening, so a popup that fails to open does not
    // hold the player here: the same tap goes on to closing.
    if (!m_bMembersPopupShown && m_nMembersLost > 0)
    {
        m_bMembersPopupShown = true;
        if (Screens::Open<CMembersLostPopup>({m_nMembersLost, false}))
            return;
        g_pLogFunc("WARN", "CChallengeFinsihInfo::OnFinish(): the members popup cannot be shown");
    }
    CGameScene* pScene = CGameViewDirector::CurrentGameScene();
    // If the layer cannot be removed, m_bClosing stays false, so the reveal goes on and a later
    // tap can try again. For that reason StopReveal comes only after the removal.
    if (pScene == nullptr || !pScene->RemoveLayer(this))
    {
        g_pLogFunc("WARN", "CChallengeFinsihInfo::OnFinish(): the screen is not on top: it stays");
        return;
    }
    StopReveal();
}

void CChallengeFinsihInfo::StopReveal()
{
    // Set before the animations are stopped, so that a callback which still arrives is turned away
    // by the reveal methods.
    m_bClosing = true;
    StopAnimation();
    if (m_pEffect != nullptr)
        m_pEffect->StopAnimation();
    for (int i = 0; i < kRows; ++i)
    {
        if (m_rows[i] != nullptr)
            m_rows[i]->StopAnimation();
        if (m_bonusRows[i] != nullptr)
            m_bonusRows[i]->StopAnimation();
    }
}

void CChallengeFinsihInfo::onExit()
{
    CBaseSGBLayer::onExit();
    Leave();
}

void CChallengeFinsihInfo::Leave()
{
    if (!m_bLeavePending)
        return;
    // Cleared before anything else happens, so a second call, even one made while OnClosed is
    // being fired, returns at once.
    m_bLeavePending = false;
    m_bClosing = true;
    // The championship objects belong to the challenge manager: only touched while it still holds them.
    CChallengeMgr* pChallenges = CGameWorld::GetChallengeMgr();
    // Compares the pointers without following them, since the objects may already be gone.
    const bool bHeld = pChallenges != nullptr &&
                       ((m_pChallenge != nullptr && pChallenges->GetCurrentChallenge() == m_pChallenge) ||
                        (m_pEventChallenge != nullptr && pChallenges->GetEventChallenge() == m_pEventChallenge));
    if (bHeld)
    {
        RefreshBestStars();
        if (m_pChallenge != nullptr)
            m_pChallenge->NextRivalStrategy();
    }
    // Fired before the match is cancelled, so the listeners run while the match manager has not
    // yet let it go.
    OnClosed.Fire(this);
    if (CMatchMgr* pMatches = CGameWorld::GetMatchMgr())
        (void)pMatches->CancelMatch();
    // The championship is not owned here, so the pointers are dropped without deleting anything.
    m_pChampionship = nullptr;
    m_pChallenge = nullptr;
    m_pEventChallenge = nullptr;
}

void CChallengeFinsihInfo::Release()
{
    if (!IsInitialised())
        return;
    // Comes first so that no animation calls back into the chain while the rows and the banner are
    // being released.
    StopReveal();
    for (int i = 0; i < kRows; ++i)
    {
        if (m_rows[i] != nullptr)
            m_rows[i]->Release();
        if (m_bonusRows[i] != nullptr)
            m_bonusRows[i]->Release();
    }
    if (m_pEffect != nullptr)
        m_pEffect->Release();
    for (sg2d::SGNode* pCrest : {m_pCrest1, m_pCrest2})
        if (pCrest != nullptr)
            pCrest->removeAllChildrenWithCleanup(true);
    // A screen let go without being left (its push cancelled) still lets the match go; a screen on the stack does
    // when it leaves it, right after this.
    if (!isRunning())
        Leave();
    m_rowFilled = {};
    m_bonusFilled = {};
    // Comes last, as the steps above still work on the bound widgets and on the state that
    // IsInitialised and isRunning report.
    CBaseSGBLayer::Release();
}

THeaderConfig CChallengeFinsihInfo::GetHeaderConfig()
{
    return MatchScreens::ResultHeader("##IDS_GEN_LAB_GHALLENGE_RESULT##", m_strTitleTextId);
}

CShadowLabel* CChallengeFinsihInfo::GetLabel(const char* szName) const
{
    // Uses the names of the layout binding below. An unknown name gives null, and so does a label
    // that the layout did not bind.
    const std::pair<const char*, CShadowLabel*> labels[] = {{"SGLabelRecompensa", m_pRewardCaption},
                                                            {"SGLabelResultado", m_pResultCaption},
                                                            {"dospuntos", m_pColon},
                                                            {"teamName", m_pTeamName},
                                                            {"rivalName", m_pRivalName},
                                                            {"resultado1_lbl", m_pHomeGoals},
                                                            {"resultado2_lbl", m_pAwayGoals},
                                                            {"SGLabelEstrellas", m_pStarsCaption},
                                                            {"SGLabelBonificacion", m_pBonusCaption}};
    for (const auto& [szKey, pLabel] : labels)
        if (std::strcmp(szKey, szName) == 0)
            return pLabel;
    return nullptr;
}

bool CChallengeFinsihInfo::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The layout numbers its widgets from 1 and the arrays start at 0, so "SGBFileRecompensa1"
    // fills m_rows[0], the coins row.
    return WidgetBinding::Bind(pName, pNode,
                               {{"vs_lbl", Slot(m_pVersus)},
                                {"SGLabelRecompensa", Slot(m_pRewardCaption)},
                                {"SGLabelResultado", Slot(m_pResultCaption)},
                                {"dospuntos", Slot(m_pColon)},
                                {"teamName", Slot(m_pTeamName)},
                                {"rivalName", Slot(m_pRivalName)},
                                {"resultado1_lbl", Slot(m_pHomeGoals)},
                                {"resultado2_lbl", Slot(m_pAwayGoals)},
                                {"SGLabelEstrellas", Slot(m_pStarsCaption)},
                                {"SGLabelBonificacion", Slot(m_pBonusCaption)},
                                {"escudo1", Slot(m_pCrest1)},
                                {"escudo2", Slot(m_pCrest2)},
                                {"btn_finish", Slot(m_pFinish)},
                                {"desafioCompletedV", Slot(m_pEffect)},
                                {"SGBFileRecompensa1", Slot(m_rows[0])},
                                {"SGBFileRecompensa2", Slot(m_rows[1])},
                                {"SGBFileRecompensa3", Slot(m_rows[2])},
                                {"SGBFileBonifEstrellas1", Slot(m_bonusRows[0])},
                                {"SGBFileBonifEstrellas2", Slot(m_bonusRows[1])},
                                {"SGBFileBonifEstrellas3", Slot(m_bonusRows[2])},
                                {"SGSpriteEstrella1", Slot(m_stars[0])},
                                {"SGSpriteEstrella2", Slot(m_stars[1])},
                                {"SGSpriteEstrella3", Slot(m_stars[2])}});
}

sg2d::extension::SEL_SGControlHandler CChallengeFinsihInfo::onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                                          sg2d::SGString* pName)
{
    // The finish button's handler is the one selector resolved here; other names go on to the base
    // class.
    if (WidgetBinding::Is(pName, "OnFinish"))
        return sgcontrol_selector(CChallengeFinsihInfo::OnFinish);
    return CBaseSGBLayer::onResolveSGBSGControlSelector(pTarget, pName);
}
