// Loads one JSON configuration from a text resource onto its configuration class.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace prison::Tessel::Data {

class StaticDataLoader {
public:
    // T provides `static std::shared_ptr<T> FromJson(const nlohmann::json&, std::string_view path)`
    // (nullptr when the text does not have T's shape) and `FillDic()`; a T that also provides
    // `FromText(text, path, bool* validJson)` is read with it.
    // A missing resource, text that is not JSON, or JSON of the wrong shape gives nullptr
    // with a log line: the game then runs as without the configuration.
    template <class T>
    static std::shared_ptr<T> ResourcesLoadData(std::string_view path, bool isFillDic) {
        const auto text = engine::Resources::LoadText(path);
        if (!text) return nullptr;
        std::shared_ptr<T> data;
        try {
            bool valid = true;
            if constexpr (requires { T::FromText(std::string_view(), path, &valid); }) {
                // Read straight from the text (T's own reader, the same result as FromJson).
                data = T::FromText(*text, path, &valid);
            } else {
                const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
                valid = !json.is_discarded();
                if (valid) data = T::FromJson(json, path);
            }
            if (!valid) {
                engine::Debug::LogError("配置文件不是有效的JSON: " + std::string(path));
                return nullptr;
            }
        } catch (const std::exception& e) {
            engine::Debug::LogError("配置文件读取失败: " + std::string(path) + ": " + e.what());
            return nullptr;
        }
        if (data && isFillDic) data->FillDic();
        return data;
    }
};

} // namespace prison::Tessel::Data
