/*
 * Declares a goal row whose init info carries a match event; Init keeps that pointer and GetEvent
 * hands it back. The widget pointers start null and are filled by name through
 * onAssignSGBMemberVariable, so a layout that lacks one of them leaves its getter returning null.
 */
#pragma once

#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"
#include "classes/client/view/gui/widgets/CExpandableSlot.h"

class CMatchEvent;

namespace sg2d
{
class SGLabelTTF;
class SGSprite;
} // namespace sg2d

// The row of the live match's event list that announces a goal, on the side of the team that scored.
class CGoalEventSlot : public TTypedInit<CGoalEventSlot, CExpandableSlot>
{
public:
    struct TSlotInitInfo : public CExpandableSlot::TESlotInitInfo
    {
        // Set here so that the slot type goes with the info even where it is handled through its
        // base type.
        TSlotInitInfo() { slotType = TLayoutClassName<CGoalEventSlot>::kName; }
        const CMatchEvent* event = nullptr;
    };

    ~CGoalEventSlot() override;

    [[nodiscard]] bool Init(const TSlotInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    const CMatchEvent* GetEvent() const { return m_pEvent; }
    sg2d::SGNode* GetBar() const { return m_pBar; }
    sg2d::SGNode* GetRightNode() const { return m_pRight; }
    sg2d::SGNode* GetLeftNode() const { return m_pLeft; }
    sg2d::SGLabelTTF* GetGoalLabel() const { return m_pGoal; }
    sg2d::SGSprite* GetRightShine() const { return m_pShineRight; }
    sg2d::SGSprite* GetLeftShine() const { return m_pShineLeft; }

private:
    // The event is not copied, so it has to outlive any use made of GetEvent.
    const CMatchEvent* m_pEvent = nullptr;
    sg2d::SGNode* m_pBar = nullptr;
    sg2d::SGNode* m_pRight = nullptr;
    sg2d::SGNode* m_pLeft = nullptr;
    sg2d::SGLabelTTF* m_pGoal = nullptr;
    sg2d::SGSprite* m_pShineRight = nullptr;
    sg2d::SGSprite* m_pShineLeft = nullptr;
};
