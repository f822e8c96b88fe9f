#pragma once

#include "classes/client/view/gui/framework/CSceneLayer.h"
#include "classes/client/view/gui/scenes/ICityHeaderConfigurator.h"
#include "classes/client/view/gui/scenes/ICityPendingPopups.h"

// The bottom layer of the city scene, the hub every other screen is reached from. Laid out in code; the city
// scene makes it by its registered name.
class CCityLayer : public CSceneLayer, public ICityHeaderConfigurator, public ICityPendingPopups
{
public:
    using TCLInitInfo = TCityLayerInitInfo;

    CCityLayer() = default;
    ~CCityLayer() override;

    static CCityLayer* Create(const TCLInitInfo& info);

    // The info is a TCLInitInfo; its header is read during Init only.
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    THeaderConfig GetHeaderConfig() override;
    // The uncover chain: run by the city scene when the layer is alone on its stack again.
    void CheckPendingPopups() override;
};
