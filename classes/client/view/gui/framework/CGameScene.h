#pragma once

#include "classes/client/system/resources/CResourcesList.h"
#include "classes/client/view/gui/framework/CSceneLayer.h"
#include "classes/common/game/FSM.h"
#include "sg2d/cocoa/SGRef.h"
#include "sg2d/layers_scenes_transitions_nodes/SGScene.h"

#include <list>
#include <vector>

class CBlockLayer;

namespace sg2d
{
class SGSprite;
}

// The engine scene every screen lives in: a stack of layers changed only through a queue of push and pop requests
// run one transition at a time, with touch priorities by kind, input blocked while a change is pending, layers
// that left the stage released at the end of the frame, and an init, load and run state machine.
class CGameScene : public sg2d::SGScene
{
public:
    struct TInitInfo
    {
        virtual ~TInitInfo() = default;
    };

    class TSceneStateBase : public FSM<CGameScene>::TState
    {
    };
    class TSceneStateInit : public TSceneStateBase
    {
    };
    class TSceneStateLoad : public TSceneStateBase
    {
    public:
        ~TSceneStateLoad() override;
        void OnEnter() override;
        void OnExit() override;

    private:
        sg2d::SGRef<CSceneLayer> m_pLoadingLayer;
    };
    class TSceneStateRun : public TSceneStateBase
    {
    };

    enum EState
    {
        kStateInit = 0,
        kStateLoad = 1,
        kStateRun = 2
    };

    CGameScene();
    ~CGameScene() override;

    static CGameScene* create(const TInitInfo& info = TInitInfo());
    // The director's running scene when it is a game scene.
    static CGameScene* GetRunning();

    void onEnter() override;
    void update(float fDt) override;

    [[nodiscard]] virtual bool Init(const TInitInfo& info);
    // Lets every stacked, queued and deferred layer go (each gets its Release) and takes the scene apart.
    virtual void Cleanup();
    virtual void PushLayer(CSceneLayer* pLayer, bool bReplace = false);
    virtual void ReplaceLayer(CSceneLayer* pLayer);
    virtual bool HasPendingRequests() const;
    // Pops the layer when it will be on top once the queue has run, or cancels its push while that still waits
    // (with no pop queued after it); null pops the top layer.
    virtual bool RemoveLayer(CSceneLayer* pLayer);
    virtual void PopToLayer(CSceneLayer* pLayer);
    virtual void PopToFirstLayer();
    virtual void OnEnterScene() {}
    virtual void OnPushBegin();
    virtual void OnPushEnd();
    virtual void OnPopBegin();
    virtual void OnPopEnd();
    virtual void OnTransitionEndHook1() {}
    virtual void OnTransitionEndHook2() {}
    virtual void OnTransitionEnd();
    virtual CSceneLayer* CreateFirstLayer();
    virtual CSceneLayer* CreateLoadingLayer();
    virtual void ShowCoverSnapshot();

    // A transition of -1 takes the layer's own.
    void PopLayer(CSceneLayer* pLayer, int nTransition = -1);
    // Successive calls in one frame pop successive layers.
    void PopTopLayer(int nTransition = -1);
    CSceneLayer* GetTopLayer() const;
    bool IsInStack(const CSceneLayer* pLayer) const;
    // A push of the layer waits in the queue (not started yet).
    bool HasQueuedPush(const CSceneLayer* pLayer) const;
    // The layer right under the given one on the stack; null for the bottom one or a layer not on the stack.
    CSceneLayer* GetLayerBelow(const CSceneLayer* pLayer) const;
    void AddToLayers(sg2d::SGNode* pNode);
    void AddDeferredRelease(CSceneLayer* pLayer);
    int BlockInput();
    void UnblockInput();

    int GetInputBlockCount() const { return m_nInputBlockCount; }
    // Pushes and pops still queued; each holds one input block until it is done.
    int GetQueuedRequestCount() const { return static_cast<int>(m_queue.size()); }
    size_t GetStackSize() const { return m_stack.size(); }
    bool IsTransitionRunning() const { return m_bTransitionRunning; }
    bool IsInitialised() const { return m_bInitialised; }
    CSceneLayer* GetFirstLayer() const { return m_pFirstLayer; }
    sg2d::SGLayer* GetScreensLayer() const { return m_pScreensLayer; }
    sg2d::SGNode* GetNotifyNode() const { return m_pNotifyNode; }
    sg2d::SGNode* GetOverlayNode() const { return m_pOverlayNode; }
    CBlockLayer* GetBlockLayer() const { return m_pBlockLayer; }
    CResourcesList& GetResourcesList() { return m_resources; }
    FSM<CGameScene>& GetStateMachine() { return m_fsm; }
    int GetScreenPriorityCounter() const { return m_nScreenCounter; }
    int GetPopupPriorityCounter() const { return m_nPopupCounter; }
    int GetTutorialPriorityCounter() const { return m_nTutorialCounter; }

protected:
    // Starts the first queued stack change now instead of at the next update (a scene entering after this frame's
    // update uses it to draw its first layer in its first frame).
    void StartQueuedChanges();
    // The stack change running now: on a push the pushed layer and the one it covers, on a pop the revealed layer
    // and the popped one; the info is the pushed or popped layer's.
    CSceneLayer* GetChangeLayer() const { return m_current.layer; }
    CSceneLayer* GetChangeOther() const { return m_current.other; }
    const CSceneLayer::TLayerInfo& GetChangeInfo() const { return m_current.info; }

private:
    struct TRequest
    {
        int sequence = 0;
        int type = 0; // 0 pop, 1 push
        bool replace = false;
        CSceneLayer* layer = nullptr;
        CSceneLayer* other = nullptr;
        CSceneLayer::TLayerInfo info;
    };
    enum
    {
        kPop = 0,
        kPush = 1
    };

    int Enqueue(TRequest request, bool bFront);
    void ProcessQueue();
    void StartPush();
    void StartPop();
    void RunTransition(bool bPush, sg2d::SEL_CallFunc end);
    void FinishRequest(int nSequence);
    void DestroyLayer(CSceneLayer* pLayer);
    void CancelRequestAt(size_t uIndex);
    void ReleaseDeferred(bool bReleaseLayers);
    void RemoveCoverSnapshot();

    FSM<CGameScene> m_fsm;
    CResourcesList m_resources;
    std::list<CSceneLayer*> m_stack; // front = top
    int m_nScreenCounter;
    int m_nPopupCounter;
    int m_nTutorialCounter;
    sg2d::SGLayer* m_pScreensLayer;
    sg2d::SGLayer* m_pBlockHolder;
    sg2d::SGNode* m_pNotifyNode;
    sg2d::SGNode* m_pOverlayNode;
    int m_nPopsThisFrame;
    int m_nInputBlockCount;
    int m_nRequestSequence;
    bool m_bInitialised;
    bool m_bWaitLayerUp;
    bool m_bTransitionRunning;
    CSceneLayer* m_pFirstLayer;
    TRequest m_current;
    std::vector<TRequest> m_queue;
    std::vector<sg2d::SGRef<CSceneLayer>> m_deferred;
    sg2d::SGRef<CBlockLayer> m_pBlockLayer;
    sg2d::SGRef<sg2d::SGSprite> m_pCoverSnapshot;
};
