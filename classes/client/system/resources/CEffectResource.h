#pragma once

#include "classes/client/system/resources/CResourcesContainer.h"

// An animation description with its sheet (the description's name followed by ".plist").
class CEffectResource : public CResourcesContainer
{
public:
    void CollectChildren() override;
    // The sheet, then (at once) the description through the animation player's shared loaders.
    bool Load(bool bAsync) override;
};
