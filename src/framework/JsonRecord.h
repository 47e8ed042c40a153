// Field-name JSON mapping for save records: declare the fields once, get a writer and a lenient reader.
#pragma once

// A save record lists its fields inside its body:
//
//     struct GameData {
//         std::string playerDollars = "800";
//         int playerDiamonds = 0;
//         std::vector<int> curTasks{-1, -1, -1};
//         PRISON_JSON_FIELDS(playerDollars, playerDiamonds, curTasks)
//     };
//
// The record then converts with nlohmann::json both ways (json j = record; j.get<GameData>()),
// and SaveDataMgr, the typed save store and other records holding it as a field use it as is.
//
// Writing: an object with one member per listed field, under the field's own name. Non-finite
// doubles and floats are written as null; strings are written as they are (SaveDataMgr's writer
// replaces invalid UTF-8 with U+FFFD so the file always reads back).
//
// Reading never throws for a record: a member that is missing, null or of the wrong type leaves
// the field at the value the record's default constructor gave it; members not listed are
// ignored. Field types handled leniently:
//   bool                    JSON true/false only
//   integers (any width)    JSON integers that fit the field's range (a 64-bit field takes
//                           small and large values alike; a 32-bit field refuses values beyond
//                           its range rather than wrapping them)
//   float, double           any finite JSON number (a float field refuses values beyond its range)
//   enums                   as their underlying integer
//   std::string             JSON strings only
//   std::vector<T>          JSON arrays; an element of the wrong type becomes a default T
//   std::map<std::string,T> JSON objects; a member of the wrong type becomes a default T
//   records                 JSON objects, field by field as above
//   anything else           through nlohmann's own conversion; a failure leaves the default
// Wrongly typed members (not missing or null ones) are reported by path, for example
// "curTasks[2]", to the caller of JsonRecord::Read that asks for them.

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

// Calls m(x) for each further argument; up to 256 arguments.
#define PRISON_JSON_PARENS ()
#define PRISON_JSON_EXPAND(...) PRISON_JSON_EXPAND4(PRISON_JSON_EXPAND4(PRISON_JSON_EXPAND4(PRISON_JSON_EXPAND4(__VA_ARGS__))))
#define PRISON_JSON_EXPAND4(...) PRISON_JSON_EXPAND3(PRISON_JSON_EXPAND3(PRISON_JSON_EXPAND3(PRISON_JSON_EXPAND3(__VA_ARGS__))))
#define PRISON_JSON_EXPAND3(...) PRISON_JSON_EXPAND2(PRISON_JSON_EXPAND2(PRISON_JSON_EXPAND2(PRISON_JSON_EXPAND2(__VA_ARGS__))))
#define PRISON_JSON_EXPAND2(...) PRISON_JSON_EXPAND1(PRISON_JSON_EXPAND1(PRISON_JSON_EXPAND1(PRISON_JSON_EXPAND1(__VA_ARGS__))))
#define PRISON_JSON_EXPAND1(...) __VA_ARGS__
#define PRISON_JSON_FOR_EACH(m, ...) __VA_OPT__(PRISON_JSON_EXPAND(PRISON_JSON_FOR_EACH_STEP(m, __VA_ARGS__)))
#define PRISON_JSON_FOR_EACH_STEP(m, first, ...) \
    m(first) __VA_OPT__(PRISON_JSON_FOR_EACH_AGAIN PRISON_JSON_PARENS(m, __VA_ARGS__))
#define PRISON_JSON_FOR_EACH_AGAIN() PRISON_JSON_FOR_EACH_STEP
#define PRISON_JSON_VISIT_FIELD(field) visit(#field, self.field);

// Declares the record's JSON fields; put it in the public part of the record's body.
#define PRISON_JSON_FIELDS(...)                                          \
    template <class PrisonJsonSelf, class PrisonJsonVisit>               \
    static void prisonJsonFields(PrisonJsonSelf& self, PrisonJsonVisit&& visit) { \
        PRISON_JSON_FOR_EACH(PRISON_JSON_VISIT_FIELD, __VA_ARGS__)       \
    }

