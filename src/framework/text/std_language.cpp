// Reading the language table and its key dictionary.
#include "framework/text/std_language.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace prison::Tessel::Data {
namespace {

// Turns the language table's JSON into rows by two routes, a parsed tree or the parser's event
// stream, which have to agree in rows and log lines. On the event route the callbacks track the
// nesting depth and collect rows and warnings in the reader, and Finish hands them over once the
// parse has succeeded. Neither route builds the dictionary: FillDic does that from the rows, and
// GetData finds nothing while it is absent.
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

// A name's position here is also its index in kinds_, row_ and endRow's targets, so the orders
// must change together.
const char* const kMembers[4] = {"key", "ch", "en", "tw"};

// The rows straight from the text's events, with no tree in between: the same rows and the same
// log lines, in the same order, as FromJson over the parsed tree (a later member or "varList" of
// the same name wins, as in the tree; the lines are told only once the whole text is valid JSON).
class LanguageTableReader {
public:
    using number_integer_t = nlohmann::json::number_integer_t;
    using number_unsigned_t = nlohmann::json::number_unsigned_t;
    using number_float_t = nlohmann::json::number_float_t;
    using string_t = nlohmann::json::string_t;
    using binary_t = nlohmann::json::binary_t;

    explicit LanguageTableReader(std::string_view path) : path_(path) {}

    bool null() { return value(Kind::Null, nullptr); }
    bool boolean(bool) { return value(Kind::Other, nullptr); }
    bool number_integer(number_integer_t) { return value(Kind::Other, nullptr); }
    bool number_unsigned(number_unsigned_t) { return value(Kind::Other, nullptr); }
    bool number_float(number_float_t, const string_t&) { return value(Kind::Other, nullptr); }
    bool string(string_t& v) { return value(Kind::String, &v); }
    bool binary(binary_t&) { return value(Kind::Other, nullptr); }
    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    // Depth counts the open containers: in {"varList":[{"key":"a"}]} the root's names arrive at
    // depth 1 and a row's at depth 3. Names nested deeper are ignored.
    bool key(string_t& k) {
        if (depth_ == 1) {
            inVarList_ = k == "varList";
        } else if (depth_ == 3 && inList()) {
            // Without this reset, the value of an unknown name would land in the member read
            // before it.
            member_ = -1;
            for (int i = 0; i < 4; ++i)
                if (k == kMembers[i]) member_ = i;
        }
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        return false;
    }

    // After a parse of valid JSON: the table as FromJson makes it.
    std::shared_ptr<std_language> Finish() {
        if (!rootIsObject_) {
            engine::Debug::LogError("配置文件格式错误: " + std::string(path_) + " 根节点不是对象");
            return nullptr;
        }
        auto table = std::make_shared<std_language>();
        // varList stays without a value here, whereas an empty array gives a list with no rows.
        if (list_ == Kind::Missing || list_ == Kind::Null) return table;
        if (list_ != Kind::Array) {
            engine::Debug::LogError("配置文件格式错误: " + std::string(path_) + " varList不是数组");
            return nullptr;
        }
        for (const std::string& line : warnings_) engine::Debug::LogWarning(line);
        table->varList = std::move(rows_);
        return table;
    }

private:
    enum class Kind { Missing, Null, String, Array, Other };

    // The kind matters because {"varList":{"a":{"key":"x"}}} also reaches depth 3, yet holds no
    // rows.
    bool inList() const { return inVarList_ && list_ == Kind::Array; }

    // A whole value at the depth it stands in (containers count at their opening).
    bool value(Kind kind, string_t* text) {
        if (depth_ == 0) return true; // a root that is not an object
        if (depth_ == 1 && inVarList_) {
            startList(kind);
        } else if (depth_ == 2 && inList()) {
            // Skipped entries are counted too, so the logged number is the 1-based position in the
            // array: in [5, {"key":1}] the warnings name 1 and 2.
            ++index_;
            warnings_.push_back("配置行格式错误: " + std::string(path_) + " 第" + std::to_string(index_) + "行");
        } else if (depth_ == 3 && inList() && member_ >= 0) {
            // The kind is overwritten with each repeat of a name: after {"en":"a","en":3} it is
            // Other, so endRow ignores the "a" still held in row_ and warns.
            kinds_[member_] = kind;
            if (kind == Kind::String) row_[member_] = std::move(*text);
        }
        return true;
    }
    bool open(bool object) {
        if (depth_ == 0) rootIsObject_ = object;
        if (depth_ == 1 && inVarList_) {
            startList(object ? Kind::Other : Kind::Array);
        } else if (depth_ == 2 && inList()) {
            if (object) {
                ++index_;
                rowPending_ = true;
                // A member that never appears stays Missing, which endRow leaves empty without a
                // warning.
                for (int i = 0; i < 4; ++i) kinds_[i] = Kind::Missing, row_[i].clear();
            } else {
                value(Kind::Other, nullptr);
            }
        } else if (depth_ == 3 && inList() && member_ >= 0) {
            value(Kind::Other, nullptr);
        }
        // Raised last, because the tests above and value() need the depth at which the container
        // itself stands.
        ++depth_;
        return true;
    }
    bool close() {
        --depth_;
        // An array inside the list also closes to depth 2; the flag keeps it from adding a row, so
        // [[1],{}] yields one row, from the object.
        if (depth_ == 2 && rowPending_) {
            rowPending_ = false;
            endRow();
        }
        return true;
    }
    // A repeated "varList" starts over, so rows, warnings and numbering from the earlier one must
    // all go.
    void startList(Kind kind) {
        list_ = kind;
        rows_.clear();
        warnings_.clear();
        index_ = 0;
    }
    // Type warnings wait for the row's end so that they follow kMembers order, not text order:
    // {"tw":1,"key":2} reports key first, as FromJson does.
    void endRow() {
        std_language_data data;
        std::string* out[4] = {&data.key, &data.ch, &data.en, &data.tw};
        for (int i = 0; i < 4; ++i) {
            if (kinds_[i] == Kind::String) {
                *out[i] = std::move(row_[i]);
            } else if (kinds_[i] == Kind::Other) {
                warnings_.push_back("配置字段类型错误: " + std::string(path_) + " 第" + std::to_string(index_) + "行 " +
                                    kMembers[i]);
            }
        }
        rows_.push_back(std::move(data));
    }

    // Only a view: the path's characters must outlive the reader.
    std::string_view path_;
    int depth_ = 0;
    bool rootIsObject_ = false;
    bool inVarList_ = false; // the root member being read is "varList"
    Kind list_ = Kind::Missing;
    std::vector<std_language_data> rows_;
    std::vector<std::string> warnings_;
    size_t index_ = 0;
    bool rowPending_ = false; // a row (an object of the list) is open
    int member_ = -1;
    Kind kinds_[4] = {};
    std::string row_[4];
};

} // namespace

// The pointer leads into varDic, so it must not be kept across another FillDic.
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
        // Braced initializers are evaluated left to right, which fixes the order of the warnings
        // that endRow has to match.
        table->varList->push_back({member(row, "key", index, path), member(row, "ch", index, path),
                                   member(row, "en", index, path), member(row, "tw", index, path)});
    }
    return table;
}

// Validity and success are separate: for "[]" *validJson is true, yet the result is nullptr and
// Finish logs the wrong root.
std::shared_ptr<std_language> std_language::FromText(std::string_view text, std::string_view path, bool* validJson) {
    LanguageTableReader reader(path);
    const bool ok = nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &reader);
    if (validJson) *validJson = ok;
    return ok ? reader.Finish() : nullptr;
}

} // namespace prison::Tessel::Data
