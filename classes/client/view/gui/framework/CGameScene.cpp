/*
 * Keeps a stack of layers, top at the front, and changes it through a queue of push and pop
 * requests that run one at a time. Each request blocks input from the moment it is queued until it
 * finishes or is cancelled. ProcessQueue copies the front request to m_current, StartPush or
 * StartPop changes the stack, and RunTransition slides the layers and calls OnPushEnd or OnPopEnd,
 * which erases the request and starts the next. Release is the layer's own teardown, while release
 * drops one reference.
 */
#include "classes/client/view/gui/framework/CGameScene.h"

#include "KeloFramework/classes/core/CKeloTimeMgr.h"
#include "KeloFramework/classes/core/IKeloTickable.h"
#include "classes/client/view/gui/framework/CBlockLayer.h"
#include "classes/client/view/gui/framework/CGameViewDirector.h"
#include "classes/client/view/gui/framework/CLoadingLayer.h"
#include "classes/client/view/gui/framework/CScreenLog.h"
#include "classes/client/view/gui/framework/GameUtilsUI.h"
#include "classes/common/IGameServiceLink.h"
#include "sg2d/SGDirector.h"
#include "sg2d/actions/SGCallFunc.h"
#include "sg2d/actions/SGDelayTime.h"
#include "sg2d/actions/SGEaseIn.h"
#include "sg2d/actions/SGMoveTo.h"
#include "sg2d/actions/SGSequence.h"
#include "sg2d/platform/SGCommon.h"
#include "sg2d/sprite_nodes/SGSprite.h"

#include <algorithm>

namespace
{
// Touch priorities count down from these starts, separately for each kind: the first screen pushed
// gets the range 9997 to 9999, the first popup 98 and the first tutorial 48.
constexpr int kScreenCounterStart = 10000;
constexpr int kPopupCounterStart = 100;
constexpr int kTutorialCounterStart = 50;
constexpr float kSlideTime = 0.3f;
constexpr float kSlideRate = 1.8f;
constexpr float kSlideSettle = 0.1f;

sg2d::SGActionInterval* Slide(const sg2d::SGPoint& target)
{
    return sg2d::SGEaseIn::create(sg2d::SGMoveTo::create(kSlideTime, target), kSlideRate);
}
} // namespace

void CGameScene::TSceneStateLoad::OnEnter()
{
    CGameScene* pScene = GetOwner();
    if (pScene == nullptr)
        return;
    m_pLoadingLayer.reset(pScene->CreateLoadingLayer());
}

// The layer is moved out of the member before its Release, so that a later OnExit, such as the
// destructor's, does not release it twice.
void CGameScene::TSceneStateLoad::OnExit()
{
    const sg2d::SGRef<CSceneLayer> pLayer = std::move(m_pLoadingLayer);
    if (pLayer != nullptr)
        pLayer->Release();
}

CGameScene::TSceneStateLoad::~TSceneStateLoad()
{
    OnExit();
}

CGameScene::CGameScene()
    : m_fsm(this), m_nScreenCounter(kScreenCounterStart), m_nPopupCounter(kPopupCounterStart),
      m_nTutorialCounter(kTutorialCounterStart), m_pScreensLayer(nullptr), m_pBlockHolder(nullptr),
      m_pNotifyNode(nullptr), m_pOverlayNode(nullptr), m_nPopsThisFrame(0), m_nInputBlockCount(0),
      m_nRequestSequence(0), m_bInitialised(false), m_bWaitLayerUp(false), m_bTransitionRunning(false),
      m_pFirstLayer(nullptr)
{
}

CGameScene::~CGameScene()
{
    CGameScene::Cleanup();
    ReleaseDeferred(true);
    m_fsm.Clear();
}

CGameScene* CGameScene::create(const TInitInfo& info)
{
    CGameScene* pScene = new CGameScene();
    if (!pScene->SGScene::init() || !pScene->Init(info))
    {
        delete pScene;
        return nullptr;
    }
    pScene->autorelease();
    return pScene;
}

CGameScene* CGameScene::GetRunning()
{
    sg2d::SGDirector* pDirector = sg2d::SGDirector::sharedDirectorIfAny();
    return pDirector ? dynamic_cast<CGameScene*>(pDirector->getRunningScene()) : nullptr;
}

