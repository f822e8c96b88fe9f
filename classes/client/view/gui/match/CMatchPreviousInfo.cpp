/*
 * Presents both sides of a coming match, has it prepared, and then starts it live or runs it
 * without the live match screen. Init builds two teams of its own, fills the panels from them and
 * requests the preparation; the buttons stay disabled until that succeeds. Playing and skipping
 * both pass through OfferPowerup, which either opens an offer whose closing continues the start or
 * returns false so that the caller continues at once. A flag remembers which of the two was
 * chosen. A failed preparation or simulation returns to the statistics screen, while a started
 * match removes that screen together with this one.
 */
#include "classes/client/view/gui/match/CMatchPreviousInfo.h"

#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/client/view/gui/components/CBarGraph.h"
#include "classes/client/view/gui/components/CMiniFieldComp.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CScreenLog.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/MatchScreens.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenOpeners.h"
#include "classes/client/view/gui/match/CMatchMainLayer.h"
#include "classes/client/view/gui/match/CMatchOpeners.h"
#include "classes/client/view/gui/match/CMatchStatistics.h"
#include "classes/client/view/gui/match/CPlayerSlotL.h"
#include "classes/client/view/gui/match/CPlayerSlotR.h"
#include "classes/client/view/gui/widgets/CConfirmationPopup.h"
#include "classes/client/view/gui/widgets/CWaitPopup.h"
#include "classes/common/data/CFormationDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CModifierDef.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CPowerupDef.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/data/CShopPackDef.h"
#include "classes/common/data/CStrategyDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/SModifierEntry.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CChampionship.h"
#include "classes/common/game/CChampionshipMgr.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameRandomizer.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchMgr.h"
#include "classes/common/game/CTeam.h"
#include "classes/common/game/CTutorialMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/cocoa/SGString.h"
#include "sg2d/label_nodes/SGLabelTTF.h"

#include <algorithm>
#include <cctype>
#include <utility>

// Declared without their headers because they serve here only as template arguments that name the
// screen to open.
class CBuildingPowerUps;
class COpportunityPopup;

using MatchScreens::Localize;

namespace
{
// These names are the keys of m_labels. FillTeams looks the labels up by the same strings, so a
// name changed here must be changed there too.
const char* const kLabelNames[] = {"teamName",           "rivalName", "formationName",
                                   "rivalFormationName", "strategy",  "rivalStrategy"};

// The slot key of "PREFIXnn" with nn from 01 to 11, or -1.
int SlotKey(const std::string& strName, const char* szPrefix)
{
    const std::string strPrefix = szPrefix;
    // The length must be exact, so "slotPlayer7" is turned down and a one-digit number needs its
    // leading zero.
    if (strName.size() != strPrefix.size() + 2 || strName.compare(0, strPrefix.size(), strPrefix) != 0)
        return -1;
    const std::string strDigits = strName.substr(strPrefix.size());
    // The casts matter because isdigit is undefined for negative char values. Checking both
    // characters also means that stoi below gets a valid number.
    if (!std::isdigit(static_cast<unsigned char>(strDigits[0])) ||
        !std::isdigit(static_cast<unsigned char>(strDigits[1])))
        return -1;
    const int nNumber = std::stoi(strDigits);
    // Turns the layout's count from 1 into a key from 0: "slotPlayer07" gives 6, while
    // "slotPlayer00" and "slotPlayer12" give -1.
    return nNumber >= 1 && nNumber <= CMatchPreviousInfo::kLineupSlots ? nNumber - 1 : -1;
}

const CTeamData* RecordOf(const CTeam* pTeam)
{
    return pTeam != nullptr ? pTeam->GetTeamData() : nullptr;
}

// The sum of the three strength parts; a missing team counts as 0.
int TotalStrength(const CTeam* pTeam)
{
    if (pTeam == nullptr)
        return 0;
    const CTeam::TStrength& strength = pTeam->GetStrength();
    return strength[0] + strength[1] + strength[2];
}

// Missing tutorial data counts as not done, which keeps the skip button disabled.
bool IsActionDone(int nAction)
{
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    const CTutorialMgrData* pData = pTutorial != nullptr ? pTutorial->GetTutorialMgrData() : nullptr;
    return pData != nullptr && pData->IsActionDone(nAction);
}

void SetEnabled(sg2d::extension::SGControlButton* pButton, bool bEnabled)
{
    if (pButton != nullptr)
        pButton->setEnabled(bEnabled);
}
} // namespace

