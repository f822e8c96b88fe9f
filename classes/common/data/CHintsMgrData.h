#pragma once

#include "classes/common/data/CGameObjectData.h"

// The hints manager record ("hintsMgr" of the city record). It keeps only its record
// identity until its manager's rules come.
class CHintsMgrData : public CGameObjectData
{
public:
    CHintsMgrData() = default;
    ~CHintsMgrData() override { CHintsMgrData::Unregister(); }
};
