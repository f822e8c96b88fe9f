/*
 * Drives the main header: player values, crest, XP bar, side icons over the city, the boost footer
 * and the next-match clock. The layout fills the fields through the Members table, then Init sets
 * them up and connects the listeners and the tick that keep them current. Screens change the look
 * through Configure, which leads to ApplyMode and SetShown. Tick refreshes the side icons and the
 * clock, whose frame blinks through a chain of delayed calls from BlinkIn to BlinkOut to
 * BlinkAgain. Release ends the listeners, tick, drag proxies and blinking, while the side icons
 * stay until destruction.
 */
#include "classes/client/view/gui/headers/CHeaderCompMain.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/components/CResizeTo.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CSlideButton.h"
#include "classes/client/view/gui/framework/CityScreens.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/framework/ICityScene.h"
#include "classes/client/view/gui/framework/ICityView.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/headers/HeaderScreens.h"
#include "classes/client/view/gui/headers/IHeaderSideIcon.h"
#include "classes/client/view/gui/headers/TFooterInitInfo.h"
#include "classes/common/IGameLocalization.h"
#include "classes/common/IGameServerInfo.h"
#include "classes/common/data/CGameDataMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CGameWorldData.h"
#include "classes/common/data/CLeagueData.h"
#include "classes/common/data/CMainData.h"
#include "classes/common/data/CPlayerDataEvents.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/data/quest/CQuestMgrData.h"
#include "classes/common/game/CChampionshipMgr.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CLeagueMgr.h"
#include "classes/common/game/CQuestMgr.h"
#include "classes/common/game/CTutorialMgr.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/SGRGBAProtocol.h"
#include "sg2d/actions/SGCallFunc.h"
#include "sg2d/actions/SGDelayTime.h"
#include "sg2d/actions/SGEaseSineInOut.h"
#include "sg2d/actions/SGFadeIn.h"
#include "sg2d/actions/SGFadeOut.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/cocoa/SGArray.h"
#include "sg2d/cocoa/SGString.h"

#include <algorithm>
#include <utility>

using namespace sg2d;

namespace
{
const sgColor3B kClockLongColour = {196, 255, 30};
const sgColor3B kClockShortColour = {255, 66, 0};
constexpr int kShortModeSeconds = 60;
// Shared by the fades on the frame pieces and the delayed call on the header itself, so blinking
// can be stopped without ending other actions.
constexpr int kBlinkTag = 0x4d42;

CGamePlayerData* LocalPlayer()
{
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    const CGameWorldData* pWorld = pData ? pData->GetWorldData() : nullptr;
    return pWorld ? pWorld->GetPlayerData() : nullptr;
}

CMainData* LocalMainData()
{
    const CGameDataMgr* pData = CGameDataMgr::GetInstance();
    return pData ? pData->GetMainData() : nullptr;
}

// The player's league record while the player has a league.
CLeagueData* LocalLeague()
{
    CChampionshipMgr* pChampionships = CGameWorld::GetChampionshipMgr();
    CLeagueMgr* pLeagues = CGameWorld::GetLeagueMgr();
    if (pChampionships == nullptr || pLeagues == nullptr || !pChampionships->HasLeague())
        return nullptr;
    return pLeagues->m_league.GetLeagueData();
}

CBaseSGBLayer::TSGBInitInfo TouchInfo()
{
    CBaseSGBLayer::TSGBInitInfo info;
    info.touchEnabled = true;
    return info;
}

// The first control button at or below the node, depth first.
extension::SGControlButton* FindButton(SGNode* pNode)
{
    if (auto* pButton = dynamic_cast<extension::SGControlButton*>(pNode))
        return pButton;
    SGArray* pChildren = pNode->getChildren();
    for (unsigned int i = 0; pChildren != nullptr && i < pChildren->count(); ++i)
        if (auto* pFound = FindButton(static_cast<SGNode*>(pChildren->objectAtIndex(i))))
            return pFound;
    return nullptr;
}

// A node counts as below itself, and a null node is below nothing.
bool IsBelow(SGNode* pNode, SGNode* pAncestor)
{
    for (; pNode != nullptr; pNode = pNode->getParent())
        if (pNode == pAncestor)
            return true;
    return false;
}

// Null when there is no city scene or its first layer is not a city view.
SGNode* CityMap()
{
    CGameScene* pCity = ICityScene::GetCurrent();
    auto* pView = pCity ? dynamic_cast<ICityView*>(pCity->GetFirstLayer()) : nullptr;
    return pView ? pView->GetCityMap() : nullptr;
}
} // namespace

CHeaderCompMain::CHeaderCompMain() = default;

