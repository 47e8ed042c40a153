// The language table "JsonConfig/std_language": rows of a key and its three texts.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/storage/StaticData.h"

namespace prison::Tessel::Data {

struct std_language_data {
    std::string key;
    std::string ch;
    std::string en;
    std::string tw;
};

class std_language final : public IConfigRows<std_language_data>, public IFillData {
public:
    static constexpr ConfigAttribute kConfig{"JsonConfig/std_language", ConfigType::std_language};

    std::optional<std::vector<std_language_data>> varList;
    std::optional<std::map<std::string, std_language_data>> varDic;

    const std_language_data* GetData(const std::string& key) const override;
    const std::vector<std_language_data>* GetDataList() const override;
    void FillDic() override;

    // {"varList": [{"key","ch","en","tw"}, ...]}. Missing members stay empty; a member that is
    // not a string is logged and read as empty; a row that is not an object is logged and skipped. A root that is
    // not an object, or a "varList" that is not an array, gives nullptr.
    static std::shared_ptr<std_language> FromJson(const nlohmann::json& json, std::string_view path);
    // The same from the text, read without building the tree; *validJson false (and nullptr, nothing
    // logged) when the text is not JSON.
    static std::shared_ptr<std_language> FromText(std::string_view text, std::string_view path, bool* validJson);
};

} // namespace prison::Tessel::Data
