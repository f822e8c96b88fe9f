#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/kit/CCityInputBlock.h"

#include <string>

class CCounterNotifier;
class CFooterNode;
class CShadowLabel;

namespace sg2d
{
class SGSprite;
}

// The handle of a sliding footer: a tap opens or closes the footer, a drag moves it with the finger and lets it
// settle open or closed; the scene's input is blocked while it slides.
class CFooterHeader : public CBaseSGBLayer
{
public:
    // Shorter moves are taps; longer drags open or close past this many points.
    static constexpr int kTapDistance = 3;
    static constexpr int kDragDistance = 60;

    struct TFHinitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::string title;
        sg2d::SGNode* target = nullptr;
        int topPos = 0;
    };

    ~CFooterHeader() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    // A slide cut short gives the scene's input back.
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;

    void SetBadgeCount(int nCount);
    void SetCounter(int nCount);
    void SlideTo(const sg2d::SGPoint& point, float fFraction);
    // The next touch is taken wherever it lands.
    void SetForceGrab() { m_bForceGrab = true; }

    bool IsMoving() const { return m_bMoving; }
    const sg2d::SGPoint& GetOpenPos() const { return m_openPos; }
    sg2d::SGNode* GetTarget() const { return m_pTarget; }
    CShadowLabel* GetTitleLabel() const { return m_pTitle; }
    CShadowLabel* GetCounterLabel() const { return m_pCounter; }
    CCounterNotifier* GetBadge() const { return m_pBadge; }
    sg2d::SGSprite* GetArrow() const { return m_pArrow; }

private:
    void OnArrived();
    void Open(float fFraction);
    void Close(float fFraction);

    sg2d::SGNode* m_pTarget = nullptr;
    sg2d::SGPoint m_openPos;
    float m_fGrabOffset = 0.0f;
    float m_fTouchStartY = 0.0f;
    bool m_bMoving = false;
    bool m_bForceGrab = false;
    bool m_bStartedClosed = true;
    // The scene whose input a running slide blocks.
    CCityInputBlock m_block;
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pCounter = nullptr;
    sg2d::SGSprite* m_pArrow = nullptr;
    CCounterNotifier* m_pBadge = nullptr;
    sg2d::SGNode* m_pHighlight = nullptr;
};
