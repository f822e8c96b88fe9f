/*
 * Shows one duel opponent in a list row and turns a tap on it into a prepared duel. Init copies
 * the opponent, writes the texts, then runs the difficulty and the shield check in that order;
 * Refresh later recomputes only the configuration index and the difficulty. OnTapped relies on the
 * state they leave in m_opponent and m_bShielded: it ignores the tap, warns, or starts a
 * preparation whose answer ends in OnDuelReady. Release cancels that preparation and empties the
 * opponent before the base class releases its part.
 */
#include "classes/client/view/gui/duel/CDuelRivalSlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/components/CProfileNode.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/duel/DuelRows.h"
#include "classes/client/view/gui/framework/CSlideButton.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/MatchScreens.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CDuelData.h"
#include "classes/common/data/CDuelDef.h"
#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/game/CDuel.h"
#include "classes/common/game/CGameWorld.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <cstring>
#include <string>
#include <utility>

class CChampionship;
class CMatchStatistics;

using MatchScreens::Localize;
using WidgetBinding::Slot;

namespace
{
const CDuelDef* DuelDef()
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    return pContent != nullptr ? pContent->GetDuelDef() : nullptr;
}

int MaxReportsPerDay()
{
    // Without the content manager or the player definition the limit falls back to 20, so the
    // comparison in Init still has a number to work with.
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPlayerDef* pDef = pContent != nullptr ? pContent->GetPlayerDef() : nullptr;
    return pDef != nullptr ? pDef->GetDuelParams().nMaxDuelReportsPerDay : 20;
}

CDuelMgrData* DuelBook()
{
    CDuelMgr* pDuels = CGameWorld::GetDuelMgr();
    return pDuels != nullptr ? pDuels->GetDuelMgrData() : nullptr;
}
} // namespace

CDuelRivalSlot::~CDuelRivalSlot()
{
    CDuelRivalSlot::Release();
}

bool CDuelRivalSlot::Init(const TDRSInitInfo& info)
{
    // Checked before the base class is set up, because the rest of Init and ShowDifficulty
    // dereference both pointers without a test of their own.
    if (info.opponent.profile == nullptr || info.opponent.blackboard == nullptr)
    {
        g_pLogFunc("WARN", "CDuelRivalSlot::Init(): a row without its rival's profile and blackboard");
        return false;
    }
    // The answer is IsInitialised(), not the base's result: if the base returns false while the
    // row counts as initialised, Init reports true and leaves the opponent and texts as they were.
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    m_opponent = info.opponent;
    // Cleared only here: neither Refresh nor Release resets the flag, so a shield mark lasts until
    // the next Init.
    m_bShielded = false;
    GameUtils::SetVisible(m_pResults, false);
    if (info.showClashCaptions)
    {
        WidgetBinding::SetText(m_pWinCaption, Localize("##IDS_DUELS_CLASH_WIN##"));
        WidgetBinding::SetText(m_pDrawCaption, Localize("##IDS_DUELS_CLASH_DRAW##"));
        WidgetBinding::SetText(m_pLoseCaption, Localize("##IDS_DUELS_CLASH_LOSE##"));
        for (CShadowLabel* pValue : {m_pWinValue, m_pDrawValue, m_pLoseValue})
            WidgetBinding::SetText(pValue, MatchScreens::Number(0));
    }
    // The rival's names come from another player: shown as plain text.
    const CSharedProfileData& profile = *m_opponent.profile;
    DuelRows::ShowCrest(m_pCrest, profile.GetUserID(), profile.GetEntityID(), profile.GetTeamProfile().shieldLayers);
    WidgetBinding::SetText(m_pTeam, profile.GetTeamProfile().teamName);
    DuelRows::ShowNick(m_pNick, profile.GetNick(), profile.GetUserID(), profile.GetEntityID());
    // The state node is hidden before the difficulty is shown, so a rival of quality 0 shows its state at once.
    GameUtils::SetVisible(m_pShieldNode, false);
    // Needs m_opponent in place, and runs before the shield check so that ShowShield can overwrite
    // the state text written for a rival of quality 0.
    Refresh();
    const CMPBlackBoardData& board = *m_opponent.blackboard;
    // The shield's end is exclusive and the report limit inclusive: a shield ending at 1000 still
    // marks the row at 999 but not at 1000, and with a limit of 20 a rival with 20 reports is
    // marked while one with 19 is not.
    if (IGameServerInfo::Get().GetServerTime() < board.GetActiveShield() || board.GetDayReports() >= MaxReportsPerDay())
        ShowShield();
    return true;
}

void CDuelRivalSlot::OnAddedToList()
{
    CBaseSGBSlot::OnAddedToList();
    // The nick opens the rival's profile from inside the scrolling list: a proxy takes its touches within the
    // list's box only and hands a drag to the list.
    if (m_pNickProxy == nullptr || m_pNickProxy->GetButton() != m_pNick)
        m_pNickProxy = SetupTouchProxy(m_pNick, GetList());
}