CHeaderCompMain::~CHeaderCompMain()
{
    // Release comes first because the drag proxies were made on buttons inside the icons. The
    // icons are then taken out by hand, as they may be parked under the root scene rather than
    // under this header.
    CHeaderCompMain::Release();
    for (TSideIcon& icon : m_icons)
        if (icon.pLayer != nullptr)
        {
            icon.pLayer->removeFromParentAndCleanup(true);
            icon.pLayer.reset();
        }
}

bool CHeaderCompMain::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    m_bButtonsBlocked = false;
    m_bHomePopsToCity = true;
    InitMembers();
    // A city header that fails is logged and the rest of the header is still set up.
    if (m_pHeaderCity != nullptr && !m_pHeaderCity->Init(TouchInfo()))
        g_pLogFunc("WARN", "CHeaderCompMain::Init(): the city header did not initialise");
    InitFooter();
    // Forgetting the last crest makes RefreshPlayerValues below build it again for any crest with
    // a non-empty description.
    m_strCrestDescription.clear();
    if (const CGamePlayerData* pPlayer = LocalPlayer(); pPlayer != nullptr)
        SetCityName(pPlayer->GetProfile().teamName.c_str());
    // Measured before RefreshPlayerValues starts resizing the bar. Taken later, a partly filled
    // width could pass for the full one.
    m_fXPBarFullWidth = m_pXPBar != nullptr ? m_pXPBar->getContentSize().width : 0.0f;
    if (const CMainData* pMain = LocalMainData(); pMain != nullptr && m_pNick != nullptr)
        m_pNick->SetText(pMain->GetNick());
    RefreshPlayerValues(LocalPlayer());
    MakeSideIcons();
    ApplyMode(kModeMain, "");
    RefreshXPBar();
    // Follows ApplyMode because the home button's state depends on m_nMode.
    SetButtonsEnabled(true);
    m_sideIcons.clear();
    m_fNextIconY = 0.0f;
    // With 0 ticks left, the first TickClock that finds a match near enough switches the phase at
    // once.
    m_nClockPhaseTicks = 0;
    m_bClockPhaseIsClock = m_bClockShown = m_bFrameBlinking = false;
    m_bFrameLongMode = m_bFrameShortMode = m_bFrameColourDirty = false;
    m_bNoRowLogged = false;
    // -1 when there is no league or no row for the user; the caption then keeps the empty text
    // from InitMembers.
    m_nLeagueRow = FindLeagueRow();
    if (m_nLeagueRow >= 0 && m_pMatchCaption != nullptr)
        m_pMatchCaption->SetText(GameUtils::Localize("##IDS_NEXT_MATCH_LABEL_1##"));
    m_playerListener.Connect(CPlayerDataEvents::Get().OnChanged, this, &CHeaderCompMain::RefreshPlayerValues);
    if (CMainData* pMain = LocalMainData())
        m_nickListener.Connect(pMain->OnNickChanged, this, &CHeaderCompMain::OnNickChanged);
    m_ticking.Set(true);
    return IsInitialised();
}

void CHeaderCompMain::InitMembers()
{
    WidgetBinding::SetText(m_pMoreCoins, GameUtils::Localize("##IDS_BT_BUY_3##"));
    WidgetBinding::SetText(m_pLevelCaption, GameUtils::Localize("##IDS_GEN_LABEL_LEVEL##"));
    for (CShadowLabel* pLabel : {m_pPremiumCoins, m_pLevel, m_pContextLabel, m_pMatchCaption, m_pMatchTime})
        WidgetBinding::SetText(pLabel, "");
    CCustomButton::Setup(m_pHomeBtn, "", false, sgcontrol_selector(CHeaderCompMain::OnHomePressed), this);
    CCustomButton::Setup(m_pPremiumBtn, "", false, sgcontrol_selector(CHeaderCompMain::OnPremiumPressed), this);
    // No handler is given here; OnProfilePressed is offered to the layout by name in
    // onResolveSGBSGControlSelector.
    if (m_pProfileBtn != nullptr)
        (void)SetupButton(m_pProfileBtn, "", nullptr);
    GameUtils::SetVisible(m_pClockFrame, false);
}

void CHeaderCompMain::InitFooter()
{
    if (m_pFooter == nullptr)
        return;
    if (auto* pFooter = dynamic_cast<CBaseSGBLayer*>(m_pFooter))
    {
        // footerInfo only points at contentInfo, which ends with this block, so a footer must not
        // keep that pointer after its Init.
        const CBaseSGBLayer::TSGBInitInfo contentInfo;
        TFooterInitInfo footerInfo;
        footerInfo.title = GameUtils::Localize("##IDS_BT_BOOST##");
        footerInfo.contentInfo = &contentInfo;
        if (!pFooter->Init(footerInfo))
            g_pLogFunc("WARN", "CHeaderCompMain::Init(): the boost footer did not initialise");
    }
    m_pFooter->stopActionByTag(kFooterSlideTag);
    m_pFooter->setVisible(true);
    // The footer waits just under its shown position: with a height of 90 it sits at y = -90 and
    // SetShown moves it to 0. It stays visible meanwhile, so the slide needs no visibility change.
    m_pFooter->setPositionY(-m_pFooter->getContentSize().height);
    m_bFooterShown = false;
}

