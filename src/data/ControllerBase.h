// Lazily created controllers of the named-column configuration tables.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "data/DataBase.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace prison {

// Singleton base of a table controller T: the first use of Instance() creates T and calls
// its Init(), which reads the table; the controller then lives for the process. Main thread
// only. ResetInstance() drops it so that the next use reads the table again (tests, reload).
template <class T>
class ControllerBase {
public:
    virtual ~ControllerBase() = default;

    static T& Instance() {
        if (!_Instance) {
            // Stored before Init so that a lookup made during Init finds this instance.
            _Instance = std::make_unique<T>();
            _Instance->Init();
        }
        return *_Instance;
    }
    static bool HasInstance() { return _Instance != nullptr; }
    static void ResetInstance() { _Instance.reset(); }

    virtual void Init() {}

private:
    static inline std::unique_ptr<T> _Instance;
};

// Controller of a table keyed by its rows' id: reads "Data/" + the row class's name.
// A repeated id ends the reading (the rows before it stay); a row with the wrong number of
// cells is stored with its defaults, under id 0.
template <class T, class Row>
class DataController : public ControllerBase<T> {
public:
    static std::string ResourcePath() { return "Data/" + std::string(Row::kTableName); }

    // Reads the table resource; a missing one leaves the table empty (the lookup logs it).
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
            Row row;
            row.Init(line.cells, table->names, DataRowPlace{path, line.line});
            if (dataDic.contains(row.Id())) {
                engine::Debug::LogWarning(path + " 第" + std::to_string(line.line + 1) + "行: id " +
                                          std::to_string(row.Id()) + " 重复，停止读取");
                return;
            }
            dataDic.emplace(row.Id(), std::move(row));
        }
    }

    // The row of the id, or null.
    const Row* GetDataById(int id) const {
        auto it = dataDic.find(id);
        return it == dataDic.end() ? nullptr : &it->second;
    }
    const Row* operator[](int id) const { return GetDataById(id); }

    const std::map<int, Row>& DataDic() const { return dataDic; }

protected:
    std::map<int, Row> dataDic;
};

}  // namespace prison
