#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

class CCard;
class CCustomLabelTTF;
class CGameViewDirector;
class CShadowLabel;

namespace sg2d
{
class SGProgressTimer;
class SGSprite;
} // namespace sg2d

// A card's level badge: the frame in the card category's colour, the level, up to four pips and a ring of the XP
// gained towards the next level, with an optional line of XP earned.
class CCardLevel : public TTypedInit<CCardLevel, CBaseSGBLayer>
{
public:
    static constexpr int kCategoryCount = 5;
    static constexpr int kPipCount = 4;

    struct TCLInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int nCategory = 0;
        int nXP = 0;
        bool bShowXPEarned = false;
        int nXPEarned = 0;
    };

    static CCardLevel* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);

    ~CCardLevel() override;

    [[nodiscard]] bool Init(const TCLInitInfo& info);
    void Release() override;
    void onEnter() override;
    void SetSGBName(const char* szName) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // The category of the card's definition and the XP of its record.
    void SetCard(const CCard* pCard);
    void SetXP(int nXP);
    void SetXPEarned(int nAmount);
    void PlayAnim();

    int GetCategory() const { return m_nCategory; }
    int GetXP() const { return m_nXP; }
    sg2d::SGProgressTimer* GetRing() const { return m_pRing; }
    CCustomLabelTTF* GetLevelLabel() const { return m_pLevel; }
    CShadowLabel* GetXPLabel() const { return m_pXPEarned; }
    sg2d::SGSprite* GetFrame(int nCategory) const;
    sg2d::SGSprite* GetPip(int nPip) const;

private:
    void Refresh();

    int m_nCategory = 0;
    int m_nXP = 0;
    sg2d::SGSprite* m_frames[kCategoryCount] = {};
    sg2d::SGSprite* m_pips[kPipCount] = {};
    sg2d::SGSprite* m_pRingImage = nullptr;
    sg2d::SGProgressTimer* m_pRing = nullptr;
    CCustomLabelTTF* m_pLevel = nullptr;
    CShadowLabel* m_pXPEarned = nullptr;
};
