#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CCardFlow;

// One place of the card carousel's row: the four spots a card can take (right of the selection, raised as the
// selection, left of it, pulled up out of the row) and the rule that turns the selection's speed into move time.
class CCardFlowSlot : public CBaseSGBLayer
{
public:
    enum EKind
    {
        kKindCard = 0,
        kKindGroup = 1
    };

    static constexpr float kRestHeight = 10.0f;
    static constexpr float kRaise = 20.0f;
    static constexpr float kSpeedDivisor = 12.0f;
    static constexpr float kReturnSpeed = kSpeedDivisor * 0.5f;
    static constexpr float kMoveDuration = 0.3f;
    static constexpr float kThrowDuration = 0.7f;
    static constexpr float kPeelDuration = 0.7f;
    static constexpr float kRaisedScale = 1.0f;
    static constexpr float kSideScale = 0.95f;
    // Below this a move is made at once.
    static constexpr float kInstant = 0.02f;

    struct TSlotInitInfoBase : public CBaseSGBLayer::TSGBInitInfo
    {
        int nKind = kKindCard;
        int nSpacing = 30;
        // 0: 1.6 times the slot's height.
        float fPullHeight = 0.0f;
        CCardFlow* pFlow = nullptr;
        bool bPullEnabled = false;
        bool bGroupDragEnabled = false;
        bool bGreyed = false;
    };

    // A pooled slot of the info's kind, initialised; null for an unknown kind or a failed Init.
    static CCardFlowSlot* Create(const TSlotInitInfoBase& info);
    // 0 at speed 0 and from the speed divisor on; in between the base shrinks with the square of the speed's share.
    static float GetMoveDuration(float fBase, float fSpeed);

    ~CCardFlowSlot() override;

    void Release() override;

    virtual int GetKind() const { return -1; }
    virtual void SetGreyed(bool bGreyed) { m_bGreyed = bGreyed; }
    virtual void Refresh() {}
    virtual void Select(float fSpeed);
    virtual void PlaceRight(float fSpeed);
    virtual void PlaceLeft(float fSpeed);
    virtual void SetPullEnabled(bool bEnabled) { m_bPullEnabled = bEnabled; }
    virtual bool IsActive() const { return m_bPullEnabled && !m_bGreyed; }
    virtual void Throw(float) {}
    virtual bool CanPull() const { return IsActive(); }
    virtual void MovePull(float) {}
    virtual bool EndPull(float) { return false; }
    virtual void SetGroupDragEnabled(bool bEnabled) { m_bGroupDragEnabled = bEnabled; }
    virtual bool IsGroupDragEnabled() const { return m_bGroupDragEnabled; }
    virtual bool StartPeel() { return IsGroupDragEnabled(); }
    virtual void DragPeel(float) {}
    virtual void EndPeel(float) {}
    virtual void MoveTo(const sg2d::SGPoint& point, float fDuration, float fScale, bool bEaseInOut);

    bool IsGreyed() const { return m_bGreyed; }
    CCardFlow* GetFlow() const { return m_pFlow; }
    const sg2d::SGSize& GetSlotSize() const { return m_slotSize; }
    const sg2d::SGPoint& GetRightPlace() const { return m_right; }
    const sg2d::SGPoint& GetLeftPlace() const { return m_left; }
    const sg2d::SGPoint& GetRaisedPlace() const { return m_raised; }
    const sg2d::SGPoint& GetPulledPlace() const { return m_pulled; }

protected:
    // The base's Init, then the flow, the slot's switches and places, for the Init of the slot's kind.
    [[nodiscard]] bool InitSlot(const TSlotInitInfoBase& info);
    // The places for the slot's size; a group leaves a wider gap on its left and does not rise.
    void ComputePlaces(const TSlotInitInfoBase& info, bool bGroup);

    CCardFlow* m_pFlow = nullptr;
    sg2d::SGSize m_slotSize;
    sg2d::SGPoint m_right;
    sg2d::SGPoint m_left;
    sg2d::SGPoint m_raised;
    sg2d::SGPoint m_pulled;
    bool m_bPullEnabled = false;
    bool m_bGroupDragEnabled = false;
    bool m_bGreyed = false;
};
