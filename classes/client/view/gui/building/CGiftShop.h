#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

// The gift shop's page of the building screen: its layout as authored, with no behaviour of its own.
class CGiftShop : public CBaseSGBLayer
{
public:
    static constexpr const char* kName = "giftShop";

    const char* GetSGBFile() override;
};