// m_bInitialised doubles as the result: when the resources do not start, Cleanup resets it and
// create deletes the scene. The Cleanup at the top gives a repeated Init an empty stack and queue.
bool CGameScene::Init(const TInitInfo&)
{
    Cleanup();
    m_bInitialised = true;
    m_nRequestSequence = 0;
    m_nPopsThisFrame = 0;
    m_bWaitLayerUp = false;
    m_pScreensLayer = sg2d::SGLayer::create();
    m_pBlockHolder = sg2d::SGLayer::create();
    m_pNotifyNode = sg2d::SGNode::create();
    m_pOverlayNode = sg2d::SGNode::create();
    addChild(m_pScreensLayer);
    addChild(m_pBlockHolder);
    addChild(m_pNotifyNode);
    addChild(m_pOverlayNode);
    m_bTransitionRunning = false;
    m_nInputBlockCount = 0;
    m_nScreenCounter = kScreenCounterStart;
    m_nPopupCounter = kPopupCounterStart;
    m_nTutorialCounter = kTutorialCounterStart;
    if (m_resources.Start())
    {
        m_fsm.AddState(kStateInit, new TSceneStateInit());
        m_fsm.AddState(kStateLoad, new TSceneStateLoad());
        m_fsm.AddState(kStateRun, new TSceneStateRun());
        m_fsm.ChangeState(kStateInit);
        scheduleUpdate();
    }
    else
    {
        Cleanup();
    }
    return m_bInitialised;
}

// The first layer is only queued here; its push starts with the next update or StartQueuedChanges.
void CGameScene::onEnter()
{
    SGScene::onEnter();
    OnEnterScene();
    m_fsm.ChangeState(m_resources.IsComplete() ? kStateRun : kStateLoad);
    if (m_pBlockLayer == nullptr)
    {
        m_pBlockLayer.reset(CBlockLayer::create());
        CGameScene* pRoot = CGameViewDirector::RootScene();
        if (m_pBlockLayer != nullptr && pRoot != nullptr)
            pRoot->addChild(m_pBlockLayer, m_pBlockLayer->getZOrder());
    }
    m_pFirstLayer = CreateFirstLayer();
    if (m_pFirstLayer != nullptr)
        PushLayer(m_pFirstLayer, false);
}

void CGameScene::StartQueuedChanges()
{
    ProcessQueue();
}

// Deferred layers go last, after the state and the queue have run, so that a layer deferred by
// either is still handled in the same frame.
void CGameScene::update(float fDt)
{
    m_nPopsThisFrame = 0;
    m_fsm.Update(fDt);
    ProcessQueue();
    ReleaseDeferred(true);
}

void CGameScene::Cleanup()
{
    if (!m_bInitialised)
        return;
    // From here on a layer that leaves the stage is released at once instead of being deferred onto this scene.
    m_bInitialised = false;
    unscheduleUpdate();
    // A queued push holds the reference PushLayer took. If its layer is already on the stack, as
    // when the push is under way, the loop over the stack tears it down and only the reference is
    // dropped here.
    for (TRequest& request : m_queue)
        if (request.type == kPush && request.layer != nullptr)
        {
            if (std::find(m_stack.begin(), m_stack.end(), request.layer) == m_stack.end())
                request.layer->Release();
            request.layer->release();
        }
    m_queue.clear();
    m_bTransitionRunning = false;
    m_bWaitLayerUp = false;
    while (!m_stack.empty())
    {
        CSceneLayer* pLayer = m_stack.front();
        m_stack.pop_front();
        DestroyLayer(pLayer);
    }
    m_pFirstLayer = nullptr;
    ReleaseDeferred(true);
    RemoveCoverSnapshot();
    // However many blocks are open, setting the count to 1 lets a single UnblockInput reach zero
    // and move the block layer out of the holder.
    if (m_nInputBlockCount > 0)
    {
        m_nInputBlockCount = 1;
        UnblockInput();
    }
    if (const sg2d::SGRef<CBlockLayer> pBlock = std::move(m_pBlockLayer); pBlock != nullptr)
        pBlock->removeFromParentAndCleanup(true);
    for (sg2d::SGNode** ppNode : {reinterpret_cast<sg2d::SGNode**>(&m_pBlockHolder), &m_pNotifyNode, &m_pOverlayNode,
                                  reinterpret_cast<sg2d::SGNode**>(&m_pScreensLayer)})
    {
        if (*ppNode == nullptr)
            continue;
        (*ppNode)->removeAllChildrenWithCleanup(true);
        (*ppNode)->removeFromParentAndCleanup(true);
        *ppNode = nullptr;
    }
}

