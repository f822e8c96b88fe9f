/*
 * Counts the season points won or lost by a final league place up or down on a bar and then lets
 * the player leave the league. Init() sets the range, bars, texts and icons; onEnter() starts
 * update(), which first waits and then counts. When the count reaches an end of the range,
 * ShowChange() switches the bar to the neighbouring division. The accept button runs OnPlay(), and
 * OnExited() removes the popup on success or enables the button again on failure. m_fProgress
 * serves both the wait and the count, and m_bCounting tells which one is running.
 */
#include "classes/client/view/gui/league/CFinishLeaguePointsPopup.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CSoundMgr.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/league/LeagueNextMatch.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CLeagueDef.h"
#include "classes/common/data/CProfileMgr.h"
#include "classes/common/data/CSharedProfileData.h"
#include "classes/common/data/GameUtils.h"
#include "classes/common/game/CLeague.h"
#include "extensions/GUI/SGControlButton.h"
#include "extensions/GUI/SGScale9Sprite.h"
#include "sg2d/cocoa/SGRef.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <string>
#include <utility>

using WidgetBinding::Slot;

namespace
{
// League types run from 0, the lowest, up to this one. The type above it is no division, and
// SetDivisionIcons() uses it for the ranking entry ahead.
constexpr int kTopLeague = 4;
// Two icons on either side of the current division. It must match the m_icons entries, which are
// bound as 0 to 4.
constexpr int kIconCount = 5;

const CLeagueDef* FindDivision(int32_t nId)
{
    // Null stands for a missing content manager as well as a division that is not found, so
    // callers have to test the result.
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    return pContent != nullptr ? pContent->GetLeagueDef(nId) : nullptr;
}

std::string DivisionName(int nType)
{
    // A type without a name key gives an empty string. Callers that must not blank a label test
    // the key first.
    const char* szKey = LeagueScreens::DivisionNameKey(nType);
    return szKey != nullptr ? LeagueScreens::Localize(szKey) : std::string();
}
} // namespace

CFinishLeaguePointsPopup* CFinishLeaguePointsPopup::Show(int nPosition)
{
    // Places count from 0, so 0 to 2 are the top three. A negative value means no place, for which
    // Init() logs a warning and uses a reward of 0.
    TFLPInitInfo info;
    info.position = nPosition;
    return Screens::Open<CFinishLeaguePointsPopup>(info);
}

CFinishLeaguePointsPopup::~CFinishLeaguePointsPopup()
{
    CFinishLeaguePointsPopup::Release();
}

bool CFinishLeaguePointsPopup::Init(const TFLPInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return false;
    // An exit left over from an earlier use is cancelled before the state is reset.
    m_exit.Cancel();
    m_bCounting = false;
    m_bDivisionChanged = false;
    // -1 means that no sound is playing; update() and onExit() test for it before they stop one.
    m_nSound = -1;
    m_fProgress = 0.0f;
    m_szChange = "";
    m_nPosition = info.position;
    m_pDef = LeagueScreens::LeagueDef();
    // The reward may be negative, and then the points count down. Without a place or a definition
    // it is 0 and the count runs through without changing them.
    m_nReward = m_pDef != nullptr && m_nPosition >= 0 ? m_pDef->GetRewardPoints(m_nPosition) : 0;
    if (m_nPosition < 0 || m_pDef == nullptr)
        g_pLogFunc("WARN", "CFinishLeaguePointsPopup::Init(): no place in a league: no season points counted");
    const CGamePlayerData* pPlayer = LeagueScreens::Player();
    // m_nInitial stays fixed as the base of the count, while m_nShown moves with it.
    m_nInitial = m_nShown = pPlayer != nullptr ? pPlayer->GetLeaguePoints() : 0;
    // Picks the artwork for the result: place 1 shows the top node, place 5 with a reward of 0 the
    // middle one, and place 8 with a reward of -20 the last one. Without a place the reward is 0
    // and all three stay hidden.
    if (m_pTopNode != nullptr)
        m_pTopNode->setVisible(m_nPosition >= 0 && m_nPosition < 3);
    if (m_pMiddleNode != nullptr)
        m_pMiddleNode->setVisible(m_nPosition >= 3 && m_nReward >= 0);
    if (m_pLastNode != nullptr)
        m_pLastNode->setVisible(m_nReward < 0);
    if (m_pAccept != nullptr)
    {
        (void)SetupButton(m_pAccept, LeagueScreens::Localize("##IDS_BT_ACCEPT##").c_str(), nullptr);
        // OnPlay() may have left the button disabled in an earlier use.
        m_pAccept->setEnabled(true);
    }
    // The order matters from here on. The range and the measured bar must both be known before the
    // marker is placed and the bars are sized, and the texts and icons read the range's place and
    // entry ahead.
    SetupRange(m_pDef);
    LeaguePointsBar::Measure(m_bar.redBar, m_bar.greenBar, m_fBarLeft, m_fBarLength);
    m_fProgress = 0.0f;
    PlaceMarker(m_nShown);
    SizeBars();
    FillTexts();
    SetDivisionIcons();
    return true;
}

