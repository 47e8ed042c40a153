// Row and controller of the configuration table "Data/SpecialPolice": the special guards (name, sex and message are
// language keys).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/tables/ControllerBase.h"
#include "data/tables/DataBase.h"
#include "data/tables/DataRow.h"

namespace prison {

// Describes one special guard as a mix of texts and whole numbers, with the id inherited from
// DataRow. Columns gives each column name its member pointer, and the pointer's type fixes whether
// the value is text or a number. The getters return texts by reference and numbers by value, and
// the controller only binds the row type to DataController.
class SpecialPolice : public DataRow<SpecialPolice> {
public:
    static constexpr std::string_view kTableName = "SpecialPolice";

    static std::span<const DataColumn<SpecialPolice>> Columns() {
        static constexpr DataColumn<SpecialPolice> columns[] = {
            {"id", &SpecialPolice::id},
            {"name", &SpecialPolice::name},
            {"height", &SpecialPolice::height},
            {"sex", &SpecialPolice::sex},
            {"weight", &SpecialPolice::weight},
            {"message", &SpecialPolice::message},
            {"endurance", &SpecialPolice::endurance},
            {"pursuit", &SpecialPolice::pursuit},
            {"fight", &SpecialPolice::fight},
            {"buy", &SpecialPolice::buy},
        };
        return columns;
    }

    // The reference points into the row, so it must not be kept longer than the row itself.
    const std::string& Name() const { return name; }
    int Height() const { return height; }
    const std::string& Sex() const { return sex; }
    // Weight is text, unlike the height, so it has to be parsed before any arithmetic.
    const std::string& Weight() const { return weight; }
    const std::string& Message() const { return message; }
    int Endurance() const { return endurance; }
    int Pursuit() const { return pursuit; }
    int Fight() const { return fight; }
    int Buy() const { return buy; }

private:
    std::string name;
    int height = 0;
    std::string sex;
    std::string weight;
    std::string message;
    int endurance = 0;
    int pursuit = 0;
    int fight = 0;
    int buy = 0;
};

class SpecialPoliceController : public DataController<SpecialPoliceController, SpecialPolice> {};

} // namespace prison
