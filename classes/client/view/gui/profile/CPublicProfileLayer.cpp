/*
 * Shows another player's club and offers to duel, block or mail them. Init puts up placeholders
 * and then takes one of two paths: a league bot is filled at once from the league table, anyone
 * else through two lookups in a row, first the shared profile and then the blackboard. Both paths
 * end in Fill, which reads m_pProfile and m_pBlackBoard. Each lookup reports failure through its
 * normal callback, so the saving indicator raised by ShowSaving is taken down again. Coming back
 * to the screen reads the blackboard anew.
 */
#include "classes/client/view/gui/profile/CPublicProfileLayer.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "KeloFramework/classes/core/TKeloLatentResult.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/buttons/CNormalButton.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/CHeaderCompMain.h"
#include "classes/client/view/gui/kit/MailScreens.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/client/view/gui/kit/ScreenCommands.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/profile/CProfileTrophy.h"
#include "classes/client/view/gui/profile/ProfileScreens.h"
#include "classes/client/view/gui/scenes/CCityScene.h"
#include "classes/client/view/gui/widgets/CBasicPopup.h"
#include "classes/client/view/gui/widgets/CSaveGameNotify.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/control/commands/GameCmdBlockUser.h"
#include "classes/common/control/commands/GameCmdGetMPBlackBoard.h"
#include "classes/common/control/commands/GameCmdUnblockUser.h"
#include "classes/common/data/CAchievementDef.h"
#include "classes/common/data/CDuelData.h"
#include "classes/common/data/CDuelDef.h"
#include "classes/common/data/CDuelMgrData.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/CMPBlackBoardData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CPlayerDef.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/CTeamData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CChampionshipMgr.h"
#include "classes/common/game/CDuel.h"
#include "classes/common/game/CDuelMgr.h"
#include "classes/common/game/CGameWorld.h"
#include "sg2d/cocoa/SGRef.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <cstring>

class CChampionship;
// A declaration is enough for this class and the next: they are only named as the type that
// Screens::Open opens.
class CMailNewPopup;
class CMatchStatistics;

using namespace sg2d;
using WidgetBinding::Slot;

namespace
{
// Works for both button classes and skips a button the layout does not have.
template <class TButton> void Enable(TButton* pButton, bool bEnabled)
{
    if (pButton != nullptr)
        pButton->SetEnabled(bEnabled);
}

// Shield end times are compared with the server's clock, so the device's own clock plays no part.
int32_t Now()
{
    return IGameServerInfo::Get().GetServerTime();
}

// The answer is whether player mail may be written. Fill uses it for the mail button and also for
// showing the block button.
bool AgeVerified()
{
    return MailScreens::CanWritePlayerMail();
}

void ShowWarning(const char* szTitle, const char* szText)
{
    CBasicPopup::TBPInitInfo popup;
    popup.title = ProfileScreens::Localize(szTitle);
    popup.text = ProfileScreens::Localize(szText);
    popup.buttonText = ProfileScreens::Localize("##IDS_BT_ACCEPT##");
    (void)CBasicPopup::Show(popup);
}
} // namespace

CPublicProfileLayer* CPublicProfileLayer::Open(const std::string& strNick, const std::string& strUserId,
                                               const std::string& strMainDataId)
{
    // Any one of the three is enough to look a player up; only when all are empty is nothing
    // opened and null returned.
    if (strNick.empty() && strUserId.empty() && strMainDataId.empty())
    {
        g_pLogFunc("INFO", "CPublicProfileLayer::Open(): no player named: nothing to open");
        return nullptr;
    }
    SPPInitInfo info;
    info.nick = strNick;
    info.userId = strUserId;
    info.mainDataId = strMainDataId;
    return Screens::Open<CPublicProfileLayer>(info);
}

CPublicProfileLayer::~CPublicProfileLayer()
{
    CPublicProfileLayer::Release();
}

