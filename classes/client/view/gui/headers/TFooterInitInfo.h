#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

#include <string>

// What a sliding footer (a handle that drags a content layer up from the bottom edge) is initialised with: the
// handle's title and the content layer's own init info, which the footer only passes on.
struct TFooterInitInfo : public CBaseSGBLayer::TSGBInitInfo
{
    std::string title;
    const CSceneLayer::TInitInfo* contentInfo = nullptr;
};
