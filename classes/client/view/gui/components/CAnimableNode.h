#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

// A layout node that only plays its layout's autoplay timeline.
class CAnimableNode : public CBaseSGBLayer
{
public:
    struct TAnimInitInfo : public CBaseSGBLayer::TSGBInitInfo
    {
    };

    ~CAnimableNode() override;

    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
    void onEnter() override;
};