void CFinishLeaguePointsPopup::SetupRange(const CLeagueDef* pDef)
{
    // Starting from a fresh range also drops the place and the entry ahead of the previous one.
    m_range = LeaguePointsBar::TRange();
    // Without a definition both ends equal the shown points, a range of length 0 that
    // PlaceMarker() handles separately.
    if (pDef == nullptr)
        m_range.minimum = m_range.maximum = m_nShown;
    else
        m_range = LeaguePointsBar::Range(*pDef, m_nShown, "CFinishLeaguePointsPopup::SetupRange()");
    WidgetBinding::SetText(m_pMinimumLabel, std::to_string(m_range.minimum));
    WidgetBinding::SetText(m_pMaximumLabel, std::to_string(m_range.maximum));
}

void CFinishLeaguePointsPopup::PlaceMarker(int32_t nPoints)
{
    if (m_bar.marker == nullptr)
        return;
    // Not clamped: after a division change the points may stand outside the new bar. A bar without a range
    // stands full at or above its minimum.
    const int32_t nRange = m_range.maximum - m_range.minimum;
    const float fRatio = nRange > 0 ? static_cast<float>(nPoints - m_range.minimum) / static_cast<float>(nRange)
                                    : LeaguePointsBar::Ratio(m_range, nPoints);
    m_bar.marker->setPositionX(m_fBarLeft + m_fBarLength * fRatio);
}

void CFinishLeaguePointsPopup::SizeBars()
{
    // ShowChange() does not size the bars again, so their widths stay those of the season's
    // division after the range has switched.
    const int nType = m_pDef != nullptr ? m_pDef->GetLeagueType() : 0;
    const float fShare = m_pDef != nullptr ? LeaguePointsBar::RedShare(*m_pDef, m_range) : 0.0f;
    LeaguePointsBar::SizeBars(nType, m_fBarLength, fShare, m_bar);
}

