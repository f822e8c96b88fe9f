/*
 * Fills the three places of a shelf with trophy pictures and answers taps on them. Init empties
 * the places, so SetTrophy has to come after it; SetTrophy records the definition with its won and
 * selected flags, and the tap path reads them later. A tap runs through OnTrophyPressed into
 * PickTrophy, which either returns a text for the owner's tooltip or issues the command that
 * stores the trophy in the profile. The pick slot chooses the mode: -1 only describes trophies,
 * another value picks one for that place of the profile.
 */
#include "classes/client/view/gui/profile/CTrophySlot.h"

#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/profile/CTrophiesLayer.h"
#include "classes/client/view/gui/profile/CTrophyTooltip.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/control/commands/GameCmdChangePlayerProfile.h"
#include "classes/common/data/CAchievementDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CQuestDef.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/quest/CQuestData.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CQuestMgr.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>

namespace
{
constexpr int32_t kTrophyChange = 2;
// Tints for the pictures: white leaves a sprite's own colours as they are, black turns it into a
// silhouette.
const SColorRGB kWon{255, 255, 255};
const SColorRGB kMissing{0, 0, 0};

const CQuestDef* QuestOf(const CAchievementDef& trophy)
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    return pContent != nullptr ? pContent->GetDef<CQuestDef>(trophy.GetQId()) : nullptr;
}

// The quantity the trophy's quest asks for, or 0 when its definition can't be found; the tooltip
// treats a goal of 0 as nothing to fill.
int32_t GoalOf(const CAchievementDef& trophy)
{
    const CQuestDef* pQuest = QuestOf(trophy);
    return pQuest != nullptr ? pQuest->GetRequisites().nQuantity : 0;
}

// Null both when the quest isn't active and when the quest manager or its data doesn't exist, so
// callers can't tell these cases apart.
const CQuestData* ActiveQuest(int32_t nQuestId)
{
    const CQuestMgr* pQuests = CGameWorld::GetQuestMgr();
    const CQuestMgrData* pData = pQuests != nullptr ? pQuests->GetQuestMgrData() : nullptr;
    return pData != nullptr ? pData->FindActiveQuest(nQuestId) : nullptr;
}
} // namespace

CTrophySlot::CTrophySlot() = default;

CTrophySlot::~CTrophySlot()
{
    // Qualified because a virtual call in a destructor no longer reaches a derived class; the name
    // says which Release runs.
    CTrophySlot::Release();
}

bool CTrophySlot::Init(const CSceneLayer::TInitInfo& info)
{
    const TTSlotInitInfo& slot = WidgetBinding::InfoAs<TTSlotInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    m_nPickSlot = slot.pickSlot;
    m_pOwner = slot.owner;
    // SetTrophy adds pictures without removing older ones, so a shelf initialised again has to
    // drop them here or the old trophies would show behind the new.
    for (int i = 0; i < kPlaces; ++i)
    {
        m_trophies[i] = nullptr;
        m_selected[i] = m_achieved[i] = false;
        for (sg2d::SGNode* pNode : {m_holders[i], m_reflections[i]})
            if (pNode != nullptr)
                pNode->removeAllChildrenWithCleanup(true);
        if (m_glows[i] != nullptr)
            m_glows[i]->setVisible(false);
    }
    return true;
}

void CTrophySlot::Release()
{
    // Cancelled first, before the trophies and the owner that the pick belongs to are cleared.
    m_pick.Cancel();
    m_trophies.fill(nullptr);
    m_pOwner = nullptr;
    CBaseSGBLayer::Release();
}

sg2d::extension::SEL_SGControlHandler CTrophySlot::onResolveSGBSGControlSelector(sg2d::SGObject*, sg2d::SGString* pName)
{
    if (WidgetBinding::Is(pName, "OnTrophy1"))
        return sgcontrol_selector(CTrophySlot::OnTrophy1);
    if (WidgetBinding::Is(pName, "OnTrophy2"))
        return sgcontrol_selector(CTrophySlot::OnTrophy2);
    if (WidgetBinding::Is(pName, "OnTrophy3"))
        return sgcontrol_selector(CTrophySlot::OnTrophy3);
    return nullptr;
}

bool CTrophySlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    using WidgetBinding::Slot;
    // The layout numbers its nodes from 1 and the arrays count from 0, so node 01 belongs to
    // position 0, the one OnTrophy1 reports.
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGNTrofeoReflejo01", Slot(m_reflections[0])},
                                {"SGNTrofeoReflejo02", Slot(m_reflections[1])},
                                {"SGNTrofeoReflejo03", Slot(m_reflections[2])},
                                {"SGNTrofeo01", Slot(m_holders[0])},
                                {"SGNTrofeo02", Slot(m_holders[1])},
                                {"SGNTrofeo03", Slot(m_holders[2])},
                                {"SGSpriteGlow1", Slot(m_glows[0])},
                                {"SGSpriteGlow2", Slot(m_glows[1])},
                                {"SGSpriteGlow3", Slot(m_glows[2])}});
}

