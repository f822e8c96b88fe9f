#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

// The exchanger's page of the building screen: its layout as authored, with no behaviour of its own.
class CExchanger : public CBaseSGBLayer
{
public:
    static constexpr const char* kName = "exchanger";

    const char* GetSGBFile() override;
};
