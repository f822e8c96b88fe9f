#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

class CGameViewDirector;

// The shimmer laid over a label, a timer or a bar whose time or income an active power-up changes; it covers its
// target exactly and plays its timeline whenever it enters the scene.
class CPowerupSpark : public CBaseSGBLayer
{
public:
    struct TPSInfo : public CBaseSGBLayer::TSGBInitInfo
    {
        sg2d::SGNode* target = nullptr;
    };

    // The pooled sparkle or a new one from its layout; null when it cannot be had.
    static CPowerupSpark* GetOrCreate(CGameViewDirector* pDirector, sg2d::SGNode* pParent);
    // A sparkle initialised on the target (which holds it); null without a target or a sparkle.
    static CPowerupSpark* Attach(sg2d::SGNode* pTarget);
    // Takes the sparkle off its target and hands it back; the pointer is cleared.
    static void Detach(CPowerupSpark*& pSpark);

    ~CPowerupSpark() override;

    // Adds the sparkle to the target, centred and scaled to the target's size.
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void onEnter() override;
};
