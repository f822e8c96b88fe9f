#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

namespace sg2d
{
class SGLabelTTF;
class SGSprite;
} // namespace sg2d

// A small icon of one skill a card clash compares (defence, play, attack) or of a skill still hidden; it pops
// when its comparison is revealed and celebrates a comparison won.
class CCardSkillIcon : public TTypedInit<CCardSkillIcon, CBaseSGBLayer>
{
public:
    static constexpr int kHidden = -1;

    struct TIconInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        int skill = kHidden;
    };

    // Adds an icon of the skill to the container (pooled); null when none can be had.
    static CCardSkillIcon* AddTo(sg2d::SGNode* pContainer, int nSkill);
    // Gives every icon of the container back to its pool and empties it.
    static void ClearFrom(sg2d::SGNode* pContainer);

    ~CCardSkillIcon() override;

    [[nodiscard]] bool Init(const TIconInitInfo& info);
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // Reveals the comparison: the icon pulses when it already shows the skill, else the skill's sprite replaces
    // the hidden mark; a won comparison plays "animWin".
    void Reveal(int nSkill, bool bWon);

    int GetSkill() const { return m_nSkill; }
    // The sprite of a skill 0..2, else null.
    sg2d::SGSprite* GetSkillSprite(int nSkill) const;
    sg2d::SGLabelTTF* GetHiddenMark() const { return m_pHidden; }

private:
    int m_nSkill = kHidden;
    sg2d::SGSprite* m_pDefence = nullptr;
    sg2d::SGSprite* m_pPlay = nullptr;
    sg2d::SGSprite* m_pAttack = nullptr;
    sg2d::SGLabelTTF* m_pHidden = nullptr;
};
