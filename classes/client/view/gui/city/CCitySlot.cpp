/*
 * Draws one plot of the city map from its building's record and opens the building screen when the
 * plot is tapped. Init places the node by its definition and makes a hidden crane; SetBuilding
 * then stores the building. Refresh does the drawing, when the node enters the scene or at once if
 * it is already running: it picks the picture, then the level badge, then the crane, and that
 * order settles which lies on top. A tap goes from HandleTap through the outline test to OnTapped,
 * which reads the record afresh.
 */
#include "classes/client/view/gui/city/CCitySlot.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/system/core/SWFNode.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CGenericLoader.h"
#include "classes/client/view/gui/framework/CScreenLog.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/client/view/gui/kit/CLevelIcon.h"
#include "classes/client/view/gui/kit/ScreenArguments.h"
#include "classes/common/IGameSound.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CBuildingDef.h"
#include "classes/common/data/CCitySlotDef.h"
#include "classes/common/data/CGamePlayerData.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CityLookup.h"
#include "classes/common/data/quest/CTutorialMgrData.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CGameWorld.h"
#include "classes/common/game/CTutorialMgr.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <cmath>

class CBuildingLayer;

namespace
{
constexpr const char* kCraneAnimation = "Construction_crane_size.json";
} // namespace

CCitySlot::~CCitySlot()
{
    CCitySlot::Release();
}

CCitySlot* CCitySlot::Create(const CCitySlotDef* pDef)
{
    auto* pSlot = new CCitySlot();
    (void)pSlot->Init(pDef);
    // The node goes to the autorelease pool, so a caller that keeps it must retain it or add it to
    // a parent.
    pSlot->autorelease();
    return pSlot;
}

bool CCitySlot::Init(const CCitySlotDef* pDef)
{
    Release();
    if (pDef == nullptr || !SGNode::init())
        return false;
    // Release does nothing while this is false, so an Init that failed above leaves nothing to
    // undo.
    m_bInitialised = true;
    m_pSlotDef = pDef;
    m_pBuilding = nullptr;
    m_pPlotSprite = nullptr;
    m_pLevelIcon.reset();
    const float v = pDef->GetVerticalOffset();
    // With a vertical offset of 50 the footprint is 100 x 50 points, and the anchor lies at (50,
    // 0) inside it.
    setContentSize(sg2d::SGSize(2 * v, v));
    setAnchorPoint(sg2d::SGPoint(0.5f, 0.0f));
    setPosition(sg2d::SGPoint(pDef->GetX() + 33.0f, pDef->GetY() + 31.0f));
    m_pCrane = SWFNode::CreateNode(kCraneAnimation, this, 0);
    if (m_pCrane != nullptr)
    {
        // Children are placed from the node's lower left corner, so the anchor in points puts the
        // crane at the footprint's bottom middle.
        m_pCrane->setPosition(getAnchorPointInPoints());
        m_pCrane->setVisible(false);
    }
    return true;
}

void CCitySlot::Release()
{
    // The destructor calls this too, so a second call has to be harmless.
    if (!m_bInitialised)
        return;
    m_pBuilding = nullptr;
    RemoveLevelIcon();
    if (m_pCrane != nullptr)
        SWFNode::RemoveNode(m_pCrane);
    m_pCrane = nullptr;
    m_bInitialised = false;
}

void CCitySlot::SetBuilding(CBuilding* pBuilding)
{
    m_pBuilding = pBuilding;
    const CBuildingData* pRecord = pBuilding != nullptr ? pBuilding->GetBuildingData() : nullptr;
    // A building without a record counts as no building; dropping the pointer keeps GetBuilding()
    // in step with the empty picture.
    if (pRecord == nullptr)
    {
        m_pBuilding = nullptr;
        ShowEmpty();
        return;
    }
    m_nLevel = pRecord->GetLevel();
    // Off the scene only the building and its level are stored; onEnter draws them later.
    if (isRunning())
        Refresh();
}

void CCitySlot::onEnter()
{
    SGNode::onEnter();
    // Catches up with whatever SetBuilding stored, or the record changed, while the node was not
    // running.
    Refresh();
}

void CCitySlot::ShowEmpty()
{
    const int nType = m_pSlotDef != nullptr ? m_pSlotDef->GetType() : -1;
    SetPlotSprite(nType == CCitySlotDef::kKindSportsHall
                      ? "emptyplotsportshall.png"
                      : (nType == CCitySlotDef::kKindStadium ? "emptyplotstadium.png" : "emptyplot.png"));
    // The plot may have held a building until now, so its badge and crane have to go as well.
    RemoveLevelIcon();
    if (m_pCrane != nullptr)
        m_pCrane->setVisible(false);
}

