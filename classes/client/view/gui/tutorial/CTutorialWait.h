#pragma once

#include "classes/client/view/gui/tutorial/ITutorialLayer.h"

// A spinner over the whole window that swallows the touches while its step waits for its condition.
class CTutorialWait : public ITutorialLayer
{
public:
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
};
