// Registry of the JSON configurations loaded from text resources (the language table).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "framework/storage/StaticDataLoader.h"

namespace prison::Tessel::Data {

enum class ConfigType { std_language = 0 };

// Attached to a configuration class as `static constexpr ConfigAttribute kConfig`.
struct ConfigAttribute {
    std::string_view AssetPath;
    ConfigType CType;
};

// A loaded configuration. Row access is typed through IConfigRows<Row>.
class IConfigData {
public:
    virtual ~IConfigData() = default;
};

template <class Row>
class IConfigRows : public IConfigData {
public:
    // The row of a key, or nullptr.
    virtual const Row* GetData(const std::string& key) const = 0;
    // All rows, or nullptr when the configuration has none.
    virtual const std::vector<Row>* GetDataList() const = 0;
};

class IFillData {
public:
    virtual ~IFillData() = default;
    virtual void FillDic() = 0;
};

// Pointers handed out stay valid until the entry is replaced (AddOneConfig) or dropped.
class StaticData {
public:
    using Registry = std::map<ConfigType, std::shared_ptr<IConfigData>>;

    // JSON integers fill 64-bit fields natively here, so nothing needs registering before
    // the first read; loads every configuration anew.
    static void OnInit();

    template <class T>
    static void AddOneConfig() {
        if constexpr (requires { T::kConfig; }) {
            registry()[T::kConfig.CType] = StaticDataLoader::ResourcesLoadData<T>(T::kConfig.AssetPath, false);
        } else {
            engine::Debug::LogWarning("配置类没有ConfigAttribute");
        }
    }

    static std::shared_ptr<IConfigData> GetConfigData(ConfigType type);

    template <class Row>
    static const std::vector<Row>* GetDataList(ConfigType type) {
        auto rows = std::dynamic_pointer_cast<IConfigRows<Row>>(GetConfigData(type));
        return rows ? rows->GetDataList() : nullptr;
    }

    template <class Row>
    static const Row* GetData(ConfigType type, const std::string& key) {
        auto entry = GetConfigData(type);
        auto rows = std::dynamic_pointer_cast<IConfigRows<Row>>(entry);
        if (!rows) return nullptr;
        if (const Row* row = rows->GetData(key)) return row;
        if (auto fill = std::dynamic_pointer_cast<IFillData>(entry)) fill->FillDic();
        return rows->GetData(key);
    }

    // Drops the registry; the next use starts an empty one.
    static void OnDispose();
    // Whether the registry exists (false after OnDispose until the next use).
    static bool HasRegistry();

private:
    static Registry& registry();
};

} // namespace prison::Tessel::Data
