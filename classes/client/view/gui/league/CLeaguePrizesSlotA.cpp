/*
 * Fills the wide prize line of one of the first three places with its trophy, item prize, place
 * name and league points. Init() takes the place from the init info and switches between two
 * layouts, one for the winner and one for second and third. The trophy and the prize icon are
 * created at run time as children of two container nodes, which both Init() and Release() empty.
 */
#include "classes/client/view/gui/league/CLeaguePrizesSlotA.h"

#include "classes/client/view/gui/components/CShadowLabel.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/league/LeagueScreens.h"
#include "classes/common/data/CLeagueDef.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>
#include <string>
#include <utility>

using WidgetBinding::Slot;

namespace
{
constexpr float kPrizeScale = 0.7f;
// Both tables are indexed by the 0-based place and need an entry for each value that the clamp in
// Init() lets through.
const char* const kTrophies[3] = {"grpEsp_iconfirstpositionleague@2x.png", "grpEsp_iconsecondpositionleague@2x.png",
                                  "grpEsp_iconthirdpositionleague@2x.png"};
const char* const kOrdinals[3] = {"##IDS_LIGA_ORD_1##", "##IDS_LIGA_ORD_2##", "##IDS_LIGA_ORD_3##"};
} // namespace

// Can return null, which the prize table checks before it calls Init().
CLeaguePrizesSlotA* CLeaguePrizesSlotA::GetOrCreate()
{
    return GetOrCreateLayer<CLeaguePrizesSlotA>(CGameViewDirector::Get(), nullptr);
}

CLeaguePrizesSlotA::~CLeaguePrizesSlotA()
{
    // The qualified call makes plain that this class's own Release() runs, as overrides of derived
    // classes are out of reach in a destructor.
    CLeaguePrizesSlotA::Release();
}

bool CLeaguePrizesSlotA::Init(const TLSInitInfo& line)
{
    if (!CBaseSGBSlot::Init(line) || !IsInitialised())
        return false;
    // Clamped to 0..2 to stay inside the three-entry tables: a place of 5 is treated as 2, and -1
    // as 0.
    const int i = std::max(0, std::min(line.place, 2));
    // Icons left by an earlier Init() go first, or the new ones would be stacked on top of them.
    for (sg2d::SGNode* pNode : {m_pPrizeNode, m_pIconNode})
        if (pNode != nullptr)
            pNode->removeAllChildrenWithCleanup(true);
    // PrizeLine() receives both as outputs. They start out empty and null, so whatever it leaves
    // unset shows no text or no icon.
    std::string strPrize;
    sg2d::SGNode* pIcon = nullptr;
    (void)LeagueScreens::PrizeLine(LeagueScreens::League(), i, "CLeaguePrizesSlotA::Init()", strPrize, pIcon);
    WidgetBinding::SetText(m_pPrize, strPrize);
    // The icon is scaled and attached only if there is a container to hold it.
    if (pIcon != nullptr && m_pPrizeNode != nullptr)
    {
        pIcon->setScale(kPrizeScale);
        m_pPrizeNode->addChild(pIcon);
    }
    // Exactly one of the two layouts is visible: the first for place 0, the second for places 1
    // and 2.
    if (m_pFirst != nullptr)
        m_pFirst->setVisible(i == 0);
    if (m_pSecond != nullptr)
        m_pSecond->setVisible(i != 0);
    if (i == 0)
        WidgetBinding::SetText(m_pPosition1, LeagueScreens::PlaceName(i));
    else
    {
        // The second layout splits the place into name and ordinal, so it has one label more than
        // the winner's.
        WidgetBinding::SetText(m_pPosition2, LeagueScreens::PlaceName(i));
        WidgetBinding::SetText(m_pPosition2Th, LeagueScreens::Localize(kOrdinals[i]));
    }
    // createWithSpriteFrameName() returns null when the frame is not loaded; the line then simply
    // has no trophy.
    if (m_pIconNode != nullptr)
        if (sg2d::SGSprite* pTrophy = sg2d::SGSprite::createWithSpriteFrameName(kTrophies[i]))
            m_pIconNode->addChild(pTrophy);
    const CLeagueDef* pDef = LeagueScreens::LeagueDef();
    // Without a division the line shows the text for 0 points.
    WidgetBinding::SetText(m_pPoints, LeagueScreens::PlacePointsText(pDef != nullptr ? pDef->GetRewardPoints(i) : 0));
    return true;
}

void CLeaguePrizesSlotA::Release()
{
    if (!IsInitialised())
        return;
    // The run-time icons are removed while the slot is still initialised, before the base class
    // releases the rest.
    for (sg2d::SGNode* pNode : {m_pPrizeNode, m_pIconNode})
        if (pNode != nullptr)
            pNode->removeAllChildrenWithCleanup(true);
    CBaseSGBSlot::Release();
}

CShadowLabel* CLeaguePrizesSlotA::GetLabel(const char* szName) const
{
    const std::pair<const char*, CShadowLabel*> labels[] = {{"position1Lbl", m_pPosition1},
                                                            {"position2Lbl", m_pPosition2},
                                                            {"position2ThLbl", m_pPosition2Th},
                                                            {"premio2Lbl", m_pPrize},
                                                            {"premio1Lbl", m_pPoints}};
    // Names are compared as text, so szName must not be null.
    for (const auto& [szLabel, pLabel] : labels)
        if (std::string(szLabel) == szName)
            return pLabel;
    return nullptr;
}

sg2d::SGNode* CLeaguePrizesSlotA::GetNode(const char* szName) const
{
    const std::pair<const char*, sg2d::SGNode*> nodes[] = {{"nodePrimero", m_pFirst},
                                                           {"nodeSegundo", m_pSecond},
                                                           {"premio2Node", m_pPrizeNode},
                                                           {"nodeIcon", m_pIconNode}};
    for (const auto& [szNode, pNode] : nodes)
        if (std::string(szNode) == szName)
            return pNode;
    // A name that is no container is tried as a label, so one call covers both kinds.
    return GetLabel(szName);
}

bool CLeaguePrizesSlotA::onAssignSGBMemberVariable(sg2d::SGObject*, sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    return WidgetBinding::Bind(pName, pNode,
                               {{"nodePrimero", Slot(m_pFirst)},
                                {"nodeSegundo", Slot(m_pSecond)},
                                {"premio2Node", Slot(m_pPrizeNode)},
                                {"nodeIcon", Slot(m_pIconNode)},
                                {"position1Lbl", Slot(m_pPosition1)},
                                {"position2Lbl", Slot(m_pPosition2)},
                                {"position2ThLbl", Slot(m_pPosition2Th)},
                                {"premio2Lbl", Slot(m_pPrize)},
                                {"premio1Lbl", Slot(m_pPoints)}});
}
