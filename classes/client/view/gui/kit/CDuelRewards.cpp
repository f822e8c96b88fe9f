/*
 * Tells what a duel is worth: the prestige for each result, the difficulty, a warning and,
 * depending on the duel's type, the prizes, the revenge points or a text saying there is no
 * reward. SetSGBName writes the fixed captions, Init stores the duel and calls Refresh, and
 * Refresh passes list duels on to ShowPrizes. The duel's configuration index serves twice, as the
 * position of the difficulty entry and as the key of the candidate prizes. The widgets are bound
 * by layout name, and the same names serve the two lookup methods.
 */
#include "classes/client/view/gui/kit/CDuelRewards.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/CDuelRewardSlot.h"
#include "classes/client/view/gui/kit/MatchScreens.h"
#include "classes/common/data/CDuelData.h"
#include "classes/common/data/CDuelDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/game/CDuel.h"

#include <cstring>

using MatchScreens::Localize;
using WidgetBinding::Slot;

CDuelRewards::~CDuelRewards()
{
    CDuelRewards::Release();
}

// These captions do not depend on the duel, so they are written here and not on each Refresh. The
// exception is the no-reward label, whose text Refresh replaces according to the duel's type.
void CDuelRewards::SetSGBName(const char* szName)
{
    CBaseSGBLayer::SetSGBName(szName);
    WidgetBinding::SetText(m_pPrestigeCaption, Localize("##IDS_DUELS_PRESTIGE_AT_STAKE##"));
    WidgetBinding::SetText(m_pWinCaption, Localize("##IDS_DUELS_CLASH_WIN##") + ":");
    WidgetBinding::SetText(m_pDrawCaption, Localize("##IDS_DUELS_CLASH_DRAW##") + ":");
    WidgetBinding::SetText(m_pLoseCaption, Localize("##IDS_DUELS_CLASH_LOSE##") + ":");
    WidgetBinding::SetText(m_pPrizesCaption, Localize("##IDS_DUELS_POSSIBLE_REWARDS##"));
    WidgetBinding::SetText(m_pNoReward, Localize("##IDS_DUEL_NO_REWARD##"));
    WidgetBinding::SetText(m_pRevengeCaption, Localize("##IDS_DUEL_PRESTIGE_BONUS##"));
}

// A null duel does not make this fail: Refresh logs it and hides the optional parts, and the
// result is still true.
bool CDuelRewards::Init(const CRewardsInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return false;
    m_pDuel = info.duel;
    Refresh();
    return true;
}

void CDuelRewards::Release()
{
    if (!IsInitialised())
        return;
    // The prize slots are released before the base, while the layer that holds them is still set
    // up; a slot the layout lacks is null and skipped.
    for (CDuelRewardSlot* pSlot : m_prizes)
        if (pSlot != nullptr)
            pSlot->Release();
    m_pDuel = nullptr;
    CBaseSGBLayer::Release();
}