CMatchPreviousInfo* CMatchPreviousInfo::GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent)
{
    return GetOrCreateLayer<CMatchPreviousInfo>(pDirector, pParent);
}

CMatchPreviousInfo::~CMatchPreviousInfo()
{
    CMatchPreviousInfo::Release();
}

bool CMatchPreviousInfo::Init(const TMPIInitInfo& screen)
{
    if (!CBaseSGBLayer::Init(screen))
        return false;
    // Disabled before the preparation is requested, so that its answer, which enables them again,
    // is not overwritten.
    SetEnabled(m_pSkip, false);
    SetEnabled(m_pPlay, false);
    (void)SetupButton(m_pSkip, Localize("##IDS_BT_SKIP##").c_str(), nullptr);
    (void)SetupButton(m_pPlay, Localize("##IDS_BT_PLAY##").c_str(), nullptr);
    if (m_pVersus != nullptr)
        m_pVersus->setString(Localize("##IDS_GEN_VS##").c_str());
    m_pChampionship = screen.pChampionship;
    // Held by reference so that the statistics screen can still be reached when this one leaves or
    // goes back.
    m_pStatistics.reset(screen.pStatistics);
    // This screen owns both teams and deletes them in Release. Without a championship MakeTeam is
    // given null.
    m_pLocalTeam = MatchScreens::MakeTeam(m_pChampionship != nullptr ? m_pChampionship->GetHomeTeam() : nullptr);
    m_pRivalTeam = MatchScreens::MakeTeam(m_pChampionship != nullptr ? m_pChampionship->GetAwayTeam() : nullptr);
    FillTeams();
    FillLineUps();
    // Must be cleared before the preparation is requested: a refusal during this Init sets it
    // again through OnMatchPrepared, and clearing it later would lose the way back.
    m_bBackOnPushEnd = false;
    CChampionshipMgr* pChampionships = CGameWorld::GetChampionshipMgr();
    CKeloLatentResult* pPrepared = pChampionships != nullptr ? pChampionships->PrepareMatch(m_pChampionship) : nullptr;
    // When the wait cannot be started, no callback will come, so the failure is handled directly.
    if (!m_prepare.Follow(
            pPrepared, [this](bool bDone, CKeloLatentResult*) { OnMatchPrepared(bDone); }, CScreenCommand::Quiet()))
        OnMatchPrepared(false);
    // Connected after the panels are filled, so that later changes of the local team redraw its
    // graph.
    if (m_pLocalTeam != nullptr && m_pLocalTeam->GetEvents() != nullptr)
        m_teamListener.Connect(m_pLocalTeam->GetEvents()->OnChanged, this, &CMatchPreviousInfo::OnLocalTeamChanged);
    m_bSimulate = false;
    m_pOfferedPack = nullptr;
    return IsInitialised();
}

void CMatchPreviousInfo::Release()
{
    if (!IsInitialised())
        return;
    // Listeners and waits are cut off before the teams are deleted, because their callbacks read
    // those teams and the team listener hangs on an event of the local one.
    m_matchListener.Disconnect();
    m_teamListener.Disconnect();
    m_prepare.Cancel();
    m_popup.Cancel();
    RemoveWaitPopup();
    // Walks the addresses of the members, so that each pointer is also set to null after its team
    // is deleted.
    for (CTeam** ppTeam : {&m_pLocalTeam, &m_pRivalTeam})
    {
        if (*ppTeam != nullptr)
            delete *ppTeam;
        *ppTeam = nullptr;
    }
    m_pStatistics.reset();
    m_pChampionship = nullptr;
    CBaseSGBLayer::Release();
}

// Asking for the header also opens CBuildingPowerUps, so a call does more than read the
// configuration.
THeaderConfig CMatchPreviousInfo::GetHeaderConfig()
{
    THeaderConfig config;
    config.bringToFront = true;
    config.visible = true;
    config.mode = THeaderConfig::kModeTitle;
    config.title = m_pChampionship != nullptr ? Localize(m_pChampionship->GetTitleTextId().c_str()) : std::string();
    config.cityName = Localize("##IDS_GEN_LAB_PREVIOPARTIDO##");
    config.boostFooterShown = false;
    config.boostFooterAnimated = true;
    (void)Screens::Open<CBuildingPowerUps>({3, 0});
    return config;
}

// Keys run from 0 to 10. Null comes back both for a key without a slot and for a slot whose node
// was of another type.
CPlayerSlotL* CMatchPreviousInfo::GetLocalSlot(int nKey) const
{
    auto it = m_localSlots.find(nKey);
    return it != m_localSlots.end() ? it->second : nullptr;
}

