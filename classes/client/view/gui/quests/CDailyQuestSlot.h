#pragma once

#include "classes/client/view/gui/widgets/CExpandableSlot.h"
#include "classes/client/view/gui/widgets/CMemberTable.h"

#include <array>
#include <string>

class CDailyQuestData;
class CQuestList;
class CShadowLabel;
class CTimerComponent;

namespace sg2d
{
class SGLayerGradient;
class SGSprite;
namespace extension
{
class SGScale9Sprite;
}
} // namespace sg2d

// The daily briefcase's row: how many of the day's four steps are done, the countdown to the next day and, opened,
// a row per step.
class CDailyQuestSlot : public CExpandableSlot
{
public:
    static constexpr const char* kSlotType = "DailySlot";
    static constexpr int kSteps = 4;

    struct SDQSInitInfo : public CExpandableSlot::TESlotInitInfo
    {
        std::string text; // shown while the day runs
        CDailyQuestData* daily = nullptr;
        CQuestList* list = nullptr;
    };

    ~CDailyQuestSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;
    void update(float fDt) override;
    void Expand() override;
    void Collapse(bool bClearChildren) override;

    // 0 to 4 steps done, or the finished look for a negative count.
    void SetStepsDone(int nSteps);

    // The record the row reads; null once the quest book let it go.
    CDailyQuestData* GetDaily() const { return m_info.daily; }
    bool IsWaiting() const { return m_bWaiting; }
    int GetStepsShown() const { return m_nStepsShown; }
    sg2d::SGNode* GetMember(const std::string& strName) const;
    CShadowLabel* GetText() const { return m_pText; }
    CShadowLabel* GetCounter() const { return m_pCounter; }
    CTimerComponent* GetTimer() const { return m_pTimer; }

private:
    static const CMemberTable<CDailyQuestSlot>& Members();
    // The marks of the steps done, one for each count from none to all four; one is shown at a time.
    std::array<sg2d::SGNode*, kSteps + 1> Cases() const;
    // The plus, the lines, the glow and the circles drawn in colour, or grey once the day is over.
    void Tint(int nShader);

    SDQSInitInfo m_info;
    bool m_bWaiting = false;
    int m_nStepsShown = 0;
    CShadowLabel* m_pText = nullptr;
    CShadowLabel* m_pCounter = nullptr;
    sg2d::SGNode* m_pCase0 = nullptr;
    sg2d::SGNode* m_pCase1 = nullptr;
    sg2d::SGNode* m_pCase2 = nullptr;
    sg2d::SGNode* m_pCase3 = nullptr;
    sg2d::SGNode* m_pCase4 = nullptr;
    CTimerComponent* m_pTimer = nullptr;
    sg2d::SGSprite* m_pPlus = nullptr;
    sg2d::SGSprite* m_pLine = nullptr;
    sg2d::SGSprite* m_pGlow = nullptr;
    sg2d::extension::SGScale9Sprite* m_pFullLine = nullptr;
    sg2d::SGSprite* m_pCircle1 = nullptr;
    sg2d::SGSprite* m_pCircle2 = nullptr;
    sg2d::SGSprite* m_pCircle3 = nullptr;
    sg2d::SGSprite* m_pDayBack = nullptr;
    sg2d::SGLayerGradient* m_pBlack = nullptr;
};