// The block taken here is given back once per request, by FinishRequest or CancelRequestAt. The
// sequence number identifies the request, since its index shifts when others are inserted or
// erased.
int CGameScene::Enqueue(TRequest request, bool bFront)
{
    BlockInput();
    request.sequence = m_nRequestSequence++;
    if (bFront)
        m_queue.insert(m_queue.begin(), request);
    else
        m_queue.push_back(request);
    return request.sequence;
}

void CGameScene::PushLayer(CSceneLayer* pLayer, bool bReplace)
{
    if (pLayer == nullptr || !m_bInitialised)
        return;
    // This reference keeps the layer alive while it waits; OnPushEnd, CancelRequestAt or Cleanup
    // drops it.
    pLayer->retain();
    TRequest request;
    request.type = kPush;
    request.replace = bReplace;
    request.layer = pLayer;
    request.info = pLayer->GetLayerInfo();
    Enqueue(request, false);
}

void CGameScene::ReplaceLayer(CSceneLayer* pLayer)
{
    PushLayer(pLayer, true);
}

bool CGameScene::HasPendingRequests() const
{
    return !m_queue.empty();
}

// The request takes whatever layer is on top when its turn comes; pLayer only supplies the layer
// info and the tickable to stop. A transition of -1 means the popped layer's own.
void CGameScene::PopLayer(CSceneLayer* pLayer, int nTransition)
{
    if (!m_bWaitLayerUp)
    {
        // The newest push that has not started is cancelled instead of popping anything.
        for (size_t i = m_queue.size(); i-- > 0;)
        {
            const bool bStarted = i == 0 && m_bTransitionRunning;
            if (m_queue[i].type == kPush && !bStarted)
            {
                CancelRequestAt(i);
                return;
            }
        }
    }
    // Behind an up wait layer only the queued pops count: its pop goes first, the held pushes wait.
    const int nAhead = m_bWaitLayerUp
                           ? static_cast<int>(std::count_if(m_queue.begin(), m_queue.end(),
                                                            [](const TRequest& r) { return r.type == kPop; }))
                           : static_cast<int>(m_queue.size());
    // The bottom layer must stay. With three stacked layers and an empty queue, two pops in a row
    // are accepted (0 and 1 are below 2) and a third is refused.
    if (nAhead >= static_cast<int>(m_stack.size()) - 1)
    {
        sg2d::SGLog("CGameScene::PopLayer - too much pops");
        return;
    }
    if (auto* pTickable = dynamic_cast<IKeloTickable*>(pLayer))
        if (CKeloTimeMgr* pTimeMgr = IGameServiceLink::Get().GetTimeMgr())
            pTimeMgr->RemoveTickableObj(pTickable);
    TRequest request;
    request.type = kPop;
    if (pLayer != nullptr)
        request.info = pLayer->GetLayerInfo();
    request.info.transition = nTransition;
    // The pop of an up wait layer goes to the front, and clearing the flag lets ProcessQueue run
    // again; the held pushes follow after it.
    const bool bFront = m_bWaitLayerUp;
    m_bWaitLayerUp = false;
    Enqueue(request, bFront);
    ++m_nPopsThisFrame;
}

// A queued pop leaves the stack untouched until it starts, so the layers of pops already asked for
// in this frame are skipped: a second call before anything has started passes the second layer.
void CGameScene::PopTopLayer(int nTransition)
{
    auto it = m_stack.begin();
    for (int i = 0; i < m_nPopsThisFrame && it != m_stack.end(); ++i)
        ++it;
    PopLayer(it != m_stack.end() ? *it : nullptr, nTransition);
}

// Judges whether the layer will be on top by the newest queued push or, without one, by the stack;
// false means that nothing was changed.
bool CGameScene::RemoveLayer(CSceneLayer* pLayer)
{
    if (pLayer == nullptr)
    {
        PopTopLayer(-1);
        return true;
    }
    // A push of the layer that has not started and that no later pop follows is cancelled: the layer never shows.
    for (size_t i = m_queue.size(); i-- > 0;)
    {
        if (m_queue[i].type == kPop || (i == 0 && m_bTransitionRunning))
            break;
        if (m_queue[i].layer == pLayer)
        {
            CancelRequestAt(i);
            return true;
        }
    }
    size_t uDepth = 0;
    // An up wait layer is popped before the pushes it holds back.
    bool bDecided = m_bWaitLayerUp;
    bool bOnTop = m_bWaitLayerUp && !m_stack.empty() && m_stack.front() == pLayer;
    for (auto it = m_queue.rbegin(); it != m_queue.rend() && !bDecided; ++it)
    {
        if (it->type == kPop)
        {
            ++uDepth;
            continue;
        }
        bDecided = true;
        bOnTop = it->layer == pLayer;
    }
    if (!bDecided)
    {
        // With two pops waiting and no transition running, two layers are skipped and the third is
        // compared.
        auto it = m_stack.begin();
        for (size_t i = 0; i < uDepth && it != m_stack.end(); ++i)
            ++it;
        bOnTop = it != m_stack.end() && *it == pLayer;
    }
    if (!bOnTop)
        return false;
    PopTopLayer(-1);
    return true;
}