void CHeaderCompMain::MakeSideIcons()
{
    CGameViewDirector* pDirector = CGameViewDirector::Get();
    for (TSideIcon& icon : m_icons)
    {
        // Icons made by an earlier Init are kept, as Release does not drop them.
        if (icon.pLayer != nullptr || pDirector == nullptr)
            continue;
        // A pooled node is preferred. Without one, a layer is created only if CityScreens says the
        // class is built, and bBuilt later picks the wording of the warning.
        CBaseSGBLayer* pLayer = pDirector->GetPooledNode(icon.szName);
        const bool bBuilt = pLayer != nullptr || CityScreens::IsBuilt(icon.szName);
        if (pLayer == nullptr && bBuilt)
            pLayer = GetOrCreateLayer<CBaseSGBLayer>(pDirector, icon.szName, nullptr);
        auto* pIcon = dynamic_cast<IHeaderSideIcon*>(pLayer);
        // An icon that fails here leaves its pLayer null, so GetSideIcon answers null for it and
        // the next Init tries again.
        if (pIcon == nullptr || !pIcon->InitIcon(CBaseSGBLayer::TSGBInitInfo()))
        {
            g_pLogFunc("WARN", "CHeaderCompMain::Init(): side icon %s %s: left out", icon.szName,
                       bBuilt ? "cannot be had" : "has no game class");
            continue;
        }
        icon.pLayer.reset(pLayer);
        ParkSideIcon(pLayer);
    }
}

// An icon out of use waits under the root scene, or outside the node tree when there is no root
// scene.
void CHeaderCompMain::ParkSideIcon(CBaseSGBLayer* pIcon)
{
    if (CGameScene* pRoot = CGameViewDirector::RootScene())
        GameUtils::ReparentNode(pIcon, pRoot, pIcon->getZOrder(), true);
    else
        pIcon->removeFromParentAndCleanup(true);
}

void CHeaderCompMain::Release()
{
    // The guard lets the destructor call this after an earlier Release: the listeners and proxies
    // are then left alone and just the base's Release runs.
    if (IsInitialised())
    {
        m_playerListener.Disconnect();
        m_nickListener.Disconnect();
        m_ticking.Set(false);
        for (const sg2d::SGRef<CSlideButton>& pProxy : m_iconProxies)
            pProxy->Release();
        m_iconProxies.clear();
        // Both halves of the blinking must stop, the fades on the pieces and the delayed call on
        // this node, or BlinkOut could still run on a released header.
        for (SGNode* pPiece : FramePieces())
            if (pPiece != nullptr)
                pPiece->stopActionByTag(kBlinkTag);
        stopActionByTag(kBlinkTag);
    }
    CBaseSGBLayer::Release();
}

const CMemberTable<CHeaderCompMain>& CHeaderCompMain::Members()
{
    // Built once and used in both directions: Bind stores a node by its layout name and Find reads
    // the field back by the same name. The strings must match the layout's spelling exactly.
    static const CMemberTable<CHeaderCompMain> table{
        {"header", &CHeaderCompMain::m_pHeader},
        {"footer", &CHeaderCompMain::m_pFooter},
        {"headerCityComp", &CHeaderCompMain::m_pHeaderCity},
        {"iconHome", &CHeaderCompMain::m_pIconHome},
        {"profileNode", &CHeaderCompMain::m_pProfileNode},
        {"premiumBtnNode", &CHeaderCompMain::m_pPremiumNode},
        {"iconContainer", &CHeaderCompMain::m_pIconContainer},
        {"eventoCompeticion", &CHeaderCompMain::m_pEventBadge},
        {"escudo", &CHeaderCompMain::m_pCrest},
        {"escudoTitulo", &CHeaderCompMain::m_pTitleCrest},
        {"frameClockM", &CHeaderCompMain::m_pClockFrame},
        {"xpBarGreenBg", &CHeaderCompMain::m_pXPBar},
        {"cityName_v2", &CHeaderCompMain::m_pCityName},
        {"contextLabel", &CHeaderCompMain::m_pContextLabel},
        {"moreCoinsText_v2", &CHeaderCompMain::m_pMoreCoins},
        {"playerPremiumCoins_v2", &CHeaderCompMain::m_pPremiumCoins},
        {"lvl_v2", &CHeaderCompMain::m_pLevel},
        {"levellbl_v2", &CHeaderCompMain::m_pLevelCaption},
        {"nick", &CHeaderCompMain::m_pNick},
        {"partidoLiga", &CHeaderCompMain::m_pMatchCaption},
        {"tiempoLiga", &CHeaderCompMain::m_pMatchTime},
        {"homeBtn", &CHeaderCompMain::m_pHomeBtn},
        {"premiumBtn", &CHeaderCompMain::m_pPremiumBtn},
        {"profileBtn", &CHeaderCompMain::m_pProfileBtn},
        {"cornerSupIzq", &CHeaderCompMain::m_pCornerTopLeft},
        {"cornerSupDer", &CHeaderCompMain::m_pCornerTopRight},
        {"cornerInfIzq", &CHeaderCompMain::m_pCornerBottomLeft},
        {"cornerInfDer", &CHeaderCompMain::m_pCornerBottomRight},
        {"lineIzq", &CHeaderCompMain::m_pLineLeft},
        {"lineDer", &CHeaderCompMain::m_pLineRight},
        {"lineSup", &CHeaderCompMain::m_pLineTop},
        {"lineInf", &CHeaderCompMain::m_pLineBottom},
    };
    return table;
}

