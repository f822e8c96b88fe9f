/*
 * Fills the detail below an opened duel row: formation and strategy of both teams, their value
 * bars, up to two rewards, and a revenge button that an active shield disables. Init does this in
 * one pass from the report and the shield end it is given. A press on the button runs a two-step
 * chain through m_revenge, first the attacker's shared profile, then the duel set up from it, and
 * OnRevengeReady opens the match screen with the result. Release cancels the chain, because its
 * last callback holds this row.
 */
#include "classes/client/view/gui/duel/CDuelReportSlotInfo.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CBarGraph.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/MatchScreens.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CDuelReportData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/game/CChampionshipMgr.h"
#include "classes/common/game/CDuel.h"
#include "classes/common/game/CDuelMgr.h"
#include "classes/common/game/CGameWorld.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/label_nodes/SGLabelTTF.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

class CChampionship;
// Named here only as the screen type that OnRevengeReady opens.
class CMatchStatistics;

using MatchScreens::Localize;
using WidgetBinding::Slot;

namespace
{
// The duel type handed to UpdateDuel by the revenge button.
constexpr int kRevengeType = 2;

// Width of the text as currently set, so it has to be read after the text is assigned. It is 0
// without a label or its inner node, which leaves only the star's width in the sums of Init.
float TextWidth(CShadowLabel* pLabel)
{
    return pLabel != nullptr && pLabel->GetMainLabel() != nullptr ? pLabel->GetMainLabel()->getContentSize().width
                                                                  : 0.0f;
}

// The content size does not include the node's scale, hence the factor: a sprite 40 wide at scale
// 0.5 counts as 20.
float SpriteWidth(sg2d::SGSprite* pSprite)
{
    return pSprite != nullptr ? pSprite->getContentSize().width * pSprite->getScaleX() : 0.0f;
}

// A line value from another player's record: never below 0.
int LineValue(int nValue)
{
    return std::max(nValue, 0);
}

// Null as soon as one link of the chain is missing, so the caller has to test the result.
const CGamePlayerData* Player()
{
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    const CGameWorldData* pWorld = pData != nullptr ? pData->GetWorldData() : nullptr;
    return pWorld != nullptr ? pWorld->GetPlayerData() : nullptr;
}
} // namespace

CDuelReportSlotInfo::~CDuelReportSlotInfo()
{
    CDuelReportSlotInfo::Release();
}