void CDuelRivalSlot::Release()
{
    if (!IsInitialised())
        return;
    // The answer's handler captures this row, so the preparation is cancelled before the opponent
    // and the base's part go.
    m_prepare.Cancel();
    if (m_pCrest != nullptr)
        m_pCrest->removeAllChildrenWithCleanup(true);
    m_opponent = CDuelMgr::TDuelOpponent();
    // Back to the value the constructor sets, so a released row matches a new one.
    m_opponent.type = -1;
    // Only the pointer is dropped here; being null, it makes the next OnAddedToList set up a proxy
    // again.
    m_pNickProxy = nullptr;
    CBaseSGBSlot::Release();
}

void CDuelRivalSlot::Refresh()
{
    if (!IsInitialised() || m_opponent.profile == nullptr || m_opponent.blackboard == nullptr)
        return;
    const CDuelDef* pDef = DuelDef();
    const CDuelMgrData* pBook = DuelBook();
    const CDuelData* pPending = pBook != nullptr ? pBook->GetPendingDuel(m_opponent.profile->GetUserID()) : nullptr;
    // A pending duel against this user keeps its own configuration; otherwise the index comes from
    // comparing the player's quality with the rival's. With neither a pending duel nor a
    // definition, the index that came with the opponent stands.
    if (pPending != nullptr)
        m_opponent.configIndex = pPending->GetConfigIndex();
    else if (pDef != nullptr)
        m_opponent.configIndex = pDef->FindQualityRange(CDuelData::OwnQuality(), m_opponent.blackboard->GetQuality());
    ShowDifficulty();
}

void CDuelRivalSlot::ShowDifficulty()
{
    const CDuelDef* pDef = DuelDef();
    const int nIndex = m_opponent.configIndex;
    const CDuelDef::SDuelConfig* pConfig = nullptr;
    // With 5 configurations the indexes 0 to 4 are accepted; -1 or 5 logs the warning and leaves
    // pConfig null, which skips the title colour and empties the difficulty text.
    if (pDef != nullptr && nIndex >= 0 && static_cast<size_t>(nIndex) < pDef->GetConfigs().size())
        pConfig = &pDef->GetConfigs()[static_cast<size_t>(nIndex)];
    else
        g_pLogFunc("WARN", "CDuelRivalSlot: no duel configuration %d: the difficulty is not shown", nIndex);
    if (pConfig != nullptr && m_pTitleNode != nullptr)
        GameUtils::SetSpritesColor(m_pTitleNode, {pConfig->labelColor.r, pConfig->labelColor.g, pConfig->labelColor.b},
                                   0.0f);
    // Quality 0 swaps the difficulty for a state text without the shield sprite, and the return
    // skips the difficulty label. OnTapped ignores such a row.
    if (m_opponent.blackboard->GetQuality() == 0)
    {
        GameUtils::SetVisible(m_pShieldNode, true);
        GameUtils::SetVisible(m_pShieldSprite, false);
        GameUtils::SetVisible(m_pArrow, false);
        WidgetBinding::SetText(m_pShieldLabel, Localize("##IDS_DUEL_MORETHAN_2DUELS_STATE##"));
        return;
    }
    WidgetBinding::SetText(m_pDifficulty, pConfig != nullptr ? Localize(pConfig->strLabel.c_str()) : std::string());
    // An earlier call for quality 0 may have hidden the arrow.
    GameUtils::SetVisible(m_pArrow, true);
}

// Serves both reasons Init can have, a running shield and a reached report limit, with the same
// text. The sprite is shown explicitly because ShowDifficulty hides it for quality 0.
void CDuelRivalSlot::ShowShield()
{
    m_bShielded = true;
    GameUtils::SetVisible(m_pShieldNode, true);
    GameUtils::SetVisible(m_pShieldSprite, true);
    WidgetBinding::SetText(m_pShieldLabel, Localize("##IDS_DUELS_ACTIVE_SHIELD##"));
}

// Both warnings share the title and the button; the caller picks only the body by its text key.
void CDuelRivalSlot::ShowWarning(const char* szTextKey)
{
    CBasicPopup::TBPInitInfo popup;
    popup.buttonText = Localize("##IDS_BT_ACCEPT##");
    popup.title = Localize("##IDS_DUEL_WARNING_RIVAL_UDER_SHIELD_TITLE##");
    popup.text = Localize(szTextKey);
    (void)CBasicPopup::Show(popup);
}

