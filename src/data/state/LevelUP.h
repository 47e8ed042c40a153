// Row and controller of the configuration table "Data/LevelUP": upgrade steps of the special guards, looked up by guard
// id and level.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>

#include "data/tables/ControllerBase.h"
#include "data/tables/DataBase.h"
#include "data/tables/DataRow.h"

namespace prison {

class LevelUP : public DataRow<LevelUP> {
public:
    static constexpr std::string_view kTableName = "LevelUP";

    static std::span<const DataColumn<LevelUP>> Columns() {
        static constexpr DataColumn<LevelUP> columns[] = {
            {"id", &LevelUP::id},           {"type", &LevelUP::type},
            {"level", &LevelUP::level},     {"endurance", &LevelUP::endurance},
            {"pursuit", &LevelUP::pursuit}, {"fight", &LevelUP::fight},
            {"price", &LevelUP::price},
        };
        return columns;
    }

    int Type() const { return type; }
    int Level() const { return level; }
    int Endurance() const { return endurance; }
    int Pursuit() const { return pursuit; }
    int Fight() const { return fight; }
    int Price() const { return price; }

private:
    int type = 0;
    int level = 0;
    int endurance = 0;
    int pursuit = 0;
    int fight = 0;
    int price = 0;
};

// Keyed by the decimal type followed directly by the decimal level ("1" and "10" give
// "110"). A repeated key does not end the reading: the first row keeps the key and the later
// one is dropped with a log line.
class LevelUPController : public TableController<LevelUPController, LevelUP, std::string> {
public:
    static std::string Key(int type, int level) { return std::to_string(type) + std::to_string(level); }

    // The upgrade row of the type and level, or null.
    const LevelUP* GetDataByTypeAndLevel(int type, int level) const { return Find(Key(type, level)); }
    const LevelUP* operator()(int type, int level) const { return GetDataByTypeAndLevel(type, level); }

protected:
    bool AddRow(LevelUP row, const std::string& path, int line) override {
        std::string key = Key(row.Type(), row.Level());
        if (dataDic.contains(key)) {
            engine::Debug::LogWarning(path + " 第" + std::to_string(line + 1) + "行: 键 " + key +
                                      " 重复，保留先前的行");
            return true;
        }
        dataDic.emplace(std::move(key), std::move(row));
        return true;
    }
};

} // namespace prison