void CFinishLeaguePointsPopup::FillTexts()
{
    if (m_pTitle != nullptr)
        m_pTitle->SetText(LeagueScreens::Localize("##IDS_LEAGUE_RESULTS_HEADER##"));
    const int nType = m_pDef != nullptr ? m_pDef->GetLeagueType() : -1;
    // The lowest division has type 0 and none below it, so its previous id is not looked up and
    // the left label stays empty.
    const CLeagueDef* pPrevious = m_pDef != nullptr && nType != 0 ? FindDivision(m_pDef->GetPrevLeage()) : nullptr;
    WidgetBinding::SetText(m_pLeft, pPrevious != nullptr ? LeagueScreens::Localize(pPrevious->GetName().c_str())
                                                         : std::string());
    const CLeagueDef* pNext = m_pDef != nullptr ? FindDivision(m_pDef->GetNextLeague()) : nullptr;
    // The top division has no next one to name, so the right label shows the rank instead. The
    // place counts from 0: place 0 reads as 1, and a negative place leaves the heading without a
    // number.
    if (nType == kTopLeague)
        WidgetBinding::SetText(m_pRight, GameUtils::ToUpper(LeagueScreens::Localize("##IDS_RANK_HEADER##")) +
                                             (m_range.place >= 0 ? std::to_string(m_range.place + 1) : std::string()));
    else
        WidgetBinding::SetText(m_pRight,
                               pNext != nullptr ? LeagueScreens::Localize(pNext->GetName().c_str()) : std::string());
    WidgetBinding::SetText(m_pPointsLabel, std::to_string(m_nShown));
    // Hidden until ShowChange() shows it in place of the caption.
    if (m_pMessage != nullptr)
        m_pMessage->setVisible(false);
    WidgetBinding::SetText(m_pCaption, LeagueScreens::Localize("##IDS_LEAGUE_RESULTS_ACTUAL##"));
    // The key is tested first so that an unknown type leaves the label as it is instead of
    // blanking it.
    if (LeagueScreens::DivisionNameKey(nType) != nullptr)
        WidgetBinding::SetText(m_pDivision, DivisionName(nType));
}

void CFinishLeaguePointsPopup::SetDivisionIcons()
{
    const int nType = m_pDef != nullptr ? m_pDef->GetLeagueType() : -1;
    // A type without an icon of its own, such as the -1 used when there is no definition, gets no
    // neighbours either.
    if (LeagueScreens::DivisionIcon(nType) == nullptr)
        return;
    // Left to right: two divisions below, the one below, this one, the one above, two above; past the top division
    // the crest of the ranking entry ahead.
    for (int k = 0; k < kIconCount; ++k)
    {
        if (m_icons[k] == nullptr)
            continue;
        // With type 4 the five slots stand for types 2, 3, 4, 5 and 6: the fourth takes the crest
        // of the entry ahead, if there is one. With type 1 they stand for -1 to 3. A slot for
        // which no icon is found stays empty.
        const int nIconType = nType + k - 2;
        sg2d::SGNode* pIcon = nullptr;
        if (const char* szFrame = LeagueScreens::DivisionIcon(nIconType))
            pIcon = sg2d::SGSprite::createWithSpriteFrameName(szFrame);
        else if (nIconType == kTopLeague + 1 && m_range.ahead != nullptr)
            pIcon = CProfileMgr::CreateProfileNode(m_range.ahead->GetTeamProfile().shieldLayers);
        // The icon hangs below the layout's node, and Release() clears these children so that a
        // later Init() does not stack a second one on top.
        if (pIcon != nullptr)
            m_icons[k]->addChild(pIcon);
    }
}

void CFinishLeaguePointsPopup::onEnter()
{
    CBaseSGBLayer::onEnter();
    // onExit() stops the updates, so entering again resumes the wait or the count where it stood.
    // Both conditions are needed: a progress of 1 means the end just while counting, since during
    // the wait it is the moment before the count starts.
    if (IsInitialised() && !(m_bCounting && m_fProgress >= 1.0f))
        scheduleUpdate();
}