bool CHeaderCompMain::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    // The table's answer is final; a name it lacks is not passed on to the base class.
    return Members().Bind(*this, pName, pNode);
}

extension::SEL_SGControlHandler CHeaderCompMain::onResolveSGBSGControlSelector(SGObject* pTarget, SGString* pName)
{
    if (WidgetBinding::Is(pName, "onProfilePressed"))
        return sgcontrol_selector(CHeaderCompMain::OnProfilePressed);
    if (WidgetBinding::Is(pName, "OnPremiumPressed"))
        return sgcontrol_selector(CHeaderCompMain::OnPremiumPressed);
    return CBaseSGBLayer::onResolveSGBSGControlSelector(pTarget, pName);
}

SGNode* CHeaderCompMain::GetMember(const char* szName) const
{
    return Members().Find(*this, szName);
}

// Pieces the layout did not supply are null in the array, so callers check each one.
std::array<SGNode*, 8> CHeaderCompMain::FramePieces() const
{
    return {m_pCornerTopLeft, m_pCornerTopRight, m_pCornerBottomLeft, m_pCornerBottomRight,
            m_pLineLeft,      m_pLineRight,      m_pLineTop,          m_pLineBottom};
}

// Null for an unknown name and for an icon that could not be made. szName itself must not be null,
// since it is compared as a string.
CBaseSGBLayer* CHeaderCompMain::GetSideIcon(const char* szName) const
{
    for (const TSideIcon& icon : m_icons)
        if (std::string(icon.szName) == szName)
            return icon.pLayer;
    return nullptr;
}

bool CHeaderCompMain::IsTouchInside(SGTouch* pTouch)
{
    if (isVisible() && m_pHeader != nullptr && HitTest(m_pHeader, pTouch))
        return true;
    // The footer counts by its flag, which SetShown changes when a slide starts: a footer sliding
    // away no longer takes touches, while one sliding in already does.
    return m_bFooterShown && m_pFooter != nullptr && HitTest(m_pFooter, pTouch);
}

void CHeaderCompMain::Configure(const THeaderConfig& config)
{
    setTouchEnabled(true);
    setVisible(config.visible);
    // A hidden header ignores the rest of the config and keeps its previous name, mode and footer
    // state.
    if (!config.visible)
        return;
    if (config.bringToFront && getParent() != nullptr)
    {
        getParent()->reorderChild(this, 0);
        getParent()->sortAllChildren();
    }
    // An empty name normally means "leave it"; with replaceCityName set it clears the label.
    if (!config.cityName.empty() || config.replaceCityName)
        SetCityName(config.cityName.c_str());
    SetShown(config.boostFooterShown, config.boostFooterAnimated);
    if (config.mode >= kModeMain && config.mode <= kModeTitle)
        ApplyMode(config.mode, config.title);
    // A screen that keeps the header's look still says what goes under its name: the screen before it may have
    // left its own subtitle there.
    else if (m_pContextLabel != nullptr)
        m_pContextLabel->SetText(config.title);
    GameUtils::SetVisible(m_pEventBadge, config.eventBadgeVisible);
}

