/*
 * Declares a heading row that takes a text key and shows its translation; it holds no quest and
 * handles no taps.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBSlot.h"

#include <string>

class CShadowLabel;

// The title row above the recommended quest.
class CRecomendedQuestSlotTitle : public CBaseSGBSlot
{
public:
    static constexpr const char* kSlotType = "questSlotRecomTitulo";

    struct RQSTInitInfo : public CBaseSGBSlot::TSlotInitInfoBase
    {
        std::string text; // a text key
    };

    ~CRecomendedQuestSlotTitle() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetTitle() const { return m_pTitle; }

private:
    // Bound from the layout under the name "titleText_v2".
    CShadowLabel* m_pTitle = nullptr;
};
