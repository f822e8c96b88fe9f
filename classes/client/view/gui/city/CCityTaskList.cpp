/*
 * Runs a drawer that slides up to list the city's running tasks under three tabs: city, management
 * and team. Tab presses go through SelectTab, the process button through OnProcess and a newly
 * started task through OnTaskStarted; they meet in Open and Move, which slide the drawer between
 * its closed position and a height taken from the filled rows. A switch of tab by button closes
 * the drawer first, and OnClosed, run at the end of that slide, opens the waiting tab. Meanwhile
 * update fits the clipping area and the list to the drawer on each frame.
 */
#include "classes/client/view/gui/city/CCityTaskList.h"

#include "KeloFramework/classes/core/KeloLog.h"
#include "classes/client/view/gui/buttons/CCustomButton.h"
#include "classes/client/view/gui/city/CProcessSlot.h"
#include "classes/client/view/gui/components/CScissorNode.h"
#include "classes/client/view/gui/framework/CSlideButton.h"
#include "classes/client/view/gui/framework/WidgetBinding.h"
#include "classes/client/view/gui/widgets/CScrollList.h"
#include "classes/client/view/gui/widgets/CVList.h"
#include "classes/common/data/CCityData.h"
#include "classes/common/data/CTaskData.h"
#include "classes/common/data/CTaskMgrData.h"
#include "classes/common/data/CityLookup.h"
#include "extensions/GUI/SGControlButton.h"
#include "sg2d/actions/SGCallFunc.h"
#include "sg2d/actions/SGEaseIn.h"
#include "sg2d/actions/SGEaseOut.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/cocoa/SGString.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace sg2d;

namespace
{
// Marks the drawer's slide, so that Move and Release can stop that action by itself.
constexpr int kDrawerTag = 0x544c;
const sg2d::sgColor3B kTabSelected = {255, 255, 255};
const sg2d::sgColor3B kTabOther = {120, 130, 150};

const char* const kTabNames[] = {"cityBtn", "managementBtn", "teamBtn"};
const char* const kTabTitles[] = {"##IDS_TASKBAR_CITY##", "##IDS_TASKBAR_MAN##", "##IDS_TASKBAR_TEAM##"};

// The running tasks of the category, areas in ascending number, tasks in their order.
std::vector<CTaskData*> RunningTasks(int nCategory)
{
    std::vector<CTaskData*> tasks;
    const CCityData* pCity = CityLookup::City();
    const CTaskMgrData* pTasks = pCity ? pCity->GetTaskMgrData() : nullptr;
    // Without a city or its task record the result is empty, which Fill treats like a tab with
    // nothing running.
    if (pTasks == nullptr)
        return tasks;
    for (const auto& [nArea, area] : pTasks->GetAreas())
        if (area.category == nCategory)
            (void)pTasks->GetAreaTasks(nArea, &tasks);
    return tasks;
}
} // namespace

CCityTaskList::~CCityTaskList()
{
    CCityTaskList::Release();
}

bool CCityTaskList::Init(const CSceneLayer::TInitInfo& info)
{
    if (!CBaseSGBLayer::Init(info) || !IsInitialised())
        return IsInitialised();
    m_bOpen = m_bFilled = false;
    m_nPendingTab = -1;
    // Handlers and titles go by the same index as m_tabButtons, which is bound by the kTab
    // constants. The three orders must agree, or a button would carry another tab's title or
    // action.
    const extension::SEL_SGControlHandler handlers[] = {sgcontrol_selector(CCityTaskList::OnCityPressed),
                                                        sgcontrol_selector(CCityTaskList::OnManagementPressed),
                                                        sgcontrol_selector(CCityTaskList::OnTeamPressed)};
    for (int i = 0; i < 3; ++i)
        CCustomButton::Setup(m_tabButtons[i], kTabTitles[i], true, handlers[i], this);
    if (CSlideButton* pProxy = SetupButton(m_pProcessBtn, "", this))
        pProxy->SetTouchOutsideClip(true);
    m_startedListener.Connect(CCityData::ms_events.TaskStarted, this, &CCityTaskList::OnTaskStarted);
    if (m_pList != nullptr)
    {
        CVList::TGLInitInfo listInfo;
        listInfo.touchMode = 1;
        if (!m_pList->Init(listInfo))
            g_pLogFunc("WARN", "CCityTaskList::Init(): the task list did not initialise");
        // The height from the layout is the ceiling for the visible list; Fill sizes the view to
        // its rows up to this value, so it is read before the first Fill.
        m_fMaxListHeight = m_pList->getContentSize().height;
        if (CScrollList* pScroll = m_pList->GetList())
            pScroll->setBounceable(false);
    }
    m_nTab = kTabManagement;
    Fill();
    // The drawer has not moved yet, so its laid-out position is the closed one. Open, Move's
    // callers and update measure from it.
    m_fClosedY = m_pDrawer ? m_pDrawer->getPositionY() : 0.0f;
    // Called directly to hide the list; m_nPendingTab was set to -1 above, so no tab opens from
    // here.
    OnClosed();
    scheduleUpdate();
    return IsInitialised();
}