bool CPublicProfileLayer::Init(const CSceneLayer::TInitInfo& info)
{
    const SPPInitInfo& profile = WidgetBinding::InfoAs<SPPInitInfo>(info);
    if (!CBaseSGBLayer::Init(info))
        return false;
    // Copied because a lookup may be put off and started again later, when the caller's info may
    // be gone.
    m_openedWith.nick = profile.nick;
    m_openedWith.userId = profile.userId;
    m_openedWith.mainDataId = profile.mainDataId;
    // State of an earlier use is reset before anything below can read it.
    m_bFromLeague = false;
    m_bBlocked = false;
    m_iDuelRelation = -1;
    m_pProfile = nullptr;
    m_pBlackBoard = nullptr;
    WidgetBinding::SetText(m_pTrophiesCaption, ProfileScreens::Localize("##IDS_PROFILE_TROPHY##"));
    WidgetBinding::SetText(m_pLevelCaption, ProfileScreens::Localize("##IDS_GEN_LABEL_LEVEL##"));
    CCustomButton::Setup(m_pDuel, "##IDS_BT_DUEL##", true, sgcontrol_selector(CPublicProfileLayer::OnDuel), this);
    CCustomButton::Setup(m_pBlock, "##bloquear##", true, sgcontrol_selector(CPublicProfileLayer::OnBlockToggle), this);
    // Both normal buttons get the same setup, so the table holds only what differs: the title and
    // the handler.
    const std::pair<CNormalButton*, std::pair<const char*, extension::SEL_SGControlHandler>> normal[] = {
        {m_pMail, {"##IDS_BT_SEND_MAIL##", sgcontrol_selector(CPublicProfileLayer::OnSendMail)}},
        {m_pChat, {"##IDS_GEN_LAB_CHAT##", sgcontrol_selector(CPublicProfileLayer::OnChatButton)}}};
    for (const auto& [pButton, setup] : normal)
    {
        if (pButton == nullptr)
            continue;
        CNormalButton::SBTInitInfo button;
        button.button = CCustomButton::TCustomButtonInitInfo(setup.first, true, setup.second, this, nullptr);
        (void)pButton->Init(button);
    }
    // Loading: nothing usable until the profile is shown.
    Enable(m_pDuel, false);
    Enable(m_pBlock, false);
    Enable(m_pMail, false);
    Enable(m_pChat, false);
    GameUtils::SetVisible(m_pChat, false);
    GameUtils::SetVisible(m_pKitBase, false);
    GameUtils::SetVisible(m_pKitPattern, false);
    // These placeholders stay on screen if the profile cannot be found.
    WidgetBinding::SetText(m_pLevel, "-");
    WidgetBinding::SetText(m_pLeaguePoints, "-");
    WidgetBinding::SetText(m_pLeague, "-");
    WidgetBinding::SetText(m_pTeamName, "");
    WidgetBinding::SetText(m_pShieldText, "");
    // A pooled screen must not show the last player's crest, kit or trophies.
    ClearHolders();
    const CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CPlayerDef* pPlayerDef = pContent != nullptr ? pContent->GetPlayerDef() : nullptr;
    // Below the minimum level the duel button is hidden: with a minimum of 5, level 4 hides it and
    // level 5 shows it. If the player or the definition is missing it stays visible. Fill later
    // changes only whether the button is enabled, so this choice lasts.
    if (pPlayer != nullptr && pPlayerDef != nullptr && pPlayer->GetLevel() < pPlayerDef->GetMinDuelsLvl())
    {
        GameUtils::SetVisible(m_pDuel, false);
        GameUtils::SetVisible(m_pShieldNotice, false);
    }
    else
    {
        GameUtils::SetVisible(m_pDuel, true);
    }
    // GetHeaderConfig uses this nick as the title, so the last player's name must not stay until
    // Fill sets the new one.
    m_strNick.clear();
    // Hidden whatever the level; ShowShield brings it up when a running shield is found.
    GameUtils::SetVisible(m_pShieldNotice, false);
    if (FillFromLeague(profile.userId))
    {
        // Fill may have enabled mail, as it only checks the permission and the nick. A bot gets
        // none, so this has to come after it.
        Enable(m_pMail, false);
        return IsInitialised();
    }
    // Must come before the lookup: a lookup that fails at once calls HideSaving, which needs
    // something to take down.
    ShowSaving();
    LookUpProfile();
    return IsInitialised();
}