CPlayerSlotR* CMatchPreviousInfo::GetRivalSlot(int nKey) const
{
    auto it = m_rivalSlots.find(nKey);
    return it != m_rivalSlots.end() ? it->second : nullptr;
}

bool CMatchPreviousInfo::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    if (WidgetBinding::Bind(pName, pNode,
                            {{"vs", Slot(m_pVersus)},
                             {"barGraph", Slot(m_pLocalGraph)},
                             {"rivalBarGraph", Slot(m_pRivalGraph)},
                             {"skipBtn", Slot(m_pSkip)},
                             {"playbtn", Slot(m_pPlay)},
                             {"fieldPlayerComp", Slot(m_pLocalField)},
                             {"fieldOpponentComp", Slot(m_pRivalField)},
                             {"localStar", Slot(m_pLocalStar)},
                             {"rivalStar", Slot(m_pRivalStar)},
                             {"escudo1", Slot(m_pLocalCrest)},
                             {"escudo2", Slot(m_pRivalCrest)}}))
        return true;
    // A missing name becomes empty text, which matches none of the names below and ends in false.
    const std::string strName = pName != nullptr ? pName->getCString() : "";
    for (const char* szLabel : kLabelNames)
        if (strName == szLabel)
        {
            // A node of another type is stored as null, yet the name still counts as handled.
            m_labels[strName] = dynamic_cast<CShadowLabel*>(pNode);
            return true;
        }
    if (int nKey = SlotKey(strName, "slotPlayer"); nKey >= 0)
    {
        m_localSlots[nKey] = dynamic_cast<CPlayerSlotL*>(pNode);
        return true;
    }
    if (int nKey = SlotKey(strName, "slotOpponent"); nKey >= 0)
    {
        m_rivalSlots[nKey] = dynamic_cast<CPlayerSlotR*>(pNode);
        return true;
    }
    return false;
}

sg2d::extension::SEL_SGControlHandler CMatchPreviousInfo::onResolveSGBSGControlSelector(sg2d::SGObject*,
                                                                                        sg2d::SGString* pName)
{
    if (WidgetBinding::Is(pName, "onPlay"))
        return sgcontrol_selector(CMatchPreviousInfo::OnPlay);
    // Two layout names lead to the same handler, so the premium button asks the same question as
    // the skip button.
    if (WidgetBinding::Is(pName, "onSkip") || WidgetBinding::Is(pName, "onPremium"))
        return sgcontrol_selector(CMatchPreviousInfo::OnSkip);
    return nullptr;
}

void CMatchPreviousInfo::FillTeams()
{
    // One row for each side lets a single loop fill both halves of the screen; the rows differ in
    // their team, profile, label names and widgets.
    const struct
    {
        CTeam* pTeam;
        const TTeamProfile* pProfile;
        const char* szName;
        const char* szFormation;
        const char* szStrategy;
        sg2d::SGNode* pCrest;
        CMiniFieldComp* pField;
    } sides[] = {
        {m_pLocalTeam, m_pChampionship != nullptr ? &m_pChampionship->GetHomeProfile() : nullptr, "teamName",
         "formationName", "strategy", m_pLocalCrest, m_pLocalField},
        {m_pRivalTeam, m_pChampionship != nullptr ? &m_pChampionship->GetAwayProfile() : nullptr, "rivalName",
         "rivalFormationName", "rivalStrategy", m_pRivalCrest, m_pRivalField},
    };
    for (const auto& side : sides)
    {
        const CTeamData* pRecord = RecordOf(side.pTeam);
        const CFormationDef* pFormation = pRecord != nullptr ? pRecord->GetFormation() : nullptr;
        const CStrategyDef* pStrategy = pRecord != nullptr ? pRecord->GetStrategy() : nullptr;
        // Indexing the map adds a null entry for a label the layout did not supply.
        WidgetBinding::SetText(m_labels[side.szName], side.pProfile != nullptr ? side.pProfile->teamName : "");
        if (side.pProfile != nullptr)
            MatchScreens::ShowCrest(side.pCrest, *side.pProfile);
        WidgetBinding::SetText(m_labels[side.szFormation],
                               pFormation != nullptr ? Localize(pFormation->GetName().c_str()) : std::string());
        WidgetBinding::SetText(m_labels[side.szStrategy],
                               pStrategy != nullptr ? Localize(pStrategy->GetName().c_str()) : std::string());
        if (side.pField != nullptr)
        {
            // The field is initialised even without a formation, with pFormation left null.
            CMiniFieldComp::TMFCInitInfo field;
            field.pFormation = pFormation;
            (void)side.pField->Init(field);
        }
    }
    MatchScreens::PlaceStrategyStars(m_pLocalStar, m_labels["strategy"], m_pRivalStar, m_labels["rivalStrategy"],
                                     MatchScreens::Matchup(m_pLocalTeam, m_pRivalTeam));
    // Each graph reports the largest value it shows. An entry stays 0 when its graph could not be
    // set up or its team is missing.
    int nMaxima[2] = {0, 0};
    CBarGraph* graphs[2] = {m_pLocalGraph, m_pRivalGraph};
    CTeam* teams[2] = {m_pLocalTeam, m_pRivalTeam};
    for (int i = 0; i < 2; ++i)
    {
        if (MatchScreens::InitGraph(graphs[i], i) && teams[i] != nullptr)
            nMaxima[i] = graphs[i]->SetStats(*teams[i], false);
    }
    // Both graphs must share one scale, or bars of equal length would stand for different values.
    // With maxima 40 and 55 the first graph is raised to 55; equal maxima need no change.
    if (graphs[0] != nullptr && graphs[1] != nullptr && nMaxima[0] != nMaxima[1])
        graphs[nMaxima[0] < nMaxima[1] ? 0 : 1]->SetMaxValue(std::max(nMaxima[0], nMaxima[1]), false);
}

