/*
 * Builds a scrolling map out of a background and one plot per slot definition, and keeps the plots
 * in step with the city's buildings. BuildCity fills m_plots, keyed by slot id, and the event
 * handlers, taps, badges and script lookups all go through that map. Init builds the city before
 * it sizes and centres the content, then adds birds and cloud, and listens to events last. Touches
 * set m_bTouchDown and update counts the time held, so the badges need the layer to be on stage
 * with its update scheduled.
 */
#include "classes/client/view/gui/city/CCityContent.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/city/CCitySlot.h"
#include "classes/client/view/gui/city/CCloud.h"
#include "classes/client/view/gui/city/CFlockBirds.h"
#include "classes/client/view/gui/kit/CLevelIcon.h"
#include "classes/common/data/CBuildingData.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CCitySlotDef.h"
#include "classes/common/data/CGameContentMgr.h"
#include "classes/common/game/CBuilding.h"
#include "classes/common/game/CCity.h"
#include "classes/common/game/CGameWorld.h"
#include "sg2d/SGDirector.h"
#include "sg2d/sprite_nodes/SGSprite.h"
#include "sg2d/support/SGPointExtension.h"

#include <algorithm>
#include <cmath>

namespace
{
const char* const kBackground = "city/cityBg.JPG";
} // namespace

CCityContent::~CCityContent()
{
    CCityContent::Release();
}

CCityContent* CCityContent::Create(const sg2d::SGSize& viewSize)
{
    auto* pContent = new CCityContent();
    TScrollInitInfo info;
    info.viewSize = viewSize;
    info.direction = sg2d::extension::kSGScrollViewDirectionBoth;
    info.inertia = false;
    info.bounce = true;
    info.bounceMargin = sg2d::SGPoint(15.0f, 15.0f);
    info.exactBounds = true;
    info.touchPriority = 1;
    // A failed Init is only logged: the caller gets the object either way.
    if (!pContent->Init(info))
        g_pLogFunc("WARN", "CCityContent::Create(): the city map did not initialise");
    // The new object's reference goes to the autorelease pool, so the caller has to add the map to
    // a parent or retain it before the pool drains.
    pContent->autorelease();
    return pContent;
}

bool CCityContent::Init(const TScrollInitInfo& info)
{
    if (!CBaseScrollLayer::Init(info))
        return false;
    m_bTouchDown = false;
    m_fTouchHeldTime = 0.0f;
    BuildCity();
    // The content takes the background's size, which the centring below needs for its bounds.
    // Without a background the size is left as it was.
    if (m_pBackground != nullptr)
        setContentSize(m_pBackground->getContentSize());
    if (const CCitySlotDef* pCentre = GetSlotDef(kCentreSlot))
    {
        const sg2d::SGPoint offset = ComputeCenterOffset(pCentre);
        // Rounding down keeps the map on whole points: -100.5 becomes -101.
        getContainer()->setPosition(sg2d::SGPoint(std::floor(offset.x), std::floor(offset.y)));
    }
    m_pBirds = CFlockBirds::Create();
    // The cloud gets the content size, so it is created after setContentSize. Plots are numbered
    // from 0, so orders 100 and 101 draw over them while there are no more than a hundred, with
    // the cloud over the birds.
    m_pCloud = CCloud::Create(getContentSize());
    if (m_pBirds != nullptr)
        addChild(m_pBirds, 100);
    if (m_pCloud != nullptr)
        addChild(m_pCloud, 101);
    // Connected once the plots exist, so that an event finds its plot. A new state and a new level
    // share one handler, since both only need the plot redrawn.
    m_addedListener.Connect(CCityData::ms_events.BuildingAdded, this, &CCityContent::OnBuildingAdded);
    m_removedListener.Connect(CCityData::ms_events.BuildingRemoved, this, &CCityContent::OnBuildingRemoved);
    m_stateListener.Connect(CCityData::ms_events.BuildingStateChanged, this, &CCityContent::OnBuildingChanged);
    m_levelUpListener.Connect(CCityData::ms_events.BuildingLevelUp, this, &CCityContent::OnBuildingChanged);
    return true;
}