// Returns true when another lookup is in the way, and the caller must then stop. The retry runs
// whether that other lookup succeeded or failed, since its result is not used here.
bool CPublicProfileLayer::WaitForPendingLookup(CKeloLatentResult* pPending, CScreenCommand& wait,
                                               void (CPublicProfileLayer::*retry)())
{
    // One lookup of a kind runs at a time and a second one is refused: the screen opened again while its last
    // lookup still runs (or over another player's) waits for that one to end and asks then.
    if (pPending == nullptr)
        return false;
    (void)wait.Follow(
        pPending, [this, retry](bool, CKeloLatentResult*) { (this->*retry)(); }, CScreenCommand::Quiet());
    return true;
}

void CPublicProfileLayer::LookUpProfile()
{
    CChampionshipMgr* pChampionships = CGameWorld::GetChampionshipMgr();
    // Checked again on each retry, as yet another lookup may have started in the meantime.
    if (pChampionships != nullptr && WaitForPendingLookup(pChampionships->GetLookups().GetPendingProfileLookup(),
                                                          m_profileWait, &CPublicProfileLayer::LookUpProfile))
        return;
    // The ids go before the nick: the nick is used only when both ids are empty. Without a
    // championship manager the pointer stays null.
    CKeloLatentResult* pLookup = nullptr;
    if (pChampionships != nullptr)
        pLookup = !m_openedWith.userId.empty() || !m_openedWith.mainDataId.empty()
                      ? pChampionships->GetSharedProfile(m_openedWith.userId, m_openedWith.mainDataId)
                      : pChampionships->GetSharedProfileByNick(m_openedWith.nick);
    // If the answer cannot be followed, the failure is handled here through the same callback,
    // which hides the indicator.
    if (!m_profileWait.Follow(
            pLookup, [this](bool bDone, CKeloLatentResult* pResult) { OnSharedProfile(bDone, pResult); },
            CScreenCommand::Quiet()))
        OnSharedProfile(false, nullptr);
}

void CPublicProfileLayer::Release()
{
    if (!IsInitialised())
        return;
    // A lookup still running answers nobody: its indicator goes with the screen.
    m_profileWait.Cancel();
    m_blackBoardWait.Cancel();
    m_refreshWait.Cancel();
    m_duelWait.Cancel();
    // Takes down each indicator this screen still has up. The loop ends because HideSaving lowers
    // the count even when there is no city scene.
    while (m_nSavingShown > 0)
        HideSaving();
    // The blackboard pointer may point into m_pOwnBlackBoard, so it is cleared before that record
    // is freed.
    m_pProfile = nullptr;
    m_pBlackBoard = nullptr;
    m_pOwnBlackBoard.reset();
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CPublicProfileLayer::GetLayerInfo()
{
    TLayerInfo info;
    info.hidesPrevious = true;
    info.kind = kKindScreen;
    info.transition = 1;
    info.slideBoth = true;
    return info;
}

bool CPublicProfileLayer::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"teamNameLbl", Slot(m_pTeamName)},
                                {"ligaLbl", Slot(m_pLeague)},
                                {"ptsLigaLbl", Slot(m_pLeaguePoints)},
                                {"trofeosLbl", Slot(m_pTrophiesCaption)},
                                {"nivelLbl", Slot(m_pLevelCaption)},
                                {"nivelNumLbl", Slot(m_pLevel)},
                                {"nodeShield", Slot(m_pShield)},
                                {"nodeShirt", Slot(m_pShirt)},
                                {"trophy1", Slot(m_trophies[0])},
                                {"trophy2", Slot(m_trophies[1])},
                                {"trophy3", Slot(m_trophies[2])},
                                {"camisetaBase", Slot(m_pKitBase)},
                                {"camisetaMotivo", Slot(m_pKitPattern)},
                                {"dueloBtn", Slot(m_pDuel)},
                                {"bloquearBtn", Slot(m_pBlock)},
                                {"enviarBtn", Slot(m_pMail)},
                                {"chatBtn", Slot(m_pChat)},
                                {"nodeEscudo", Slot(m_pShieldNotice)},
                                {"escudoLbl", Slot(m_pShieldText)}});
}