// nMode must be one of the three modes, because it indexes the table below unchecked; Configure
// tests the range before calling.
void CHeaderCompMain::ApplyMode(int nMode, const std::string& strTitle)
{
    m_nMode = nMode;
    // Which nodes each mode shows: main, reduced, title.
    const std::pair<SGNode*, std::array<bool, 3>> rows[] = {
        {m_pHomeBtn, {false, true, true}},        {m_pIconHome, {false, true, false}},
        {m_pContextLabel, {false, false, true}},  {m_pProfileBtn, {true, false, false}},
        {m_pProfileNode, {true, false, false}},   {m_pHeaderCity, {true, false, false}},
        {m_pPremiumNode, {true, true, true}},     {m_pPremiumBtn, {true, true, true}},
        {m_pIconContainer, {true, false, false}}, {m_pTitleCrest, {false, false, true}},
    };
    // The modes count from 1 and the columns from 0: mode 2 reads column 1, which shows the home
    // button and icon and hides the profile and city header.
    for (const auto& [pNode, shown] : rows)
        GameUtils::SetVisible(pNode, shown[nMode - 1]);
    // Reduced mode offers the way home; the title mode shows it without letting it work. Blocked buttons stay off.
    if (m_pHomeBtn != nullptr && nMode != kModeMain)
        m_pHomeBtn->SetEnabled(nMode == kModeReduced && !m_bButtonsBlocked);
    if (nMode == kModeTitle && m_pContextLabel != nullptr)
        m_pContextLabel->SetText(strTitle);
    if (nMode == kModeMain && ICityScene::IsCityOnTop())
        RefreshSideIcons();
}

void CHeaderCompMain::SetShown(bool bShown, bool bAnimated)
{
    // Asking for the state the footer already has, or is sliding towards, changes nothing, so a
    // running slide is not restarted.
    if (bShown == m_bFooterShown || m_pFooter == nullptr)
        return;
    // An unfinished slide would keep pulling the footer towards its old target.
    m_pFooter->stopActionByTag(kFooterSlideTag);
    const SGPoint target(m_pFooter->getPositionX(), bShown ? 0.0f : -m_pFooter->getContentSize().height);
    if (bAnimated)
    {
        SGAction* pSlide = SGEaseSineInOut::create(SGMoveTo::create(kFooterSlideTime, target));
        pSlide->setTag(kFooterSlideTag);
        m_pFooter->runAction(pSlide);
    }
    else
    {
        m_pFooter->setPosition(target);
    }
    // Set at the start of the slide, not at its end, so an opposite request in mid-slide is
    // accepted and turns the footer round.
    m_bFooterShown = bShown;
}

void CHeaderCompMain::DisableButtons()
{
    // The flag outlives this call so that a later ApplyMode does not switch the home button back
    // on; EnableButtons or the next Init clears it.
    m_bButtonsBlocked = true;
    SetButtonsEnabled(false);
}

void CHeaderCompMain::EnableButtons()
{
    m_bButtonsBlocked = false;
    SetButtonsEnabled(true);
}

void CHeaderCompMain::SetButtonsEnabled(bool bEnabled)
{
    if (m_pPremiumBtn != nullptr)
        m_pPremiumBtn->SetEnabled(bEnabled);
    if (m_pProfileBtn != nullptr)
        m_pProfileBtn->setEnabled(bEnabled);
    // In title mode the home button stays off even when the others are enabled, in keeping with
    // ApplyMode.
    if (m_pHomeBtn != nullptr)
        m_pHomeBtn->SetEnabled(bEnabled && m_nMode != kModeTitle);
}

void CHeaderCompMain::SetCityName(const char* szText)
{
    if (m_pCityName != nullptr && szText != nullptr)
        m_pCityName->SetString(szText);
}

// Adds the two content heights, for example 100 + 40 = 140. Visibility is not asked, so the city
// header's height counts in the modes that hide it too.
float CHeaderCompMain::GetHeaderHeight() const
{
    float fHeight = m_pHeader != nullptr ? m_pHeader->getContentSize().height : 0.0f;
    if (m_pHeaderCity != nullptr)
        fHeight += m_pHeaderCity->getContentSize().height;
    return fHeight;
}

void CHeaderCompMain::OnHomePressed(SGObject*, unsigned int)
{
    // Fired before the flag is read, so a listener can clear m_bHomePopsToCity and deal with the
    // tap itself.
    OnHomeTapped.Fire(this);
    if (m_bHomePopsToCity)
        GoHome();
}

void CHeaderCompMain::GoHome()
{
    // Restores the default, so a screen that took over the home button does so for one visit,
    // until the next GoHome.
    m_bHomePopsToCity = true;
    if (CGameScene* pScene = CGameScene::GetRunning())
        pScene->PopToFirstLayer();
    OnReturnedHome.Fire(this);
}

void CHeaderCompMain::OnPremiumPressed(SGObject*, unsigned int)
{
    // Its opener gives the premium shop touches, as wherever it opens.
    (void)Screens::Open<CPremiumShopPopUp>({});
}

void CHeaderCompMain::OnProfilePressed(SGObject*, unsigned int)
{
    (void)Screens::Open<CProfileTabs>({});
}

void CHeaderCompMain::OnNickChanged(CMainData* pMainData)
{
    if (m_pNick != nullptr && pMainData != nullptr)
        m_pNick->SetText(pMainData->GetNick());
}