void CDuelRivalSlot::OnTapped()
{
    if (!IsInitialised() || m_opponent.profile == nullptr || m_opponent.blackboard == nullptr)
        return;
    // Tested before the shield, so a rival of quality 0 brings no popup even when its row is
    // marked as shielded.
    if (m_opponent.blackboard->GetQuality() == 0)
        return;
    if (m_bShielded)
    {
        ShowWarning("##IDS_DUEL_WARNING_RIVAL_UDER_SHIELD_BODY##");
        return;
    }
    const CDuelMgrData* pBook = DuelBook();
    // Applies to opponents of type 1 only: one earlier duel passes, two bring the warning. Without
    // a duel book the test is skipped.
    if (m_opponent.type == 1 && pBook != nullptr && pBook->GetTimesPlayedAgainst(m_opponent.profile->GetUserID()) > 1)
    {
        ShowWarning("##IDS_DUEL_MORETHAN_2DUELS_BODY##");
        return;
    }
    // A second tap during the preparation is dropped instead of starting another one.
    if (m_prepare.IsRunning())
        return;
    CDuelMgr* pDuels = CGameWorld::GetDuelMgr();
    CScreenCommand::TOptions options;
    options.waitText = Localize("##IDS_DUELS_LOADING_RIVAL##");
    // OnDuelReady shows the error itself; leaving this on would have the command report the same
    // failure too.
    options.showError = false;
    const bool bWaiting = pDuels != nullptr && m_prepare.Follow(
                                                   pDuels->UpdateDuel(m_opponent.type, m_opponent.profile.get(), -1),
                                                   [this](bool bDone, CKeloLatentResult* pResult)
                                                   {
                                                       // The cast is unchecked and holds only as long as
                                                       // UpdateDuel answers with a CDuel* result. Both the
                                                       // result and the value inside it may be null, hence
                                                       // the two tests.
                                                       auto* pSetUp = static_cast<TKeloLatentResult<CDuel*>*>(pResult);
                                                       CDuel* const* ppDuel =
                                                           pSetUp != nullptr ? pSetUp->GetResult() : nullptr;
                                                       OnDuelReady(bDone, ppDuel != nullptr ? *ppDuel : nullptr);
                                                   },
                                                   std::move(options));
    // Covers a missing duel manager as well as a refused Follow, so the player gets the same error
    // popup as for a failed preparation.
    if (!bWaiting)
        OnDuelReady(false, nullptr);
}

void CDuelRivalSlot::OnDuelReady(bool bDone, CDuel* pDuel)
{
    // Failed preparation, a null duel and a screen that does not open all fall through to the one
    // warning and popup below.
    if (bDone && pDuel != nullptr && Screens::Open<CMatchStatistics>(pDuel))
        return;
    g_pLogFunc("WARN", "CDuelRivalSlot: the duel against the rival could not be prepared");
    ScreenCommands::ShowError();
}

// Looks a label up by its layout name, which must not be null because of strcmp. A null answer
// means either an unknown name or a label that was not bound.
CShadowLabel* CDuelRivalSlot::GetLabel(const char* szName) const
{
    const std::pair<const char*, CShadowLabel*> labels[] = {
        {"dificultadLbl", m_pDifficulty}, {"nickLbl", m_pNick},
        {"equipoLbl", m_pTeam},           {"lbl_win", m_pWinCaption},
        {"lbl_draw", m_pDrawCaption},     {"lbl_lose", m_pLoseCaption},
        {"winValue_lbl", m_pWinValue},    {"drawValue_lbl", m_pDrawValue},
        {"loseValue_lbl", m_pLoseValue},  {"escudoLbl", m_pShieldLabel}};
    for (const auto& [szKey, pLabel] : labels)
        if (std::strcmp(szKey, szName) == 0)
            return pLabel;
    return nullptr;
}

// Works like GetLabel for the plain nodes; the crest is not in this table and has its own getter.
sg2d::SGNode* CDuelRivalSlot::GetNode(const char* szName) const
{
    const std::pair<const char*, sg2d::SGNode*> nodes[] = {{"nodeTitulo", m_pTitleNode},
                                                           {"nodeResultados", m_pResults},
                                                           {"spriteFlecha", m_pArrow},
                                                           {"escudo", m_pShieldSprite},
                                                           {"nodeEscudo", m_pShieldNode}};
    for (const auto& [szKey, pNode] : nodes)
        if (std::strcmp(szKey, szName) == 0)
            return pNode;
    return nullptr;
}

// The keys must match the layout's names, and those in GetLabel and GetNode must follow them. Note
// that "iconShield" is the crest, while "escudo" is the sprite of the shield state.
bool CDuelRivalSlot::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"nodeTitulo", Slot(m_pTitleNode)},
                                {"iconShield", Slot(m_pCrest)},
                                {"nodeResultados", Slot(m_pResults)},
                                {"spriteFlecha", Slot(m_pArrow)},
                                {"dificultadLbl", Slot(m_pDifficulty)},
                                {"nickLbl", Slot(m_pNick)},
                                {"equipoLbl", Slot(m_pTeam)},
                                {"lbl_win", Slot(m_pWinCaption)},
                                {"lbl_draw", Slot(m_pDrawCaption)},
                                {"lbl_lose", Slot(m_pLoseCaption)},
                                {"winValue_lbl", Slot(m_pWinValue)},
                                {"drawValue_lbl", Slot(m_pDrawValue)},
                                {"loseValue_lbl", Slot(m_pLoseValue)},
                                {"escudo", Slot(m_pShieldSprite)},
                                {"nodeEscudo", Slot(m_pShieldNode)},
                                {"escudoLbl", Slot(m_pShieldLabel)}});
}
