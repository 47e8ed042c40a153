// Reading the language table and its key dictionary.
#include "framework/text/std_language.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace prison::Tessel::Data {
namespace {

std::string member(const nlohmann::json& row, const char* name, size_t index, std::string_view path) {
    auto it = row.find(name);
    if (it == row.end() || it->is_null()) return {};
    if (!it->is_string()) {
        engine::Debug::LogWarning("配置字段类型错误: " + std::string(path) + " 第" + std::to_string(index) + "行 " +
                                  name);
        return {};
    }
    return it->get<std::string>();
}

} // namespace

const std_language_data* std_language::GetData(const std::string& key) const {
    if (!varDic) return nullptr;
    auto it = varDic->find(key);
    return it == varDic->end() ? nullptr : &it->second;
}

const std::vector<std_language_data>* std_language::GetDataList() const { return varList ? &*varList : nullptr; }

void std_language::FillDic() {
    if (!varList) return;
    std::map<std::string, std_language_data> dic;
    for (const auto& row : *varList) dic[row.key] = row; // a later row of the same key wins
    varDic = std::move(dic);
}

std::shared_ptr<std_language> std_language::FromJson(const nlohmann::json& json, std::string_view path) {
    if (!json.is_object()) {
        engine::Debug::LogError("配置文件格式错误: " + std::string(path) + " 根节点不是对象");
        return nullptr;
    }
    auto table = std::make_shared<std_language>();
    auto list = json.find("varList");
    if (list == json.end() || list->is_null()) return table;
    if (!list->is_array()) {
        engine::Debug::LogError("配置文件格式错误: " + std::string(path) + " varList不是数组");
        return nullptr;
    }
    table->varList.emplace();
    table->varList->reserve(list->size());
    size_t index = 0;
    for (const auto& row : *list) {
        ++index;
        if (!row.is_object()) {
            engine::Debug::LogWarning("配置行格式错误: " + std::string(path) + " 第" + std::to_string(index) + "行");
            continue;
        }
        table->varList->push_back({member(row, "key", index, path), member(row, "ch", index, path),
                                   member(row, "en", index, path), member(row, "tw", index, path)});
    }
    return table;
}

} // namespace prison::Tessel::Data