void CMatchPreviousInfo::FillLineUps()
{
    const CTeamData* pLocal = RecordOf(m_pLocalTeam);
    const CTeamData* pRival = RecordOf(m_pRivalTeam);
    // Line-up keys are used directly as slot keys, so the card under key 0 goes to the row named
    // "slotPlayer01". Cards without a row, and entries without a card, are passed over.
    if (pLocal != nullptr)
        for (const auto& [nSlot, pCard] : pLocal->GetLineup())
            if (CPlayerSlotL* pRow = GetLocalSlot(nSlot); pRow != nullptr && pCard != nullptr)
            {
                CPlayerSlotL::TPSInitInfo row;
                row.pCard = pCard;
                (void)pRow->Init(row);
            }
    if (pRival != nullptr)
        for (const auto& [nSlot, pCard] : pRival->GetLineup())
            if (CPlayerSlotR* pRow = GetRivalSlot(nSlot); pRow != nullptr && pCard != nullptr)
            {
                CPlayerSlotR::TPSInitInfo row;
                row.pCard = pCard;
                (void)pRow->Init(row);
            }
}

void CMatchPreviousInfo::OnMatchPrepared(bool bDone)
{
    if (!bDone)
    {
        g_pLogFunc("WARN", "CMatchPreviousInfo: the match could not be prepared");
        // Refused while the screen is not pushed yet (during its Init): it goes back once its push has ended.
        CGameScene* pScene = CGameViewDirector::CurrentGameScene();
        if (pScene != nullptr && !pScene->IsInStack(this) && !pScene->HasQueuedPush(this))
            m_bBackOnPushEnd = true;
        else
            BackToStatistics();
        return;
    }
    // Playing is open to everyone once the match is prepared; skipping also needs its tutorial
    // action to be done.
    SetEnabled(m_pSkip, IsActionDone(kSkipTutorial));
    SetEnabled(m_pPlay, true);
}

void CMatchPreviousInfo::OnLocalTeamChanged(CTeam*)
{
    if (m_pLocalGraph == nullptr || m_pRivalGraph == nullptr || m_pLocalTeam == nullptr)
        return;
    const int nLocal = m_pLocalGraph->SetStats(*m_pLocalTeam, true);
    const int nRival = m_pRivalGraph->GetMaxValue();
    // Brings the two graphs back to one scale by raising the lower. If the local team now reaches
    // 70 and the rival graph stands at 60, the rival graph goes to 70; at 50 the local graph goes
    // to 60 instead.
    if (nLocal < nRival)
        m_pLocalGraph->SetMaxValue(nRival, true);
    else if (nLocal > nRival)
        m_pRivalGraph->SetMaxValue(nLocal, true);
}

void CMatchPreviousInfo::OnPlay(sg2d::SGObject*, unsigned int)
{
    // When an offer opens, the start continues from OnPowerupOfferClosed and must not happen here
    // as well.
    if (!OfferPowerup())
        StartLiveMatch();
}