// Runs from Init and on each OnChanged of the player events. A null player leaves the shown values
// as they are.
void CHeaderCompMain::RefreshPlayerValues(CGamePlayerData* pPlayer)
{
    if (pPlayer == nullptr)
        return;
    WidgetBinding::SetText(m_pPremiumCoins, GameUtils::FormatNumber(pPlayer->GetPremium(), 1));
    WidgetBinding::SetText(m_pLevel, GameUtils::FormatNumber(pPlayer->GetLevel(), 0));
    RefreshXPBar();
    const std::vector<TProfileItem>& crest = pPlayer->GetProfile().shieldLayers;
    // The description serves as the key of the crest on show: player changes that leave it alike
    // return here and spare the nodes a rebuild.
    const std::string strCrest = CProfileMgr::BuildProfileString(crest);
    if (strCrest == m_strCrestDescription)
        return;
    // Each holder gets a crest node of its own, since a node has one parent.
    for (SGNode* pHolder : {m_pCrest, m_pTitleCrest})
    {
        if (pHolder == nullptr)
            continue;
        pHolder->removeAllChildrenWithCleanup(true);
        if (SGNode* pCrestNode = CProfileMgr::CreateProfileNode(crest))
            pHolder->addChild(pCrestNode);
    }
    m_strCrestDescription = strCrest;
}

void CHeaderCompMain::RefreshXPBar()
{
    const CGamePlayerData* pPlayer = LocalPlayer();
    if (m_pXPBar == nullptr || pPlayer == nullptr)
        return;
    // A full width of 200 at a progress of 0.25 gives 50. A negative progress is held at 0, while
    // nothing here caps one above 1.
    const float fWidth = std::max(m_fXPBarFullWidth * pPlayer->GetLevelProgress(), 0.0f);
    // Ends a resize still under way, which would otherwise compete with the new one over the
    // width.
    m_pXPBar->stopAllActions();
    m_pXPBar->runAction(CResizeTo::create(0.2f, SGSize(fWidth, m_pXPBar->getContentSize().height)));
    // A nine-slice sprite draws its corners at any width: an empty bar shows nothing.
    m_pXPBar->setVisible(fWidth > 0);
}

void CHeaderCompMain::RefreshSideIcons()
{
    const CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    // While a tutorial sequence runs, the quest icon keeps its present state, shown or not; the
    // league icon below is updated regardless.
    if (pTutorial == nullptr || !pTutorial->IsSequenceRunning())
    {
        const CQuestMgr* pQuests = CGameWorld::GetQuestMgr();
        const CQuestMgrData* pQuestData = pQuests ? pQuests->GetQuestMgrData() : nullptr;
        // The slots are fixed by index: m_icons[0] is the quest icon and m_icons[1] the league
        // icon, so the array's order must not change.
        SetIconWanted(m_icons[0].pLayer, pQuestData != nullptr && pQuestData->FindUncollectedQuest() != nullptr);
    }
    const CGamePlayerData* pPlayer = LocalPlayer();
    SetIconWanted(m_icons[1].pLayer, pPlayer != nullptr && !pPlayer->GetLeagueID().empty());
}

void CHeaderCompMain::SetIconWanted(CBaseSGBLayer* pLayer, bool bWanted)
{
    auto* pIcon = dynamic_cast<IHeaderSideIcon*>(pLayer);
    // RefreshSideIcons comes here on each tick with the city on top, so an icon already in the
    // wanted state must drop out; otherwise it would be added again. A null layer also ends here.
    if (pIcon == nullptr || pIcon->IsActive() == bWanted)
        return;
    pIcon->SetActive(bWanted);
    if (bWanted)
        AddSideIcon(pLayer);
    else
        RemoveSideIcon(pLayer);
}

void CHeaderCompMain::AddSideIcon(CBaseSGBLayer* pIcon)
{
    if (pIcon == nullptr || m_pIconContainer == nullptr)
        return;
    SGNode* pMap = CityMap();
    auto* pMapLayer = dynamic_cast<SGLayer*>(pMap);
    // One less than the map's priority, so a map at -10 puts the icon at -11. Without a map layer
    // the header's own priority is the starting point.
    GameUtils::SetTouchPriority(pIcon, (pMapLayer ? pMapLayer->getTouchPriority() : getTouchPriority()) - 1);
    GameUtils::ReparentNode(pIcon, m_pIconContainer, pIcon->getZOrder(), true);
    m_sideIcons.push_back(pIcon);
    // Icons stack downwards: the first sits at y = 0 and the second at -kSideIconStep.
    // m_fNextIconY holds the next free place.
    pIcon->setPosition(SGPoint(0, m_fNextIconY));
    m_fNextIconY -= kSideIconStep;
    // A drag that starts on the icon's button still scrolls the map.
    extension::SGControlButton* pButton = FindButton(pIcon);
    // Without a map or a button the icon still shows and only the drag proxy is left out.
    if (pMap == nullptr || pButton == nullptr)
        return;
    if (CSlideButton* pProxy = CSlideButton::Create(CSlideButton::TSlideBtnInfo(pMap, pButton)))
        m_iconProxies.emplace_back(pProxy);
}