void CFinishLeaguePointsPopup::update(float fDt)
{
    if (!IsInitialised())
        return;
    // First phase, a pause before the count. Frame times are added up until they reach 1, and
    // capping each at kLongFrame keeps one slow frame from using up the pause.
    if (!m_bCounting)
    {
        if (m_fProgress < 1.0f)
            m_fProgress += std::min(fDt, kLongFrame);
        if (m_fProgress < 1.0f)
            return;
        // The same member now starts again as the counted fraction of the reward, from 0 to 1.
        m_fProgress = 0.0f;
        m_bCounting = true;
        // The handle is kept because the sound has to be stopped explicitly, at the end of the
        // count or in onExit().
        if (CSoundMgr* pSound = CSoundMgr::GetInstance())
            m_nSound = pSound->PlayEffect(m_nReward >= 0 ? "FX_LEAGUE_POINTS_POS" : "FX_LEAGUE_POINTS_NEG", true);
        return;
    }
    if (m_fProgress < 1.0f)
    {
        // A frame longer than kLongFrame advances by a fixed step, so a hitch does not make the
        // points jump by its full length.
        const float fStep = fDt > kLongFrame ? kLongFrameStep : fDt * kCountPace;
        // The cap at 1 makes the last step add exactly the whole reward, not more.
        m_fProgress = std::min(m_fProgress + fStep, 1.0f);
        // Starting at 100 with a reward of 50, half the progress shows 125. Starting at 20 with
        // -50 it would be -5, which is raised to 0, so the shown points never go negative.
        m_nShown = std::max(m_nInitial + static_cast<int32_t>(m_fProgress * static_cast<float>(m_nReward)), 0);
        WidgetBinding::SetText(m_pPointsLabel, std::to_string(m_nShown));
        // The marker moves just while the points are strictly inside the range; at or beyond an
        // end it stays put unless ShowChange() places it on a new bar.
        if (m_nShown < m_range.maximum && m_nShown > m_range.minimum)
            PlaceMarker(m_nShown);
        // Reaching the maximum exactly is enough. The flag allows one division change per count;
        // if ShowChange() returns early the flag stays false and the test runs again on the next
        // frame.
        if (m_nShown >= m_range.maximum && !m_bDivisionChanged)
            ShowChange(true);
        else if (m_nShown <= m_range.minimum && !m_bDivisionChanged)
            ShowChange(false);
    }
    // Runs in the same frame as the last step, so the final points are already shown when updates
    // and sound stop.
    if (m_fProgress >= 1.0f)
    {
        unscheduleUpdate();
        if (m_nSound != -1)
            if (CSoundMgr* pSound = CSoundMgr::GetInstance())
                pSound->StopEffect(m_nSound);
        m_nSound = -1;
    }
}

void CFinishLeaguePointsPopup::ShowChange(bool bPromotion)
{
    const int nType = m_pDef != nullptr ? m_pDef->GetLeagueType() : -1;
    // There is nothing above the top division or below type 0, so the bar stays as it is and
    // m_bDivisionChanged is not set.
    if (m_pDef == nullptr || (bPromotion && nType == kTopLeague) || (!bPromotion && nType == 0))
        return;
    const CLeagueDef* pOther = FindDivision(bPromotion ? m_pDef->GetNextLeague() : m_pDef->GetPrevLeage());
    if (pOther == nullptr)
    {
        g_pLogFunc("WARN", "CFinishLeaguePointsPopup::ShowChange(): division %d has no %s division", nType,
                   bPromotion ? "next" : "previous");
        return;
    }
    // The kept definition stays the season's own: both tables below read by the division the season was played in.
    SetupRange(pOther);
    // The marker has to follow the new range. With 300 points, moving from a range of 100 to 300
    // to one of 300 to 500 takes it from the right end of the bar to the left.
    PlaceMarker(m_nShown);
    m_bDivisionChanged = true;
    m_szChange = bPromotion ? "ligaSubir" : "ligaBajar";
    PlayAnimation(m_szChange, nullptr, nullptr);
    // The message takes the caption's place, so one is hidden as the other appears.
    if (m_pCaption != nullptr)
        m_pCaption->setVisible(false);
    if (m_pMessage != nullptr)
    {
        m_pMessage->setVisible(true);
        m_pMessage->SetText(
            LeagueScreens::Localize(bPromotion ? "##IDS_LEAGUE_RESULTS_UP##" : "##IDS_LEAGUE_RESULTS_DOWN##"));
    }
    // After a promotion from type 2 the new type is 3, and the second pair of side labels names
    // types 2 and 4. Where a neighbour has no name key, its label is left untouched.
    const int nNew = bPromotion ? nType + 1 : nType - 1;
    WidgetBinding::SetText(m_pDivision, DivisionName(nNew));
    if (LeagueScreens::DivisionNameKey(nNew - 1) != nullptr)
        WidgetBinding::SetText(m_pLeft2, DivisionName(nNew - 1));
    if (LeagueScreens::DivisionNameKey(nNew + 1) != nullptr)
        WidgetBinding::SetText(m_pRight2, DivisionName(nNew + 1));
}