void CMatchPreviousInfo::OnSkip(sg2d::SGObject*, unsigned int)
{
    CConfirmationPopup::TBPInitInfo question;
    question.title = Localize("##IDS_WARNING_HEADER##");
    question.text = Localize("##IDS_WARNING_SIMULATE##");
    // The accepting button goes back, so an answer of true means that the match is not simulated.
    question.acceptText = "##IDS_BT_BACK##";
    question.cancelText = "##IDS_BT_CONTINUE##";
    (void)m_popup.Follow(
        CConfirmationPopup::Show(question), [this](bool, CKeloLatentResult* pResult) { OnSimulateConfirmed(pResult); },
        CScreenCommand::Quiet());
}

void CMatchPreviousInfo::OnSimulateConfirmed(CKeloLatentResult* pResult)
{
    // A null result, one of another type, an unfinished wait and the "back" answer all leave the
    // screen as it is, with both buttons still usable.
    auto* pAnswer = dynamic_cast<TKeloLatentResult<bool>*>(pResult);
    if (pAnswer == nullptr || pAnswer->GetState() != CKeloLatentObject::STATE_DONE || pAnswer->GetResult() == nullptr ||
        *pAnswer->GetResult())
        return;
    // Set before the offer, because closing the offer reads it to choose between simulating and
    // live play.
    m_bSimulate = true;
    if (!OfferPowerup())
        SimulateMatch();
}

const CShopPackDef* CMatchPreviousInfo::FindPowerupPack()
{
    CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    // Active modifiers are read from the player's current team, not from the team this screen made
    // for its display.
    CTeam* pSelected = pPlayer != nullptr ? pPlayer->GetTeam() : nullptr;
    const CTeamData* pTeam = RecordOf(pSelected);
    if (pContent == nullptr)
        return nullptr;
    for (const CShopPackDef* pPack : pContent->GetShopPacksByCategory(4))
    {
        // Packs that do not allow an ad are passed over, and so are packs whose object is not a
        // power-up.
        const CPowerupDef* pPowerup = pPack != nullptr && pPack->IsAdAllowed()
                                          ? CGameContentMgr::FindDef<CPowerupDef>(pPack->GetObjectId())
                                          : nullptr;
        if (pPowerup == nullptr)
            continue;
        // A power-up counts as active when the team has a modifier with the same id. Without a
        // team none is active, so the first suitable pack is returned.
        const bool bActive =
            pTeam != nullptr &&
            std::any_of(pTeam->GetModifiers().begin(), pTeam->GetModifiers().end(),
                        [pPowerup](const SModifierEntry& entry)
                        { return entry.pModifier != nullptr && entry.pModifier->GetID() == pPowerup->GetModifier(); });
        if (!bActive)
            return pPack;
    }
    // Reached when there is no suitable pack or the power-ups of all of them are active already.
    return nullptr;
}

// True means that an offer was requested and its closing carries the start on; false means that
// the caller must start the match itself.
bool CMatchPreviousInfo::OfferPowerup()
{
    CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    if (pTutorial != nullptr && pTutorial->IsSequenceRunning())
        return false;
    // An equal rival still qualifies: 200 against 200 goes on to the draw, while a local team of
    // 201 gets no offer.
    if (TotalStrength(m_pRivalTeam) < TotalStrength(m_pLocalTeam))
        return false;
    CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPlayerDef* pDef = pContent != nullptr ? pContent->GetPlayerDef() : nullptr;
    CGameRandomizer* pRandom = CGameRandomizer::GetInstance();
    // The draw passes when it does not exceed the configured value: with 30, a draw of 30 goes on
    // and 31 ends without an offer.
    if (pDef == nullptr || pRandom == nullptr || pRandom->GetRandomInt(0, 100) > pDef->GetProbOppMatchPowerUp())
        return false;
    const CShopPackDef* pPack = FindPowerupPack();
    if (pPack == nullptr)
        return false;
    // Kept until the offer closes, because the answer itself does not say which pack was shown.
    m_pOfferedPack = pPack;
    TOpportunityArgs offer;
    offer.pack = pPack;
    offer.zone = 1;
    (void)m_popup.Follow(
        ScreenOpeners::Ask<COpportunityPopup, TOpportunityArgs>(offer),
        [this](bool, CKeloLatentResult* pResult) { OnPowerupOfferClosed(pResult); }, CScreenCommand::Quiet());
    return true;
}

