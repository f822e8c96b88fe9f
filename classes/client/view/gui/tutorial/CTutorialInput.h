#pragma once

#include "classes/client/view/gui/framework/IScriptTargets.h"
#include "classes/client/view/gui/tutorial/ITutorialLayer.h"
#include "sg2d/cocoa/SGRef.h"
#include "sg2d/touch_dispatcher/SGTouch.h"

#include <vector>

class CGameCommand;

namespace sg2d
{
class SGLayerColor;
class SGSprite;
} // namespace sg2d

// Plays an input step: a layer over everything swallows every touch, the target found by the step's tag path is
// lifted above a dimming veil, pulses and gets a bubble; only a touch that starts inside the target's rectangle
// reaches it, and the step ends once that press is released and every command it started has finished.
class CTutorialInput : public ITutorialLayer, public IScriptTargets
{
public:
    static constexpr int kSlidingInActionTag = -100;
    static constexpr int kStrategyStep = 56171;

    ~CTutorialInput() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void SetupStep() override;
    void Finish() override;
    void OnPushEnd() override;
    void OnPopEnd() override;
    void update(float fDt) override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchCancelled(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;

    virtual void Setup();
    virtual void Highlight(sg2d::SGNode* pNode);
    virtual void HandOverRelease(sg2d::SGTouch* pTouch);
    virtual bool IsTouchAccepted(sg2d::SGTouch* pTouch);
    virtual void SetTouchRect(sg2d::SGNode* pNode);

    // A lifted target keeps the name its screen's layout gave it (or a member inside it does).
    sg2d::SGNode* FindScriptTarget(const std::string& strName) override;

    // The strategy step's slot in the strategy list: the row of the first strategy (in content order) that beats
    // the rival of the match in hand; the data's own slot when no match is in hand or no strategy beats it.
    static int StrategySlot(int nDataSlot);

    // The tagged node, which must be a layer (else the design-error path).
    sg2d::SGLayer* GetTaggedLayer(sg2d::SGNode* pRoot, const std::vector<int>& tags);

    const sg2d::SGRect& GetTouchRect() const { return m_TouchRect; }
    sg2d::SGLayer* GetTarget() const { return m_pTarget.get(); }
    sg2d::SGNode* GetLifted() const { return m_pLifted.get(); }
    sg2d::SGSprite* GetHighlight() const { return m_pHighlight; }
    size_t GetPendingCount() const { return m_PendingCommands.size(); }
    float GetElapsed() const { return m_fElapsed; }
    // The release the target was handed: a copy the layer owns, never the dispatcher's touch.
    const sg2d::SGTouch& GetReleaseTouch() const { return m_ReleaseTouch; }

protected:
    void OnStepEnded() override;
    void Lift(sg2d::SGNode* pNode);
    void LiftAndShowTooltip();
    // Puts a lifted node back where it was.
    void PutBack();
    void RemoveHighlight();
    // The held touch moved to the centre of the touch rectangle, in a copy the layer owns.
    sg2d::SGTouch* MakeReleaseTouch(sg2d::SGTouch* pHeld);
    // The layer's own touch moved to where the engine's touch is (both points there for a press).
    sg2d::SGTouch* OwnTouch(sg2d::SGTouch* pTouch, bool bFirst = false);
    // The layer in the target's subtree that takes the touch (children before their parent), or null.
    static sg2d::SGLayer* FindTaker(sg2d::SGNode* pNode, sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent);
    void OnCommandAdded(CGameCommand* pCommand);
    void OnCommandDone(CGameCommand* pCommand);

    sg2d::SGRect m_TouchRect;
    sg2d::SGRef<sg2d::SGLayer> m_pTarget;
    sg2d::SGLayer* m_pTouchedLayer = nullptr;
    std::vector<CGameCommand*> m_PendingCommands;
    sg2d::SGRef<sg2d::SGNode> m_pLifted;
    sg2d::SGRef<sg2d::SGNode> m_pLiftParent;
    sg2d::SGPoint m_LiftPos;
    int m_nLiftZ = 0;
    bool m_bLiftPending = false;
    sg2d::SGTouch* m_pHeldTouch = nullptr;
    sg2d::SGTouch m_ReleaseTouch;
    sg2d::SGSprite* m_pHighlight = nullptr;
    sg2d::SGRef<sg2d::SGNode> m_pHighlighted;
    sg2d::SGLayerColor* m_pVeil = nullptr;
    float m_fElapsed = 0.0f;
    TEventListener<CGameCommand*> m_AddedListener;
    TEventListener<CGameCommand*> m_DoneListener;
    TEventListener<CGameCommand*> m_DroppedListener;
};
