#pragma once

#include "classes/client/system/resources/CResource.h"

// A sound effect by the sound manager's short name, preloaded by the sound manager.
class CSoundResource : public CResource
{
public:
    bool Load(bool bAsync) override;
    void Unload() override {}
};