void CCitySlot::Refresh()
{
    const CBuildingData* pRecord = m_pBuilding != nullptr ? m_pBuilding->GetBuildingData() : nullptr;
    const CBuildingDef* pDef = pRecord != nullptr ? pRecord->GetBuildingDef() : nullptr;
    // A definition without levels has no picture to offer; stopping here also keeps nMaxIndex
    // below from becoming -1.
    if (pRecord == nullptr || pDef == nullptr || pDef->GetLevelCount() == 0)
    {
        ShowEmpty();
        return;
    }
    m_nLevel = pRecord->GetLevel();
    // While a building is under way it shows its first picture.
    const int nState = pRecord->GetState();
    const int nMaxIndex = static_cast<int>(pDef->GetLevelCount()) - 1;
    // The level is clamped to the pictures there are: with four levels nMaxIndex is 3, so level 2
    // shows picture 2 and level 6 shows picture 3. A building being upgraded or demolished shows
    // picture 0 whatever its level.
    const int nIndex = nState == CBuildingData::kStateUpgrading || nState == CBuildingData::kStateDemolishing
                           ? 0
                           : std::max(0, std::min(m_nLevel, nMaxIndex));
    SetPlotSprite(pDef->GetLevelVisualID(nIndex));
    ShowLevelIcon();
    if (m_pCrane == nullptr)
        return;
    if (nIndex != 0)
    {
        m_pCrane->setVisible(false);
        return;
    }
    // The badge has just been put at child count - 1, so the crane goes right below it. With
    // picture, crane and badge as the three children, the badge gets 2 and the crane 1, both above
    // a picture that was swapped in after them.
    reorderChild(m_pCrane, static_cast<int>(getChildrenCount()) - 2);
    m_pCrane->PlayLabel(CraneLabel(), true, false);
}

const char* CCitySlot::CraneLabel() const
{
    // The building is drawn at its plot's size, and so is the crane that raises it.
    const int nKind = m_pSlotDef != nullptr ? m_pSlotDef->GetType() : -1;
    return nKind == CCitySlotDef::kKindStadium ? "size03"
                                               : (nKind == CCitySlotDef::kKindSportsHall ? "size02" : "size01");
}

void CCitySlot::SetPlotSprite(const std::string& strFrame)
{
    // An unchanged frame keeps its sprite, so repeated refreshes cost little. If the sprite could
    // not be made last time, the same name is tried again.
    if (m_pPlotSprite != nullptr && m_strPlotFrame == strFrame)
        return;
    if (m_pPlotSprite != nullptr)
        m_pPlotSprite->removeFromParentAndCleanup(true);
    // The removal may have freed the sprite, as this pointer does not retain it.
    m_pPlotSprite = nullptr;
    m_strPlotFrame = strFrame;
    m_pPlotSprite = sg2d::SGSprite::createWithSpriteFrameName(strFrame.c_str());
    if (m_pPlotSprite == nullptr)
        return;
    m_pPlotSprite->setAnchorPoint(sg2d::SGPoint(0.5f, 0.0f));
    m_pPlotSprite->setPosition(getAnchorPointInPoints());
    // A building's pictures are drawn for the kind of plot it is meant for; on a plot of another kind it is drawn
    // at this plot's width, so that it fills the footprint and its badge stands on its roof.
    const float fWidth = m_pPlotSprite->getContentSize().width;
    // A picture 200 points wide on a footprint of 100 gets scale 0.5. The height shrinks with it,
    // which is why HitTestPoint multiplies by the sprite's scale.
    if (fWidth > 0.0f)
        m_pPlotSprite->setScale(getContentSize().width / fWidth);
    addChild(m_pPlotSprite);
}

void CCitySlot::ShowLevelIcon()
{
    // The badge is made once and kept until the plot is emptied or released; later refreshes only
    // give it the new level. Refresh calls this after finding a record, so m_pBuilding is not null
    // here.
    if (m_pLevelIcon == nullptr)
    {
        m_pLevelIcon.reset(GetOrCreateLayer<CLevelIcon>(CGameViewDirector::Get(), nullptr));
        if (m_pLevelIcon == nullptr)
        {
            g_pLogFunc("WARN", "CCitySlot::Refresh(): no level badge for plot %d", m_pSlotDef->GetID());
            return;
        }
        CLevelIcon::SLIInitInfo info;
        info.buildingData = m_pBuilding->GetBuildingData();
        if (!m_pLevelIcon->Init(info))
            g_pLogFunc("WARN", "CCitySlot::Refresh(): the level badge of plot %d did not initialise",
                       m_pSlotDef->GetID());
        const sg2d::SGPoint anchor = getAnchorPointInPoints();
        // On a footprint 50 points high the badge sits 30 points above the base.
        m_pLevelIcon->setPosition(sg2d::SGPoint(anchor.x, anchor.y + getContentSize().height * 0.6f));
        addChild(m_pLevelIcon);
    }
    m_pLevelIcon->SetLevel(m_nLevel);
    reorderChild(m_pLevelIcon, static_cast<int>(getChildrenCount()) - 1);
}

