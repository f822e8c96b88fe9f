/*
 * Shows the duel row of a list in one of three states: locked below the minimum level, shielded
 * while the player's shield runs, or available. Init picks the state from the player's level, the
 * shield's end and the server time, shows the matching node and stores the state in m_eState,
 * which WireButton reads when the row joins a list. In the shielded state it also stores the
 * shield's end and switches m_ticking on, and Tick then refreshes the timer from that stored end.
 * The state is decided only in Init, so a level gained or a shield run out shows after the next
 * Init.
 */
#include "classes/client/view/gui/league/CDuelSlot.h"

#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/components/CTimerComponent.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/game/CGamePlayer.h"
#include "classes/common/game/CGameWorld.h"
#include "extensions/GUI/SGControlButton.h"

class CDuelMainLayer;

using namespace sg2d;

namespace
{
// Without loaded content the minimum is 0, which no level of 0 or more falls below, so the row is
// then not locked.
int32_t MinDuelLevel()
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPlayerDef* pDef = pContent != nullptr ? pContent->GetPlayerDef() : nullptr;
    return pDef != nullptr ? pDef->GetMinDuelsLvl() : 0;
}

// A missing player or record counts as level 0, which locks the row whenever the minimum is above
// 0.
int32_t PlayerLevel()
{
    const CGamePlayer* pPlayer = CGameWorld::GetPlayer();
    const CGamePlayerData* pData = pPlayer != nullptr ? pPlayer->GetPlayerData() : nullptr;
    return pData != nullptr ? pData->GetLevel() : 0;
}

// A moment on the server's clock, not a duration, since Init compares it with the server time.
// Without a blackboard it is 0, which reads as a shield long over.
int32_t ShieldEnd()
{
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    const CMPBlackBoardData* pBoard = pData != nullptr ? pData->GetBlackBoard() : nullptr;
    return pBoard != nullptr ? pBoard->GetActiveShield() : 0;
}
} // namespace

CDuelSlot::~CDuelSlot()
{
    // Overrides in a derived class can no longer be reached from a destructor; the qualified name
    // makes plain that this class's Release runs.
    CDuelSlot::Release();
}

bool CDuelSlot::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBSlot::Init(info) || !IsInitialised())
        return IsInitialised();
    WidgetBinding::SetText(m_pTitle, GameUtils::Localize("##IDS_DUELS_COMPETITION_TITLE##"));
    WireButton();
    // The three state nodes are hidden and the ticking stopped before a state is chosen, so each
    // branch has to show just its own node, and a repeated Init leaves nothing from the former
    // state on screen.
    GameUtils::SetVisible(m_pLockedNode, false);
    GameUtils::SetVisible(m_pOpenNode, false);
    GameUtils::SetVisible(m_pShieldNode, false);
    m_ticking.Set(false);
    const int32_t nNow = IGameServerInfo::Get().GetServerTime();
    const int32_t nMinLevel = MinDuelLevel();
    // The level is tested first, so a lock wins over a shield: with a minimum of 8, a player of
    // level 5 sees the locked look even while a shield is active. A player exactly at the minimum
    // passes.
    if (PlayerLevel() < nMinLevel)
    {
        m_eState = kLocked;
        GameUtils::SetVisible(m_pLockedNode, true);
        WidgetBinding::SetText(m_pLockedInfo, GameUtils::Localize("##IDS_DUELS_COMPETITION_DESC##"));
        WidgetBinding::SetText(m_pLockText,
                               IGameLocalization::Get().LocalizeParam("##IDS_DUELS_LOCK##", std::to_string(nMinLevel)));
        // The button was wired before this state was chosen, so it is switched off here; a later
        // rewiring takes it from m_eState.
        if (m_pPlayButton != nullptr)
            m_pPlayButton->SetEnabled(false);
    }
    else if (ShieldEnd() > nNow)
    {
        m_eState = kShielded;
        GameUtils::SetVisible(m_pShieldNode, true);
        WidgetBinding::SetText(m_pShieldInfo, GameUtils::Localize("##IDS_DUELS_COMPETITION_DESC##"));
        WidgetBinding::SetText(m_pShieldCaption, GameUtils::Localize("##IDS_DUELS_ACTIVE_SHIELD##"));
        // Kept for Tick, which needs the end of the shield but does not ask the blackboard again.
        // It must be set before the ticking starts.
        m_nShieldEnd = ShieldEnd();
        if (m_pTimer != nullptr)
        {
            (void)m_pTimer->Init(CTimerComponent::STCInitInfo());
            // The timer is given the time left, not the end: a shield ending at 5000 with the
            // server at 4940 starts it at 60. It is set here so that the right value shows before
            // the first tick.
            m_pTimer->SetTime(m_nShieldEnd - nNow);
        }
        m_ticking.Set(true);
    }
    else
    {
        m_eState = kAvailable;
        GameUtils::SetVisible(m_pOpenNode, true);
        WidgetBinding::SetText(m_pOpenInfo, GameUtils::Localize("##IDS_DUELS_COMPETITION_DESC##"));
    }
    return IsInitialised();
}

void CDuelSlot::Release()
{
    // The ticking is stopped before the base lets go of the slot. The destructor calls Release as
    // well, so it can run on a slot that was already released or never initialised, and m_ticking
    // is then left alone.
    if (IsInitialised())
        m_ticking.Set(false);
    CBaseSGBSlot::Release();
}

bool CDuelSlot::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    // The strings are the names the layout gives its nodes, so a rename has to be made in both
    // places. Each of the three states has its own node and its own info label, which is why Init
    // writes the same description to a different label in each branch.
    return WidgetBinding::Bind(pName, pNode,
                               {{"tituloLbl", Slot(m_pTitle)},
                                {"playBtn", Slot(m_pPlayButton)},
                                {"nodeBloqueado", Slot(m_pLockedNode)},
                                {"textInfoLbl", Slot(m_pLockedInfo)},
                                {"textBloqueoLbl", Slot(m_pLockText)},
                                {"nodeEscudo", Slot(m_pShieldNode)},
                                {"textEscudoLbl", Slot(m_pShieldInfo)},
                                {"escudoLbl", Slot(m_pShieldCaption)},
                                {"tiempoSGB", Slot(m_pTimer)},
                                {"nodeNoEscudo", Slot(m_pOpenNode)},
                                {"textLbl", Slot(m_pOpenInfo)}});
}

void CDuelSlot::OnAddedToList()
{
    // The button takes its list from GetList() at the time of wiring, so it is set up again once
    // the row has been added to one.
    WireButton();
}

void CDuelSlot::WireButton()
{
    if (m_pPlayButton == nullptr)
        return;
    (void)m_pPlayButton->Init(CCustomButton::TCustomButtonInitInfo(
        "##IDS_DUELS_ENTER_BTN##", true, sgcontrol_selector(CDuelSlot::OpenDuelScreen), this, GetList()));
    // Only the locked state closes the button here; a row wired while shielded or available lets
    // the player enter the duel screen.
    m_pPlayButton->SetEnabled(m_eState != kLocked);
}

// The time left is worked out anew from the stored end and the server's clock rather than counted
// down, so late or skipped ticks cause no drift.
void CDuelSlot::Tick()
{
    // The row keeps the shielded look until it is set up again.
    if (m_pTimer != nullptr)
        m_pTimer->SetTime(m_nShieldEnd - IGameServerInfo::Get().GetServerTime());
}

// CDuelMainLayer is only declared in this file, and the empty braces pass its opening arguments
// with their default values.
void CDuelSlot::OpenDuelScreen(SGObject*, unsigned int)
{
    (void)Screens::Open<CDuelMainLayer>({});
}