// Refuses a missing report before the base is touched. The pointer is kept until Release, because
// the revenge button reads the report again when pressed.
bool CDuelReportSlotInfo::Init(const TDRSIInitInfo& info)
{
    if (info.report == nullptr)
    {
        g_pLogFunc("WARN", "CDuelReportSlotInfo::Init(): a detail without its report");
        return false;
    }
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    m_pReport = info.report;
    m_nShieldEnd = info.shieldEnd;
    const CDuelReportData& report = *m_pReport;

    WidgetBinding::SetText(m_pWinCaption, Localize("##IDS_DUELS_CLASH_WIN##"));
    WidgetBinding::SetText(m_pDrawCaption, Localize("##IDS_DUELS_CLASH_DRAW##"));
    WidgetBinding::SetText(m_pLoseCaption, Localize("##IDS_DUELS_CLASH_LOSE##"));
    for (CShadowLabel* pValue : {m_pWinValue, m_pDrawValue, m_pLoseValue})
        WidgetBinding::SetText(pValue, MatchScreens::Number(0));

    // The player's team as it defended.
    WidgetBinding::SetText(m_pOwnCaption, Localize("##IDS_PREVIOPARTIDO_EQUIPO##"));
    WidgetBinding::SetText(m_pOwnFormation, Localize(report.visitorPlayer.formation.c_str()));
    WidgetBinding::SetText(m_pOwnStrategy, Localize(report.visitorPlayer.strategy.c_str()));
    // Hidden for now, but placed all the same: ShowStrategyAdvantage only switches the visibility.
    GameUtils::SetVisible(m_pOwnStar, false);
    // Puts the star left of the strategy text, edge to edge if both are centred on their
    // positions. At x 100, with a text 60 wide and a star 20 wide, it goes to 100 - 40 = 60 and
    // spans 50 to 70, where the text begins. The text has to be set before this, as its width is
    // measured here.
    if (m_pOwnStar != nullptr && m_pOwnStrategy != nullptr)
        m_pOwnStar->setPositionX(m_pOwnStrategy->getPositionX() -
                                 (TextWidth(m_pOwnStrategy) + SpriteWidth(m_pOwnStar)) / 2.0f);

    // The attacker's team; a report without its formation shows the player's own.
    CDuelReportData::TPlayerInfo attacker = report.localPlayer;
    // attacker is a copy, so filling the gap leaves the report unchanged. Only the two texts are
    // borrowed; the bars and the strategy advantage below still use the report's own values.
    if (attacker.formation.empty())
    {
        const CGamePlayerData* pPlayer = Player();
        const CDuelReportData::TPlayerInfo own =
            CDuelReportData::TPlayerInfo::Of(pPlayer != nullptr ? pPlayer->GetSelectedTeam() : nullptr, true, true);
        attacker.formation = own.formation;
        attacker.strategy = own.strategy;
    }
    WidgetBinding::SetText(m_pRivalCaption, Localize("##IDS_PREVIOPARTIDO_EQUIPO##"));
    WidgetBinding::SetText(m_pRivalFormation, Localize(attacker.formation.c_str()));
    WidgetBinding::SetText(m_pRivalStrategy, Localize(attacker.strategy.c_str()));
    GameUtils::SetVisible(m_pRivalStar, false);
    // Mirrors the player's star to the right of the text: the same numbers give 100 + 40 = 140.
    if (m_pRivalStar != nullptr && m_pRivalStrategy != nullptr)
        m_pRivalStar->setPositionX(m_pRivalStrategy->getPositionX() +
                                   (TextWidth(m_pRivalStrategy) + SpriteWidth(m_pRivalStar)) / 2.0f);

    FillRewards();
    FillBars();
    // A type of -1 on either side skips the comparison, and both stars stay hidden.
    if (report.localPlayer.strategyType != -1 && report.visitorPlayer.strategyType != -1)
        ShowStrategyAdvantage(report.localPlayer.strategyType, report.visitorPlayer.strategyType);

    // Set through the label's own setString rather than the binding helper, so it needs its own
    // null test.
    if (m_pVs != nullptr)
        m_pVs->setString(Localize("##IDS_DUELS_VS##").c_str());
    if (m_pRevenge != nullptr)
    {
        (void)m_pRevenge->Init(CCustomButton::TCustomButtonInitInfo(
            "##IDS_DUELS_REVENGE##", true, sgcontrol_selector(CDuelReportSlotInfo::OnRevengePressed), this, nullptr));
        // A report already marked as revenged leaves the button disabled.
        m_pRevenge->SetEnabled(!report.revenged);
    }
    GameUtils::SetVisible(m_pShieldNode, false);
    // Comes after the button's own state is set, because it only disables: a revenged report stays
    // disabled with or without a shield. The end itself no longer counts as shielded: with an end
    // of 5000 the button is blocked at 4999 and left as it was at 5000. The comparison is made
    // once, in Init.
    if (IGameServerInfo::Get().GetServerTime() < m_nShieldEnd)
    {
        if (m_pRevenge != nullptr)
            m_pRevenge->SetEnabled(false);
        GameUtils::SetVisible(m_pShieldNode, true);
        WidgetBinding::SetText(m_pShieldLabel, Localize("##IDS_DUELS_ACTIVE_SHIELD##"));
    }
    return true;
}