void CCitySlot::RemoveLevelIcon()
{
    GameUtils::DropHeldLayer(m_pLevelIcon);
}

bool CCitySlot::HitTest(sg2d::SGTouch* pTouch)
{
    // The outline is measured from the node's own position, which is in the parent's space, so the
    // touch is converted to that space first.
    return pTouch != nullptr && getParent() != nullptr &&
           HitTestPoint(getParent()->convertToNodeSpace(pTouch->getLocation()));
}

bool CCitySlot::HitTestPoint(const sg2d::SGPoint& p)
{
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    const float x = getPositionX();
    const float y = getPositionY();
    // The drawn height of the picture, usually taller than the footprint; without a sprite the
    // footprint's height stands in and the outline becomes a plain diamond.
    const float H = m_pPlotSprite != nullptr ? m_pPlotSprite->getContentSize().height * m_pPlotSprite->getScaleY() : h;
    if (h <= 0.0f || p.x < x - w / 2 || p.x > x + w / 2 || p.y < y || p.y > y + H)
        return false;
    // Half width over half height, the slope of the diamond's edges. Take a 100 x 50 footprint at
    // (0, 0) with a picture 80 high: r is 2. Low down, (20, 10) gives 2 and hits, while (30, 10)
    // gives 3 and misses. From y = 55 up, the distance is measured from the tip at 80, so (20, 70)
    // hits and (30, 70) misses. Between 25 and 55 the box test above is enough.
    const float r = (w * 0.5f) / (h * 0.5f);
    if (p.y >= y + H - h / 2)
        return p.y - H - y == 0.0f ? p.x == x : std::fabs((p.x - x) / (p.y - H - y)) <= r;
    if (p.y > y + h / 2)
        return true;
    // At the very tip the division would be by zero, so only the exact middle counts there.
    return p.y - y == 0.0f ? p.x == x : std::fabs((p.x - x) / (p.y - y)) <= r;
}

int CCitySlot::OpeningPage(const CBuildingDef* pDef)
{
    // Once its tutorial is behind the player, the market opens on the cards it offers.
    if (pDef == nullptr || pDef->GetType() != CBuildingDef::kPlayerMarket)
        return -1;
    const CTutorialMgr* pTutorial = CGameWorld::GetTutorialMgr();
    const CTutorialMgrData* pDone = pTutorial != nullptr ? pTutorial->GetTutorialMgrData() : nullptr;
    const CGamePlayerData* pPlayer = CityLookup::Player();
    // Whatever is lacking, be it the tutorial record, the finished tutorial, the player or a
    // market card, leaves the market on its first page.
    if (pDone == nullptr || !pDone->IsActionDone(pDef->GetTutoId()) || pPlayer == nullptr ||
        pPlayer->GetMarketCards().empty())
        return -1;
    return 1;
}

bool CCitySlot::HandleTap(sg2d::SGTouch* pTouch)
{
    if (!HitTest(pTouch))
        return false;
    // A hit is reported as handled even if OnTapped decides to open nothing.
    OnTapped();
    return true;
}

void CCitySlot::OnTapped()
{
    const CBuildingData* pRecord = m_pBuilding != nullptr ? m_pBuilding->GetBuildingData() : nullptr;
    const CTaskData* pDemolition = pRecord != nullptr ? pRecord->GetActiveTaskOfType(CTaskDef::kDemolition) : nullptr;
    // A demolition paid in premium currency finishes at once: the plot waits for it.
    if (pDemolition != nullptr && pDemolition->IsPremiumStart())
        return;
    // An empty plot has no definition, so OpeningPage gives -1 and the screen receives a null
    // building with the plot's ID.
    const CBuildingDef* pDef = pRecord != nullptr ? pRecord->GetBuildingDef() : nullptr;
    (void)Screens::Open<CBuildingLayer>(
        {m_pBuilding, m_pSlotDef != nullptr ? m_pSlotDef->GetID() : -1, OpeningPage(pDef)});
    // Empty plots and the stadium have their own sounds; other buildings play none from here.
    if (pRecord == nullptr)
        IGameSound::Get().PlayEffect("FX_IN", false);
    else if (pDef != nullptr && pDef->GetType() == CBuildingDef::kStadium)
        IGameSound::Get().PlayEffect("FX_STADIUM", false);
}
