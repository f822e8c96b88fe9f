#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

class CShadowLabel;

namespace sg2d
{
class SGSprite;
namespace extension
{
class SGScale9Sprite;
}
} // namespace sg2d

// The supporters' mood after a match: a bar from angry (left) to calm (right) whose marker travels from the old
// anger to the new one, with a looped sound while it moves.
class CFinishMembersSlot : public TTypedInit<CFinishMembersSlot, CBaseSGBSlot>
{
public:
    static constexpr float kRestSeconds = 1.0f;
    static constexpr float kTravelSeconds = 1.5f;

    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TSlotInitInfo() { slotType = TLayoutClassName<CFinishMembersSlot>::kName; }
        // Positive makes the supporters angrier.
        int angerChange = 0;
    };

    ~CFinishMembersSlot() override;

    [[nodiscard]] bool Init(const TSlotInitInfo& info);
    void Release() override;
    void onEnter() override;
    void onExit() override;
    void update(float fDt) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void UpdateMarker();
    void UpdateMoodLabel();
    void StartBarAnimation(float fDt = 0.0f);

    int GetMaximum() const { return m_nMaximum; }
    int GetTarget() const { return m_nTarget; }
    float GetShown() const { return m_fShown; }
    float GetSpeed() const { return m_fSpeed; }
    int GetEffectId() const { return m_nEffectId; }
    float GetOriginX() const { return m_fOriginX; }
    float GetBarWidth() const { return m_fBarWidth; }
    // Where the shown value stands along the bar: 0 at the calm end, 1 at the angry end.
    float GetFraction() const;
    sg2d::SGSprite* GetMarker() const { return m_pMarker; }
    CShadowLabel* GetMoodLabel() const { return m_pMood; }

private:
    void LayOutBar();
    void StopSound();

    int m_nMinimum = 0;
    int m_nMaximum = 0;
    int m_nTarget = 0;
    float m_fShown = 0.0f;
    float m_fSpeed = 0.0f;
    float m_fBarWidth = 0.0f;
    float m_fOriginX = 0.0f;
    int m_nEffectId = -1;
    sg2d::SGSprite* m_pMarker = nullptr;
    sg2d::extension::SGScale9Sprite* m_bars[4] = {};
    sg2d::SGSprite* m_pCap1 = nullptr;
    sg2d::SGSprite* m_pCap4 = nullptr;
    sg2d::SGSprite* m_ticks[3] = {};
    CShadowLabel* m_pTitle = nullptr;
    CShadowLabel* m_pMood = nullptr;
};
