#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

// The member office's page of the building screen: its layout as authored, with no behaviour of its own.
class CMemberOffice : public CBaseSGBLayer
{
public:
    static constexpr const char* kName = "memberOffice";

    const char* GetSGBFile() override;
};
