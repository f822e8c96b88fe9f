#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

// One row of arrows of the player search: they light up one after another as its quarter of the search passes.
class CPBSearchingArrows : public CBaseSGBLayer
{
public:
    struct SPBSAInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
    };

    // The light state of a row's progress (clamped to 0..1): 0 none, 1 to 3 lighting, 4 all lit.
    static int StateOf(float fProgress);

    ~CPBSearchingArrows() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void onEnter() override;

    void SetProgress(float fProgress);
    void PlayStateTimeline();
    int GetLightState() const { return m_nState; }

private:
    int m_nState = 0;
};
