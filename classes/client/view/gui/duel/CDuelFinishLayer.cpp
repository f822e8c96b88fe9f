/*
 * Shows the outcome of a finished duel, reveals its rewards one after another and collects them
 * when the player finishes. Init copies what it needs from the duel and its record, fills the
 * header, texts and slots, and starts the reveal. RevealNextReward then calls itself back through
 * each slot's animation and enables the finish button after the last. OnFinish issues the collect
 * command, and OnCollectDone closes the screen and may open a popup about lost members. The
 * layout's widgets must be bound before Init, though most steps tolerate a missing one.
 */
#include "classes/client/view/gui/duel/CDuelFinishLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CFinishInfoShields.h"
#include "classes/client/view/gui/kit/MatchScreens.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/widgets/CRewardSlot.h"
#include "classes/common/IGameSound.h"
#include "classes/common/control/commands/GameCmdCollectDuelReward.h"
#include "classes/common/data/CDuelData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CItemDef.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/game/CDuel.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CMatch.h"
#include "classes/common/game/CMatchMgr.h"
#include "extensions/SGBReader/SGBAnimationManager.h"

#include <cstring>

class CMembersLostPopup;

using WidgetBinding::Slot;

namespace
{
// The position here is the index in m_slots and also the order of the reveal.
const char* const kSlotNames[CDuelFinishLayer::kSlots] = {"SGBrecompensa01", "SGBrecompensa02", "SGBrecompensa03",
                                                          "SGBpremio"};
const char* const kRevealTimeline = "Default Timeline";

// Sums the three line strengths into one figure; a missing team counts as 0.
int Strength(const CTeamData* pTeam)
{
    if (pTeam == nullptr)
        return 0;
    // Time-limited line boosts are left out of a duel's figures.
    const CTeamData::TLines lines = pTeam->ComputeStrength(true, true);
    return lines[0] + lines[1] + lines[2];
}

// Null for an unknown rareness, which ShowRewards turns into an empty suffix.
const char* RarenessSuffixKey(int nRareness)
{
    switch (nRareness)
    {
    case 2:
        return "##IDS_DUELS_REWARD_VERY_RARE##";
    case 1:
        return "##IDS_DUELS_REWARD_RARE##";
    case 0:
        return "##IDS_DUELS_REWARD_COMMON##";
    default:
        return nullptr;
    }
}
} // namespace

CDuelFinishLayer::~CDuelFinishLayer()
{
    CDuelFinishLayer::Release();
}

bool CDuelFinishLayer::Init(const TLayerInitInfo& info)
{
    // The type and the record are checked before the base class initialises, so a refused match
    // leaves the layer uninitialised. The later steps use the duel and its record without checking
    // again.
    auto* pDuel = dynamic_cast<CDuel*>(info.championship);
    if (pDuel == nullptr || pDuel->GetDuelData() == nullptr)
    {
        g_pLogFunc("WARN", "CDuelFinishLayer::Init(): the finished match is not a duel with its record");
        return false;
    }
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    const CDuelData* pRecord = pDuel->GetDuelData();
    // Kept in members because the collect, the header and the reward slots work from these values
    // instead of going back to the duel.
    m_nDuelDataID = pRecord->GetDataID();
    m_strTitleTextId = pDuel->GetTitleTextId();
    m_rewards = pRecord->GetRewards();
    m_nPrizeRareness = pRecord->GetSelectedPrize().nRareness;
    m_nPrizeItem = pRecord->GetSelectedPrize().nItemID;
    m_nPrizeAmount = pRecord->GetSelectedPrize().nQuantity;
    if (m_pFinish != nullptr)
    {
        (void)m_pFinish->Init(CCustomButton::TCustomButtonInitInfo(
            "##IDS_BT_FINISH##", true, sgcontrol_selector(CDuelFinishLayer::OnFinish), this, nullptr));
        // The button stays off until the reveal has passed the last slot, so the player cannot
        // collect halfway through.
        m_pFinish->SetEnabled(false);
    }
    // The order matters: the header step sets the goals that FillTexts prints, and ShowRewards
    // marks the filled slots that the reveal looks for.
    FillRivalHeader(pDuel);
    FillTexts();
    ShowRewards();
    RevealNextReward();
    return true;
}

