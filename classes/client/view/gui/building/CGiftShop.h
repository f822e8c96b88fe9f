#pragma once

#include "classes/client/view/gui/building/CAuthoredPage.h"

// The gift shop's page of the building screen: its layout as authored.
class CGiftShop : public CAuthoredPage
{
public:
};
