#pragma once

#include "classes/client/view/gui/widgets/CNewsInfoSlot.h"

// A fixed row of an information list that presents the daily quests; a list whose layout names it makes it.
class CNewsQuestsSlot : public CNewsInfoSlot
{
public:
    CNewsQuestsSlot() : CNewsInfoSlot("##IDS_NEW_DAILY_QUESTS_TITLE##", "##IDS_NEW_DAILY_QUESTS_DESC##") {}
};
