#pragma once

#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

// A side icon of the main header's column (the recommended mission, the league timer): the header takes it from
// its pool, initialises it through its own init operation and shows it while it is wanted.
class IHeaderSideIcon
{
public:
    virtual ~IHeaderSideIcon() = default;

    [[nodiscard]] virtual bool InitIcon(const CBaseSGBLayer::TSGBInitInfo& info) = 0;
    virtual void SetActive(bool bActive) = 0;
    virtual bool IsActive() const = 0;
};