THeaderConfig CPublicProfileLayer::GetHeaderConfig()
{
    return ProfileScreens::HeaderConfig(m_strNick);
}

// Finds a label by its layout name and returns null for a name not in the table. The name itself
// must not be null, since strcmp reads it.
CShadowLabel* CPublicProfileLayer::GetLabel(const char* szName) const
{
    const std::pair<const char*, CShadowLabel*> labels[] = {
        {"teamNameLbl", m_pTeamName},  {"ptsLigaLbl", m_pLeaguePoints}, {"trofeosLbl", m_pTrophiesCaption},
        {"nivelLbl", m_pLevelCaption}, {"nivelNumLbl", m_pLevel},       {"escudoLbl", m_pShieldText}};
    for (const auto& [szLabel, pLabel] : labels)
        if (std::strcmp(szLabel, szName) == 0)
            return pLabel;
    return nullptr;
}

void CPublicProfileLayer::ClearHolders()
{
    for (SGNode* pHolder : {m_pShield, m_pKitPattern})
        if (pHolder != nullptr)
            pHolder->removeAllChildrenWithCleanup(true);
    // The frames are initialised anew with no trophy, because SetTrophy(nullptr) would keep the
    // one shown.
    for (size_t i = 0; i < m_trophies.size(); ++i)
    {
        if (m_trophies[i] == nullptr)
            continue;
        CProfileTrophy::TPTInitInfo empty;
        empty.slotIndex = static_cast<int32_t>(i);
        empty.readOnly = true;
        (void)m_trophies[i]->Init(empty);
    }
}

void CPublicProfileLayer::ShowSaving()
{
    // Without a city scene or its indicator nothing is shown and nothing is counted, so the count
    // matches the Show calls made.
    CCityScene* pCity = CCityScene::GetCurrent();
    if (pCity == nullptr || pCity->GetSaveNotify() == nullptr)
        return;
    pCity->GetSaveNotify()->Show();
    ++m_nSavingShown;
}

void CPublicProfileLayer::HideSaving()
{
    // A call with nothing shown is ignored, so this screen does not hide an indicator that someone
    // else put up.
    if (m_nSavingShown < 1)
        return;
    // Lowered before the scene is looked up; Release's loop would not end if a missing scene left
    // the count as it was.
    --m_nSavingShown;
    CCityScene* pCity = CCityScene::GetCurrent();
    if (pCity != nullptr && pCity->GetSaveNotify() != nullptr)
        pCity->GetSaveNotify()->Hide();
}

bool CPublicProfileLayer::FillFromLeague(const std::string& strUserId)
{
    const CLeagueData* pLeague = ScreenKit::League();
    // An absent league or an empty id gives -1. The next line tests for that first, so a null
    // league is not read.
    const int nRow = pLeague != nullptr && !strUserId.empty() ? pLeague->FindPlayerByUserId(strUserId) : -1;
    if (nRow < 0 || nRow >= static_cast<int>(pLeague->GetPlayers().size()))
        return false;
    const CLeagueData::TLeaguePlayer& row = pLeague->GetPlayers()[static_cast<size_t>(nRow)];
    // Real players are left to the server lookup; only bots are shown from the league row.
    if (!row.IsBot())
        return false;
    CSharedProfileData bot;
    bot.SetNick(ScreenKit::RowNick(row));
    bot.SetLeaguePoints(row.points);
    bot.SetLevel(row.lvl);
    // An id that is not positive becomes 0, for which Fill picks the league by points.
    bot.SetLeagueDefID(pLeague->GetDefID() > 0 ? pLeague->GetDefID() : 0);
    TTeamProfile club;
    club.teamName = ScreenKit::RowTeamName(row);
    club.shirt = row.shirt;
    club.shieldLayers = row.shield;
    bot.SetTeamProfile(club);
    m_bFromLeague = true;
    CMPBlackBoardData shield;
    // Gives the bot a running shield, so that Fill blocks the duel: at time 1000 the shield ends
    // at 4600, and 1000 < 4600 calls ShowShield.
    shield.SetActiveShield(Now() + 3600);
    // Both pointers refer to locals of this method and are valid only during Fill.
    m_pProfile = &bot;
    m_pBlackBoard = &shield;
    Fill();
    // Cleared before the locals go away. With no profile the duel, block and mail handlers return
    // at once.
    m_pProfile = nullptr;
    m_pBlackBoard = nullptr;
    return true;
}

