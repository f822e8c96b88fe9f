#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "sg2d/layers_scenes_transitions_nodes/SGLayer.h"

// The layer of every screen, popup, overlay, slot and interactive component: an initialisation driven by an init
// info that can be undone and redone (layers are reused), how the layer behaves on the game scene's stack, touch
// priorities handed down the node tree with a rectangle hit test, and the hooks the game scene calls.
class CSceneLayer : public sg2d::SGLayer
{
public:
    // Fired with the picker whenever a card picker hands back the chosen card; the tutorial waits for it.
    static TEvent<CSceneLayer*> ms_CardChosenEvent;
    // Fired with the pack screen once a torn pack's cards have been revealed; the tutorial waits for it.
    static TEvent<CSceneLayer*> PackRevealedEvent;
    // Fired with the live match screen once a finished match has slid its halves away.
    static TEvent<CSceneLayer*> ms_MatchScreenFinishedEvent;

    struct TInitInfo
    {
        TInitInfo() = default;
        TInitInfo(bool bInitLayer, bool bTouchEnabled) : initLayer(bInitLayer), touchEnabled(bTouchEnabled) {}
        virtual ~TInitInfo() = default;
        bool initLayer = false;
        bool touchEnabled = false;
    };

    struct TLayerInfo
    {
        bool hidesPrevious = true;
        int kind = 3;       // 0 tutorial overlay, 1 popup, 2 wait popup, 3 screen
        int transition = 0; // 0 none, 1 slide from the right, 2 from the left
        bool slideBoth = false;
        bool snapshotBelow = false;
    };

    enum EKind
    {
        kKindTutorial = 0,
        kKindPopup = 1,
        kKindWaitPopup = 2,
        kKindScreen = 3
    };

    CSceneLayer();
    ~CSceneLayer() override;

    void onEnter() override;
    // Hands the layer to the current game scene's deferred releases; without a game scene it is released now.
    void onExit() override;
    void addChild(sg2d::SGNode* pChild) override;
    void addChild(sg2d::SGNode* pChild, int nZOrder) override;
    void addChild(sg2d::SGNode* pChild, int nZOrder, int nTag) override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    // Priority -1 keeps the layer out of the dispatcher.
    void registerWithTouchDispatcher() override;

    [[nodiscard]] virtual bool Init(const TInitInfo& info);
    // Undoes Init; nothing when not initialised, so it may run any number of times.
    virtual void Release();
    virtual TLayerInfo GetLayerInfo();
    // The stack behaviour of a full screen: hides the screens below and slides in from the right, the screen below
    // sliding out with it.
    static TLayerInfo SlidingScreenInfo();
    virtual void OnActivated() {}
    // A screen that shows what was just won holds the city's announcements (the level-up) while it is on top, so
    // that they come after it as they always have.
    virtual bool HoldsAnnouncements() const { return false; }
    // The layer's own visible flag and its rectangle (a scroll view's view size), edges included.
    virtual bool IsTouchInside(sg2d::SGTouch* pTouch);
    // Whether the touch falls on the node: its own visible flag on, and its location in the node's space inside
    // (0, 0, content size), a scroll view's view size in its place; edges included.
    static bool HitTest(sg2d::SGNode* pNode, sg2d::SGTouch* pTouch);
    virtual void OnPushBegin() {}
    virtual void OnPushEnd() {}
    virtual void OnPopBegin() {}
    virtual void OnPopEnd() {}
    virtual void OnCoverBegin() {}
    virtual void OnUncoverBegin() {}

    bool IsInitialised() const { return m_bInitialised; }

protected:
    bool m_bInitialised;
};
