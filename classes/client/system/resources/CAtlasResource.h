#pragma once

#include "classes/client/system/resources/CImageResource.h"

// A sprite sheet (".plist"): its texture, then its frames.
class CAtlasResource : public CImageResource
{
public:
    void OnLoaded(sg2d::SGObject* pLoaded) override;
    bool Load(bool bAsync) override;
    void Unload() override;
    // The sheet's "metadata"/"textureFileName" beside the description; empty when the description lacks it.
    std::string GetPath() override;
};
