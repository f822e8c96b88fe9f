/*
 * Works out a league match's rewards once, shows them and hands them to a command when the player
 * finishes. Init() reads the league, the match and the player, stores the amounts in members and
 * fills the header, results and reward panels from them. onEnter() uses the stored prestige and
 * weaker strength to preview lost members, and OnFinish() sends the stored amounts and removes the
 * layer. Everything hangs on m_bPairing: without it the amounts stay 0 and no command is issued.
 */
#include "classes/client/view/gui/league/CFinishLeagueLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CFinishInfoReward.h"
#include "classes/client/view/gui/kit/CFinishInfoShields.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/league/CFinishLeagueResults.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/GameCmdGiveLeagueMatchRewards.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/TMatchResult.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CLeague.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/cocoa/SGRef.h"

#include <algorithm>
#include <cmath>
#include <string>

class CMembersLostPopup;

using WidgetBinding::Slot;

namespace
{
// The sum of a team's three line values; 0 without a team.
int32_t LineSum(const CTeamData* pTeam)
{
    // A missing team counts as strength 0, so in Init() it also pulls the weaker strength down to
    // 0 when the other sum is positive.
    if (pTeam == nullptr)
        return 0;
    const CTeamData::TLines lines = pTeam->ComputeStrength(false, false);
    return lines[0] + lines[1] + lines[2];
}
} // namespace

CFinishLeagueLayer::~CFinishLeagueLayer()
{
    // The qualified call names the version that runs here, since a destructor does not dispatch to
    // more derived classes. It does nothing for a layer that is not initialised.
    CFinishLeagueLayer::Release();
}

