#pragma once

#include "classes/client/view/gui/building/CAuthoredPage.h"

// The exchanger's page of the building screen: its layout as authored.
class CExchanger : public CAuthoredPage
{
public:
};