void CCityContent::BuildCity()
{
    m_pBackground = sg2d::SGSprite::create(kBackground);
    if (m_pBackground != nullptr)
    {
        // With its corner as anchor the picture starts at the origin, so plot positions count from
        // the map's lower left corner.
        m_pBackground->setAnchorPoint(sg2d::SGPointZero);
        addChild(m_pBackground);
    }
    else
    {
        g_pLogFunc("WARN", "CCityContent::Init(): no city background %s", kBackground);
    }
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    if (pContent == nullptr)
        return;
    // The drawing order follows the order of the definitions, while sgTouchEnded tries plots by
    // falling id. The two agree when definitions come in rising id order.
    int nIndex = 0;
    for (const CCitySlotDef* pDef : pContent->GetCitySlotDefs())
    {
        CCitySlot* pSlot = CCitySlot::Create(pDef);
        m_plots[pDef->GetID()] = pSlot;
        // Into the container itself: the scroll view's own addChild would move the plot's anchor from its bottom
        // middle to its corner, and its picture half a plot away from where a tap finds it.
        getContainer()->addChild(pSlot, nIndex++);
    }
    // Buildings that stood before the listeners were connected send no event here, so they are
    // matched to their plots by slot id now. One whose slot has no plot is skipped.
    if (CCity* pCity = CGameWorld::GetCity())
        for (CBuilding* pBuilding : pCity->GetBuildings())
            if (CCitySlot* pSlot = FindPlot(pBuilding->GetBuildingData()))
                pSlot->SetBuilding(pBuilding);
}

void CCityContent::Release()
{
    if (!IsInitialised())
        return;
    // Listeners go first, so that no building event reaches a plot while the map is being taken
    // down.
    m_addedListener.Disconnect();
    m_removedListener.Disconnect();
    m_stateListener.Disconnect();
    m_levelUpListener.Disconnect();
    if (m_pBirds != nullptr)
    {
        m_pBirds->Release();
        m_pBirds->removeFromParentAndCleanup(true);
    }
    if (m_pCloud != nullptr)
        m_pCloud->removeFromParentAndCleanup(true);
    m_pBirds = nullptr;
    m_pCloud = nullptr;
    // Each plot gives its badge back to the pool before it goes.
    for (auto& entry : m_plots)
        entry.second->Release();
    // The map holds bare pointers to nodes the container keeps alive as its children, so it is
    // emptied before those children are removed.
    m_plots.clear();
    if (getContainer() != nullptr)
        getContainer()->removeAllChildrenWithCleanup(true);
    m_pBackground = nullptr;
    CBaseScrollLayer::Release();
}

void CCityContent::onEnter()
{
    CBaseScrollLayer::onEnter();
    // Drives update, which times the hold; onExit stops it again.
    scheduleUpdate();
}

void CCityContent::onExit()
{
    unscheduleUpdate();
    CBaseScrollLayer::onExit();
}

const CCitySlotDef* CCityContent::GetSlotDef(int32_t nId)
{
    const CGameContentMgr* pContent = CGameContentMgr::GetInstance();
    return pContent != nullptr ? pContent->GetDef<CCitySlotDef>(nId) : nullptr;
}

CCitySlot* CCityContent::GetSlot(const CCitySlotDef* pDef) const
{
    if (pDef == nullptr)
        return nullptr;
    auto it = m_plots.find(pDef->GetID());
    return it != m_plots.end() ? it->second : nullptr;
}

sg2d::SGNode* CCityContent::GetPlotsContainer()
{
    return getContainer();
}

sg2d::SGNode* CCityContent::GetPlotNode(const CCitySlotDef* pDef) const
{
    // Null when the definition is null or has no plot.
    return GetSlot(pDef);
}

