#pragma once

#include "classes/client/view/gui/building/CBuildingList.h"

// The shops' page of the building screen: the building list in the shops' layout.
class CShopList : public CBuildingList
{
public:
};
