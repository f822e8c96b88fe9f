#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

#include <map>
#include <vector>

class CShadowLabel;

namespace sg2d
{
class SGLabelTTF;
class SGSprite;
} // namespace sg2d

// The recent-results strip of both teams on the match statistics screen: five result letters per team over
// coloured backgrounds, newest first, and the coming match marked "?".
class CStreakIndicator : public TTypedInit<CStreakIndicator, CBaseSGBLayer>
{
public:
    static constexpr int kSlots = 5;
    // Result codes of a streak list.
    static constexpr int kNoMatch = -1;
    static constexpr int kLost = 0;
    static constexpr int kDrawn = 1;
    static constexpr int kWon = 2;

    struct TSIInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        std::vector<int> firstTeam;
        std::vector<int> secondTeam;
    };

    ~CStreakIndicator() override;

    [[nodiscard]] bool Init(const TSIInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetLetter(bool bFirstTeam, int nSlot) const;
    sg2d::SGSprite* GetBackground(bool bFirstTeam, int nSlot) const;

private:
    // Other players' lists may hold anything: values outside -1..2 leave the slot as laid out, and only the
    // first five are read.
    void FillRow(const std::vector<int>& results, const std::map<int, CShadowLabel*>& letters,
                 const std::map<int, sg2d::SGSprite*>& backgrounds);
    bool BindSlot(sg2d::SGString* pName, sg2d::SGNode* pNode);

    CShadowLabel* m_pTitle1 = nullptr;
    CShadowLabel* m_pTitle2 = nullptr;
    sg2d::SGLabelTTF* m_pToday = nullptr;
    CShadowLabel* m_pFirstToday = nullptr;
    CShadowLabel* m_pSecondToday = nullptr;
    std::map<int, CShadowLabel*> m_firstLetters;
    std::map<int, sg2d::SGSprite*> m_firstBackgrounds;
    std::map<int, CShadowLabel*> m_secondLetters;
    std::map<int, sg2d::SGSprite*> m_secondBackgrounds;
};
