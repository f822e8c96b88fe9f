#pragma once

#include "KeloFramework/classes/core/CDataSnapshot.h"
#include "classes/common/SColorRGB.h"

#include <cstdint>
#include <string>

// One placed profile item: a kit or one layer of a club crest, with the colours that tint its graphics.
struct TProfileItem
{
    static constexpr int32_t kNoItem = -2;

    // Tints the item's graphic; stored as "BC".
    SColorRGB baseColor{255, 255, 255};
    // Tints its detail graphic; stored as "DC".
    SColorRGB detailColor{255, 255, 255};
    // Tints its frame graphic; never stored, so an item read back has it white.
    SColorRGB frameColor{255, 255, 255};
    // A profile item definition ID; kNoItem is an empty layer. Stored as "pII".
    int32_t itemId = kNoItem;

    // "pII", then "BC" and "DC" unless the item is empty.
    void Save(CDataSnapshot::CObjectItemHandler& handler) const;
    // "pII" (0 when absent); an empty item keeps the colours it held.
    void Load(const CDataSnapshot::CObjectItemHandler& handler);

    // The text token "id:base-detail;" with the local player's palette indices; a colour outside the palette is
    // written as the nearest palette colour, so that every token reads back.
    std::string ToString() const;
    // Reads a token; an empty text changes nothing and a token that cannot be read gives an empty layer.
    void FromString(const std::string& strText);
    // Reads "id:base-detail" (anything after the detail index is ignored); false when the text is no such token.
    [[nodiscard]] static bool ParseToken(const std::string& strText, int32_t& nItemId, int& nBaseIndex,
                                         int& nDetailIndex);
    // A colour as an array of its three bytes.
    static void SaveColor(CDataSnapshot::CObjectItemHandler& handler, const char* szKey, const SColorRGB& color);
    // The low byte of each of the first three elements; 0 for a missing element or array.
    static SColorRGB LoadColor(const CDataSnapshot::CObjectItemHandler& handler, const char* szKey);
    // The layer that pads a read crest: no item, black colours, white frame.
    static TProfileItem MakeEmptyLayer();

    bool operator==(const TProfileItem&) const = default;
};