// Clears both places first, so a place that gets no reward shows neither an icon nor an old text.
void CDuelReportSlotInfo::FillRewards()
{
    WidgetBinding::SetText(m_pRewardCaption, Localize("##IDS_COMP_DES_REWARD##"));
    for (int i = 0; i < 2; ++i)
    {
        if (m_pIcons[i] != nullptr)
            m_pIcons[i]->removeAllChildrenWithCleanup(true);
        WidgetBinding::SetText(m_pRewardTexts[i], std::string());
    }
    // Only logged: the loop below then finds nothing and both places stay empty.
    if (m_pReport->rewards.empty())
        g_pLogFunc("WARN", "CDuelReportSlotInfo: report \"%s\" brings no reward: none is shown", m_pReport->id.c_str());
    // The first two rewards in item order; one without definition is skipped, logged.
    int nShown = 0;
    // nShown counts the places filled, not the rewards read. With items 5, 7 and 9 and no
    // definition for 5, item 7 takes the first place and item 9 the second. It also keeps the
    // index within the two-entry arrays.
    for (const auto& [nItem, nAmount] : m_pReport->rewards)
    {
        if (nShown == 2)
            break;
        const CItemDef* pItem = CGameContentMgr::FindDef<CItemDef>(nItem);
        if (pItem == nullptr)
        {
            g_pLogFunc("WARN", "CDuelReportSlotInfo: reward item %d has no definition: not shown", nItem);
            continue;
        }
        // A reward without an icon node or sprite still takes its place, with the text alone.
        if (m_pIcons[nShown] != nullptr)
            if (sg2d::SGNode* pIcon = pItem->CreateIconSprite())
                m_pIcons[nShown]->addChild(pIcon);
        WidgetBinding::SetText(m_pRewardTexts[nShown],
                               MatchScreens::Number(nAmount) + " " + Localize(pItem->GetName().c_str()));
        ++nShown;
    }
}

// Own values 40, 60, 30 against 50, 20, -5 give a common scale of 60, with the -5 drawn as 0. If
// all six are 0 or below, the scale is 1 and the values passed on are all 0.
void CDuelReportSlotInfo::FillBars()
{
    const CDuelReportData::TPlayerInfo& own = m_pReport->visitorPlayer;
    const CDuelReportData::TPlayerInfo& attacker = m_pReport->localPlayer;
    // One scale for both, so the bars compare across teams; never below 1.
    const int nMax = std::max({1, LineValue(own.qDef), LineValue(own.qMid), LineValue(own.qAtk),
                               LineValue(attacker.qDef), LineValue(attacker.qMid), LineValue(attacker.qAtk)});
    const std::pair<CBarGraph*, const CDuelReportData::TPlayerInfo*> bars[] = {{m_pOwnBars, &own},
                                                                               {m_pRivalBars, &attacker}};
    for (const auto& [pBar, pTeam] : bars)
    {
        if (pBar == nullptr)
            continue;
        // Start values only; the two calls after Init replace them with the common scale first and
        // then the team's values.
        CBarGraph::BGInitInfo graph;
        graph.nSide = 0;
        graph.bSideGiven = true;
        graph.nDefense = 1;
        graph.nControl = 1;
        graph.nAttack = 1;
        graph.nMaxValue = 2;
        (void)pBar->Init(graph);
        pBar->SetMaxValue(nMax, false);
        pBar->SetValues(LineValue(pTeam->qDef), LineValue(pTeam->qMid), LineValue(pTeam->qAtk), false, false);
    }
}

// The sign is read with the attacker's type as the first argument: below 0 shows the attacker's
// star, above 0 the player's, and 0 neither. Both visibilities are set each time, so the two stars
// are never shown together.
void CDuelReportSlotInfo::ShowStrategyAdvantage(int nAttackerType, int nOwnType)
{
    const int nMatchup = CStrategyDef::GetMatchup(nAttackerType, nOwnType);
    GameUtils::SetVisible(m_pRivalStar, nMatchup < 0);
    GameUtils::SetVisible(m_pOwnStar, nMatchup > 0);
}

void CDuelReportSlotInfo::Release()
{
    if (!IsInitialised())
        return;
    // Cancelled before the report pointer is cleared and the base released, because the chain's
    // last callback calls OnRevengeReady on this row.
    m_revenge.Cancel();
    for (sg2d::SGNode* pIcon : m_pIcons)
        if (pIcon != nullptr)
            pIcon->removeAllChildrenWithCleanup(true);
    m_pReport = nullptr;
    CBaseSGBSlot::Release();
}

