#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

#include <array>

class CCardSkillIcon;
class CMatchEvent;

namespace sg2d
{
class SGLabelTTF;
namespace extension
{
class SGScale9Sprite;
}
} // namespace sg2d

// One side's scoreboard of a card clash: the skills the side compares, revealed one by one, and its score
// counted up toward the side's total.
class CCardClashBoard : public TTypedInit<CCardClashBoard, CBaseSGBLayer>
{
public:
    static constexpr int kComparisons = 3;

    struct TCompInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        bool isLocal = true;
        CMatchEvent* event = nullptr;
    };

    ~CCardClashBoard() override;

    [[nodiscard]] bool Init(const TCompInitInfo& info);
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void update(float fDt) override;

    // Reveals the next comparison the clash holds and counts its value in; false when none is left.
    bool ShowNextStep();
    void AddToTotal(int nPoints);
    void ShowWin();
    void ShowLose();

    // The comparisons the clash holds (only skills both sides list are compared), at most three.
    int GetComparisons() const;
    int GetTotal() const { return m_nTotal; }
    float GetShown() const { return m_fShown; }
    float GetSpeed() const { return m_fSpeed; }
    int GetStep() const { return m_nStep; }
    sg2d::SGLabelTTF* GetScoreLabel() const { return m_pScore; }
    // The skill icon of a comparison, null when the clash does not hold it.
    CCardSkillIcon* GetIcon(int nIndex) const;
    sg2d::extension::SGScale9Sprite* GetHalo(int nIndex) const;

private:
    void BuildIcons();
    void RecomputeSpeed();
    void ClearIcons();

    CMatchEvent* m_pEvent = nullptr;
    bool m_bLocal = true;
    int m_nTotal = 0;
    float m_fShown = 0.0f;
    float m_fSpeed = 0.0f;
    int m_nStep = 0;
    std::array<sg2d::SGNode*, kComparisons> m_containers = {};
    std::array<sg2d::extension::SGScale9Sprite*, kComparisons> m_halos = {};
    sg2d::SGLabelTTF* m_pScore = nullptr;
    sg2d::SGNode* m_pPlayerBase = nullptr;
    sg2d::SGNode* m_pOponentBase = nullptr;
};