bool CFinishLeagueLayer::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return false;
    // Clears what an earlier Init() left. The two flags let onEnter() and OnFinish() act once
    // more, and the amounts must be 0 because they are filled below only with a pairing.
    m_bMembersShown = false;
    m_bFinished = false;
    m_nCoins = m_nLeaguePoints = m_nResult = m_nPrestige = m_nPrestigeChange = m_nWeakerStrength = 0;
    m_nOwnStrength = m_nRivalStrength = 0;

    CLeague* pLeague = LeagueScreens::LeagueObject();
    const CLeagueData* pData = LeagueScreens::League();
    const CLeagueDef* pDef = LeagueScreens::LeagueDef();
    const CGamePlayerData* pPlayer = LeagueScreens::Player();
    const CMatchMgr* pMatches = CGameWorld::GetMatchMgr();
    const CMatch* pMatch = pMatches != nullptr ? pMatches->GetMatch() : nullptr;
    TMatchResult finish;
    // Without a match, finish keeps its default values, which the header call below still reads.
    if (pMatch != nullptr)
        pMatch->FillFinishInfo(finish);
    const int nOwn = LeagueScreens::OwnRow(pData);
    const int nRival = LeagueScreens::TodayRival(pData, nOwn);
    // Rewards belong to a match of the player's row against today's rival; anything less grants nothing.
    m_bPairing = pLeague != nullptr && pDef != nullptr && pPlayer != nullptr && pMatch != nullptr && nRival >= 0;
    if (!m_bPairing)
        g_pLogFunc("WARN",
                   "CFinishLeagueLayer::Init(): no league match of the player today (row %d, rival %d): "
                   "no rewards",
                   nOwn, nRival);

    // The stored day counts from 0 and is shown from 1: day 4 reads as 5. A negative day or
    // missing league data reads as 1.
    WidgetBinding::SetText(
        m_pDay,
        IGameLocalization::Get().LocalizeParam(
            "##IDS_WTT_JOR_2##", std::to_string((pData != nullptr ? std::max(pData->GetCurrentDay(), 0) : 0) + 1)));

    // m_bPairing implies that pLeague is not null, so it guards the call. The coins per spectator
    // need just the definition and may be shown next to an attendance of 0.
    const int32_t nAttendance = m_bPairing ? pLeague->GetAttendance() : 0;
    const float fCoinsPerSpectator = pDef != nullptr ? pDef->GetMTValue() : 0.0f;
    if (m_bPairing)
    {
        m_nCoins = CGameCmdGiveLeagueMatchRewards::GateMoney(nAttendance, fCoinsPerSpectator);
        m_nResult = pMatch->GetLocalResult();
        // The raw change is kept beside the shown prestige because the command applies the factor
        // itself; sending the shown value would apply it twice. The shown value is rounded up: a
        // change of 10 with a factor of 1.25 gives 12.5 and shows 13, while -10 gives -12.5 and
        // shows -12.
        m_nPrestigeChange = finish.prestige;
        // The factor this outcome leaves, the one the rewards command applies to the same change.
        m_nPrestige = static_cast<int32_t>(
            std::ceil(pPlayer->GetWinStreakFactorAfter(m_nResult) * static_cast<float>(m_nPrestigeChange)));
        // The home goals are taken as the player's own, as in the header call below: 2:1 earns the
        // win points, 1:1 the draw points and 0:1 the lose points.
        m_nLeaguePoints = finish.homeGoals > finish.awayGoals    ? pDef->GetWinPoints()
                          : finish.homeGoals == finish.awayGoals ? pDef->GetDrawPoints()
                                                                 : pDef->GetLosePoints();
        m_nOwnStrength = LineSum(pLeague->GetHomeTeam());
        m_nRivalStrength = LineSum(pLeague->GetAwayTeam());
        // With sums of 210 and 180 this is 180. The same value feeds the lost-members preview in
        // onEnter() and the command's angerValue, so both work from one number.
        m_nWeakerStrength = std::min(m_nOwnStrength, m_nRivalStrength);
    }
    // Spells out how the gate money comes about: the coins, then in brackets the attendance times
    // the coins per spectator.
    const std::string strCoins =
        GameUtils::FormatNumber(m_nCoins, 0) + " (" +
        IGameLocalization::Get().LocalizeParam("##IDS_ATTENDANCES##", GameUtils::FormatNumber(nAttendance, 0)) + " x " +
        GameUtils::FormatDecimal(fCoinsPerSpectator) + ")";
    if (m_pRewards != nullptr)
    {
        // The panel is initialised before its rows are added. Just the coin row gets an explaining
        // text; the other two pass an empty one.
        CFinishInfoReward::TFIRInitInfo rewards;
        (void)m_pRewards->Init(rewards);
        m_pRewards->AddResourceRow(kCoinsItem, m_nCoins, strCoins);
        m_pRewards->AddResourceRow(kPrestigeItem, m_nPrestige, std::string());
        m_pRewards->AddResourceRow(kLeaguePointsItem, m_nLeaguePoints, std::string());
    }
    // Has to come after the strengths are set, because the method reads them from the members. The
    // match has been fully read by now, which matters as the results panel below lets it go.
    FillRivalHeader(nOwn, nRival, finish.homeGoals, finish.awayGoals);
    // The panel is the match's last reader: it lets the match go.
    if (m_pResults != nullptr)
        (void)m_pResults->Init(info);
    if (m_pFinish != nullptr)
        (void)SetupButton(m_pFinish, LeagueScreens::Localize("##IDS_BT_FINISH##").c_str(), nullptr);
    return true;
}

void CFinishLeagueLayer::FillRivalHeader(int nOwn, int nRival, int32_t nOwnGoals, int32_t nRivalGoals)
{
    if (m_pHeader == nullptr)
        return;
    CFinishInfoShields::TFISInitInfo header;
    const CLeagueData* pData = LeagueScreens::League();
    // Both rows must be known. A negative nRival cast to size_t would become a huge index into the
    // player list.
    if (nOwn >= 0 && nRival >= 0 && pData != nullptr)
    {
        const CLeagueData::TLeaguePlayer& rival = pData->GetPlayers()[static_cast<size_t>(nRival)];
        header.rivalTeamName = LeagueScreens::RowTeamName(rival);
        header.rivalNick = LeagueScreens::RowNick(rival);
        header.rivalUserId = rival.pId;
        header.rivalMainDataId = rival.dId;
        header.rivalShield = rival.shield;
    }
    else
        header.rivalTeamName = "-";
    // Set with or without a rival. When none was found, the name is a dash and both strengths are
    // the 0 that Init() left.
    header.ownPower = m_nOwnStrength;
    header.rivalPower = m_nRivalStrength;
    header.ownGoals = nOwnGoals;
    header.rivalGoals = nRivalGoals;
    (void)m_pHeader->SetupResult(header);
}