void CDuelFinishLayer::FillRivalHeader(CChampionship* pChampionship)
{
    // The static cast relies on Init having already proved the type with a dynamic cast.
    auto* pDuel = static_cast<CDuel*>(pChampionship);
    const CDuelData* pRecord = pDuel->GetDuelData();
    CMatch::TMatchResult result;
    const CMatchMgr* pMatches = CGameWorld::GetMatchMgr();
    // The duel's own match comes first, then the match manager's current one. With neither, the
    // score is read from the record.
    const CMatch* pMatch = pDuel->GetMatch() != nullptr ? pDuel->GetMatch()
                           : pMatches != nullptr        ? pMatches->GetMatch()
                                                        : nullptr;
    if (pMatch != nullptr)
    {
        pMatch->FillFinishInfo(result);
        m_nHomeGoals = result.homeGoals;
        m_nAwayGoals = result.awayGoals;
    }
    else
    {
        // The record keeps the score the finish command stored.
        m_nHomeGoals = pRecord->GetLocalResult();
        m_nAwayGoals = pRecord->GetVisitorResult();
    }
    if (m_pHeader == nullptr)
        return;
    // The home side is shown as the player's own and the away side as the rival's, for goals and
    // power alike.
    CFinishInfoShields::TFISInitInfo header;
    header.rivalTeamName = pDuel->GetAwayProfile().teamName;
    header.rivalNick = pDuel->GetRivalNick();
    header.rivalUserId = pRecord->GetRivalUserID();
    header.rivalMainDataId = pRecord->GetRivalUserDataID();
    header.rivalShield = pDuel->GetAwayProfile().shieldLayers;
    header.ownGoals = m_nHomeGoals;
    header.rivalGoals = m_nAwayGoals;
    header.ownPower = Strength(pDuel->GetHomeTeam());
    header.rivalPower = Strength(pDuel->GetAwayTeam());
    if (!m_pHeader->SetupResult(header))
        g_pLogFunc("WARN", "CDuelFinishLayer::FillRivalHeader(): the result header did not initialise");
}

void CDuelFinishLayer::FillTexts()
{
    WidgetBinding::SetText(m_pTitle, MatchScreens::Localize("##IDS_DUELS_RESULT##"));
    WidgetBinding::SetText(m_pLocalScore, MatchScreens::Number(m_nHomeGoals));
    WidgetBinding::SetText(m_pRivalScore, MatchScreens::Number(m_nAwayGoals));
    WidgetBinding::SetText(m_pRewardsCaption, MatchScreens::Localize("##IDS_COMP_DES_REWARD##"));
    WidgetBinding::SetText(m_pPrizeCaption, MatchScreens::Localize("##IDS_DUELS_REWARD##"));
}

void CDuelFinishLayer::ShowRewards()
{
    // Everything starts hidden and unfilled, so a slot that gets no content below is neither seen
    // nor revealed.
    for (int i = 0; i < kSlots; ++i)
    {
        m_filled[i] = false;
        if (m_slots[i] != nullptr)
            m_slots[i]->setVisible(false);
    }
    m_nNextSlot = 0;
    if (m_rewards.empty())
        g_pLogFunc("WARN", "CDuelFinishLayer::ShowRewards(): the duel brings no reward items");
    // Two reward places; further items are paid but not shown.
    int nIndex = 0;
    for (const auto& [nItem, nAmount] : m_rewards)
    {
        if (nIndex >= 2)
            break;
        // The index moves on even if the item is refused, so an item without a definition leaves
        // its place empty and the third item does not move up.
        FillRewardSlot(nIndex++, nItem, nAmount, "");
    }
    const char* szSuffix = RarenessSuffixKey(m_nPrizeRareness);
    // A rareness of -1 means there is no prize: the caption is hidden and the prize slot stays
    // unfilled. Any other value shows the prize, if need be without a suffix.
    if (m_nPrizeRareness == -1)
    {
        if (m_pPrizeCaption != nullptr)
            m_pPrizeCaption->setVisible(false);
        return;
    }
    if (m_pPrizeCaption != nullptr)
        m_pPrizeCaption->setVisible(true);
    FillRewardSlot(kPrizeSlot, m_nPrizeItem, m_nPrizeAmount,
                   szSuffix != nullptr ? MatchScreens::Localize(szSuffix) : std::string());
}