void CHeaderCompMain::RemoveSideIcon(CBaseSGBLayer* pIcon)
{
    auto it = std::find(m_sideIcons.begin(), m_sideIcons.end(), pIcon);
    if (it == m_sideIcons.end())
        return;
    ParkSideIcon(pIcon);
    DropProxyOf(pIcon);
    // Closes the gap: with icons at 0 and -kSideIconStep, removing the first moves the second up
    // to 0, and the next free place goes from two steps down to one.
    for (auto later = it + 1; later != m_sideIcons.end(); ++later)
        (*later)->setPositionY((*later)->getPositionY() + kSideIconStep);
    m_sideIcons.erase(it);
    m_fNextIconY += kSideIconStep;
}

void CHeaderCompMain::DropProxyOf(CBaseSGBLayer* pIcon)
{
    for (auto it = m_iconProxies.begin(); it != m_iconProxies.end(); ++it)
    {
        SGLayer* pButton = (*it)->GetButton();
        // The proxy knows its button, not the icon, so the match is made by walking up the
        // button's parents.
        if (pButton == nullptr || !IsBelow(pButton, pIcon))
            continue;
        (*it)->Release();
        // erase invalidates the iterator, so the method returns at once; AddSideIcon makes at most
        // one proxy per icon.
        m_iconProxies.erase(it);
        return;
    }
}

int CHeaderCompMain::FindLeagueRow() const
{
    const CLeagueData* pLeague = LocalLeague();
    return pLeague ? pLeague->FindPlayerByUserId(IGameServerInfo::Get().GetLoggedUserId()) : -1;
}

// The side icons are looked at only while the city is on top, but the clock runs under other
// screens too.
void CHeaderCompMain::Tick()
{
    if (ICityScene::IsCityOnTop())
        RefreshSideIcons();
    TickClock();
}

void CHeaderCompMain::TickClock()
{
    const CLeagueData* pLeague = LocalLeague();
    if (pLeague == nullptr)
        return;
    // Looked up on each tick, so a change of the user's row in the league is picked up.
    m_nLeagueRow = FindLeagueRow();
    if (m_nLeagueRow < 0)
    {
        // A league the user has no row in has no next match of the user's.
        if (!m_bNoRowLogged)
            g_pLogFunc("WARN", "CHeaderCompMain::Tick(): the league has no row for the user: no next-match clock");
        m_bNoRowLogged = true;
        HideMatchClock();
        return;
    }
    const int nRival = pLeague->GetScheduleEntry(m_nLeagueRow, pLeague->GetCurrentDay());
    const int32_t nMatchTime = pLeague->GetMatchTime(m_nLeagueRow, nRival);
    // A negative match time stands for no match and becomes -1, which the next test rejects.
    // Otherwise this is the difference to server time: a match at 1000 with the server at 940
    // leaves 60.
    const int nRemaining = nMatchTime < 0 ? -1 : nMatchTime - IGameServerInfo::Get().GetServerTime();
    // The clock shows from 1 up to and including kClockWindow, and not once today's match is
    // played.
    if (nRemaining > kClockWindow || nRemaining < 1 || pLeague->IsTodayMatchPlayed())
    {
        HideMatchClock();
        return;
    }
    WidgetBinding::SetText(m_pMatchTime, FormatSecondsDHMS(nRemaining));
    // The old value is tested and then lowered. After a switch sets 10, the next nine calls see 10
    // down to 2 and the tenth sees 1 and switches, so a phase lasts ten ticks.
    if (m_nClockPhaseTicks-- <= 1)
        SwitchClockPhase(nRemaining);
    ShowMatchClock(nRemaining);
}

void CHeaderCompMain::HideMatchClock()
{
    // Each part acts only if it is on, so calling this on every tick does not replay the "name"
    // animation.
    if (m_bClockPhaseIsClock)
    {
        PlayAnimation("name", nullptr, nullptr);
        m_bClockPhaseIsClock = false;
    }
    if (m_bFrameBlinking)
    {
        GameUtils::SetVisible(m_pClockFrame, false);
        // The delayed call may still be pending. It finds m_bClockShown false and ends the chain,
        // or BlinkIn stops it if the clock returns sooner.
        m_bClockShown = m_bFrameBlinking = false;
    }
}