void CTrophySlot::SetTrophy(int nPosition, const CAchievementDef* pTrophy)
{
    if (!InRange(nPosition) || pTrophy == nullptr)
        return;
    const bool bAchieved = ProfileScreens::IsAchieved(pTrophy->GetID());
    const bool bCoversWon = m_trophies[nPosition] != nullptr && m_achieved[nPosition];
    // A follow-up (IsDep) is refused while it is not won, and also when the place already holds a
    // won trophy. Any other trophy is refused only if it is not won and would cover a won one. So
    // a won follow-up replaces a silhouette, while a won trophy keeps its place against a
    // follow-up offered later. The order of the calls therefore matters.
    if (pTrophy->IsDep() ? (bCoversWon || !bAchieved) : (bCoversWon && !bAchieved))
        return;
    m_trophies[nPosition] = pTrophy;
    m_selected[nPosition] = m_achieved[nPosition] = false;
    // Earlier pictures of the place stay underneath.
    auto [pTrophySprite, pReflection] = ProfileScreens::PlaceTrophy(m_holders[nPosition], m_reflections[nPosition],
                                                                    pTrophy->GetGph(), kReflectionOpacity, false);
    // Only a won trophy is looked up in the profile, so a selected place is also an achieved one.
    if (bAchieved)
    {
        m_achieved[nPosition] = true;
        const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
        const std::vector<int32_t>* pShown = pPlayer != nullptr ? &pPlayer->GetProfile().trophyIds : nullptr;
        m_selected[nPosition] =
            pShown != nullptr && std::find(pShown->begin(), pShown->end(), pTrophy->GetID()) != pShown->end();
    }
    ProfileScreens::Tint(pTrophySprite, bAchieved ? kWon : kMissing);
    ProfileScreens::Tint(pReflection, bAchieved ? kWon : kMissing);
    // Set on each accepted trophy, not just switched on, because the trophy it replaces may have
    // left the glow lit.
    if (m_glows[nPosition] != nullptr)
        m_glows[nPosition]->setVisible(m_selected[nPosition] && m_nPickSlot != -1);
}

// An empty text from PickTrophy means there is nothing to show, either because a pick was issued
// or because none can start now; the tap then ends without a tooltip.
void CTrophySlot::OnTrophyPressed(int nPosition)
{
    if (!IsInitialised() || !InRange(nPosition) || m_trophies[nPosition] == nullptr)
        return;
    const CAchievementDef& trophy = *m_trophies[nPosition];
    const std::string strText = PickTrophy(nPosition);
    if (strText.empty())
        return;
    CTrophyTooltip::TTInitInfo tooltip;
    tooltip.text = strText;
    tooltip.title = IGameLocalization::Get().Localize(trophy.GetName());
    // A quest no longer active was completed: its count is full.
    if (const CQuestData* pQuest = ActiveQuest(trophy.GetQId()))
    {
        tooltip.goal = pQuest->GetTarget();
        // The count may run past the target: 12 of 10 is shown as 10/10.
        tooltip.progress = std::min(pQuest->GetAmount(), pQuest->GetTarget());
    }
    else
        tooltip.goal = tooltip.progress = GoalOf(trophy);
    // The tooltip lies outside this shelf, so the holder's position is handed over in world
    // coordinates.
    if (m_holders[nPosition] != nullptr)
        tooltip.position = convertToWorldSpace(m_holders[nPosition]->getPosition());
    tooltip.showBar = m_nPickSlot == -1;
    if (m_pOwner != nullptr)
        m_pOwner->ShowTooltip(tooltip);
}

std::string CTrophySlot::PickTrophy(int nPosition)
{
    if (!InRange(nPosition) || m_trophies[nPosition] == nullptr)
        return std::string();
    const CAchievementDef& trophy = *m_trophies[nPosition];
    // Browsing never changes the profile: the goal, formatted as a number, is put into the
    // trophy's description.
    if (m_nPickSlot == -1)
        return IGameLocalization::Get().LocalizeParam(trophy.GetDesc(), GameUtils::FormatNumber(GoalOf(trophy), 0));
    if (!m_achieved[nPosition])
        return ProfileScreens::Localize("##IDS_TROPHY_NOT##");
    if (m_selected[nPosition])
        return ProfileScreens::Localize("##IDS_TROPHY_SELECTED##");
    const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    // While an earlier pick is still running, a further tap is ignored, so two profile changes
    // can't overlap from this shelf.
    if (pPlayer == nullptr || m_pick.IsRunning())
        return std::string();
    CGameCmdChangePlayerProfile::TInitInfo change;
    change.mode = CGameCommand::kModeLocal;
    // The change works on a copy of the whole profile and replaces one id in it; the other fields
    // go out with their current values.
    change.profile = pPlayer->GetProfile();
    // A record may hold fewer than three places: the copy is padded with empty ones.
    if (change.profile.trophyIds.size() < static_cast<size_t>(TTeamProfile::kTrophySlots))
        change.profile.trophyIds.resize(TTeamProfile::kTrophySlots, -1);
    // With ids {7} and pick slot 2, the padding gives {7, -1, -1} and this line makes it {7, -1,
    // new id}. A slot beyond the list leaves the ids unchanged.
    if (m_nPickSlot >= 0 && static_cast<size_t>(m_nPickSlot) < change.profile.trophyIds.size())
        change.profile.trophyIds[m_nPickSlot] = trophy.GetID();
    change.profileItemId = -1;
    change.questValue = kTrophyChange;
    // The callback captures the room's pointer rather than this shelf, and ignores both of its
    // arguments, so the room closes whatever result it is given.
    CTrophiesLayer* pRoom = m_pOwner;
    // The room itself closes, whatever is above it by then.
    (void)m_pick.Follow(
        ScreenCommands::Issue<CGameCmdChangePlayerProfile>(change),
        [pRoom](bool, CKeloLatentResult*)
        {
            if (pRoom != nullptr)
                pRoom->Close();
        },
        CScreenCommand::Quiet());
    return std::string();
}
