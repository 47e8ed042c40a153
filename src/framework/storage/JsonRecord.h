// Field-name JSON mapping for save records: declare the fields once, get a writer and a lenient reader.
#pragma once

// A save record lists its fields inside its body, in the order its file holds them:
//
//     struct GameData {
//         std::string playerDollars = "800";
//         int playerDiamonds = 0;
//         std::vector<int> curTasks{-1, -1, -1};
//         PRISON_JSON_FIELDS(playerDollars, playerDiamonds, curTasks)
//     };
//
// Records must be classes at namespace scope (a member template cannot live in a local class).
// The record then converts with nlohmann's JSON types both ways; nlohmann's parser reads the
// text and its writer writes it (SaveDataMgr does both).
//
// Writing (nlohmann::ordered_json j = record): an object with one member per listed field, under
// the field's own name, in the order of the list. Non-finite numbers are written as null.
//
// Reading (JsonRecord::Read) never throws: a member that is missing, null or of the wrong type
// leaves the field at the value it had (the record's default); members not listed are ignored.
// Field types handled leniently:
//   bool                    JSON true/false only
//   integers (any width)    JSON integers that fit the field (engine::JsonInteger: a float such as
//                           1e30, or a value beyond the field's range, is of the wrong type)
//   float, double           finite JSON numbers within the field's range (engine::JsonFloat)
//   enums                   as their underlying integer
//   std::string             JSON strings only
//   std::vector<T>          JSON arrays; an element of the wrong type (null included) is dropped
//   std::map<std::string,T> JSON objects; a member of the wrong type is dropped
//   keyed dictionaries      JSON objects (JsonDictType below); a member of the wrong type or
//                           under a key the dictionary refuses is dropped
//   records                 JSON objects, field by field as above
//   anything else           through nlohmann's own conversion; a failure leaves the field as it was
// Wrongly typed members and dropped elements are reported by path, for example
// "curTasks[2]" or "gateDic.x", to the caller that asks for them.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/JsonRead.h"
#include "engine/Log.h"

// Calls m(x) for each further argument; up to 256 arguments.
#define PRISON_JSON_PARENS ()
#define PRISON_JSON_EXPAND(...)                                                                                        \
    PRISON_JSON_EXPAND4(PRISON_JSON_EXPAND4(PRISON_JSON_EXPAND4(PRISON_JSON_EXPAND4(__VA_ARGS__))))
#define PRISON_JSON_EXPAND4(...)                                                                                       \
    PRISON_JSON_EXPAND3(PRISON_JSON_EXPAND3(PRISON_JSON_EXPAND3(PRISON_JSON_EXPAND3(__VA_ARGS__))))
#define PRISON_JSON_EXPAND3(...)                                                                                       \
    PRISON_JSON_EXPAND2(PRISON_JSON_EXPAND2(PRISON_JSON_EXPAND2(PRISON_JSON_EXPAND2(__VA_ARGS__))))
#define PRISON_JSON_EXPAND2(...)                                                                                       \
    PRISON_JSON_EXPAND1(PRISON_JSON_EXPAND1(PRISON_JSON_EXPAND1(PRISON_JSON_EXPAND1(__VA_ARGS__))))
#define PRISON_JSON_EXPAND1(...) __VA_ARGS__
#define PRISON_JSON_FOR_EACH(m, ...) __VA_OPT__(PRISON_JSON_EXPAND(PRISON_JSON_FOR_EACH_STEP(m, __VA_ARGS__)))
#define PRISON_JSON_FOR_EACH_STEP(m, first, ...)                                                                       \
    m(first) __VA_OPT__(PRISON_JSON_FOR_EACH_AGAIN PRISON_JSON_PARENS(m, __VA_ARGS__))
#define PRISON_JSON_FOR_EACH_AGAIN() PRISON_JSON_FOR_EACH_STEP
#define PRISON_JSON_VISIT_FIELD(field) visit(#field, self.field);

// Declares the record's JSON fields; put it in the public part of the record's body.
#define PRISON_JSON_FIELDS(...)                                                                                        \
    template <class PrisonJsonSelf, class PrisonJsonVisit>                                                             \
    static void prisonJsonFields(PrisonJsonSelf& self, PrisonJsonVisit&& visit) {                                      \
        PRISON_JSON_FOR_EACH(PRISON_JSON_VISIT_FIELD, __VA_ARGS__)                                                     \
    }

namespace prison {

template <class T>
concept JsonRecordType = requires(T& t) {
    T::prisonJsonFields(t, [](const char*, auto&) {});
};

// A dictionary under text keys that decides itself which keys it takes and in which order it
// lists them (the line dictionaries: keys "0".."10", in numeric order).
template <class T>
concept JsonDictType = requires(T& t, const T& c, std::string_view key, typename T::mapped_type v) {
    { t.SetByKey(key, std::move(v)) } -> std::same_as<bool>;
    c.ForEachByKey([](const std::string&, const typename T::mapped_type&) {});
};

class JsonRecord {
public:
    using Json = nlohmann::json;

    // Fills `out` from `j` leniently (see above). Returns false when `j` itself is of the wrong
    // type for T (then `out` is unchanged); wrongly typed members inside are left at their
    // defaults and, when `ignored` is given, their paths are appended to it.
    template <class T, class J>
    static bool Read(const J& j, T& out, std::vector<std::string>* ignored = nullptr) {
        return read(j, out, ignored, Path{});
    }

    // "a, b, c" of the first ten paths, "..." when there are more: the log lines' form.
    static std::string ListPaths(const std::vector<std::string>& paths) {
        std::string list;
        for (size_t i = 0; i < paths.size() && i < 10; ++i) list += (i ? ", " : "") + paths[i];
        if (paths.size() > 10) list += ", ...";
        return list;
    }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};
    template <class T>
    struct IsStdArray : std::false_type {};
    template <class T, size_t N>
    struct IsStdArray<std::array<T, N>> : std::true_type {};
    template <class T>
    struct IsStringMap : std::false_type {};
    template <class T, class C, class A>
    struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