void CDuelFinishLayer::FillRewardSlot(int nIndex, int nItemId, int nAmount, const std::string& strSuffix)
{
    CRewardSlot* pSlot = m_slots[nIndex];
    if (pSlot == nullptr)
        return;
    if (CGameContentMgr::FindDef<CItemDef>(nItemId) == nullptr)
    {
        g_pLogFunc("WARN", "CDuelFinishLayer::FillRewardSlot(): item %d has no definition", nItemId);
        return;
    }
    CRewardSlot::TRSInitInfo slot;
    slot.amount = nAmount;
    slot.itemId = nItemId;
    slot.suffix = strSuffix;
    // Only a slot that initialised counts as filled; the reveal skips the others.
    m_filled[nIndex] = pSlot->Init(slot);
}

// Shows one slot per call and serves as the callback of that slot's own animation, which makes the
// chain. With slots 0 and 3 filled, the first call shows 0 and leaves the index at 1, the second
// skips 1 and 2 and shows 3, and the third finds none left and enables the button.
void CDuelFinishLayer::RevealNextReward()
{
    while (m_nNextSlot < kSlots && !m_filled[m_nNextSlot])
        ++m_nNextSlot;
    if (m_nNextSlot >= kSlots)
    {
        if (m_pFinish != nullptr)
            m_pFinish->SetEnabled(true);
        return;
    }
    // The index advances before the animation starts, so the callback carries on with the next
    // slot instead of repeating this one.
    CRewardSlot* pSlot = m_slots[m_nNextSlot++];
    IGameSound::Get().PlayEffect("FX_REWARD", false);
    pSlot->setVisible(true);
    const sg2d::extension::SGBAnimationManager* pAnimations = pSlot->GetAnimationManager();
    if (pAnimations == nullptr || pAnimations->getSequenceId(kRevealTimeline) < 0)
    {
        // A slot without its timeline shows at once; the chain goes on.
        g_pLogFunc("WARN", "CDuelFinishLayer::RevealNextReward(): the reward slot has no \"%s\"", kRevealTimeline);
        // The recursion ends because every call moves the index on, up to kSlots at most.
        RevealNextReward();
        return;
    }
    pSlot->PlayAnimation(kRevealTimeline, this, SG_CALLFUNC_SELECTOR(CDuelFinishLayer::RevealNextReward));
}

void CDuelFinishLayer::OnFinish(sg2d::SGObject*, unsigned int)
{
    // A second press while the collect is still running is ignored, so the command is not issued
    // twice.
    if (m_collect.IsRunning())
        return;
    CGameCmdCollectDuelReward::TInitInfo collect;
    collect.mode = CGameCommand::kModeSaveNow;
    collect.duelDataID = m_nDuelDataID;
    // Refused: the rewards were paid already (a retry after a failed save) or the duel is not over; an
    // unfinished duel keeps its rewards for the city's recovery.
    if (!ScreenCommands::CanIssue<CGameCmdCollectDuelReward>(collect))
    {
        g_pLogFunc("WARN", "CDuelFinishLayer::OnFinish(): the duel %d cannot be collected; the screen closes",
                   m_nDuelDataID);
        Close();
        return;
    }
    CScreenCommand::TOptions options;
    options.waitText = MatchScreens::Localize("##IDS_DUELS_SEARCHING_RIVALS##");
    options.waitBlocksInput = false;
    // The callback captures this, so the command must not report to a layer that is gone; Release
    // cancels it for that reason.
    if (!m_collect.Run<CGameCmdCollectDuelReward>(
            collect, [this](bool bDone, CKeloLatentResult* pDone) { OnCollectDone(bDone, pDone); }, std::move(options)))
        g_pLogFunc("WARN", "CDuelFinishLayer::OnFinish(): the collect was not queued");
}