// Can be called again for the same duel: the optional nodes are set anew on each run, so nothing
// of them is left over from the last one.
void CDuelRewards::Refresh()
{
    const CDuelData* pData = m_pDuel != nullptr ? m_pDuel->GetDuelData() : nullptr;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CDuelDef* pDef = pContent != nullptr ? pContent->GetDuelDef() : nullptr;
    // Without a duel or the duel definition only the optional parts are hidden; the other labels
    // keep the text they had.
    if (pData == nullptr || pDef == nullptr)
    {
        g_pLogFunc("WARN", "CDuelRewards::Refresh(): no duel to show");
        // The cast gives the braced list a single element type, since the no-reward widget is a
        // label and the others are plain nodes.
        for (sg2d::SGNode* pNode :
             {m_pWarnNode, m_pPrizesNode, m_pRevengeNode, static_cast<sg2d::SGNode*>(m_pNoReward)})
            GameUtils::SetVisible(pNode, false);
        return;
    }
    const int nRange = pData->GetConfigIndex();
    // With four configurations the indexes 0 to 3 are valid. An index of -1 or 4 is logged and
    // leaves the difficulty text and the title colour as they were, while the rest of the panel is
    // still filled.
    if (nRange >= 0 && static_cast<size_t>(nRange) < pDef->GetConfigs().size())
    {
        const CDuelDef::SDuelConfig& config = pDef->GetConfigs()[static_cast<size_t>(nRange)];
        WidgetBinding::SetText(m_pDifficulty, Localize(config.strLabel.c_str()));
        if (m_pTitleNode != nullptr)
            GameUtils::SetSpritesColor(m_pTitleNode, {config.labelColor.r, config.labelColor.g, config.labelColor.b},
                                       0.0f);
    }
    else
        g_pLogFunc("WARN", "CDuelRewards::Refresh(): no duel configuration %d: no difficulty shown", nRange);
    const bool bBoosted = m_pDuel->IsTeamBoosted();
    GameUtils::SetVisible(m_pWarnNode, bBoosted);
    if (bBoosted)
        WidgetBinding::SetText(m_pWarn, Localize("##IDS_DUEL_SHORT_WARNING_BENCH_CHEATING##"));
    // Written for every type of duel; the list case below may replace the three numbers with
    // dashes, so it has to come later.
    WidgetBinding::SetText(m_pWin, MatchScreens::Number(pData->GetPrestigeBetWin()));
    WidgetBinding::SetText(m_pDraw, MatchScreens::Number(pData->GetPrestigeBetDraw()));
    WidgetBinding::SetText(m_pLose, MatchScreens::Number(pData->GetPrestigeBetLose()));
    // All three are hidden first, so each case only switches on its own part and a type without a
    // case shows none of them.
    GameUtils::SetVisible(m_pPrizesNode, false);
    GameUtils::SetVisible(m_pNoReward, false);
    GameUtils::SetVisible(m_pRevengeNode, false);
    switch (pData->GetType())
    {
    case CDuelData::kTypeList:
        // Index 0 in a list duel means no reward: the prestige values become "-" and the no-reward
        // label explains why. From 1 upwards the prizes of that index are shown.
        if (nRange != 0)
        {
            GameUtils::SetVisible(m_pPrizesNode, true);
            ShowPrizes(nRange);
        }
        else
        {
            for (CShadowLabel* pValue : {m_pWin, m_pDraw, m_pLose})
                WidgetBinding::SetText(pValue, "-");
            GameUtils::SetVisible(m_pNoReward, true);
            WidgetBinding::SetText(m_pNoReward, Localize("##IDS_DUEL_SHORT_WARNING_BULLY_BODY##"));
        }
        break;
    case CDuelData::kTypeDirect:
        GameUtils::SetVisible(m_pNoReward, true);
        // Set again although SetSGBName wrote the same text, because a list duel shown earlier may
        // have replaced it.
        WidgetBinding::SetText(m_pNoReward, Localize("##IDS_DUEL_NO_REWARD##"));
        break;
    case CDuelData::kTypeRevenge:
        GameUtils::SetVisible(m_pRevengeNode, true);
        WidgetBinding::SetText(m_pRevengePoints, MatchScreens::Number(pData->GetPrestigeBetRev()));
        break;
    default:
        break;
    }
}

// Relies on Refresh having checked the duel and its data, both of which are read here without a
// test.
void CDuelRewards::ShowPrizes(int nRange)
{
    const auto& candidates = m_pDuel->GetDuelData()->GetCandidatePrizes();
    const auto it = candidates.find(nRange);
    // An index without an entry counts as zero prizes. The loop then never reads through the
    // iterator, which would be at the end.
    const size_t nCount = it != candidates.end() ? it->second.size() : 0;
    // With two candidates this logs, fills slots 0 and 1 and hides the later ones. Candidates
    // beyond the number of slots are left out without a message.
    if (nCount < kPrizeSlots)
        g_pLogFunc("WARN", "CDuelRewards: %zu candidate prizes for range %d: the rest is hidden", nCount, nRange);
    // Each prize its slot; a slot without prize, or whose item is unknown, is hidden.
    for (size_t i = 0; i < kPrizeSlots; ++i)
    {
        CDuelRewardSlot* pSlot = m_prizes[i];
        if (pSlot == nullptr)
            continue;
        // Released even when no prize follows, so a slot that is about to be hidden does not keep
        // the icon of an earlier duel.
        pSlot->Release();
        bool bShown = false;
        if (i < nCount)
        {
            const CDuelData::TPrize& prize = it->second[i];
            CDuelRewardSlot::TDRSInitInfo slot;
            slot.rareness = prize.nRareness;
            slot.itemID = prize.nItemID;
            slot.amount = prize.nQuantity;
            bShown = pSlot->Init(slot);
        }
        pSlot->setVisible(bShown);
    }
}

