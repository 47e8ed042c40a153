// Row and controller of the configuration table "Data/SpecialPrisoner": the special prisoners of the capture game
// (texts are language keys).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/tables/ControllerBase.h"
#include "data/tables/DataBase.h"
#include "data/tables/DataRow.h"

namespace prison {

// Describes one special prisoner, with texts and two whole numbers beside the inherited id. The
// column list links names to private members of either type, and the getters hand the values out
// without allowing changes. The controller adds nothing to DataController but the row type.
class SpecialPrisoner : public DataRow<SpecialPrisoner> {
public:
    static constexpr std::string_view kTableName = "SpecialPrisoner";

    static std::span<const DataColumn<SpecialPrisoner>> Columns() {
        // The names are paired with members one by one, so the order here need not follow the
        // order of the fields below.
        static constexpr DataColumn<SpecialPrisoner> columns[] = {
            {"id", &SpecialPrisoner::id},         {"name", &SpecialPrisoner::name},
            {"age", &SpecialPrisoner::age},       {"sex", &SpecialPrisoner::sex},
            {"height", &SpecialPrisoner::height}, {"weight", &SpecialPrisoner::weight},
            {"guilt", &SpecialPrisoner::guilt},   {"message", &SpecialPrisoner::message},
        };
        return columns;
    }

    const std::string& Name() const { return name; }
    int Age() const { return age; }
    const std::string& Sex() const { return sex; }
    int Height() const { return height; }
    // Text, like the guard's weight, while age and height are ints. The reference is valid only as
    // long as the row lives.
    const std::string& Weight() const { return weight; }
    const std::string& Guilt() const { return guilt; }
    const std::string& Message() const { return message; }

private:
    std::string name;
    int age = 0;
    std::string sex;
    int height = 0;
    std::string weight;
    std::string guilt;
    std::string message;
};

class SpecialPrisonerController : public DataController<SpecialPrisonerController, SpecialPrisoner> {};

} // namespace prison