void CCityTaskList::Release()
{
    if (IsInitialised())
    {
        // From here on a task that starts can no longer reach the list being taken down.
        m_startedListener.Disconnect();
        unscheduleUpdate();
        if (m_pDrawer != nullptr)
        {
            // Stopping the slide also cancels the OnClosed call at its end. The drawer then goes
            // back to its closed position, because an Init that finds it elsewhere would take that
            // place for the closed one.
            m_pDrawer->stopActionByTag(kDrawerTag);
            m_pDrawer->setPositionY(m_fClosedY);
        }
        if (m_pList != nullptr)
            m_pList->Release();
        m_bOpen = m_bFilled = false;
    }
    CBaseSGBLayer::Release();
}

bool CCityTaskList::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    using WidgetBinding::Slot;
    return WidgetBinding::Bind(pName, pNode,
                               {{"desplegable", Slot(m_pDrawer)},
                                {"barra", Slot(m_pBar)},
                                {"listaTareas", Slot(m_pList)},
                                {"ProcessBtn", Slot(m_pProcessBtn)},
                                {"cityBtn", Slot(m_tabButtons[kTabCity])},
                                {"managementBtn", Slot(m_tabButtons[kTabManagement])},
                                {"teamBtn", Slot(m_tabButtons[kTabTeam])},
                                {"scissor", Slot(m_pScissor)}});
}

extension::SEL_SGControlHandler CCityTaskList::onResolveSGBSGControlSelector(SGObject* pTarget, SGString* pName)
{
    // The process button's handler is found by name here; the tab buttons were given theirs in
    // Init.
    if (WidgetBinding::Is(pName, "OnProcess"))
        return sgcontrol_selector(CCityTaskList::OnProcess);
    return CBaseSGBLayer::onResolveSGBSGControlSelector(pTarget, pName);
}

bool CCityTaskList::IsTouchInside(SGTouch* pTouch)
{
    if (!isVisible())
        return false;
    // The bar takes touches whenever the drawer is visible, the list area only while update has
    // given the scissor some height, that is, while the drawer is raised.
    return (m_pBar != nullptr && HitTest(m_pBar, pTouch)) ||
           (m_pScissor != nullptr && m_pScissor->getContentSize().height > 0 && HitTest(m_pScissor, pTouch));
}

void CCityTaskList::OnCityPressed(SGObject*, unsigned int)
{
    SelectTab(kTabCity);
}

void CCityTaskList::OnManagementPressed(SGObject*, unsigned int)
{
    SelectTab(kTabManagement);
}

void CCityTaskList::OnTeamPressed(SGObject*, unsigned int)
{
    SelectTab(kTabTeam);
}

// Gives 0 without a list, in which case Open raises the drawer by the bar's height alone.
float CCityTaskList::ListViewHeight() const
{
    const CScrollList* pScroll = m_pList ? m_pList->GetList() : nullptr;
    return pScroll ? pScroll->getViewSize().height : 0.0f;
}

void CCityTaskList::Fill()
{
    Clear();
    if (m_pList == nullptr || !m_pList->IsInitialised())
        return;
    std::vector<CTaskData*> tasks = RunningTasks(m_nTab);
    // A tab without tasks still gets one row, made with a null task, so the drawer has something
    // to open on.
    if (tasks.empty())
        tasks.push_back(nullptr);
    float fHeight = 0.0f;
    for (CTaskData* pTask : tasks)
    {
        CProcessSlot::TSlotInitInfo row;
        row.task = pTask;
        // A row that could not be added contributes no height.
        if (CBaseSGBSlot* pSlot = m_pList->AddSlot(row, false))
            fHeight += pSlot->getContentSize().height;
    }
    // The view is as high as its rows, up to the laid-out height. With a ceiling of 300, three
    // rows of 60 give 180, while six would need 360 and get 300, the rest being reached by
    // scrolling.
    if (CScrollList* pScroll = m_pList->GetList())
        pScroll->SetViewSize(SGSize(pScroll->getViewSize().width, std::min(fHeight, m_fMaxListHeight)));
    m_bFilled = true;
}

void CCityTaskList::Clear()
{
    if (m_pList != nullptr && m_pList->IsInitialised())
    {
        m_pList->RemoveAllSlots();
        // Keeps ListViewHeight() at 0 until Fill has measured new rows.
        if (CScrollList* pScroll = m_pList->GetList())
            pScroll->SetViewSize(SGSize(pScroll->getViewSize().width, 0.0f));
    }
    m_bFilled = false;
}

void CCityTaskList::HighlightTab(int nTab)
{
    for (int i = 0; i < 3; ++i)
    {
        if (m_tabButtons[i] == nullptr || m_tabButtons[i]->GetControlButton() == nullptr)
            continue;
        m_tabButtons[i]->GetControlButton()->setHighlighted(i == nTab);
        // The control shows its highlight only while pressed: the tab keeps its own look.
        m_tabButtons[i]->SetBackgroundColor(i == nTab ? kTabSelected : kTabOther);
    }
}

