#pragma once

#include "classes/client/view/gui/framework/CSceneLayer.h"

#include <string>

// The empty screen a game scene shows while its resources load.
class CLoadingLayer : public CSceneLayer
{
public:
    struct TLoadingInitInfo : public CSceneLayer::TInitInfo
    {
        std::string strFirst;
        std::string strSecond;
        bool bFlag = false;
    };

    ~CLoadingLayer() override;
    // Created and initialised with the layer's own init on, autoreleased.
    static CLoadingLayer* create();
    [[nodiscard]] bool Init(const CSceneLayer::TInitInfo& info) override;
    void Release() override;
};
