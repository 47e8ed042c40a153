// Shared part of a named-column row class: its "id" field and the Init that fills the columns.
#pragma once

#include <string_view>
#include <vector>

#include "data/tables/DataBase.h"

namespace prison {

// Base of a row class Derived whose static Columns() names its fields; Derived lists
// {"id", &Derived::id} among them.
template <class Derived>
class DataRow : public DataBase {
public:
    void Init(const std::vector<std::string_view>& cells, const std::vector<std::string_view>& names,
              const DataRowPlace& place = {}) {
        FillRow(static_cast<Derived&>(*this), cells, names, place);
    }

    int Id() const { return id; }

protected:
    int id = 0;
};

} // namespace prison