void CCityTaskList::Move(float fY, bool bClosing)
{
    if (m_pDrawer == nullptr)
        return;
    const float fSpeed = bClosing ? kCloseSpeed : kOpenSpeed;
    // The time follows from the distance, so the drawer keeps its pace when turned round halfway:
    // at 400 points a second, 200 points take half a second and 100 a quarter.
    const float fTime = std::fabs(fY - m_pDrawer->getPositionY()) / fSpeed;
    SGFiniteTimeAction* pMove = SGEaseOut::create(SGMoveTo::create(fTime, SGPoint(0, fY)), 1.5f);
    // Only closing ends with a callback: the list must stay visible until the drawer is down, and
    // a waiting tab may open only then.
    SGAction* pAction = bClosing ? static_cast<SGAction*>(SGSequence::createWithTwoActions(
                                       pMove, SGCallFunc::create(this, SG_CALLFUNC_SELECTOR(CCityTaskList::OnClosed))))
                                 : static_cast<SGAction*>(pMove);
    pAction->setTag(kDrawerTag);
    // Two slides at once would fight over the position. Stopping a closing slide also drops its
    // OnClosed, which would otherwise hide the list of a drawer that is opening again.
    m_pDrawer->stopActionByTag(kDrawerTag);
    m_pDrawer->runAction(pAction);
}

void CCityTaskList::Open(int nTab)
{
    // The rows have to be in place before the target below is worked out, since it depends on
    // their height. For the tab already shown they are kept as they are.
    if (nTab != m_nTab)
    {
        m_nTab = nTab;
        Fill();
    }
    HighlightTab(m_nTab);
    if (m_pList != nullptr)
        m_pList->setVisible(true);
    const float fBar = m_pBar ? m_pBar->getContentSize().height : 0.0f;
    // With the closed position at -20, a view of 180 and a bar of 40, the drawer rises to 200.
    // Called on an open drawer, this slides it to the new tab's height without closing it first.
    Move(m_fClosedY + ListViewHeight() + fBar, false);
    m_bOpen = true;
}

void CCityTaskList::SelectTab(int nTab)
{
    HighlightTab(nTab);
    if (!m_bOpen)
    {
        Open(nTab);
        return;
    }
    // Pressing the tab already shown just closes the drawer; another tab is remembered and opened
    // by OnClosed once the slide has ended.
    if (nTab != m_nTab)
        m_nPendingTab = nTab;
    Move(m_fClosedY, true);
    // Cleared when the slide starts, not when it ends, so a press on the way down opens the drawer
    // again.
    m_bOpen = false;
}

void CCityTaskList::OnClosed()
{
    if (m_pList != nullptr)
        m_pList->setVisible(false);
    if (m_nPendingTab < 0)
        return;
    const int nTab = m_nPendingTab;
    // Cleared before Open, so the waiting tab is opened once and a later closing leaves the drawer
    // shut.
    m_nPendingTab = -1;
    Open(nTab);
}

void CCityTaskList::OnProcess(SGObject*, unsigned int)
{
    if (!m_bOpen)
    {
        Open(m_nTab);
        return;
    }
    // The process button toggles the current tab and asks for no other one to follow.
    Move(m_fClosedY, true);
    m_bOpen = false;
}

void CCityTaskList::OnTaskStarted(CTaskData* pTask)
{
    const CTaskDef* pDef = pTask ? pTask->GetTaskDef() : nullptr;
    // Tasks of no tab (their category is none of the three) change nothing here.
    if (pDef == nullptr || pDef->GetTaskCat() < kTabCity || pDef->GetTaskCat() > kTabTeam)
        return;
    // Open refills only when the tab changes, so a new task of the tab already shown has to be
    // brought in here.
    if (pDef->GetTaskCat() == m_nTab)
        Fill();
    // A task started with premium currency may update the rows, but it does not pull the drawer
    // open.
    if (!pTask->IsPremiumStart())
        Open(pDef->GetTaskCat());
}

void CCityTaskList::update(float)
{
    if (m_pDrawer == nullptr || m_pScissor == nullptr)
        return;
    // The slide moves only the drawer, so the clipped height is derived from its position on each
    // frame and never goes below zero.
    const float fHeight = std::max(0.0f, m_pDrawer->getPositionY() - m_fClosedY);
    m_pScissor->setContentSize(SGSize(m_pScissor->getContentSize().width, fHeight));
    // Keeps the top of the view level with the top of the clipped area. In the example of a drawer
    // raised 220 points with a view of 180, the list sits at 40, the bar's height; raised only
    // 100, it sits at -80 and its lower part is cut off.
    if (m_pList != nullptr)
        m_pList->setPositionY(fHeight - ListViewHeight());
}
