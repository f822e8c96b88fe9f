/*
 * Declares a layer that takes a match through its init info and writes the score and a caption
 * into labels, which stay null until the layout binding fills them.
 */
#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"
#include "classes/client/view/gui/framework/TTypedInit.h"

class CMatch;
class CShadowLabel;

// The bare score of a finished match on a result screen.
class CFinishInfoSimple : public TTypedInit<CFinishInfoSimple, CBaseSGBLayer>
{
public:
    struct TFISInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        // Read during Init for the goal counts; the layer has no field that keeps it.
        const CMatch* match = nullptr;
    };

    ~CFinishInfoSimple() override;

    [[nodiscard]] bool Init(const TFISInitInfo& info);
    bool onAssignSGBMemberVariable(sg2d::SGObject* pTarget, sg2d::SGString* pName, sg2d::SGNode* pNode) override;

    CShadowLabel* GetHomeGoals() const { return m_pHomeGoals; }
    CShadowLabel* GetAwayGoals() const { return m_pAwayGoals; }
    CShadowLabel* GetCaption() const { return m_pCaption; }

private:
    CShadowLabel* m_pHomeGoals = nullptr;
    CShadowLabel* m_pAwayGoals = nullptr;
    CShadowLabel* m_pCaption = nullptr;
};