void CGameScene::PopToLayer(CSceneLayer* pLayer)
{
    // Going from the back keeps the remaining indexes valid while requests are erased. A
    // transition already running is left to finish.
    for (size_t i = m_queue.size(); i-- > 0;)
        if (!(i == 0 && m_bTransitionRunning))
            CancelRequestAt(i);
    std::vector<CSceneLayer*> above;
    for (CSceneLayer* pStacked : m_stack)
    {
        if (pStacked == pLayer)
            break;
        above.push_back(pStacked);
    }
    // Transition 0 ends each pop inside its own start, so the chain can run within one
    // ProcessQueue call. If pLayer is not on the stack, every stacked layer is listed and PopLayer
    // refuses the pop that would take the last one.
    for (CSceneLayer* pAbove : above)
        PopLayer(pAbove, 0);
}

void CGameScene::PopToFirstLayer()
{
    PopToLayer(m_pFirstLayer);
}

void CGameScene::CancelRequestAt(size_t uIndex)
{
    TRequest request = m_queue[uIndex];
    m_queue.erase(m_queue.begin() + static_cast<std::ptrdiff_t>(uIndex));
    if (request.type == kPush && request.layer != nullptr)
        request.layer->release();
    UnblockInput();
}

void CGameScene::ProcessQueue()
{
    if (m_queue.empty() || m_bTransitionRunning || m_bWaitLayerUp)
        return;
    // The callbacks work on this copy, while the request itself stays in the queue, and keeps
    // input blocked, until FinishRequest.
    m_current = m_queue.front();
    if (m_current.type == kPush)
        StartPush();
    else
        StartPop();
}

void CGameScene::StartPush()
{
    CSceneLayer* pLayer = m_current.layer;
    m_current.other = m_stack.empty() ? nullptr : m_stack.front();
    if (m_current.other != nullptr && m_current.info.snapshotBelow)
        ShowCoverSnapshot();
    // Popups and tutorials take two numbers and screens three; a pop of the same kind adds them
    // back. After a popup at 98 the next one on top gets 96.
    switch (m_current.info.kind)
    {
    case CSceneLayer::kKindPopup:
    case CSceneLayer::kKindWaitPopup:
        m_nPopupCounter -= 2;
        GameUtils::SetTouchPriority(pLayer, m_nPopupCounter);
        break;
    case CSceneLayer::kKindScreen:
        m_nScreenCounter -= 3;
        GameUtils::SetTouchPriorityRange(pLayer, m_nScreenCounter + 2, m_nScreenCounter);
        break;
    case CSceneLayer::kKindTutorial:
        m_nTutorialCounter -= 2;
        GameUtils::SetTouchPriority(pLayer, m_nTutorialCounter);
        break;
    default:
        break;
    }
    pLayer->setTouchEnabled(true);
    CScreenLog::Push(pLayer);
    m_stack.push_front(pLayer);
    m_pScreensLayer->addChild(pLayer);
    OnPushBegin();
    RunTransition(true, SG_CALLFUNC_SELECTOR(CGameScene::OnPushEnd));
}

void CGameScene::OnPushBegin()
{
    m_current.layer->OnPushBegin();
    if (m_current.other != nullptr)
        m_current.other->OnCoverBegin();
}

void CGameScene::OnPushEnd()
{
    CSceneLayer* pLayer = m_current.layer;
    if (CSceneLayer* pCovered = m_current.other)
    {
        // Hiding waits until the push has ended, because the covered layer can still be seen while
        // the new one slides in.
        pCovered->setVisible(!m_current.info.hidesPrevious);
        if (m_current.replace)
        {
            CScreenLog::Pop(pCovered);
            m_stack.remove(pCovered);
            DestroyLayer(pCovered);
        }
    }
    pLayer->OnPushEnd();
    pLayer->release();
    // This must be set before OnTransitionEnd, whose ProcessQueue would otherwise start the next
    // queued push over the wait layer.
    if (m_current.info.kind == CSceneLayer::kKindWaitPopup)
        m_bWaitLayerUp = true;
    FinishRequest(m_current.sequence);
    OnTransitionEnd();
}