// Looks a label up by its layout name. Null means an unknown name or a label the layout did not
// bind; szName itself must not be null, because strcmp reads it. The table is built on each call
// and so holds the current pointers.
CShadowLabel* CDuelRewards::GetLabel(const char* szName) const
{
    const std::pair<const char*, CShadowLabel*> labels[] = {{"prestigioLbl", m_pPrestigeCaption},
                                                            {"wLbl", m_pWinCaption},
                                                            {"wNumLbl", m_pWin},
                                                            {"dLbl", m_pDrawCaption},
                                                            {"dNumLbl", m_pDraw},
                                                            {"lLbl", m_pLoseCaption},
                                                            {"lNumLbl", m_pLose},
                                                            {"dificultadLbl", m_pDifficulty},
                                                            {"warnLbl", m_pWarn},
                                                            {"premiosTituloLbl", m_pPrizesCaption},
                                                            {"titleRevanchaLbl", m_pRevengeCaption},
                                                            {"puntosRevanchaLbl", m_pRevengePoints},
                                                            {"noRegalosLbl", m_pNoReward}};
    for (const auto& [szKey, pLabel] : labels)
        if (std::strcmp(szKey, szName) == 0)
            return pLabel;
    return nullptr;
}

// Works like GetLabel, for nodes. The no-reward label is in both tables, because Refresh shows and
// hides it as a node and also writes its text.
sg2d::SGNode* CDuelRewards::GetNode(const char* szName) const
{
    const std::pair<const char*, sg2d::SGNode*> nodes[] = {{"nodeTitulo", m_pTitleNode},
                                                           {"warnNode", m_pWarnNode},
                                                           {"nodePremios", m_pPrizesNode},
                                                           {"nodeRevancha", m_pRevengeNode},
                                                           {"noRegalosLbl", m_pNoReward}};
    for (const auto& [szKey, pNode] : nodes)
        if (std::strcmp(szKey, szName) == 0)
            return pNode;
    return nullptr;
}

bool CDuelRewards::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The names must match those in GetLabel and GetNode, so a widget that is to be found by name
    // needs a row there too. The prize names 01 to 04 go to slots 0 to 3, which fixes where on
    // screen each candidate prize appears.
    return WidgetBinding::Bind(pName, pNode,
                               {{"prestigioLbl", Slot(m_pPrestigeCaption)},
                                {"wLbl", Slot(m_pWinCaption)},
                                {"wNumLbl", Slot(m_pWin)},
                                {"dLbl", Slot(m_pDrawCaption)},
                                {"dNumLbl", Slot(m_pDraw)},
                                {"lLbl", Slot(m_pLoseCaption)},
                                {"lNumLbl", Slot(m_pLose)},
                                {"nodeTitulo", Slot(m_pTitleNode)},
                                {"dificultadLbl", Slot(m_pDifficulty)},
                                {"warnNode", Slot(m_pWarnNode)},
                                {"warnLbl", Slot(m_pWarn)},
                                {"nodePremios", Slot(m_pPrizesNode)},
                                {"premiosTituloLbl", Slot(m_pPrizesCaption)},
                                {"SGBPremio01", Slot(m_prizes[0])},
                                {"SGBPremio02", Slot(m_prizes[1])},
                                {"SGBPremio03", Slot(m_prizes[2])},
                                {"SGBPremio04", Slot(m_prizes[3])},
                                {"nodeRevancha", Slot(m_pRevengeNode)},
                                {"titleRevanchaLbl", Slot(m_pRevengeCaption)},
                                {"puntosRevanchaLbl", Slot(m_pRevengePoints)},
                                {"noRegalosLbl", Slot(m_pNoReward)}});
}