bool CCityContent::IsPlotHit(const CCitySlotDef* pDef, sg2d::SGTouch* pTouch) const
{
    CCitySlot* pPlot = GetSlot(pDef);
    return pPlot != nullptr && pPlot->HitTest(pTouch);
}

sg2d::SGPoint CCityContent::GetSlotPosition(const CCitySlotDef* pDef)
{
    // A definition at (400, 300) gives (433, 331). A null definition gives the origin.
    return pDef != nullptr ? sg2d::SGPoint(pDef->GetX() + 33.0f, pDef->GetY() + 31.0f) : sg2d::SGPointZero;
}

sg2d::SGPoint CCityContent::ComputeCenterOffset(const CCitySlotDef* pDef)
{
    // The definition must not be null. With content 1500 x 1000, view and window 480 x 320, no
    // vertical offset and a plot at (433, 331), x is 433 - 240 = 193 and y is 331 - 160 = 171, so
    // the result is (-193, -171). A plot at (100, 100) would give -140 and -60, which the lower
    // bounds raise to 0 and 52.
    const sg2d::SGSize content = getContentSize();
    const sg2d::SGSize view = getViewSize();
    const sg2d::SGSize window = sg2d::SGDirector::sharedDirector()->getWinSize();
    const float fMaxX = content.width - view.width;
    const float fMaxY = content.height - view.height;
    // A positive vertical offset puts the plot that far below the middle of the window, unless a
    // bound stops the map first.
    const sg2d::SGPoint half(window.width * 0.5f, window.height * 0.5f - pDef->GetVerticalOffset());
    const sg2d::SGPoint position = GetSlotPosition(pDef);
    // A view larger than the map leaves no room between the bounds: the lower bound holds.
    const float x = std::max(0.0f, std::min(position.x - half.x, fMaxX));
    const float y = std::max(kBottomMargin, std::min(position.y - half.y, fMaxY));
    // The container moves against the view: to look further right or up it goes to a more negative
    // position.
    return sg2d::SGPoint(-x, -y);
}

sg2d::SGNode* CCityContent::FindScriptTarget(const std::string& strName)
{
    // Plots are searched in id order, so the first one wins if a label repeats. An unknown label
    // gives null and leaves the map where it is.
    for (const auto& [nId, pSlot] : m_plots)
        if (pSlot->GetSlotDef() != nullptr && pSlot->GetSlotDef()->GetLabel() == strName)
        {
            // The picture's middle lies inside the plot's outline whatever its size: a tap there opens the plot.
            sg2d::SGNode* pTarget = pSlot->GetPlotSprite() != nullptr
                                        ? static_cast<sg2d::SGNode*>(pSlot->GetPlotSprite())
                                        : static_cast<sg2d::SGNode*>(pSlot);
            // Scrolled before the node is returned, so that the script can tap it where it now
            // lies.
            BringIntoView(pTarget);
            return pTarget;
        }
    return nullptr;
}

void CCityContent::BringIntoView(sg2d::SGNode* pNode)
{
    sg2d::SGNode* pContainer = getContainer();
    if (pContainer == nullptr || pNode == nullptr)
        return;
    // As a player would, the map is scrolled first when the node's middle is out of the view or under its edges.
    const sg2d::SGSize size = pNode->getContentSize();
    // Going through world space gives the middle in the container's own coordinates, whatever the
    // node's parent and however far the map is scrolled.
    const sg2d::SGPoint middle = pContainer->convertToNodeSpace(
        pNode->convertToWorldSpace(sg2d::SGPoint(size.width * 0.5f, size.height * 0.5f)));
    const sg2d::SGSize view = getViewSize();
    // Adding the container's position gives the place in the view. A middle at x 700 with the
    // container at -193 lies at 507; in a view 480 wide that is past 480 - 60 = 420, so the map
    // scrolls.
    const sg2d::SGPoint at = sg2d::sgpAdd(middle, pContainer->getPosition());
    // The footer's tabs, its task bar and the side icons lie over the view's edges and take a tap there.
    if (at.x >= kCoveredEdge && at.y >= kCoveredBottom && at.x <= view.width - kCoveredEdge &&
        at.y <= view.height - kCoveredEdge)
        return;
    const sg2d::SGPoint lo = minContainerOffset();
    const sg2d::SGPoint hi = maxContainerOffset();
    // To bring x 700 to the middle of a view 480 wide, the container goes to 240 - 700 = -460, or
    // to the nearest position the scroll bounds allow.
    const float x = std::max(lo.x, std::min(hi.x, view.width * 0.5f - middle.x));
    const float y = std::max(lo.y, std::min(hi.y, view.height * 0.5f - middle.y));
    // Set without animation, so the node is already in place on return.
    setContentOffset(sg2d::SGPoint(std::floor(x), std::floor(y)), false);
}

