#pragma once

#include <cstdint>
#include <vector>

// What the player record reads of a safety box (a shop pack of category 10, "SafetyBoxes.json"): the items it
// always gives and the extra items it draws from.
class ISafetyBoxDefinition
{
public:
    struct SItemAmount
    {
        int32_t nId = 0;
        int32_t nAmount = 0;
    };

    virtual ~ISafetyBoxDefinition() = default;

    virtual int32_t GetExtraCount() const = 0;
    virtual const std::vector<SItemAmount>& GetItems() const = 0;
    virtual const std::vector<SItemAmount>& GetExtraItems() const = 0;
};