void CPublicProfileLayer::OnSharedProfile(bool bDone, CKeloLatentResult* pResult)
{
    auto* pAnswer = dynamic_cast<TKeloLatentResult<const CSharedProfileData*>*>(pResult);
    // The answer holds a pointer to the result, which is itself a pointer. A failed call, an
    // answer of another type, an empty answer and a null record all end up as null here.
    const CSharedProfileData* pProfile =
        bDone && pAnswer != nullptr && pAnswer->GetResult() != nullptr ? *pAnswer->GetResult() : nullptr;
    if (pProfile == nullptr)
    {
        // The placeholders stay and every button stays off.
        g_pLogFunc("INFO", "CPublicProfileLayer: the player's profile could not be found");
        HideSaving();
        return;
    }
    m_pProfile = pProfile;
    // The indicator stays up between the two lookups; OnBlackBoard takes it down.
    LookUpBlackBoard();
}

void CPublicProfileLayer::LookUpBlackBoard()
{
    CChampionshipMgr* pChampionships = CGameWorld::GetChampionshipMgr();
    if (pChampionships != nullptr && m_pProfile != nullptr &&
        WaitForPendingLookup(pChampionships->GetLookups().GetPendingBlackBoardLookup(), m_blackBoardWait,
                             &CPublicProfileLayer::LookUpBlackBoard))
        return;
    // The blackboard is asked for with the ids from the profile just found, so this step cannot
    // run before the first one. A missing manager or profile gives a null lookup.
    CKeloLatentResult* pLookup =
        pChampionships != nullptr && m_pProfile != nullptr
            ? pChampionships->GetMPBlackBoard(m_pProfile->GetUserID(), m_pProfile->GetEntityID())
            : nullptr;
    if (!m_blackBoardWait.Follow(
            pLookup, [this](bool bOk, CKeloLatentResult* pBoard) { OnBlackBoard(bOk, pBoard); },
            CScreenCommand::Quiet()))
        OnBlackBoard(false, nullptr);
}

void CPublicProfileLayer::OnBlackBoard(bool bDone, CKeloLatentResult* pResult)
{
    HideSaving();
    auto* pAnswer = dynamic_cast<TKeloLatentResult<const CMPBlackBoardData*>*>(pResult);
    // A failed lookup leaves null here and Fill still runs: the profile is shown, but the duel
    // button is off.
    m_pBlackBoard = bDone && pAnswer != nullptr && pAnswer->GetResult() != nullptr ? *pAnswer->GetResult() : nullptr;
    Fill();
}

