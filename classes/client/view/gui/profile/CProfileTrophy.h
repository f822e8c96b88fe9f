#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CAchievementDef;
class CShadowLabel;

// One trophy frame of a club profile: the chosen trophy with its reflection, or an empty frame. An editable
// frame opens the trophy room to pick the trophy for its place.
class CProfileTrophy : public CBaseSGBLayer
{
public:
    static constexpr unsigned char kReflectionOpacity = 90;

    struct TPTInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        const CAchievementDef* trophy = nullptr;
        int32_t slotIndex = 0;
        bool readOnly = false;
    };

    ~CProfileTrophy() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    bool sgTouchBegan(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;
    void sgTouchEnded(sg2d::SGTouch* pTouch, sg2d::SGEvent* pEvent) override;

    // A null trophy keeps what is shown; the empty frame shows while nothing was ever set.
    void SetTrophy(const CAchievementDef* pTrophy);

    const CAchievementDef* GetTrophy() const { return m_pTrophy; }
    int32_t GetSlotIndex() const { return m_nSlotIndex; }
    sg2d::SGNode* GetTrophyHolder() const { return m_pHolder; }
    sg2d::SGNode* GetReflectionHolder() const { return m_pReflection; }
    sg2d::SGNode* GetEmptyFrame() const { return m_pEmpty; }

private:
    const CAchievementDef* m_pTrophy = nullptr;
    int32_t m_nSlotIndex = 0;
    sg2d::SGNode* m_pHolder = nullptr;
    sg2d::SGNode* m_pReflection = nullptr;
    sg2d::SGNode* m_pEmpty = nullptr;
    CShadowLabel* m_pPick = nullptr;
};
