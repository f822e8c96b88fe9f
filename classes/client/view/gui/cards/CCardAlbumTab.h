/*
 * Declares a tab layer that receives its index and album through TTabInitInfo, collects its label,
 * sprites and root node as the layout is bound, and keeps a raised flag that other code can read
 * back.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <array>

class CCardAlbum;
class CShadowLabel;

namespace sg2d
{
class SGSprite;
}

// One of the album's six tabs (five card categories and the prizes): it rises while current, and a touch released
// on it asks the album to jump there.
class CCardAlbumTab : public CBaseSGBLayer
{
public:
    static constexpr int kCategoryCount = 5;

    struct TTabInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int tabIndex = 0;
        CCardAlbum* album = nullptr;
        bool prizeTab = false;
    };

    ~CCardAlbumTab() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchMoved(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;

    void Raise();
    void Lower();

    bool IsRaised() const { return m_bRaised; }
    int GetTabIndex() const { return m_nIndex; }
    CShadowLabel* GetLabel() const { return m_pLabel; }
    // Valid indexes run from 0 to 4. at() throws std::out_of_range for anything else, and a
    // negative index throws too because the cast turns it into a huge size_t. A sprite that was
    // not bound comes back null.
    sg2d::SGSprite* GetCategorySprite(int nIndex) const { return m_sprites.at(static_cast<size_t>(nIndex)); }
    sg2d::SGSprite* GetPrizeSprite() const { return m_pPrizeSprite; }
    sg2d::SGNode* GetRoot() const { return m_pRoot; }

private:
    void MoveRoot(float fY);

    CCardAlbum* m_pAlbum = nullptr;
    int m_nIndex = 0;
    bool m_bRaised = false;
    CShadowLabel* m_pLabel = nullptr;
    sg2d::SGNode* m_pRoot = nullptr;
    // The braces start each entry at null, so an unbound sprite can be told from a bound one.
    std::array<sg2d::SGSprite*, kCategoryCount> m_sprites{};
    sg2d::SGSprite* m_pPrizeSprite = nullptr;
};
