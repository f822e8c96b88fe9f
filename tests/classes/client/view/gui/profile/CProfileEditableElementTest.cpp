#include "classes/client/view/gui/profile/CProfileEditableElement.h"

#include "classes/client/view/gui/profile/CProfileColorMatrix.h"
#include "classes/client/view/gui/profile/CProfileColorPicker.h"
#include "classes/common/data/CProfileItemDef.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using TRow = std::array<int32_t, 4>;

struct SRowsCase
{
    const char* name;
    int nItems;
    bool bWithNone;
    std::vector<TRow> rows;
};

class CProfileGridTest : public testing::TestWithParam<SRowsCase>
{
protected:
    // Items 1 to n, as the catalogue lists them.
    static std::vector<std::unique_ptr<CProfileItemDef>> MakeItems(int nCount)
    {
        std::vector<std::unique_ptr<CProfileItemDef>> items;
        for (int i = 1; i <= nCount; ++i)
        {
            items.push_back(std::make_unique<CProfileItemDef>());
            items.back()->SetID(i);
        }
        return items;
    }
};

// Rows of four, the empty choice first when asked, the last row filled up with blank cells.
TEST_P(CProfileGridTest, ItemsFillRowsOfFour)
{
    const auto owned = MakeItems(GetParam().nItems);
    CProfileMgr::TItemList items;
    for (const auto& pItem : owned)
        items.push_back(pItem.get());
    EXPECT_EQ(CProfileEditableElement::LayoutRows(items, GetParam().bWithNone), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CProfileGridTest,
    testing::Values(SRowsCase{"FiveKits", 5, false, {{1, 2, 3, 4}, {5, -1, -1, -1}}},
                    SRowsCase{"EightItemsEndWithABlankRow", 8, false, {{1, 2, 3, 4}, {5, 6, 7, 8}, {-1, -1, -1, -1}}},
                    SRowsCase{"FiveWithTheEmptyChoice", 5, true, {{-2, 1, 2, 3}, {4, 5, -1, -1}}},
                    SRowsCase{"EightWithTheEmptyChoice", 8, true, {{-2, 1, 2, 3}, {4, 5, 6, 7}, {8, -1, -1, -1}}},
                    SRowsCase{"OnlyTheEmptyChoice", 0, true, {{-2, -1, -1, -1}}},
                    SRowsCase{"Nothing", 0, false, {{-1, -1, -1, -1}}}),
    [](const testing::TestParamInfo<SRowsCase>& info) { return info.param.name; });

// The palette fills the cells in order; cells past it are locked, and a palette past the cells shows its first 24.
TEST(CProfileColorMatrixTest, ThePaletteFillsTheCellsInOrder)
{
    struct Case
    {
        const char* name;
        int nColours;
        int nOpen;
    };
    for (const Case& c :
         {Case{"twenty", 20, 20}, Case{"twenty-four", 24, 24}, Case{"thirty", 30, 24}, Case{"none", 0, 0}})
    {
        SCOPED_TRACE(c.name);
        std::vector<SColorRGB> palette;
        for (int i = 0; i < c.nColours; ++i)
            palette.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(2 * i), 7});
        const auto cells = CProfileColorMatrix::CellColors(palette);
        for (int i = 0; i < CProfileColorMatrix::kCells; ++i)
        {
            ASSERT_EQ(cells[i].has_value(), i < c.nOpen) << i;
            if (cells[i])
            {
                EXPECT_EQ(*cells[i], palette[i]);
            }
        }
    }
}

// A colour travels packed in one int: red in the lowest byte, then green, then blue.
TEST(CProfileColorPickerTest, AColourPacksRedLowest)
{
    EXPECT_EQ(CProfileColorPicker::Pack({0x12, 0x34, 0x56}), 0x563412);
    EXPECT_EQ(CProfileColorPicker::Unpack(0x563412), (SColorRGB{0x12, 0x34, 0x56}));
    EXPECT_EQ(CProfileColorPicker::Unpack(CProfileColorPicker::Pack({255, 0, 255})), (SColorRGB{255, 0, 255}));
}
} // namespace
