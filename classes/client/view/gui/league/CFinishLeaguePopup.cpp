/*
 * Shows a season's outcome in one pass and then hands over to the points popup. Init works out the
 * reward from the final place and the league's definition, then passes that one figure to the
 * texts and to the outcome's nodes, tint, timeline and sound, which sort it into top three,
 * penalty or middle. The widgets are members bound by name from the layout, and a missing one is
 * skipped. OnPlay removes this layer and opens the next popup with the same place; Release takes
 * out the icons that were added here before the base class releases its part.
 */
#include "classes/client/view/gui/league/CFinishLeaguePopup.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/CSoundMgr.h"
#include "classes/client/view/gui/components/CCustomBMFontLabel.h"
#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameScene.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/Screens.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/kit/ScreenKit.h"
#include "classes/client/view/gui/league/CFinishLeaguePointsPopup.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "classes/common/data/CLeagueDef.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/cocoa/SGRef.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <string>
#include <utility>

using WidgetBinding::Slot;

CFinishLeaguePopup* CFinishLeaguePopup::Show(int nPosition)
{
    TLPInitInfo info;
    info.position = nPosition;
    return Screens::Open<CFinishLeaguePopup>(info);
}

// Named with its class because a destructor does not dispatch to overrides. After an earlier
// Release the guard there makes this call do nothing.
CFinishLeaguePopup::~CFinishLeaguePopup()
{
    CFinishLeaguePopup::Release();
}

bool CFinishLeaguePopup::Init(const TLPInitInfo& info)
{
    // The base call comes first: the widget members are used right after it, and a layer that did
    // not become initialised must not be filled.
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return false;
    m_nPosition = info.position;
    if (m_nPosition < 0)
        g_pLogFunc("WARN", "CFinishLeaguePopup::Init(): the player has no place in the league: no reward shown");
    if (m_pAccept != nullptr)
        (void)SetupButton(m_pAccept, LeagueScreens::Localize("##IDS_BT_ACCEPT##").c_str(), nullptr);
    const CLeagueDef* pDef = LeagueScreens::LeagueDef();
    // Without a definition or a place the reward is 0, which is no penalty, so a player at -1 gets
    // the middle outcome. The check on the place also keeps -1 from being passed as a place to
    // GetRewardPoints.
    const int32_t nReward = pDef != nullptr && m_nPosition >= 0 ? pDef->GetRewardPoints(m_nPosition) : 0;
    FillTexts(nReward);
    ShowOutcome(nReward);
    return true;
}

// Writes the texts for m_nPosition and the given reward, where a negative reward means points
// lost.
void CFinishLeaguePopup::FillTexts(int32_t nReward)
{
    // Places count from 0, so 0, 1 and 2 are the first three; the lower bound keeps -1 out of
    // them.
    const bool bTop = m_nPosition >= 0 && m_nPosition < 3;
    if (m_pTitle != nullptr)
        m_pTitle->SetText(LeagueScreens::Localize("##IDS_LIG_HEADER##"));
    WidgetBinding::SetText(m_pPoints, std::to_string(nReward) + " " + LeagueScreens::Localize("##IDS_RES_PUNTOLIGA##"));
    // A top place is tested before the sign of the reward. Place 1 reads as champion, place 6 with
    // -10 as loser, and place 4 with 0 or more as the middle text.
    WidgetBinding::SetText(m_pCongratulation, LeagueScreens::Localize(bTop ? "##IDS_LIG_CHAMPIONS_LABEL##"
                                                                           : (nReward < 0 ? "##IDS_LIG_LOSER_LABEL##"
                                                                                          : "##IDS_LIG_MID_LABEL##")));
    WidgetBinding::SetText(m_pPlace, LeagueScreens::PlaceText(m_nPosition));
    WidgetBinding::SetText(m_pPlaceSuffix, LeagueScreens::OrdinalText(m_nPosition));
    WidgetBinding::SetText(m_pRewardCaption,
                           LeagueScreens::Localize(nReward < 0 ? "##IDS_LIG_PEN##" : "##IDS_LIG_REW##"));
    // The colour is set only for a loss and not put back otherwise, so the labels keep the
    // layout's colour in the other cases.
    if (nReward < 0)
        for (CShadowLabel* pLabel : {m_pPlace, m_pPlaceSuffix, m_pPoints})
            if (pLabel != nullptr)
                pLabel->setColor(kPenaltyTextColour);
    std::string strPrize;
    sg2d::SGNode* pIcon = nullptr;
    // PrizeLine runs only for a top place and fills the text and the icon through its last two
    // arguments. Otherwise the text stays empty, the icon stays null and the prize label is
    // hidden.
    const bool bPrize = bTop && LeagueScreens::PrizeLine(LeagueScreens::League(), m_nPosition,
                                                         "CFinishLeaguePopup::FillTexts()", strPrize, pIcon);
    if (m_pPrize != nullptr)
    {
        m_pPrize->setVisible(bPrize);
        m_pPrize->SetText(strPrize);
    }
    if (pIcon != nullptr && m_pPrizeIcon != nullptr)
        m_pPrizeIcon->addChild(pIcon);
}

