#pragma once

#include "classes/common/data/CGameObjectData.h"

// The live event manager record ("eventMgr" of the city record). It keeps only its record
// identity until its manager's rules come.
class CEventMgrData : public CGameObjectData
{
public:
    CEventMgrData() = default;
    ~CEventMgrData() override { CEventMgrData::Unregister(); }
};
