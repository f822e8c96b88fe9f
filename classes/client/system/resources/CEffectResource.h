#pragma once

#include "classes/client/system/resources/CResourcesContainer.h"

#include <functional>

// An animation description with its sheet (the description's name followed by ".plist").
class CEffectResource : public CResourcesContainer
{
public:
    void CollectChildren() override;
    // The sheet, then (at once) the description through the animation player's shared loaders.
    bool Load(bool bAsync) override;

    // The animation player's get-or-load of a description by name; until it is set only the sheet loads.
    using TDescriptionLoader = std::function<bool(const std::string&)>;
    static void SetDescriptionLoader(TDescriptionLoader loader);

private:
    static TDescriptionLoader ms_descriptionLoader;
};