// Describes the revenge as two steps, each with a function that starts an operation and one that
// receives its outcome. The first asks for the attacker's profile, and the second passes that
// profile to UpdateDuel. A press while a chain is running is ignored.
void CDuelReportSlotInfo::OnRevengePressed(sg2d::SGObject*, unsigned int)
{
    if (m_pReport == nullptr || m_revenge.IsRunning())
        return;
    // Copied out of the report and captured by value, so the steps do not depend on m_pReport,
    // which Release sets to null.
    const int32_t nReportID = m_pReport->GetDataID();
    const std::string strUser = m_pReport->localID;
    const std::string strData = m_pReport->localDataID;
    CScreenCommand::TChain chain;
    chain
        .ThenFollow(
            [strUser, strData](CKeloLatentResult*) -> CKeloLatentResult*
            {
                // The manager is fetched when the step runs, not when the chain is built, and may
                // be missing; the step then logs and returns null.
                CChampionshipMgr* pChampionships = CGameWorld::GetChampionshipMgr();
                CKeloLatentResult* pLookup =
                    pChampionships != nullptr ? pChampionships->GetSharedProfile(strUser, strData) : nullptr;
                if (pLookup == nullptr)
                    LogRevengeFailed();
                return pLookup;
            },
            [](bool bDone, CKeloLatentResult*)
            {
                // Only logs. LogRevengeFailed needs no object, so this lambda does not have to
                // capture the row.
                if (!bDone)
                    LogRevengeFailed();
            })
        .ThenFollow(
            [nReportID](CKeloLatentResult* pResult) -> CKeloLatentResult*
            {
                // The cast is unchecked and relies on the step before having delivered what
                // GetSharedProfile returns. GetResult gives a pointer to the profile pointer, so
                // both levels are tested before use.
                auto* pLookup = static_cast<TKeloLatentResult<const CSharedProfileData*>*>(pResult);
                const CSharedProfileData* const* ppProfile = pLookup != nullptr ? pLookup->GetResult() : nullptr;
                CDuelMgr* pDuels = CGameWorld::GetDuelMgr();
                // Needs both a profile and a duel manager; without either nothing is set up, and
                // the null is logged below.
                CKeloLatentResult* pSetUp = ppProfile != nullptr && *ppProfile != nullptr && pDuels != nullptr
                                                ? pDuels->UpdateDuel(kRevengeType, *ppProfile, nReportID)
                                                : nullptr;
                if (pSetUp == nullptr)
                    LogRevengeFailed();
                return pSetUp;
            },
            [this](bool bSet, CKeloLatentResult* pSetUp)
            {
                // Again an unchecked cast, matching the CDuel result of UpdateDuel. A missing
                // result goes on as a null duel, which OnRevengeReady treats as a failure.
                auto* pDuel = static_cast<TKeloLatentResult<CDuel*>*>(pSetUp);
                CDuel* const* ppDuel = pDuel != nullptr ? pDuel->GetResult() : nullptr;
                OnRevengeReady(bSet, ppDuel != nullptr ? *ppDuel : nullptr);
            });
    CScreenCommand::TOptions options;
    // The same waiting text that the duel row shows while it reads the attacker's blackboard.
    options.waitText = Localize("##IDS_DUELS_LOADING_RIVAL##");
    (void)m_revenge.Run(std::move(chain), std::move(options));
}

// Ends in one of three ways: the match screen opens; a failed chain is only logged; or a chain
// that succeeded but brought no duel, or whose screen did not open, is logged and shows the error
// popup from here.
void CDuelReportSlotInfo::OnRevengeReady(bool bDone, CDuel* pDuel)
{
    if (bDone && pDuel != nullptr && Screens::Open<CMatchStatistics>(pDuel))
        return;
    LogRevengeFailed();
    // A failed step has had its error popup already.
    if (bDone)
        ScreenCommands::ShowError();
}

