#pragma once

#include "classes/client/view/gui/widgets/CNewsInfoSlot.h"

// A fixed row of an information list that presents the duel competition; a list whose layout names it makes it.
class CNewsDuelosSlot : public CNewsInfoSlot
{
public:
    CNewsDuelosSlot() : CNewsInfoSlot("##IDS_DUELS_COMPETITION_TITLE##", "##IDS_DUELS_COMPETITION_DESC##") {}
};
