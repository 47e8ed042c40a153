// Storage of a balance table's values: built in, overwritten by the CSV loader, put back by World::Reset.
#pragma once

#include <string>

#include "engine/ProcessSettings.h"

namespace prison {

// The values are filled in at first use. Once edited (the CSV loader, a test), every
// World::Reset puts the built-in values back, so no world sees what an earlier one loaded.
template <class Tables>
class BuiltInTables {
public:
    using Fill = void (*)(Tables&);
    BuiltInTables(std::string name, Fill fill) : fill_(fill) {
        fill_(values_);
        engine::ResetRegistry::Add(std::move(name), [this] {
            if (edited_) restore();
        });
    }
    BuiltInTables(const BuiltInTables&) = delete;
    BuiltInTables& operator=(const BuiltInTables&) = delete;

    const Tables& read() const { return values_; }
    Tables& edit() {
        edited_ = true;
        return values_;
    }
    void restore() {
        edited_ = false;
        fill_(values_);
    }

private:
    Fill fill_;
    Tables values_;
    bool edited_ = false;
};

} // namespace prison