// Picks one of three outcomes and applies it to the nodes, the tint, the timeline and the sound
// together, so that they agree.
void CFinishLeaguePopup::ShowOutcome(int32_t nReward)
{
    const CLeagueDef* pDef = LeagueScreens::LeagueDef();
    const int nType = pDef != nullptr ? pDef->GetLeagueType() : -1;
    // The type is -1 without a league definition. A division without an icon name, or a sprite
    // that cannot be created, leaves the node empty.
    if (m_pLeagueIcon != nullptr && LeagueScreens::DivisionIcon(nType) != nullptr)
        if (sg2d::SGSprite* pIcon = sg2d::SGSprite::createWithSpriteFrameName(LeagueScreens::DivisionIcon(nType)))
            m_pLeagueIcon->addChild(pIcon);
    const bool bTop = m_nPosition >= 0 && m_nPosition < 3;
    // Top takes precedence over penalty, so exactly one of the three nodes is switched on. Place 7
    // with -5 shows the last node, place 7 with 0 the middle one.
    const bool bPenalty = !bTop && nReward < 0;
    if (m_pTopNode != nullptr)
        m_pTopNode->setVisible(bTop);
    if (m_pMiddleNode != nullptr)
        m_pMiddleNode->setVisible(!bTop && !bPenalty);
    if (m_pLastNode != nullptr)
        m_pLastNode->setVisible(bPenalty);
    const sg2d::sgColor3B tint = bTop ? kTopColour : (bPenalty ? kPenaltyColour : kMiddleColour);
    for (sg2d::SGSprite* pSprite : {m_pShine, m_pKineticLine, m_pRewardShine})
        if (pSprite != nullptr)
            pSprite->setColor(tint);
    // The member keeps a bare pointer, which works because each choice is a string literal and
    // lives as long as the program.
    m_szTimeline = bTop ? "primeros" : (bPenalty ? "ultimo" : "medios");
    PlayAnimation(m_szTimeline, nullptr, nullptr);
    if (CSoundMgr* pSound = CSoundMgr::GetInstance())
        (void)pSound->PlayEffect(bPenalty ? "FX_LEAGUE_END_BAD" : "FX_LEAGUE_END_GOOD", false);
}

void CFinishLeaguePopup::OnPlay(sg2d::SGObject*, unsigned int)
{
    if (!IsInitialised())
        return;
    // Removing the layer may drop the last reference to this popup, and m_nPosition is still read
    // afterwards for the next one. The extra reference keeps the object alive until the method
    // returns.
    const sg2d::SGRef<sg2d::SGObject> pKeepAlive(this);
    if (CGameScene* pScene = CGameViewDirector::CurrentGameScene())
        (void)pScene->RemoveLayer(this);
    (void)CFinishLeaguePointsPopup::Show(m_nPosition);
}

