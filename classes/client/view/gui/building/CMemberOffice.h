#pragma once

#include "classes/client/view/gui/building/CAuthoredPage.h"

// The member office's page of the building screen: its layout as authored.
class CMemberOffice : public CAuthoredPage
{
public:
};
