#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"

#include <string>

class CShadowLabel;

// One reward of an event's step: the step (a threshold, or a range of ranking places), the prize and its icon,
// with a marker on the step the player has reached.
class CEventRewardSlot : public CBaseSGBSlot
{
public:
    static constexpr const char* kSlotType = "eventosRecompensaSlot";

    struct TSlotInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        TSlotInitInfo() { slotType = kSlotType; }
        std::string stepText;
        std::string prizeText;
        // Handed over: the row adds it to its icon holder; null for none.
        sg2d::SGNode* icon = nullptr;
        bool stars = false;
    };

    ~CEventRewardSlot() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    void SetReached(bool bReached);

    bool IsReached() const;
    CShadowLabel* GetPrizeLabel() const { return m_pPrize; }
    CShadowLabel* GetStepLabel() const { return m_pStep; }
    CShadowLabel* GetStarsStepLabel() const { return m_pStarsStep; }
    sg2d::SGNode* GetIconHolder() const { return m_pIcon; }
    sg2d::SGNode* GetStars() const { return m_pStars; }

private:
    sg2d::SGNode* m_pReached = nullptr;
    sg2d::SGNode* m_pIcon = nullptr;
    sg2d::SGNode* m_pStars = nullptr;
    CShadowLabel* m_pPrize = nullptr;
    CShadowLabel* m_pStep = nullptr;
    CShadowLabel* m_pStarsStep = nullptr;
};
