// Lazily created controllers of the named-column configuration tables.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "data/tables/DataBase.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/WorldLocal.h"

namespace prison {

// Singleton base of a table controller T: the first use of Instance() creates T and calls
// its Init(), which reads the table; the controller then lives as long as its world. Main
// thread only. ResetInstance() drops it so that the next use reads the table again (reload).
template <class T>
class ControllerBase {
public:
    virtual ~ControllerBase() = default;

    static T& Instance() {
        if (T* held = _Instance.find()) return *held;
        // Stored before Init so that a lookup made during Init finds this instance.
        T& made = _Instance.get();
        made.Init();
        return made;
    }
    static bool HasInstance() { return _Instance.find() != nullptr; }
    static void ResetInstance() { _Instance.reset(); }

    virtual void Init() {}

private:
    static inline engine::WorldLocal<T> _Instance;
};

// Controller of a table read from "Data/" + the row class's name into rows under a Key;
// what a row's key is, and what a repeated key does, is the derived controller's AddRow.
template <class T, class Row, class Key>
class TableController : public ControllerBase<T> {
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
            if (!AddRow(std::move(row), path, line.line)) return;
        }
    }

    const std::map<Key, Row>& DataDic() const { return dataDic; }

protected:
    // Stores a row read from the 0-based line of the table at path; false ends the reading.
    virtual bool AddRow(Row row, const std::string& path, int line) = 0;

    // The row under the key, or null.
    const Row* Find(const Key& key) const {
        auto it = dataDic.find(key);
        return it == dataDic.end() ? nullptr : &it->second;
    }

    std::map<Key, Row> dataDic;
};

// Controller of a table keyed by its rows' id.
// A repeated id ends the reading (the rows before it stay); a row with the wrong number of
// cells is stored with its defaults, under id 0.
template <class T, class Row>
class DataController : public TableController<T, Row, int> {
public:
    // The row of the id, or null.
    const Row* GetDataById(int id) const { return this->Find(id); }
    const Row* operator[](int id) const { return GetDataById(id); }

protected:
    bool AddRow(Row row, const std::string& path, int line) override {
        const int id = row.Id();
        if (this->dataDic.contains(id)) {
            engine::Debug::LogWarning(path + " 第" + std::to_string(line + 1) + "行: id " + std::to_string(id) +
                                      " 重复，停止读取");
            return false;
        }
        this->dataDic.emplace(id, std::move(row));
        return true;
    }
};

} // namespace prison
