#pragma once

#include "classes/client/view/gui/widgets/CNewsInfoSlot.h"

// A fixed row of an information list that presents the public profiles; a list whose layout names it makes it.
class CNewsProfileSlot : public CNewsInfoSlot
{
public:
    CNewsProfileSlot() : CNewsInfoSlot("##IDS_GEN_PUBLICPROFILE_CAP##", "##IDS_PUBLIC_PROFILE_DESC##") {}
};