void CMatchPreviousInfo::OnPowerupOfferClosed(CKeloLatentResult* pResult)
{
    auto* pAnswer = dynamic_cast<TKeloLatentResult<int>*>(pResult);
    // Any finished answer other than 0 earns the power-up. Zero, a failure or a result of another
    // type earns nothing, but the match goes ahead all the same.
    const bool bWatched = pAnswer != nullptr && pAnswer->GetState() == CKeloLatentObject::STATE_DONE &&
                          pAnswer->GetResult() != nullptr && *pAnswer->GetResult() != 0;
    CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    if (bWatched && pPlayer != nullptr && m_pOfferedPack != nullptr)
        (void)pPlayer->UsePowerup(m_pOfferedPack->GetObjectId(), false);
    m_pOfferedPack = nullptr;
    if (m_bSimulate)
        SimulateMatch();
    else
        StartLiveMatch();
}

void CMatchPreviousInfo::StartLiveMatch()
{
    // Copied first, because leaving can release this screen, and Release clears m_pChampionship.
    CChampionship* pChampionship = m_pChampionship;
    Leave(true);
    (void)CMatchMainLayer::Push(pChampionship);
}

void CMatchPreviousInfo::SimulateMatch()
{
    MatchScreens::ShowWaitPopup(m_pWaitPopup, "##IDS_MATCH_SIMULATING##");
    CMatchMgr* pMatches = CGameWorld::GetMatchMgr();
    CKeloLatentResult* pStarted = pMatches != nullptr ? pMatches->StartMatch(0) : nullptr;
    // Reuses the command that followed the preparation; that wait is over by now, since the
    // buttons are enabled only after it succeeds.
    if (!m_prepare.Follow(
            pStarted, [this](bool bDone, CKeloLatentResult*) { OnSimulationStarted(bDone); }, CScreenCommand::Quiet()))
        OnSimulationStarted(false);
}

void CMatchPreviousInfo::OnSimulationStarted(bool bDone)
{
    CMatchMgr* pMatches = CGameWorld::GetMatchMgr();
    CMatch* pMatch = pMatches != nullptr ? pMatches->GetMatch() : nullptr;
    // A start reported as done still counts as failed when the manager holds no match.
    if (!bDone || pMatch == nullptr)
    {
        g_pLogFunc("WARN", "CMatchPreviousInfo: the simulated match could not start");
        BackToStatistics();
        return;
    }
    // Connected before fast mode is switched on, so that a match which finishes right away is
    // still noticed.
    m_matchListener.Connect(pMatch->OnMatchFinished, this, &CMatchPreviousInfo::OnSimulatedMatchFinished);
    pMatch->SetFastMode(true);
}

void CMatchPreviousInfo::OnSimulatedMatchFinished(CMatch*)
{
    m_matchListener.Disconnect();
    // Both screens are taken off before the result screen is opened.
    Leave(true);
    CMatchOpeners::OpenMatchFinish();
}

void CMatchPreviousInfo::OnPushEnd()
{
    CBaseSGBLayer::OnPushEnd();
    // Reads and clears the flag in one step, so a refusal noted during Init leads back once and a
    // later push end does not repeat it.
    if (std::exchange(m_bBackOnPushEnd, false))
        BackToStatistics();
}

void CMatchPreviousInfo::BackToStatistics()
{
    // Tickets already paid stay paid: the payment was its own command. No match starts, so the statistics screen
    // plays its own music again when it is left.
    if (auto* pStatistics = dynamic_cast<CMatchStatistics*>(m_pStatistics.get()))
        pStatistics->ClearPlayRequest();
    RemoveWaitPopup();
    // Only this screen is removed, so the statistics screen is not taken down with it. The error
    // is shown after the removal and uses no member of this object.
    MatchScreens::RemoveFromScene(this);
    ScreenCommands::ShowError();
}

void CMatchPreviousInfo::Leave(bool bWithThis)
{
    // The scene may hold the last reference to this screen, so this one keeps the object alive
    // until the function ends.
    const sg2d::SGRef<sg2d::SGObject> pKeepAlive(this);
    // A local copy is needed because removing this screen can run Release, which empties
    // m_pStatistics before the last line uses it.
    const sg2d::SGRef<CSceneLayer> pStatistics = m_pStatistics;
    RemoveWaitPopup();
    // With false this screen stays on the scene and only the statistics screen is removed.
    if (bWithThis)
        MatchScreens::RemoveFromScene(this);
    MatchScreens::RemoveFromScene(pStatistics);
}

void CMatchPreviousInfo::RemoveWaitPopup()
{
    MatchScreens::RemoveWaitPopup(m_pWaitPopup);
}
