#pragma once

#include "classes/common/SColorRGB.h"

#include <cstdint>
#include <string>

// What the profile manager reads of a profile item definition ("ProfileItems.json"): a kit, a crest piece or a
// colour.
class IProfileItemDefinition
{
public:
    virtual ~IProfileItemDefinition() = default;

    virtual int32_t GetProfileItemID() const = 0;
    // 0 kit, 1 crest piece, 2 colour.
    virtual int32_t GetCategory() const = 0;
    // For crest pieces the layer: 0 base, 1 blazon, 2 ornament.
    virtual int32_t GetSubcategory() const = 0;
    virtual const std::string& GetGraphic() const = 0;
    virtual const std::string& GetGraphicDetail() const = 0;
    virtual const std::string& GetGraphicFrame() const = 0;
    // Available to every player from the start.
    virtual bool IsInitial() const = 0;
    // Keeps its own colours; a crest piece with it makes up the whole crest.
    virtual bool IsTm() const = 0;
    // The colour a colour item (category 2) stands for.
    virtual SColorRGB GetColor() const = 0;
};