void CDuelReportSlotInfo::LogRevengeFailed()
{
    g_pLogFunc("WARN", "CDuelReportSlotInfo: the revenge duel could not be prepared");
}

// Offers only part of the bound labels: the draw and lose labels and vsLbl are missing from the
// table, so asking for them gives null. szName must not be null, as strcmp reads it.
CShadowLabel* CDuelReportSlotInfo::GetLabel(const char* szName) const
{
    const std::pair<const char*, CShadowLabel*> labels[] = {{"lbl_win", m_pWinCaption},
                                                            {"winValue_lbl", m_pWinValue},
                                                            {"rivalStatsDescriptor", m_pRivalCaption},
                                                            {"rivalFormationName", m_pRivalFormation},
                                                            {"rivalStrategy", m_pRivalStrategy},
                                                            {"statsDescriptor", m_pOwnCaption},
                                                            {"formationName", m_pOwnFormation},
                                                            {"strategy", m_pOwnStrategy},
                                                            {"recompensaLbl", m_pRewardCaption},
                                                            {"recompensaLbl01", m_pRewardTexts[0]},
                                                            {"recompensaLbl02", m_pRewardTexts[1]},
                                                            {"escudoLbl", m_pShieldLabel}};
    for (const auto& [szKey, pLabel] : labels)
        if (std::strcmp(szKey, szName) == 0)
            return pLabel;
    return nullptr;
}

// The same lookup for nodes that are not labels; the stars are sprites, returned as their base
// type.
sg2d::SGNode* CDuelReportSlotInfo::GetNode(const char* szName) const
{
    const std::pair<const char*, sg2d::SGNode*> nodes[] = {{"rivalStar", m_pRivalStar},
                                                           {"localStar", m_pOwnStar},
                                                           {"iconContainer01", m_pIcons[0]},
                                                           {"iconContainer02", m_pIcons[1]},
                                                           {"nodeEscudo", m_pShieldNode}};
    for (const auto& [szKey, pNode] : nodes)
        if (std::strcmp(szKey, szName) == 0)
            return pNode;
    return nullptr;
}

// Icons and reward texts share an index: iconContainer01 and recompensaLbl01 both go to entry 0,
// which FillRewards fills as one place. Binding them to different entries would put an icon beside
// another reward's text.
bool CDuelReportSlotInfo::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"lbl_win", Slot(m_pWinCaption)},
                                {"lbl_draw", Slot(m_pDrawCaption)},
                                {"lbl_lose", Slot(m_pLoseCaption)},
                                {"winValue_lbl", Slot(m_pWinValue)},
                                {"drawValue_lbl", Slot(m_pDrawValue)},
                                {"loseValue_lbl", Slot(m_pLoseValue)},
                                {"vsLbl", Slot(m_pVs)},
                                {"rivalStatsDescriptor", Slot(m_pRivalCaption)},
                                {"rivalFormationName", Slot(m_pRivalFormation)},
                                {"rivalStrategy", Slot(m_pRivalStrategy)},
                                {"rivalStar", Slot(m_pRivalStar)},
                                {"rivalBarGraph", Slot(m_pRivalBars)},
                                {"statsDescriptor", Slot(m_pOwnCaption)},
                                {"formationName", Slot(m_pOwnFormation)},
                                {"strategy", Slot(m_pOwnStrategy)},
                                {"localStar", Slot(m_pOwnStar)},
                                {"barGraph", Slot(m_pOwnBars)},
                                {"recompensaLbl", Slot(m_pRewardCaption)},
                                {"iconContainer01", Slot(m_pIcons[0])},
                                {"iconContainer02", Slot(m_pIcons[1])},
                                {"recompensaLbl01", Slot(m_pRewardTexts[0])},
                                {"recompensaLbl02", Slot(m_pRewardTexts[1])},
                                {"nodeEscudo", Slot(m_pShieldNode)},
                                {"escudoLbl", Slot(m_pShieldLabel)},
                                {"revanchaBtn", Slot(m_pRevenge)}});
}