void CFinishLeaguePopup::Release()
{
    if (!IsInitialised())
        return;
    // These children were added by FillTexts and ShowOutcome, not by the layout. Were they left on
    // nodes that are filled again, a second icon would sit on top of the first.
    for (sg2d::SGNode* pNode : {m_pPrizeIcon, m_pLeagueIcon})
        if (pNode != nullptr)
            pNode->removeAllChildrenWithCleanup(true);
    CBaseSGBLayer::Release();
}

CSceneLayer::TLayerInfo CFinishLeaguePopup::GetLayerInfo()
{
    return WidgetBinding::PopupLayerInfo(kKindPopup);
}

THeaderConfig CFinishLeaguePopup::GetHeaderConfig()
{
    return ScreenKit::CityHeaderConfig(std::string());
}

// Finds a label by its layout name, or null when the name is not in the table or the label was not
// bound. szName must not be null, as it is compared as a string.
CShadowLabel* CFinishLeaguePopup::GetLabel(const char* szName) const
{
    const std::pair<const char*, CShadowLabel*> labels[] = {
        {"SGLabelEnhorabuena", m_pCongratulation}, {"SGLabelPuesto", m_pPlace},
        {"SGLabelPuestoth", m_pPlaceSuffix},       {"SGLabelRecompensa", m_pRewardCaption},
        {"SGLabelRecompensa1", m_pPoints},         {"SGLabelRecompensa2", m_pPrize}};
    for (const auto& [szLabel, pLabel] : labels)
        if (std::string(szLabel) == szName)
            return pLabel;
    return nullptr;
}

sg2d::SGNode* CFinishLeaguePopup::GetNode(const char* szName) const
{
    const std::pair<const char*, sg2d::SGNode*> nodes[] = {
        {"SGNodeIconReco2", m_pPrizeIcon},   {"SGNodePrimeros", m_pTopNode}, {"SGNodeMedio", m_pMiddleNode},
        {"SGNodeUltimos", m_pLastNode},      {"nodeTop", m_pLeagueIcon},     {"shinePosit", m_pShine},
        {"cineticLinePost", m_pKineticLine}, {"shineRec", m_pRewardShine}};
    for (const auto& [szNode, pNode] : nodes)
        if (std::string(szNode) == szName)
            return pNode;
    // Names outside the node table are tried as labels, so one lookup serves both kinds; an
    // unknown name ends as null.
    return GetLabel(szName);
}

bool CFinishLeaguePopup::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"SGLabelTitulo", Slot(m_pTitle)},
                                {"SGLabelEnhorabuena", Slot(m_pCongratulation)},
                                {"SGLabelPuesto", Slot(m_pPlace)},
                                {"SGLabelPuestoth", Slot(m_pPlaceSuffix)},
                                {"SGLabelRecompensa", Slot(m_pRewardCaption)},
                                {"SGLabelRecompensa1", Slot(m_pPoints)},
                                {"SGLabelRecompensa2", Slot(m_pPrize)},
                                {"SGNodeIconReco2", Slot(m_pPrizeIcon)},
                                {"SGNodePrimeros", Slot(m_pTopNode)},
                                {"SGNodeMedio", Slot(m_pMiddleNode)},
                                {"SGNodeUltimos", Slot(m_pLastNode)},
                                {"nodeTop", Slot(m_pLeagueIcon)},
                                {"shinePosit", Slot(m_pShine)},
                                {"cineticLinePost", Slot(m_pKineticLine)},
                                {"shineRec", Slot(m_pRewardShine)},
                                {"playbtn", Slot(m_pAccept)}});
}

sg2d::extension::SEL_SGControlHandler CFinishLeaguePopup::onResolveSGBSGControlSelector(sg2d::SGObject* pTarget,
                                                                                        sg2d::SGString* pName)
{
    // Only the button's own selector is answered here; other names go on to the base class.
    if (WidgetBinding::Is(pName, "onPlay"))
        return sgcontrol_selector(CFinishLeaguePopup::OnPlay);
    return CBaseSGBLayer::onResolveSGBSGControlSelector(pTarget, pName);
}
