/*
 * Declares a bar whose Init takes a value and a maximum, writes them as text and resizes the fill
 * to their ratio.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CShadowLabel;

namespace sg2d
{
class SGSprite;
namespace extension
{
class SGScale9Sprite;
}
} // namespace sg2d

// The experience bar of the profile's general panel: the experience gained inside the level over its span.
class CProfileInfoSlotGeneralBar : public CBaseSGBLayer
{
public:
    struct TProfileInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int32_t value = 0;
        int32_t max = 0;
        // Replaces the figures with the full text; the fill's width still comes from value and
        // max.
        bool full = false;
    };

    ~CProfileInfoSlotGeneralBar() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetLabel() const { return m_pLabel; }
    sg2d::extension::SGScale9Sprite* GetFill() const { return m_pFill; }
    sg2d::SGSprite* GetEndCap() const { return m_pEnd; }
    float GetFullWidth() const { return m_fFullWidth; }

private:
    sg2d::SGSprite* m_pStart = nullptr;
    sg2d::SGSprite* m_pEnd = nullptr;
    sg2d::extension::SGScale9Sprite* m_pFill = nullptr;
    CShadowLabel* m_pLabel = nullptr;
    // Negative until Init first measures the fill. Kept from then on, because Init resizes the
    // fill and a second measurement would read the altered width.
    float m_fFullWidth = -1.0f;
};