// Puts the current profile on screen. Some later steps override earlier ones, so the order
// matters: the duel button is first enabled by who the player is and then disabled by a missing
// blackboard or a running shield.
void CPublicProfileLayer::Fill()
{
    if (m_pProfile == nullptr)
        return;
    const CMainData* pMain = ScreenKit::MainData();
    // One's own profile is recognised by the nick. Without main data to compare with, the player
    // counts as someone else.
    const bool bOther = pMain == nullptr || m_pProfile->GetNick() != pMain->GetNick();
    // Duel and block both work by user id, so a profile without one gets neither.
    const bool bUser = !m_pProfile->GetUserID().empty();
    Enable(m_pDuel, bOther && bUser);
    Enable(m_pBlock, bOther && bUser);
    const bool bAgeOk = AgeVerified();
    Enable(m_pMail, bAgeOk && bOther);
    GameUtils::SetVisible(m_pMail, bAgeOk);
    GameUtils::SetVisible(m_pBlock, bAgeOk);
    const TTeamProfile& club = m_pProfile->GetTeamProfile();
    WidgetBinding::SetText(m_pTeamName, club.teamName);
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CLeagueDef* pLeague = nullptr;
    // A league id of 0 means the league is worked out from the points; any other id is looked up
    // directly.
    if (pContent != nullptr)
        pLeague = m_pProfile->GetLeagueDefID() != 0 ? pContent->GetLeagueDef(m_pProfile->GetLeagueDefID())
                                                    : pContent->GetLeagueDefForPoints(m_pProfile->GetLeaguePoints());
    if (pLeague == nullptr)
        g_pLogFunc("WARN", "CPublicProfileLayer::Fill(): league %d has no definition: shown as \"-\"",
                   static_cast<int>(m_pProfile->GetLeagueDefID()));
    WidgetBinding::SetText(m_pLeague, pLeague != nullptr ? ProfileScreens::Localize(pLeague->GetName().c_str())
                                                         : std::string("-"));
    WidgetBinding::SetText(m_pLeaguePoints, GameUtils::FormatNumber(m_pProfile->GetLeaguePoints(), 0));
    // The crest is added as a child below, so an earlier one has to go first or the two would lie
    // on top of each other.
    ClearHolders();
    if (m_pShield != nullptr)
    {
        SGNode* pCrest = CProfileMgr::CreateProfileNode(club.shieldLayers);
        // Centred in the holder: a holder of 100 by 120 puts the crest at (50, 60).
        pCrest->setPosition(SGPoint(m_pShield->getContentSize().width / 2, m_pShield->getContentSize().height / 2));
        m_pShield->addChild(pCrest);
    }
    if (m_pKitPattern != nullptr)
        ProfileScreens::PlaceOnShirt(CProfileMgr::CreateLayerNode(club.shirt), m_pKitPattern, m_pKitBase);
    GameUtils::SetVisible(m_pKitBase, true);
    GameUtils::SetVisible(m_pKitPattern, true);
    for (int i = 0; i < kTrophies; ++i)
    {
        // A place without a trophy keeps the empty read-only frame that ClearHolders has just set
        // up.
        const CAchievementDef* pTrophy = ProfileScreens::TrophyAt(club, i);
        if (pTrophy == nullptr || m_trophies[static_cast<size_t>(i)] == nullptr)
            continue;
        CProfileTrophy::TPTInitInfo trophy;
        trophy.trophy = pTrophy;
        trophy.slotIndex = i;
        trophy.readOnly = true;
        (void)m_trophies[static_cast<size_t>(i)]->Init(trophy);
    }
    Enable(m_pChat, false);
    GameUtils::SetVisible(m_pChat, false);
    // Must be set before the header is configured and before the block check, as both read it.
    m_strNick = m_pProfile->GetNick();
    if (CCityScene* pCity = CCityScene::GetCurrent())
        if (CHeaderCompMain* pHeader = pCity->GetHeader())
            pHeader->Configure(GetHeaderConfig());
    // Without a blackboard the shield and the team quality are unknown, so no duel is offered. A
    // shield that ends exactly now no longer counts: end 500 at time 500 is over.
    if (m_pBlackBoard == nullptr)
        Enable(m_pDuel, false);
    else if (Now() < m_pBlackBoard->GetActiveShield())
        ShowShield();
    WidgetBinding::SetText(m_pLevel, m_pProfile->GetLevel() >= 1 ? std::to_string(m_pProfile->GetLevel()) : "-");
    // Kept for OnDuel, which passes the same value to UpdateDuel, so the button's title and the
    // duel asked for agree.
    m_iDuelRelation = ComputeDuelRelation();
    if (m_pDuel != nullptr)
        m_pDuel->SetTitle(ProfileScreens::Localize(m_iDuelRelation == CDuelData::kTypeRevenge ? "##IDS_DUELS_REVENGE##"
                                                                                              : "##IDS_BT_DUEL##"));
    m_bBlocked = pMain != nullptr && pMain->IsUserBlocked(m_pProfile->GetUserID(), m_strNick);
    TitleBlockButton();
}

// The title names what a press will do, so a blocked player gets the unlock text.
void CPublicProfileLayer::TitleBlockButton()
{
    if (m_pBlock != nullptr)
        m_pBlock->SetTitle(
            ProfileScreens::Localize(m_bBlocked ? "##IDS_GEN_UNLOCK_PLAYER##" : "##IDS_GEN_LOCK_PLAYER##"));
}

