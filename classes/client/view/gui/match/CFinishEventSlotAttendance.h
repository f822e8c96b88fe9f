#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"
#include "classes/client/view/gui/framework/TTypedInit.h"
#include "classes/client/view/gui/framework/registry/LayoutClassNames.h"

class CShadowLabel;

// The attendance line of a result list, or in its place the supporters' mood.
class CFinishEventSlotAttendance : public TTypedInit<CFinishEventSlotAttendance, CBaseSGBSlot>
{
public:
    struct FESAInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        FESAInitInfo() { slotType = TLayoutClassName<CFinishEventSlotAttendance>::kName; }
        int attendance = 0;
        bool moodShown = false;
        // 0 (very good) to 3 (very bad); read only when the mood is shown.
        int moodLevel = 0;
    };

    ~CFinishEventSlotAttendance() override;

    [[nodiscard]] bool Init(const FESAInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetLabel() const { return m_pLabel; }
    sg2d::SGNode* GetMoodNode() const { return m_pMoodNode; }
    CShadowLabel* GetMoodTitle() const { return m_pMoodTitle; }
    CShadowLabel* GetMoodLabel() const { return m_pMood; }

private:
    CShadowLabel* m_pLabel = nullptr;
    sg2d::SGNode* m_pMoodNode = nullptr;
    CShadowLabel* m_pMoodTitle = nullptr;
    CShadowLabel* m_pMood = nullptr;
};