void CFinishLeaguePointsPopup::OnPlay(sg2d::SGObject*, unsigned int)
{
    // Ignores further presses while an exit is still under way.
    if (!IsInitialised() || m_exit.IsRunning())
        return;
    if (m_pAccept != nullptr)
        m_pAccept->setEnabled(false);
    CLeague* pLeague = LeagueScreens::LeagueObject();
    // No wait popup: the accept button stays disabled meanwhile; a failure shows the error popup.
    CScreenCommand::TOptions options;
    options.waitPopup = false;
    // When Follow() returns false the failure is handled right here, or the accept button would
    // stay disabled. The callback captures this, which is why Release() cancels m_exit.
    if (!m_exit.Follow(
            pLeague != nullptr ? pLeague->ExitLeague() : nullptr,
            [this](bool bDone, CKeloLatentResult*) { OnExited(bDone); }, options))
        OnExited(false);
}

void CFinishLeaguePointsPopup::OnExited(bool bDone)
{
    if (bDone)
    {
        // Removing the popup may drop its last reference while a callback started through its own
        // member m_exit is still running, so this reference holds it until the method returns.
        const sg2d::SGRef<sg2d::SGObject> pKeepAlive(this);
        if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
            (void)pScene->RemoveLayer(this);
        return;
    }
    g_pLogFunc("WARN", "CFinishLeaguePointsPopup::OnExited(): the league could not be left");
    // The player may try again once the error is read.
    if (m_pAccept != nullptr)
        m_pAccept->setEnabled(true);
}

void CFinishLeaguePointsPopup::onExit()
{
    CBaseSGBLayer::onExit();
    // Pairs with scheduleUpdate() in onEnter(). Progress is kept, so the count can go on after
    // another entry.
    unscheduleUpdate();
    // A popup that leaves in the middle of the count would otherwise leave its sound playing, as
    // update() no longer gets to stop it.
    if (m_nSound != -1)
    {
        if (CSoundMgr* pSound = CSoundMgr::GetInstance())
            pSound->StopEffect(m_nSound);
        m_nSound = -1;
    }
}

