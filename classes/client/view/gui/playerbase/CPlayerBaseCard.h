/*
 * Declares a touchable card that keeps its category number, a plain pointer to the owning layer
 * and the nodes of its five faces.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <array>

class CSelectCategoryLayer;

namespace sg2d
{
class SGSprite;
namespace extension
{
class SGScale9Sprite;
}
} // namespace sg2d

// One of the academy's five category cards: the face of its category; tapping it chooses the category.
class CPlayerBaseCard : public CBaseSGBLayer
{
public:
    static constexpr int kCategories = 5;

    struct SPBInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // Touch is switched on here, so code that fills in this info need not remember it.
        SPBInitInfo() { touchEnabled = true; }
        int category = 0;
        CSelectCategoryLayer* owner = nullptr;
    };

    ~CPlayerBaseCard() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;

    int GetCategory() const { return m_nCategory; }
    // The at() call throws std::out_of_range for a number outside 0 to 4; a negative one becomes a
    // huge index and throws too.
    sg2d::SGSprite* GetFace(int nCategory) const { return m_faces.at(static_cast<size_t>(nCategory)); }

private:
    int m_nCategory = 0;
    CSelectCategoryLayer* m_pOwner = nullptr;
    // The braces set every face to null until the layout binds it.
    std::array<sg2d::SGSprite*, kCategories> m_faces{};
    sg2d::extension::SGScale9Sprite* m_pFrame = nullptr;
};
