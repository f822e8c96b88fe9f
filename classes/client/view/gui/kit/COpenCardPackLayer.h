/*
 * Holds the state of a pack opening that must survive between callbacks, and exposes parts of it
 * through read-only getters. The public overrides are entry points for the scene, the layout
 * loader and touch input, while the private On... methods are the callbacks that move m_nState
 * forward. Widgets are plain pointers filled in by name from the layout and may be null, so the
 * code checks them before use. Cards and the reveal timeline belong to the layer itself.
 */
#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/components/CActionController.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/kit/CScreenCommand.h"

#include <map>
#include <memory>

class CCard;
class CCardFlow;
class CCardFlowCard;
class CCardPackDef;
class CGameViewDirector;
class CHeaderCompBack;
class CKeloLatentResult;
class CNormalButton;
class CShopPackDef;
class CTearableNode;

namespace sg2d
{
class SGLabelTTF;
class SGSprite;
} // namespace sg2d

// Where a bought card pack is opened: its cards are drawn first, the closed pack comes in, the player tears it
// with a finger, the halves fly off while the cards appear face down in one stack, and the player peels them off
// one by one before putting them away.
class COpenCardPackLayer : public TTypedInit<COpenCardPackLayer, CBaseSGBLayer>, public ICityHeaderConfigurator
{
public:
    static constexpr int kTag = 200;

    // One showing moves forward through these values and Init starts again at kLoaded. Tears begin
    // only in kWaitingForTear, and leaving before kRevealed resets the animation.
    enum EState
    {
        kLoaded = 0,
        kWaitingForTear = 1,
        kTearing = 2,
        kRevealing = 3,
        kRevealed = 4
    };

    struct SOCPInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // Borrowed, not owned. If it is null or not a card pack the screen still opens, but no
        // cards are drawn.
        const CShopPackDef* pPack = nullptr;
    };

    static void Show(const SOCPInitInfo& info);
    static COpenCardPackLayer* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);

    ~COpenCardPackLayer() override;

    [[nodiscard]] bool Init(const SOCPInitInfo& info);
    void Release() override;
    TLayerInfo GetLayerInfo() override;
    void OnPushEnd() override;
    void OnPopBegin() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    THeaderConfig GetHeaderConfig() override;

    void OnStorePressed(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);

    int GetState() const { return m_nState; }
    // Empty until the draw has finished, and emptied again by Release, which deletes the cards, so
    // callers must not keep the pointers.
    const std::map<int32_t, CCard*>& GetCards() const { return m_cards; }
    CCardFlow* GetCardFlow() const { return m_pCardFlow; }
    CTearableNode* GetPack() const { return m_pPack; }
    CHeaderCompBack* GetHeader() const { return m_pHeader; }
    CNormalButton* GetStoreButton() const { return m_pStore; }
    sg2d::SGNode* GetOpenHint() const { return m_pOpenHint; }
    sg2d::SGNode* GetSwipeHint() const { return m_pSwipeHint; }
    sg2d::SGLabelTTF* GetHintLabel() const { return m_pHintLabel; }
    bool HasPackImage() const { return m_bHasImage; }
    bool HasOpenFailed() const { return m_bOpenFailed; }
    // Null until the pack has been torn; a later tear or Init replaces or drops the object.
    CActionController* GetRevealTimeline() const { return m_pReveal.get(); }

private:
    const CCardPackDef* CardPack() const;
    void SetPackImage();
    void SetupCarousel();
    void OnCardsReady(bool bDone, CKeloLatentResult* pResult);
    void OnIntroDone();
    void TryStartTear(sg2d::SGTouch* pTouch);
    void StartTear();
    void OnOpenDone(bool bDone);
    void OnPackTorn(CTearableNode* pNode);
    void BuildRevealTimeline();
    void OnRevealStep(const CActionController::SEntry& entry);
    void OnRevealDone(CActionController* pTimeline);
    void OnCardLeftStack(CCardFlowCard* pComponent);
    void CloseAfterStore(float fDt);
    void CloseWithError();
    void StopIdleLoop();
    static bool TutorialRunning();

    const CShopPackDef* m_pPackDef = nullptr;
    int m_nState = kLoaded;
    // Keyed by card definition id, so there is one card per definition. The layer owns the cards,
    // and the carousel points at this very map.
    std::map<int32_t, CCard*> m_cards;
    std::unique_ptr<CActionController> m_pReveal;
    // Handle of the looping idle sound, 0 when none is playing.
    int m_nIdleEffect = 0;
    bool m_bHasImage = false;
    bool m_bOpenFailed = false;
    // True while this layer holds a block on the city's input, so that it lifts only a block it
    // placed.
    bool m_bInputBlocked = false;
    // Set once and not cleared by Init or Release, because the two places below must be read
    // before the first shift.
    bool m_bHomesKnown = false;
    sg2d::SGPoint m_flowHome;
    sg2d::SGPoint m_packHome;
    // Follows the drawing of the cards, and m_open the real opening; they are separate so that
    // each can be cancelled on its own.
    CScreenCommand m_preview;
    CScreenCommand m_open;
    TEventListener<CTearableNode*> m_tornListener;
    // This listener and the next follow the current timeline and must be disconnected before
    // m_pReveal is replaced.
    TEventListener<CActionController*> m_revealDoneListener;
    TEventListener<const CActionController::SEntry&> m_revealStepListener;
    TEventListener<CCardFlowCard*> m_leftStackListener;

    CHeaderCompBack* m_pHeader = nullptr;
    CNormalButton* m_pStore = nullptr;
    CCardFlow* m_pCardFlow = nullptr;
    CTearableNode* m_pPack = nullptr;
    sg2d::SGLabelTTF* m_pHintLabel = nullptr;
    sg2d::SGSprite* m_pPackImage = nullptr;
    sg2d::SGNode* m_pOpenHint = nullptr;
    sg2d::SGNode* m_pSwipeHint = nullptr;
};