void CFinishLeaguePointsPopup::Release()
{
    if (!IsInitialised())
        return;
    // Cancelled first, since the exit callback uses this popup.
    m_exit.Cancel();
    for (sg2d::SGNode* pNode : m_icons)
        if (pNode != nullptr)
            pNode->removeAllChildrenWithCleanup(true);
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CFinishLeaguePointsPopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

float CFinishLeaguePointsPopup::GetMarkerX() const
{
    // Returns 0 when the layout has no marker, so 0 alone does not prove a position.
    return m_bar.marker != nullptr ? m_bar.marker->getPositionX() : 0.0f;
}

float CFinishLeaguePointsPopup::GetRedWidth() const
{
    return m_bar.redBar != nullptr ? m_bar.redBar->getContentSize().width : 0.0f;
}

CShadowLabel* CFinishLeaguePointsPopup::GetLabel(const char* szName) const
{
    // Built anew on each call, so it holds the pointers as currently bound. The names repeat those
    // in onAssignSGBMemberVariable() and must be kept in step with them.
    const std::pair<const char*, CShadowLabel*> labels[] = {
        {"SGLabelCopaIzq", m_pLeft},       {"SGLabelCopaDer", m_pRight},          {"SGLabelCopaIzq2", m_pLeft2},
        {"SGLabelCopaDer2", m_pRight2},    {"SGLabelPuntosMin", m_pMinimumLabel}, {"SGLabelPuntosMax", m_pMaximumLabel},
        {"SGLabelPuntos", m_pPointsLabel}, {"SGLabelRecompensa", m_pCaption},     {"SGLabelEnhorabuena", m_pMessage},
        {"SGLabeLigaActual", m_pDivision}};
    // Compares the text, not the pointers; szName must not be null.
    for (const auto& [szLabel, pLabel] : labels)
        if (std::string(szLabel) == szName)
            return pLabel;
    return nullptr;
}

sg2d::SGNode* CFinishLeaguePointsPopup::GetNode(const char* szName) const
{
    // Looks through the popup's own nodes first, then the parts of the bar, then the labels. A
    // name listed here ends the search even if its node is not bound, and the result is then null.
    const std::pair<const char*, sg2d::SGNode*> nodes[] = {
        {"SGNodePrimeros", m_pTopNode}, {"SGNodeMedio", m_pMiddleNode}, {"SGNodeUltimos", m_pLastNode},
        {"nodeIzqNueva", m_icons[0]},   {"nodeIzq", m_icons[1]},        {"nodeTop", m_icons[2]},
        {"nodeDer", m_icons[3]},        {"nodeDerNueva", m_icons[4]}};
    for (const auto& [szNode, pNode] : nodes)
        if (std::string(szNode) == szName)
            return pNode;
    if (sg2d::SGNode* pNode = LeaguePointsBar::Node(m_bar, szName))
        return pNode;
    return GetLabel(szName);
}

bool CFinishLeaguePointsPopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    // The bar's parts live in m_bar and get the first chance at each name; what they do not take
    // is matched against the popup's own widgets.
    if (LeaguePointsBar::Bind(m_bar, pName, pNode))
        return true;
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGNodePrimeros", Slot(m_pTopNode)},
                                {"SGNodeMedio", Slot(m_pMiddleNode)},
                                {"SGNodeUltimos", Slot(m_pLastNode)},
                                {"nodeIzqNueva", Slot(m_icons[0])},
                                {"nodeIzq", Slot(m_icons[1])},
                                {"nodeTop", Slot(m_icons[2])},
                                {"nodeDer", Slot(m_icons[3])},
                                {"nodeDerNueva", Slot(m_icons[4])},
                                {"SGLabelTitulo", Slot(m_pTitle)},
                                {"SGLabelCopaIzq", Slot(m_pLeft)},
                                {"SGLabelCopaDer", Slot(m_pRight)},
                                {"SGLabelCopaIzq2", Slot(m_pLeft2)},
                                {"SGLabelCopaDer2", Slot(m_pRight2)},
                                {"SGLabelPuntosMin", Slot(m_pMinimumLabel)},
                                {"SGLabelPuntosMax", Slot(m_pMaximumLabel)},
                                {"SGLabelPuntos", Slot(m_pPointsLabel)},
                                {"SGLabelRecompensa", Slot(m_pCaption)},
                                {"SGLabelEnhorabuena", Slot(m_pMessage)},
                                {"SGLabeLigaActual", Slot(m_pDivision)},
                                {"aceptarbtn", Slot(m_pAccept)}});
}

sg2d::extension::SEL_SGControlHandler CFinishLeaguePointsPopup::onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                                              sg2d::SGString* pName)
{
    // The layout spells the handler with a small first letter, unlike the method it maps to.
    if (WidgetBinding::Is(pName, "onPlay"))
        return sgcontrol_selector(CFinishLeaguePointsPopup::OnPlay);
    return CBaseSGBLayer::onResolveSGBSGControlSelector(pTarget, pName);
}