namespace prison {

template <class T>
concept JsonRecordType = requires(T& t) { T::prisonJsonFields(t, [](const char*, auto&) {}); };

class JsonRecord {
public:
    using Json = nlohmann::json;

    // Fills `out` from `j` leniently (see above). Returns false when `j` itself is of the wrong
    // type for T (then `out` is unchanged); wrongly typed members inside are left at their
    // defaults and, when `ignored` is given, their paths are appended to it.
    template <class T>
    static bool Read(const Json& j, T& out, std::vector<std::string>* ignored = nullptr) {
        return read(j, out, ignored, std::string());
    }

    template <class T>
    static Json Write(const T& value) {
        return Json(value);
    }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T>
    struct IsStringMap : std::false_type {};
    template <class T, class C, class A>
    struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

    static void note(std::vector<std::string>* ignored, const std::string& path) {
        if (ignored) ignored->push_back(path.empty() ? std::string("(root)") : path);
    }

    template <class I>
    static bool readInteger(const Json& j, I& out) {
        if (j.is_number_unsigned()) {
            const uint64_t v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<I>::max())) return false;
            out = static_cast<I>(v);
            return true;
        }
        if (j.is_number_integer()) {
            const int64_t v = j.get<int64_t>();
            if constexpr (std::is_unsigned_v<I>) {
                if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<I>::max()))
                    return false;
            } else {
                if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
                    v > static_cast<int64_t>(std::numeric_limits<I>::max()))
                    return false;
            }
            out = static_cast<I>(v);
            return true;
        }
        return false;
    }

    template <class T>
    static bool read(const Json& j, T& out, std::vector<std::string>* ignored, const std::string& path) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return false;
            out = j.get<bool>();
            return true;
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> v{};
            if (!readInteger(j, v)) return false;
            out = static_cast<T>(v);
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            return readInteger(j, out);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number()) return false;
            const double v = j.get<double>();
            if (!std::isfinite(v)) return false;
            if constexpr (std::is_same_v<T, float>) {
                if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return false;
            }
            out = static_cast<T>(v);
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) return false;
            out = j.get<std::string>();
            return true;
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) return false;
            T result;
            result.reserve(j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                typename T::value_type v{};
                const std::string p = path + "[" + std::to_string(i) + "]";
                if (!read(j[i], v, ignored, p)) {
                    if (!j[i].is_null()) note(ignored, p);
                    v = typename T::value_type{};
                }
                result.push_back(std::move(v));
            }
            out = std::move(result);
            return true;
        } else if constexpr (IsStringMap<T>::value) {
            if (!j.is_object()) return false;
            T result;
            for (const auto& [key, value] : j.items()) {
                typename T::mapped_type v{};
                const std::string p = path.empty() ? key : path + "." + key;
                if (!read(value, v, ignored, p)) {
                    if (!value.is_null()) note(ignored, p);
                    v = typename T::mapped_type{};
                }
                result.emplace(key, std::move(v));
            }
            out = std::move(result);
            return true;
        } else if constexpr (JsonRecordType<T>) {
            if (!j.is_object()) return false;
            T::prisonJsonFields(out, [&](const char* name, auto& field) {
                const auto it = j.find(name);
                if (it == j.end() || it->is_null()) return;
                const std::string p = path.empty() ? std::string(name) : path + "." + name;
                if (!read(*it, field, ignored, p)) note(ignored, p);
            });
            return true;
        } else {
            try {
                T v = j.get<T>();
                out = std::move(v);
                return true;
            } catch (const std::exception&) {
                return false;
            }
        }
    }
};

}  // namespace prison

// Records convert through nlohmann::json wherever they appear (fields, lists, the save store).
template <class T>
struct nlohmann::adl_serializer<T, std::enable_if_t<prison::JsonRecordType<T>>> {
    static void to_json(nlohmann::json& j, const T& record) {
        j = nlohmann::json::object();
        T::prisonJsonFields(record, [&](const char* name, const auto& field) { j[name] = field; });
    }
    static void from_json(const nlohmann::json& j, T& record) { prison::JsonRecord::Read(j, record); }
};
