#pragma once

#include "KeloFramework/classes/core/TEventListener.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

#include <array>

class CMatchPowerMove;
class CPowerMoveStepIcon;

namespace sg2d
{
namespace extension
{
class SGScale9Sprite;
}
} // namespace sg2d

// The strip of a running power move's steps on its event bar: one icon per step, laid out from the side that
// plays it and joined by connector lines, recoloured as the steps start and resolve.
class CPowerMoveSteps : public TTypedInit<CPowerMoveSteps, CBaseSGBLayer>
{
public:
    static constexpr int kMaxSteps = 3;

    struct TStepsInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        CMatchPowerMove* powerMove = nullptr;
    };

    ~CPowerMoveSteps() override;

    [[nodiscard]] bool Init(const TStepsInitInfo& info);
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    // The icon of a step, null past the steps laid out.
    CPowerMoveStepIcon* GetStepIcon(int nStep) const;
    // Layout icon 1, 2 or 3 (as placed from left to right).
    CPowerMoveStepIcon* GetPlace(int nPlace) const;
    sg2d::extension::SGScale9Sprite* GetLine(bool bGreen, bool bA) const;

private:
    void LayOut(int nSteps);
    void OnStepCardSet(CMatchPowerMove* pMove);
    void OnStepResolved(CMatchPowerMove* pMove);
    void OnFinished(CMatchPowerMove* pMove);
    bool IsLocalMove() const;
    void Disconnect();

    sg2d::extension::SGScale9Sprite* m_pBlueA = nullptr;
    sg2d::extension::SGScale9Sprite* m_pBlueB = nullptr;
    sg2d::extension::SGScale9Sprite* m_pGreenA = nullptr;
    sg2d::extension::SGScale9Sprite* m_pGreenB = nullptr;
    std::array<CPowerMoveStepIcon*, kMaxSteps> m_places = {};
    std::array<CPowerMoveStepIcon*, kMaxSteps> m_ordered = {};
    CMatchPowerMove* m_pPowerMove = nullptr;
    TEventListener<CMatchPowerMove*> m_cardSet;
    TEventListener<CMatchPowerMove*> m_resolved;
    TEventListener<CMatchPowerMove*> m_finished;
};