// On failure the screen stays open and the button can be pressed again. On success the screen
// closes before any popup opens.
void CDuelFinishLayer::OnCollectDone(bool bDone, CKeloLatentResult* pResult)
{
    // A failure has had its error popup.
    if (!bDone)
        return;
    const auto* pCollected = ScreenCommands::ResultOf<CGameCmdCollectDuelReward::TCmdResult>(pResult);
    // The count is copied out before Close, so nothing after that call needs the result or this
    // layer's members. A missing result counts as no members lost.
    const int nMembersLost = pCollected != nullptr ? pCollected->membersLost : 0;
    Close();
    if (nMembersLost >= 1)
        (void)Screens::Open<CMembersLostPopup>({nMembersLost, true});
}

void CDuelFinishLayer::Close()
{
    MatchScreens::RemoveFromScene(this);
}

// Does nothing when the layer is not initialised, so the destructor can call it after an earlier
// release.
void CDuelFinishLayer::Release()
{
    if (!IsInitialised())
        return;
    m_collect.Cancel();
    for (CRewardSlot* pSlot : m_slots)
        if (pSlot != nullptr)
        {
            // The reveal's callback points at this layer, so a running animation is stopped before
            // its slot is released.
            pSlot->StopAnimation();
            pSlot->Release();
        }
    if (m_pHeader != nullptr)
        m_pHeader->Release();
    if (m_pFinish != nullptr)
        m_pFinish->Release();
    m_filled = {};
    m_rewards.clear();
    m_nDuelDataID = -1;
    CBaseSGBLayer::Release();
}

THeaderConfig CDuelFinishLayer::GetHeaderConfig()
{
    // The title id is the one Init took from the duel, so the header is complete only after Init.
    return MatchScreens::ResultHeader("##IDS_LAB_MATCH_RES##", m_strTitleTextId);
}

CShadowLabel* CDuelFinishLayer::GetLabel(const char* szName) const
{
    // Looks a label up by its layout name; null for an unknown name and also for a label the
    // layout did not bind.
    const std::pair<const char*, CShadowLabel*> labels[] = {{"resultadoTituloLbl", m_pTitle},
                                                            {"resultadoLocalLbl", m_pLocalScore},
                                                            {"resultadoRivalLbl", m_pRivalScore},
                                                            {"recompensaLbl", m_pRewardsCaption},
                                                            {"premioLbl", m_pPrizeCaption}};
    for (const auto& [szKey, pLabel] : labels)
        if (std::strcmp(szKey, szName) == 0)
            return pLabel;
    return nullptr;
}

bool CDuelFinishLayer::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The names must match the layout's own. The slots take theirs from kSlotNames, which keeps
    // index and name paired.
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGBresultadoTop", Slot(m_pHeader)},
                                {"resultadoTituloLbl", Slot(m_pTitle)},
                                {"resultadoLocalLbl", Slot(m_pLocalScore)},
                                {"resultadoRivalLbl", Slot(m_pRivalScore)},
                                {"recompensaLbl", Slot(m_pRewardsCaption)},
                                {"premioLbl", Slot(m_pPrizeCaption)},
                                {"finishBtn", Slot(m_pFinish)},
                                {kSlotNames[0], Slot(m_slots[0])},
                                {kSlotNames[1], Slot(m_slots[1])},
                                {kSlotNames[2], Slot(m_slots[2])},
                                {kSlotNames[3], Slot(m_slots[3])}});
}
