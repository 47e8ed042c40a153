// Shared parts of the rows of "id" and one int column, followed by "item_1" to "item_N" of one number type.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "data/tables/DataBase.h"
#include "data/tables/DataRow.h"

namespace prison {

// Derived names its second column in kSecondColumn and gives it its own accessor over
// Second(). Only the first N item columns are read; Item_k() exists for k up to N.
template <class Derived, class Item, std::size_t N>
class ItemColumnsRow : public DataRow<Derived> {
    static_assert(N >= 6 && N <= 11, "item columns run from item_1 to item_6 .. item_11");

public:
    static std::span<const DataColumn<Derived>> Columns() {
        static constexpr DataColumn<Derived> columns[] = {
            {"id", &ItemColumnsRow::id},           {Derived::kSecondColumn, &ItemColumnsRow::second},
            {"item_1", &ItemColumnsRow::item_1},   {"item_2", &ItemColumnsRow::item_2},
            {"item_3", &ItemColumnsRow::item_3},   {"item_4", &ItemColumnsRow::item_4},
            {"item_5", &ItemColumnsRow::item_5},   {"item_6", &ItemColumnsRow::item_6},
            {"item_7", &ItemColumnsRow::item_7},   {"item_8", &ItemColumnsRow::item_8},
            {"item_9", &ItemColumnsRow::item_9},   {"item_10", &ItemColumnsRow::item_10},
            {"item_11", &ItemColumnsRow::item_11},
        };
        return std::span<const DataColumn<Derived>>(columns, 2 + N);
    }

    Item Item_1() const { return item_1; }
    Item Item_2() const { return item_2; }
    Item Item_3() const { return item_3; }
    Item Item_4() const { return item_4; }
    Item Item_5() const { return item_5; }
    Item Item_6() const { return item_6; }
    Item Item_7() const requires(N >= 7) { return item_7; }
    Item Item_8() const requires(N >= 8) { return item_8; }
    Item Item_9() const requires(N >= 9) { return item_9; }
    Item Item_10() const requires(N >= 10) { return item_10; }
    Item Item_11() const requires(N >= 11) { return item_11; }

protected:
    int Second() const { return second; }

    // item_1 to item_N for index 1 to N, 0 for any other index.
    Item ItemAt(int index) const {
        static constexpr Item ItemColumnsRow::*items[] = {
            &ItemColumnsRow::item_1, &ItemColumnsRow::item_2,  &ItemColumnsRow::item_3,  &ItemColumnsRow::item_4,
            &ItemColumnsRow::item_5, &ItemColumnsRow::item_6,  &ItemColumnsRow::item_7,  &ItemColumnsRow::item_8,
            &ItemColumnsRow::item_9, &ItemColumnsRow::item_10, &ItemColumnsRow::item_11,
        };
        if (index < 1 || index > static_cast<int>(N)) return 0;
        return this->*items[index - 1];
    }

private:
    int second = 0;
    // Fields past item_N stay 0: they have no column.
    Item item_1 = 0;
    Item item_2 = 0;
    Item item_3 = 0;
    Item item_4 = 0;
    Item item_5 = 0;
    Item item_6 = 0;
    Item item_7 = 0;
    Item item_8 = 0;
    Item item_9 = 0;
    Item item_10 = 0;
    Item item_11 = 0;
};

// The common form, whose second column is "level".
template <class Derived, class Item, std::size_t N>
class LevelItemsRow : public ItemColumnsRow<Derived, Item, N> {
public:
    static constexpr std::string_view kSecondColumn = "level";

    int Level() const { return this->Second(); }
};

} // namespace prison