void CGameScene::StartPop()
{
    if (m_stack.size() <= 1)
        return;
    switch (m_current.info.kind)
    {
    case CSceneLayer::kKindPopup:
    case CSceneLayer::kKindWaitPopup:
        m_nPopupCounter += 2;
        break;
    case CSceneLayer::kKindScreen:
        m_nScreenCounter += 3;
        break;
    case CSceneLayer::kKindTutorial:
        m_nTutorialCounter += 2;
        break;
    default:
        break;
    }
    CSceneLayer* pPopped = m_stack.front();
    CScreenLog::Pop(pPopped);
    const int nTransition = m_current.info.transition;
    // The info of the layer really popped replaces that of the request; only an explicit
    // transition is carried over.
    m_current.info = pPopped->GetLayerInfo();
    if (nTransition != -1)
        m_current.info.transition = nTransition;
    m_stack.pop_front();
    m_current.other = pPopped;
    m_current.layer = m_stack.front();
    OnPopBegin();
    RunTransition(false, SG_CALLFUNC_SELECTOR(CGameScene::OnPopEnd));
}

void CGameScene::OnPopBegin()
{
    // The revealed layer is told only when no other request waits. In a chain of pops, a layer
    // revealed on the way is about to go itself.
    if (m_queue.size() == 1)
        m_current.layer->OnUncoverBegin();
    m_current.other->OnPopBegin();
    RemoveCoverSnapshot();
}

void CGameScene::OnPopEnd()
{
    m_current.layer->setPositionX(0);
    m_current.other->OnPopEnd();
    DestroyLayer(m_current.other);
    FinishRequest(m_current.sequence);
    OnTransitionEnd();
}

void CGameScene::OnTransitionEnd()
{
    m_bTransitionRunning = false;
    ProcessQueue();
}

void CGameScene::RunTransition(bool bPush, sg2d::SEL_CallFunc end)
{
    // The pushed layer, or the one a pop reveals.
    CSceneLayer* pIncoming = m_current.layer;
    CSceneLayer* pOutgoing = m_current.other;
    m_bTransitionRunning = true;
    pIncoming->setVisible(true);
    const int nTransition = m_current.info.transition;
    if (nTransition == 0)
    {
        (this->*end)();
        return;
    }
    const float fWidth = sg2d::SGDirector::sharedDirector()->getWinSize().width;
    const bool bBoth = m_current.info.slideBoth;
    float fStartX = 0;
    float fTargetX = 0;
    if (nTransition == 1 || nTransition == 2)
    {
        // Transition 2 mirrors 1.
        const float fSign = nTransition == 1 ? 1.0f : -1.0f;
        // On a screen 960 wide, a push with transition 1 brings the new layer from x 960 to 0 and,
        // with slideBoth, sends the old one to -960. A pop reverses this: the old layer leaves
        // towards 960, and the revealed one comes from -960 or, without slideBoth, starts at 0.
        if (bPush)
        {
            fStartX = fSign * fWidth;
            fTargetX = bBoth ? -fSign * fWidth : 0;
        }
        else
        {
            fStartX = bBoth ? -fSign * fWidth : 0;
            fTargetX = fSign * fWidth;
        }
    }
    pIncoming->setPositionX(fStartX);
    // The end callback comes after 0.3 s of sliding and 0.1 s of rest, so the outgoing layer,
    // which slides for 0.3 s, has arrived before it can be destroyed.
    pIncoming->runAction(sg2d::SGSequence::create(Slide(sg2d::SGPoint(0, 0)), sg2d::SGDelayTime::create(kSlideSettle),
                                                  sg2d::SGCallFunc::create(this, end), nullptr));
    if (pOutgoing != nullptr)
        pOutgoing->runAction(Slide(sg2d::SGPoint(fTargetX, 0)));
}

void CGameScene::FinishRequest(int nSequence)
{
    // The search goes by number because layer hooks may have queued or cancelled other requests
    // meanwhile. A request that is gone gives back no input block.
    auto it = std::find_if(m_queue.begin(), m_queue.end(),
                           [nSequence](const TRequest& request) { return request.sequence == nSequence; });
    if (it == m_queue.end())
        return;
    m_queue.erase(it);
    UnblockInput();
}

