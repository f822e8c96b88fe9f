#pragma once

#include "classes/client/system/resources/CAtlasResource.h"

// A sheet of animation frames that its animation loads itself: loading only marks it loaded.
class CAnimationResource : public CAtlasResource
{
public:
    bool Init(int nType, const std::string& strName) override;
    bool Load(bool) override { return true; }
    void Unload() override {}
};
