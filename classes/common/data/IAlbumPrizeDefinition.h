#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the profile manager reads of an album prize definition ("AlbumPrizes.json").
class IAlbumPrizeDefinition
{
public:
    virtual ~IAlbumPrizeDefinition() = default;

    virtual int32_t GetAlbumPrizeID() const = 0;
    // 1 categories, 2 countries, 3 positions, 4 card IDs, 5 country and position pairs.
    virtual int32_t GetCondition() const = 0;
    // The profile item the prize gives.
    virtual int32_t GetGraphicId() const = 0;
    virtual int32_t GetQuantity() const = 0;
    virtual const std::vector<std::string>& GetCountries() const = 0;
    virtual const std::vector<int32_t>& GetCategories() const = 0;
    virtual const std::vector<int32_t>& GetPositions() const = 0;
    virtual const std::vector<int32_t>& GetIds() const = 0;
};
