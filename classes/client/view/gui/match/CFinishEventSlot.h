#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

#include <string>

class CShadowLabel;

namespace sg2d
{
class SGSprite;
}

// One line of a result's goals or incidents: the home side's event on the left, the rival's on the right.
class CFinishEventSlot : public TTypedInit<CFinishEventSlot, CBaseSGBSlot>
{
public:
    // Event kinds: 1 red card, 2 yellow card, 3 injury; any other value (a goal) shows no icon.
    enum EKind : int
    {
        kGoal = 0,
        kRedCard = 1,
        kYellowCard = 2,
        kInjury = 3,
    };

    struct TSide
    {
        int kind = kGoal;
        // Empty when the side has no event on this line.
        std::string name;
        std::string minute;
    };

    struct FESInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        FESInitInfo() { slotType = TLayoutClassName<CFinishEventSlot>::kName; }
        TSide left;
        TSide right;
    };

    ~CFinishEventSlot() override;

    [[nodiscard]] bool Init(const FESInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    sg2d::SGNode* GetLeft() const { return m_pLeft; }
    sg2d::SGNode* GetRight() const { return m_pRight; }
    CShadowLabel* GetLeftLabel() const { return m_pLeftLabel; }
    CShadowLabel* GetRightLabel() const { return m_pRightLabel; }
    // The icon of the side (false left, true right) for the kind; null for a goal.
    sg2d::SGSprite* GetIcon(bool bRight, int nKind) const;

private:
    struct TSideNodes
    {
        sg2d::SGSprite* pRed = nullptr;
        sg2d::SGSprite* pYellow = nullptr;
        sg2d::SGSprite* pInjury = nullptr;
    };

    static void ShowIcon(const TSideNodes& nodes, int nKind);
    static sg2d::SGSprite* IconOf(const TSideNodes& nodes, int nKind);

    sg2d::SGNode* m_pLeft = nullptr;
    sg2d::SGNode* m_pRight = nullptr;
    CShadowLabel* m_pLeftLabel = nullptr;
    CShadowLabel* m_pRightLabel = nullptr;
    TSideNodes m_left;
    TSideNodes m_right;
};