    // Where a member sits, spelled out only when it has to be reported.
    struct Path {
        const Path* parent = nullptr;
        const char* name = nullptr;       // a member name, or
        const std::string* key = nullptr; // a map key, or
        size_t index = 0;                 // an array index
        std::string text() const {
            std::string out = parent ? parent->text() : std::string();
            if (name || key) {
                if (!out.empty()) out += '.';
                out += name ? std::string(name) : *key;
            } else if (parent) {
                out += '[' + std::to_string(index) + ']';
            }
            return out;
        }
    };

    static void note(std::vector<std::string>* ignored, const Path& path) {
        if (!ignored) return;
        std::string p = path.text();
        ignored->push_back(p.empty() ? std::string("(root)") : std::move(p));
    }

    // The members of an object, each read into a fresh element; wrong ones dropped and noted.
    template <class V, class J, class Put>
    static void readMembers(const J& j, std::vector<std::string>* ignored, const Path& path, Put&& put) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            V v{};
            const Path p{&path, nullptr, &key, 0};
            if (!read(it.value(), v, ignored, p) || !put(key, std::move(v))) note(ignored, p);
        }
    }

    template <class T, class J>
    static bool read(const J& j, T& out, std::vector<std::string>* ignored, const Path& path) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return false;
            out = j.template get<bool>();
            return true;
        } else if constexpr (std::is_enum_v<T>) {
            const auto v = engine::JsonInteger<std::underlying_type_t<T>>(j);
            if (!v) return false;
            out = static_cast<T>(*v);
            return true;
        } else if constexpr (std::is_integral_v<T>) {
            const auto v = engine::JsonInteger<T>(j);
            if (!v) return false;
            out = *v;
            return true;
        } else if constexpr (std::is_floating_point_v<T>) {
            const auto v = engine::JsonFloat<T>(j);
            if (!v) return false;
            out = *v;
            return true;
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) return false;
            out = j.template get<std::string>();
            return true;
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) return false;
            T result;
            result.reserve(j.size());
            for (size_t i = 0; i < j.size(); ++i) {
                typename T::value_type v{};
                const Path p{&path, nullptr, nullptr, i};
                if (read(j[i], v, ignored, p))
                    result.push_back(std::move(v));
                else
                    note(ignored, p);
            }
            out = std::move(result);
            return true;
        } else if constexpr (IsStdArray<T>::value) {
            // Exactly as many elements, each through the readers above (numbers checked).
            if (!j.is_array() || j.size() != std::tuple_size_v<T>) return false;
            T result{};
            for (size_t i = 0; i < result.size(); ++i)
                if (!read(j[i], result[i], ignored, Path{&path, nullptr, nullptr, i})) return false;
            out = result;
            return true;
        } else if constexpr (IsStringMap<T>::value) {
            if (!j.is_object()) return false;
            T result;
            readMembers<typename T::mapped_type>(j, ignored, path, [&](const std::string& key, auto&& v) {
                result.insert_or_assign(key, std::move(v));
                return true;
            });
            out = std::move(result);
            return true;
        } else if constexpr (JsonDictType<T>) {
            if (!j.is_object()) return false;
            T result{};
            readMembers<typename T::mapped_type>(
                j, ignored, path, [&](const std::string& key, auto&& v) { return result.SetByKey(key, std::move(v)); });
            out = std::move(result);
            return true;
        } else if constexpr (JsonRecordType<T>) {
            if (!j.is_object()) return false;
            T::prisonJsonFields(out, [&](const char* name, auto& field) {
                const auto it = j.find(name);
                if (it == j.end() || it->is_null()) return;
                const Path p{&path, name, nullptr, 0};
                if (!read(*it, field, ignored, p)) note(ignored, p);
            });
            return true;
        } else {
            try {
                T v = j.template get<T>();
                out = std::move(v);
                return true;
            } catch (const std::exception&) { return false; }
        }
    }
};

} // namespace prison

// Records convert through nlohmann's JSON types wherever they appear (fields, lists, the save
// store). A value that is not an object at all throws, so that a list drops that one element.
template <class T>
struct nlohmann::adl_serializer<T, std::enable_if_t<prison::JsonRecordType<T>>> {
    template <class BasicJson>
    static void to_json(BasicJson& j, const T& record) {
        j = BasicJson::object();
        T::prisonJsonFields(record, [&](const char* name, const auto& field) { j[name] = field; });
    }
    template <class BasicJson>
    static void from_json(const BasicJson& j, T& record) {
        std::vector<std::string> ignored;
        if (!prison::JsonRecord::Read(j, record, &ignored)) throw std::invalid_argument("a record must be an object");
        if (!ignored.empty())
            engine::Debug::LogWarning("record: " + std::to_string(ignored.size()) +
                                      " member(s) of the wrong type left at their defaults or dropped (" +
                                      prison::JsonRecord::ListPaths(ignored) + ")");
    }
};

template <class T>
struct nlohmann::adl_serializer<T, std::enable_if_t<prison::JsonDictType<T>>> {
    template <class BasicJson>
    static void to_json(BasicJson& j, const T& dict) {
        j = BasicJson::object();
        dict.ForEachByKey([&](const std::string& key, const auto& value) { j[key] = value; });
    }
    template <class BasicJson>
    static void from_json(const BasicJson& j, T& dict) {
        if (!prison::JsonRecord::Read(j, dict)) throw std::invalid_argument("a dictionary must be an object");
    }
};