void CFinishLeagueLayer::onEnter()
{
    CBaseSGBLayer::onEnter();
    // A layer can enter the scene more than once, so the flag keeps the popup from opening again
    // on a later entry.
    if (!IsInitialised() || m_bMembersShown || !m_bPairing)
        return;
    // Set even if no member turns out to be lost, so the preview is computed at most once per
    // Init().
    m_bMembersShown = true;
    const CGamePlayerData* pPlayer = LeagueScreens::Player();
    // The preview of the reaction the rewards command causes: the prestige as granted.
    const int32_t nLost = pPlayer != nullptr ? pPlayer->GetMembersLostFor(m_nPrestige, m_nWeakerStrength) : 0;
    if (nLost >= 1)
        (void)Screens::Open<CMembersLostPopup>({nLost, false});
}

void CFinishLeagueLayer::OnFinish(sg2d::SGObject*, unsigned int)
{
    if (!IsInitialised() || m_bFinished)
        return;
    // Set before the command is issued, so a second press cannot grant the rewards twice.
    m_bFinished = true;
    if (m_bPairing)
    {
        CGameCmdGiveLeagueMatchRewards::TInitInfo rewards;
        rewards.mode = CGameCommand::kModeSaveSoon;
        rewards.blockInput = false;
        rewards.coins = m_nCoins;
        rewards.leaguePoints = m_nLeaguePoints;
        // The change without the win-streak factor, unlike the coins and league points, which go
        // out exactly as shown.
        rewards.prestige = m_nPrestigeChange;
        rewards.angerValue = m_nWeakerStrength;
        rewards.outcome = m_nResult;
        // A refusal is logged and not retried: the layer closes either way and m_bFinished stays
        // set.
        if (ScreenCommands::CanIssue<CGameCmdGiveLeagueMatchRewards>(rewards))
            (void)ScreenCommands::Issue<CGameCmdGiveLeagueMatchRewards>(rewards);
        else
            g_pLogFunc("WARN", "CFinishLeagueLayer::OnFinish(): the rewards cannot be granted now");
    }
    // Removing the layer may drop the last reference to it. This one keeps the object alive until
    // the method has returned.
    const sg2d::SGRef<sg2d::SGObject> pKeepAlive(this);
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        (void)pScene->RemoveLayer(this);
}

void CFinishLeagueLayer::Release()
{
    // Makes a call on a layer that is not initialised do nothing, which the destructor relies on.
    if (!IsInitialised())
        return;
    if (m_pRewards != nullptr)
        m_pRewards->Release();
    if (m_pHeader != nullptr)
        m_pHeader->Release();
    if (m_pResults != nullptr)
        m_pResults->Release();
    // The base is released last, after the three panels.
    CBaseSGBLayer::Release();
}

THeaderConfig CFinishLeagueLayer::GetHeaderConfig()
{
    THeaderConfig config;
    config.bringToFront = true;
    config.visible = true;
    config.mode = THeaderConfig::kModeReduced;
    // The header's city name field carries this screen's localised label instead of a city's name.
    config.cityName = LeagueScreens::Localize("##IDS_LAB_MATCH_RES##");
    config.boostFooterShown = false;
    config.boostFooterAnimated = true;
    config.eventBadgeVisible = false;
    return config;
}

bool CFinishLeagueLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The strings have to match the names in the layout. A widget the layout lacks leaves its
    // member null, which is why the other methods test each pointer before use.
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGLabelJornada", Slot(m_pDay)},
                                {"SGBResultadoTop", Slot(m_pHeader)},
                                {"SGBFileResultadoDoble", Slot(m_pResults)},
                                {"rewards", Slot(m_pRewards)},
                                {"btn_finish", Slot(m_pFinish)}});
}

sg2d::extension::SEL_SGControlHandler CFinishLeagueLayer::onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                                        sg2d::SGString* pName)
{
    // The layout refers to the handler by this name; other names are left to the base class.
    if (WidgetBinding::Is(pName, "OnFinish"))
        return sgcontrol_selector(CFinishLeagueLayer::OnFinish);
    return CBaseSGBLayer::onResolveSGBSGControlSelector(pTarget, pName);
}
