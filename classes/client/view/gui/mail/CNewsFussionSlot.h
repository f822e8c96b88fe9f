#pragma once

#include "classes/client/view/gui/widgets/CNewsInfoSlot.h"

// A fixed row of an information list that presents card fusion; a list whose layout names it makes it.
class CNewsFussionSlot : public CNewsInfoSlot
{
public:
    CNewsFussionSlot() : CNewsInfoSlot("##IDS_GEN_FUSSION_CAP##", "##IDS_POPUP_FEATURES_FUSSION_DESC##") {}
};