void CPublicProfileLayer::ShowShield()
{
    Enable(m_pDuel, false);
    GameUtils::SetVisible(m_pShieldNotice, true);
    WidgetBinding::SetText(m_pShieldText, ProfileScreens::Localize("##IDS_DUELS_ACTIVE_SHIELD##"));
}

// An existing duel with this player answers first, with its own state. Failing that, a report
// about this player makes it a revenge, and all else is a direct duel, including when there is no
// duel manager or profile.
int CPublicProfileLayer::ComputeDuelRelation() const
{
    CDuelMgr* pDuels = CGameWorld::GetDuelMgr();
    if (pDuels == nullptr || m_pProfile == nullptr)
        return CDuelData::kTypeDirect;
    if (CDuel* pDuel = pDuels->GetDuel(m_pProfile->GetUserID()))
        if (const CDuelData* pData = pDuel->GetDuelData())
            return pData->GetState();
    const CDuelMgrData* pData = pDuels->GetDuelMgrData();
    return pData != nullptr && pData->FindReportByUser(m_pProfile->GetUserID()) != nullptr ? CDuelData::kTypeRevenge
                                                                                           : CDuelData::kTypeDirect;
}

void CPublicProfileLayer::OnDuel(SGObject*, unsigned int)
{
    // A second press does nothing while the first request is still running.
    if (m_pProfile == nullptr || m_pBlackBoard == nullptr || m_duelWait.IsRunning())
        return;
    CGamePlayerData* pPlayer = ScreenKit::PlayerData();
    CTeamData* pTeam = pPlayer != nullptr ? pPlayer->GetSelectedTeam() : nullptr;
    int nOwn = 0;
    if (pTeam != nullptr)
    {
        // The own strength is the sum over the team's lines: lines of 300, 280 and 320 give 900.
        // Without a selected team it stays 0.
        const auto lines = pTeam->ComputeStrength(true, true);
        for (int nLine : lines)
            nOwn += nLine;
    }
    CDuelMgr* pDuels = CGameWorld::GetDuelMgr();
    const CDuelMgrData* pData = pDuels != nullptr ? pDuels->GetDuelMgrData() : nullptr;
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    const CDuelDef* pDuelDef = pContent != nullptr ? pContent->GetDuelDef() : nullptr;
    // A result of 0 means no quality range fits the two teams, and the duel is refused with a
    // warning. A missing duel definition is treated the same way.
    if (pDuelDef == nullptr || pDuelDef->FindQualityRange(nOwn, m_pBlackBoard->GetQuality()) == 0)
    {
        ShowWarning("##IDS_DUEL_WARNING_BULLY_TITLE##", "##IDS_DUEL_WARNING_BULLY_BODY##");
        return;
    }
    // After two duels against this player the third is refused.
    if (pData != nullptr && pData->GetTimesPlayedAgainst(m_pProfile->GetUserID()) >= 2)
    {
        ShowWarning("##IDS_DUEL_WARNING_RIVAL_UDER_SHIELD_TITLE##", "##IDS_DUEL_MORETHAN_2DUELS_BODY##");
        return;
    }
    CScreenCommand::TOptions options;
    options.waitText = ProfileScreens::Localize("##IDS_DUELS_LOADING_RIVAL##");
    // OnDuelReady shows the error itself, so the command must not show one as well.
    options.showError = false;
    options.holdBeforeIssue = true;
    CKeloLatentResult* pAnswer = pDuels != nullptr ? pDuels->UpdateDuel(m_iDuelRelation, m_pProfile, -1) : nullptr;
    // A null answer or one that cannot be followed ends in the same error path as a failed duel.
    if (!m_duelWait.Follow(
            pAnswer, [this](bool bDone, CKeloLatentResult* pResult) { OnDuelReady(bDone, pResult); }, options))
        OnDuelReady(false, nullptr);
}