void CHeaderCompMain::SwitchClockPhase(int nRemaining)
{
    // Exactly 60 already counts as short: the label takes the short colour and the phase lasts 5
    // ticks instead of 10.
    const bool bShort = nRemaining <= kShortModeSeconds;
    if (m_bClockPhaseIsClock)
    {
        PlayAnimation("name", nullptr, nullptr);
    }
    else
    {
        PlayAnimation("clock", nullptr, nullptr);
        // Coloured only on the way into the clock phase, so crossing the limit in the middle of
        // that phase shows at the next one.
        if (m_pMatchTime != nullptr)
            m_pMatchTime->setColor(bShort ? kClockShortColour : kClockLongColour);
    }
    m_bClockPhaseIsClock = !m_bClockPhaseIsClock;
    m_nClockPhaseTicks = bShort ? 5 : 10;
    WidgetBinding::SetText(m_pMatchCaption,
                           GameUtils::Localize(bShort ? "##IDS_NEXT_MATCH_LABEL_2##" : "##IDS_NEXT_MATCH_LABEL_1##"));
}

void CHeaderCompMain::ShowMatchClock(int nRemaining)
{
    GameUtils::SetVisible(m_pClockFrame, true);
    // The label's tint switches at 60 s, the frame's at 59 s.
    if (nRemaining < kShortModeSeconds && !m_bFrameShortMode)
    {
        // Init clears both mode flags, so the first call takes one of the two branches and marks
        // the colour for setting. Later calls do so only when the mode flips.
        m_bFrameShortMode = true;
        m_bFrameLongMode = false;
        m_bFrameColourDirty = true;
    }
    else if (nRemaining >= kShortModeSeconds && !m_bFrameLongMode)
    {
        m_bFrameLongMode = true;
        m_bFrameShortMode = false;
        m_bFrameColourDirty = true;
    }
    m_bClockShown = true;
    // One blinking chain at a time: while it runs, it renews itself and picks up mode changes in
    // BlinkIn.
    if (!m_bFrameBlinking)
    {
        m_bFrameBlinking = true;
        BlinkIn();
    }
}

void CHeaderCompMain::BlinkIn()
{
    // Removes what is left of an earlier chain, whose delayed call would otherwise run beside the
    // new one.
    stopActionByTag(kBlinkTag);
    for (SGNode* pPiece : FramePieces())
        if (pPiece != nullptr)
            pPiece->stopActionByTag(kBlinkTag);
    // The colour changes only at the start of a fade-in, so a mode flip waits until the running
    // cycle is over.
    if (m_bFrameColourDirty)
    {
        m_bFrameColourDirty = false;
        for (SGNode* pPiece : FramePieces())
            if (auto* pRGBA = dynamic_cast<SGRGBAProtocol*>(pPiece))
                pRGBA->setColor(m_bFrameShortMode ? kClockShortColour : kClockLongColour);
    }
    // Length of one half of the blink: in and out together take 1 s in short mode and 3 s in long
    // mode.
    m_fBlinkStep = m_bFrameShortMode ? 0.5f : 1.5f;
    for (SGNode* pPiece : FramePieces())
        if (pPiece != nullptr)
        {
            SGAction* pFade = SGFadeIn::create(m_fBlinkStep);
            pFade->setTag(kBlinkTag);
            pPiece->runAction(pFade);
        }
    // The delay equals the fade, so BlinkOut is due as the pieces reach full opacity.
    SGAction* pNext = SGSequence::createWithTwoActions(
        SGDelayTime::create(m_fBlinkStep), SGCallFunc::create(this, SG_CALLFUNC_SELECTOR(CHeaderCompMain::BlinkOut)));
    pNext->setTag(kBlinkTag);
    runAction(pNext);
}

void CHeaderCompMain::BlinkOut()
{
    // The clock was hidden during the fade-in. Clearing the flag lets ShowMatchClock start a new
    // chain later.
    if (!m_bClockShown)
    {
        m_bFrameBlinking = false;
        return;
    }
    for (SGNode* pPiece : FramePieces())
        if (pPiece != nullptr)
        {
            pPiece->stopActionByTag(kBlinkTag);
            // Uses the step BlinkIn stored, so both halves of a cycle are equally long even if the
            // mode flips between them.
            SGAction* pFade = SGFadeOut::create(m_fBlinkStep);
            pFade->setTag(kBlinkTag);
            pPiece->runAction(pFade);
        }
    SGAction* pNext = SGSequence::createWithTwoActions(
        SGDelayTime::create(m_fBlinkStep), SGCallFunc::create(this, SG_CALLFUNC_SELECTOR(CHeaderCompMain::BlinkAgain)));
    pNext->setTag(kBlinkTag);
    runAction(pNext);
}

void CHeaderCompMain::BlinkAgain()
{
    // Going back through BlinkIn rather than just repeating the fades lets each cycle take up a
    // new colour and speed.
    if (m_bClockShown)
        BlinkIn();
    else
        m_bFrameBlinking = false;
}
