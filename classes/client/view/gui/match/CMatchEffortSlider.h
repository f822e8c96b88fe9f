#pragma once

#include "KeloFramework/classes/core/CKeloLatentResult.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

#include <map>

class CMatch;
class CMatchTeam;
class CShadowLabel;

namespace sg2d
{
class SGLayerGradient;
class SGSprite;
} // namespace sg2d

// The live match's effort control: a handle the player drags between defence (left) and attack (right), which
// writes the player's side's effort and follows it when something else changes it. Two glows turn from blue to
// red as the effort already spent each way grows. The tutorial can ask for a side and wait until it is reached.
class CMatchEffortSlider : public TTypedInit<CMatchEffortSlider, CBaseSGBLayer>
{
public:
    // Direction requests: none, attack (right), defence (left).
    enum EDirection : int
    {
        kNone = 0,
        kAttack = 1,
        kDefence = 2,
    };

    struct CSliderInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CMatch* match = nullptr;
    };

    ~CMatchEffortSlider() override;

    [[nodiscard]] bool Init(const CSliderInitInfo& info);
    // Fails a request still waiting and gives its pause back, removes the hint and stops following the side.
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void update(float fDt) override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;

    void SetValue(float fValue, bool bApply);
    void SetHandleX(float fX, bool bApply);
    sg2d::sgColor3B ColourAt(float fSpent) const;
    // Pauses the match until the player releases the handle on the side asked for; a second request while one
    // waits gets the shared failed result.
    CKeloLatentResult* WaitForDirection(int nDirection);

    float GetValue() const { return m_fValue; }
    float GetMinX() const { return m_fMinX; }
    float GetMaxX() const { return m_fMaxX; }
    int GetHintDirection() const { return m_nHintDirection; }
    sg2d::SGSprite* GetHintArrow() const { return m_pHintArrow; }
    sg2d::SGNode* GetHandle() const { return m_pHandle; }
    sg2d::SGLayerGradient* GetFillBar() const { return m_pFillBar; }
    sg2d::SGSprite* GetGlow(bool bAttack) const { return bAttack ? m_pAttackGlow : m_pDefenceGlow; }

private:
    CMatchTeam* Side() const;
    void StartHint();
    void RemoveHint();
    float PointX(sg2d::SGTouch* pTouch);

    CShadowLabel* m_pCaption = nullptr;
    sg2d::SGNode* m_pTrack = nullptr;
    sg2d::SGLayerGradient* m_pFillBar = nullptr;
    sg2d::SGNode* m_pDefenceBar = nullptr;
    sg2d::SGNode* m_pHandle = nullptr;
    sg2d::SGSprite* m_pAttackGlow = nullptr;
    sg2d::SGSprite* m_pDefenceGlow = nullptr;
    CShadowLabel* m_pAttackLabel = nullptr;
    CShadowLabel* m_pDefenceLabel = nullptr;

    CMatch* m_pMatch = nullptr;
    float m_fMinX = 0.0f;
    float m_fMaxX = 0.0f;
    float m_fMinValue = -1.0f;
    float m_fMaxValue = 1.0f;
    float m_fValue = 0.0f;
    bool m_bDragging = false;
    int m_nHintDirection = kNone;
    sg2d::SGSprite* m_pHintArrow = nullptr;
    CKeloLatentResult m_directionResult;
    // The match pause a waiting request holds.
    bool m_bHoldsPause = false;
    std::map<float, sg2d::sgColor3B> m_colourScale;
};