void CGameScene::DestroyLayer(CSceneLayer* pLayer)
{
    if (pLayer == nullptr)
        return;
    // Holds the layer through its Release and its removal from the parent, either of which may
    // drop the last other reference.
    const sg2d::SGRef<CSceneLayer> pKeepAlive(pLayer);
    pLayer->Release();
    GameUtils::UnscheduleAllRecursive(pLayer);
    pLayer->removeFromParentAndCleanup(true);
}

bool CGameScene::IsInStack(const CSceneLayer* pLayer) const
{
    return std::find(m_stack.begin(), m_stack.end(), pLayer) != m_stack.end();
}

bool CGameScene::HasQueuedPush(const CSceneLayer* pLayer) const
{
    for (size_t i = 0; i < m_queue.size(); ++i)
        if (m_queue[i].type == kPush && m_queue[i].layer == pLayer && !(i == 0 && m_bTransitionRunning))
            return true;
    return false;
}

CSceneLayer* CGameScene::GetLayerBelow(const CSceneLayer* pLayer) const
{
    auto it = std::find(m_stack.begin(), m_stack.end(), pLayer);
    if (it == m_stack.end() || ++it == m_stack.end())
        return nullptr;
    return *it;
}

CSceneLayer* CGameScene::GetTopLayer() const
{
    return m_stack.empty() ? nullptr : m_stack.front();
}

void CGameScene::AddToLayers(sg2d::SGNode* pNode)
{
    if (m_pScreensLayer != nullptr && pNode != nullptr)
        m_pScreensLayer->addChild(pNode);
}

// Holds a reference until the next ReleaseDeferred, so that a layer is not torn down in the middle
// of the call that gives it up.
void CGameScene::AddDeferredRelease(CSceneLayer* pLayer)
{
    if (pLayer == nullptr)
        return;
    if (!m_bInitialised)
    {
        pLayer->Release();
        return;
    }
    m_deferred.emplace_back(pLayer);
}

void CGameScene::ReleaseDeferred(bool bReleaseLayers)
{
    std::vector<sg2d::SGRef<CSceneLayer>> deferred;
    // Swapping first puts layers deferred during the loop into an empty list for the next call. A
    // layer that has a parent again is not torn down; it only loses the reference held here.
    deferred.swap(m_deferred);
    if (bReleaseLayers)
        for (CSceneLayer* pLayer : deferred)
            if (pLayer->getParent() == nullptr)
                pLayer->Release();
}

int CGameScene::BlockInput()
{
    // Blocks nest: only the first one moves the block layer from the root scene into this scene,
    // and three blocks need three UnblockInput calls before it goes back.
    if (m_nInputBlockCount == 0 && m_pBlockLayer != nullptr)
        GameUtils::ReparentNode(m_pBlockLayer, m_pBlockHolder, m_pBlockLayer->getZOrder(), false);
    return ++m_nInputBlockCount;
}

void CGameScene::UnblockInput()
{
    --m_nInputBlockCount;
    if (m_nInputBlockCount == 0 && m_pBlockLayer != nullptr)
        GameUtils::ReparentNode(m_pBlockLayer, CGameViewDirector::RootScene(), m_pBlockLayer->getZOrder(), false);
}

CSceneLayer* CGameScene::CreateFirstLayer()
{
    CSceneLayer* pLayer = new CSceneLayer();
    pLayer->autorelease();
    if (!pLayer->Init(CSceneLayer::TInitInfo(true, false)))
        return nullptr;
    return pLayer;
}

CSceneLayer* CGameScene::CreateLoadingLayer()
{
    return CLoadingLayer::create();
}

void CGameScene::ShowCoverSnapshot()
{
    RemoveCoverSnapshot();
    // Taken before StartPush adds the new layer, so the picture does not show it. Tinted to 100 of
    // 255 per channel, it stands in for the covered layer, which is hidden; without a picture that
    // layer stays visible.
    m_pCoverSnapshot.reset(GameUtils::SnapshotNode(this));
    if (m_pCoverSnapshot == nullptr)
        return;
    m_pCoverSnapshot->setColor(sg2d::sgColor3B{100, 100, 100});
    m_pScreensLayer->addChild(m_pCoverSnapshot);
    if (m_current.other != nullptr)
        m_current.other->setVisible(false);
}

void CGameScene::RemoveCoverSnapshot()
{
    if (const sg2d::SGRef<sg2d::SGSprite> pSnapshot = std::move(m_pCoverSnapshot); pSnapshot != nullptr)
        pSnapshot->removeFromParentAndCleanup(true);
}