void CPublicProfileLayer::OnDuelReady(bool bDone, CKeloLatentResult* pResult)
{
    auto* pAnswer = dynamic_cast<TKeloLatentResult<CDuel*>*>(pResult);
    CDuel* pDuel = bDone && pAnswer != nullptr && pAnswer->GetResult() != nullptr ? *pAnswer->GetResult() : nullptr;
    // Success needs both a duel and a screen that opens; if either is missing, the error below is
    // shown.
    if (pDuel != nullptr && Screens::Open<CMatchStatistics>(pDuel))
        return;
    ScreenCommands::ShowError();
}

void CPublicProfileLayer::OnBlockToggle(SGObject*, unsigned int)
{
    if (m_pProfile == nullptr)
        return;
    // One init info serves both commands; only the command class differs between block and
    // unblock.
    CGameCmdBlockUser::TInitInfo command;
    command.mode = CGameCommand::kModeSaveSoon;
    command.blockInput = false;
    command.userID = m_pProfile->GetUserID();
    command.nick = m_strNick;
    if (m_bBlocked)
        (void)ScreenCommands::Issue<CGameCmdUnblockUser>(command);
    else
        (void)ScreenCommands::Issue<CGameCmdBlockUser>(command);
    // Switched without waiting for the command's result, so the next press issues the opposite
    // command.
    m_bBlocked = !m_bBlocked;
    TitleBlockButton();
}

void CPublicProfileLayer::OnSendMail(SGObject*, unsigned int)
{
    if (m_pProfile == nullptr)
        return;
    // Copied before the screen is popped, because Release clears m_pProfile and the popup still
    // needs the name.
    const std::string strRecipient = m_pProfile->GetWholeNick();
    CCityScene* pCity = CCityScene::GetCurrent();
    if (pCity == nullptr)
        return;
    // This screen leaves; the compose popup takes its place.
    const sg2d::SGRef<sg2d::SGObject> pKeepAlive(this);
    (void)pCity->PopTopLayer();
    (void)Screens::Open<CMailNewPopup>({strRecipient, std::string()});
}

void CPublicProfileLayer::OnChatButton(SGObject*, unsigned int)
{
}

void CPublicProfileLayer::OnUncoverBegin()
{
    // Nothing to refresh before a profile has arrived, and a bot has no blackboard to read.
    if (m_pProfile == nullptr || m_bFromLeague)
        return;
    CGameCmdGetMPBlackBoard::TInitInfo read;
    read.mode = CGameCommand::kModeLocal;
    read.blockInput = false;
    read.owner = m_pProfile->GetUserID();
    read.id = m_pProfile->GetEntityID();
    // Asked first, so a command that may not run now is dropped quietly and the old blackboard
    // stays in use.
    if (!ScreenCommands::CanIssue<CGameCmdGetMPBlackBoard>(read))
        return;
    CKeloLatentResult* pResult = ScreenCommands::Issue<CGameCmdGetMPBlackBoard>(read);
    if (pResult == nullptr)
        return;
    // Raised only once the command has been issued. It comes down in OnBlackBoardRefreshed, or
    // just below if the answer cannot be followed.
    ShowSaving();
    if (!m_refreshWait.Follow(
            pResult, [this](bool bDone, CKeloLatentResult* pAnswer) { OnBlackBoardRefreshed(bDone, pAnswer); },
            CScreenCommand::Quiet()))
        HideSaving();
}

void CPublicProfileLayer::OnBlackBoardRefreshed(bool bDone, CKeloLatentResult* pResult)
{
    HideSaving();
    const auto* pRead = bDone ? ScreenCommands::ResultOf<SGetMPBlackBoardResult>(pResult) : nullptr;
    // A failed read leaves the blackboard from before in place.
    if (pRead == nullptr || pRead->blackboard == nullptr)
        return;
    // Kept past the answer: taken from the command, which frees a record nobody takes.
    m_pOwnBlackBoard.reset(pRead->Take());
    // Set straight after the reset, which frees the record of an earlier refresh that this pointer
    // may still refer to.
    m_pBlackBoard = m_pOwnBlackBoard.get();
    // Only the shield is looked at again; the rest of the screen stays as Fill left it.
    if (Now() < m_pBlackBoard->GetActiveShield())
        ShowShield();
}
