#pragma once

#include "KeloFramework/classes/core/TEvent.h"
#include "classes/client/view/gui/framework/CBaseSGBLayer.h"

// The header of a tabbed screen: one button per tab, the selected tab, and an event after every selection made
// through the header.
class CTabsController : public CBaseSGBLayer
{
public:
    ~CTabsController() override;

    virtual void SetTabEnabled(int nIndex, bool bEnabled) = 0;
    // Localizes the key as the tab's title.
    virtual void SetTabTitle(int nIndex, const char* szTextKey) = 0;
    virtual void SetTabCounter(int nIndex, int nCount) = 0;
    virtual int GetSelectedTab() = 0;

    TEvent<CTabsController*> OnTabChanged;
};