CCitySlot* CCityContent::FindPlot(const CBuildingData* pRecord) const
{
    if (pRecord == nullptr)
        return nullptr;
    auto it = m_plots.find(pRecord->GetSlot());
    return it != m_plots.end() ? it->second : nullptr;
}

void CCityContent::OnBuildingAdded(CBuildingData* pRecord)
{
    CCitySlot* pSlot = FindPlot(pRecord);
    if (pSlot == nullptr)
        return;
    CCity* pCity = CGameWorld::GetCity();
    // The event brings a data record, but the plot needs the game's building object, so that is
    // looked up in the city. Without a city the plot is set to empty.
    pSlot->SetBuilding(pCity != nullptr ? pCity->GetBuildingByDataId(pRecord->GetDataID()) : nullptr);
}

void CCityContent::OnBuildingRemoved(CBuildingData* pRecord)
{
    if (CCitySlot* pSlot = FindPlot(pRecord))
        pSlot->SetBuilding(nullptr);
}

void CCityContent::OnBuildingChanged(CBuildingData* pRecord)
{
    CCitySlot* pSlot = FindPlot(pRecord);
    // An empty plot has no building to redraw and is left alone.
    if (pSlot != nullptr && pSlot->GetBuilding() != nullptr)
        pSlot->Refresh();
}

bool CCityContent::sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    // A touch the base refuses starts no hold.
    if (!CBaseScrollLayer::sgTouchBegan(pTouch, pEvent))
        return false;
    m_bTouchDown = true;
    m_fTouchHeldTime = 0.0f;
    return true;
}

void CCityContent::update(float fDt)
{
    if (!m_bTouchDown)
        return;
    // With steps of 0.06 s the sum passes 0.2 on the fourth update. Moving the map does not stop
    // the count.
    m_fTouchHeldTime += fDt;
    if (m_fTouchHeldTime >= kHoldSeconds)
    {
        ShowBadges(true);
        // Clearing the flag makes the badges appear once per touch; they stay until sgTouchEnded
        // hides them.
        m_bTouchDown = false;
    }
}

void CCityContent::sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent)
{
    // Held time plays no part, so a long press that did not move the map still counts as a tap.
    // Both checks read the base's touch state, which is why the base handles the end of the touch
    // last.
    if (IsTracking(pTouch) && !isTouchMoved())
    {
        // The plots nearer the front (higher ids) take a tap first.
        for (auto it = m_plots.rbegin(); it != m_plots.rend(); ++it)
            if (it->second->HandleTap(pTouch))
                break;
    }
    // Done for each ended touch, whether or not the hold lasted long enough to show the badges.
    ShowBadges(false);
    m_bTouchDown = false;
    CBaseScrollLayer::sgTouchEnded(pTouch, pEvent);
}

void CCityContent::ShowBadges(bool bShow)
{
    for (const auto& entry : m_plots)
        if (CLevelIcon* pIcon = entry.second->GetLevelIcon())
        {
            if (bShow)
                pIcon->ShowName();
            else
                pIcon->HideName();
        }
}
