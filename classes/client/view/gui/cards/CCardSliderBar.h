#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CCardFlow;
class CCardFlowCard;
class CGameViewDirector;

namespace sg2d
{
class SGSprite;
}

// A bar split into one coloured segment per card category, with a handle that scrolls a card carousel.
class CCardSliderBar : public CBaseSGBLayer
{
public:
    static constexpr int kSegmentCount = 5;

    struct TSliderInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CCardFlow* pOwnerFlow = nullptr;
        // Diamond, gold, silver, bronze and standard cards, then their total.
        const int* pCategoryCounts = nullptr;
        float fRange = 0;
    };

    static CCardSliderBar* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);
    // The category colour the bar tints itself with (1 bronze to 4 diamond; anything else standard).
    static sg2d::sgColor3B CategoryColor(int nCategory);

    ~CCardSliderBar() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;

    void SetCategoryCounts(const int* pCounts);
    void SetScrollPosition(float fOffset);
    void SetCategoryColor(const CCardFlowCard* pCard);

    float GetPosition() const { return m_fPosition; }
    bool IsDragging() const { return m_bDragging; }
    sg2d::SGNode* GetHandle() const { return m_pHandle; }
    sg2d::SGNode* GetSegment(int nIndex) const;
    sg2d::SGNode* GetDivider(int nIndex) const;
    sg2d::SGSprite* GetBaseColor() const { return m_pBaseColor; }

private:
    // The position of a handle x, and the handle placed there; a bar with no room for the handle keeps it at min.
    void PlaceHandle(float fX);
    float HandleX(sg2d::SGTouch* pTouch);
    void Follow(float fFactor);

    sg2d::SGNode* m_segments[kSegmentCount] = {};
    sg2d::SGNode* m_dividers[kSegmentCount - 1] = {};
    sg2d::SGNode* m_pBase = nullptr;
    sg2d::SGNode* m_pHandle = nullptr;
    sg2d::SGNode* m_pColorNode = nullptr;
    sg2d::SGSprite* m_pBaseColor = nullptr;
    CCardFlow* m_pOwner = nullptr;
    float m_fRange = 0;
    float m_fPosition = 0;
    float m_fMinX = 0;
    float m_fMaxX = 0;
    bool m_bDragging = false;
};
