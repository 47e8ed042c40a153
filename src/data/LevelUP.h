// Row and controller of the configuration table "Data/LevelUP": upgrade steps of the special guards, looked up by guard id and level.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/ControllerBase.h"
#include "data/DataBase.h"

namespace prison {

class LevelUP : public DataBase {
public:
    static constexpr std::string_view kTableName = "LevelUP";

    static std::span<const DataColumn<LevelUP>> Columns() {
        static constexpr DataColumn<LevelUP> columns[] = {
            {"id", &LevelUP::id},
            {"type", &LevelUP::type},
            {"level", &LevelUP::level},
            {"endurance", &LevelUP::endurance},
            {"pursuit", &LevelUP::pursuit},
            {"fight", &LevelUP::fight},
            {"price", &LevelUP::price},
        };
        return columns;
    }

    void Init(const std::vector<std::string>& cells, const std::vector<std::string>& names,
              const DataRowPlace& place = {}) {
        FillRow(*this, cells, names, place);
    }

    int Id() const { return id; }
    int Type() const { return type; }
    int Level() const { return level; }
    int Endurance() const { return endurance; }
    int Pursuit() const { return pursuit; }
    int Fight() const { return fight; }
    int Price() const { return price; }

private:
    int id = 0;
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
class LevelUPController : public ControllerBase<LevelUPController> {
public:
    static std::string ResourcePath() { return "Data/" + std::string(LevelUP::kTableName); }
    static std::string Key(int type, int level) { return std::to_string(type) + std::to_string(level); }

    void Init() override {
        dataDic.clear();
        if (auto text = engine::Resources::LoadText(ResourcePath())) LoadText(*text);
    }

    // Replaces the rows with those of the given table text.
    void LoadText(std::string_view text) {
        dataDic.clear();
        const std::string path = ResourcePath();
        auto table = DataBase::SplitTable(text, path);
        if (!table) return;
        for (const DataTableText::Row& line : table->rows) {
            LevelUP row;
            row.Init(line.cells, table->names, DataRowPlace{path, line.line});
            std::string key = Key(row.Type(), row.Level());
            if (dataDic.contains(key)) {
                engine::Debug::LogWarning(path + " 第" + std::to_string(line.line + 1) + "行: 键 " + key +
                                          " 重复，保留先前的行");
                continue;
            }
            dataDic.emplace(std::move(key), std::move(row));
        }
    }

    // The upgrade row of the type and level, or null.
    const LevelUP* GetDataByTypeAndLevel(int type, int level) const {
        auto it = dataDic.find(Key(type, level));
        return it == dataDic.end() ? nullptr : &it->second;
    }
    const LevelUP* operator()(int type, int level) const { return GetDataByTypeAndLevel(type, level); }

    const std::map<std::string, LevelUP>& DataDic() const { return dataDic; }

private:
    std::map<std::string, LevelUP> dataDic;
};

}  // namespace prison
