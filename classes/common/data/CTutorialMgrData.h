#pragma once

#include "classes/common/data/CGameObjectData.h"

// The tutorial manager record ("tutoMgr" of the city record). It keeps only its record
// identity until its manager's rules come.
class CTutorialMgrData : public CGameObjectData
{
public:
    CTutorialMgrData() = default;
    ~CTutorialMgrData() override { CTutorialMgrData::Unregister(); }
};
