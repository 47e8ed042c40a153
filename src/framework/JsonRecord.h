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

#include <charconv>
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
        return read(j, out, ignored, Path{});
    }

    // Appends the JSON text of `value` to `out`, straight from the fields (no JSON tree in
    // between). Types outside the list above go through nlohmann, which may throw.
    template <class T>
    static void WriteText(const T& value, std::string& out) {
        if constexpr (std::is_same_v<T, bool>) {
            out += value ? "true" : "false";
        } else if constexpr (std::is_enum_v<T>) {
            writeChars(static_cast<std::underlying_type_t<T>>(value), out);
        } else if constexpr (std::is_integral_v<T>) {
            writeChars(value, out);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (std::isfinite(value)) writeChars(value, out);  // shortest text that reads back the same
            else out += "null";
        } else if constexpr (std::is_same_v<T, std::string>) {
            writeString(value, out);
        } else if constexpr (IsVector<T>::value) {
            out += '[';
            bool first = true;
            for (const auto& element : value) {
                if (!first) out += ',';
                first = false;
                WriteText(static_cast<const typename T::value_type&>(element), out);
            }
            out += ']';
        } else if constexpr (IsStringMap<T>::value) {
            out += '{';
            bool first = true;
            for (const auto& [key, element] : value) {
                if (!first) out += ',';
                first = false;
                writeString(key, out);
                out += ':';
                WriteText(element, out);
            }
            out += '}';
        } else if constexpr (JsonRecordType<T>) {
            out += '{';
            bool first = true;
            T::prisonJsonFields(value, [&](const char* name, const auto& field) {
                if (!first) out += ',';
                first = false;
                out += '"';
                out += name;  // field names are identifiers: nothing to escape
                out += "\":";
                WriteText(field, out);
            });
            out += '}';
        } else {
            out += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
        }
    }

    // A JSON string literal; control characters escaped, invalid UTF-8 replaced by U+FFFD.
    static void writeString(std::string_view s, std::string& out) {
        static constexpr char hex[] = "0123456789abcdef";
        out += '"';
        const auto* p = reinterpret_cast<const unsigned char*>(s.data());
        const size_t n = s.size();
        size_t i = 0;
        while (i < n) {
            const unsigned char c = p[i];
            if (c < 0x80) {
                switch (c) {
                    case '"': out += "\\\""; break;
                    case '\\': out += "\\\\"; break;
                    case '\n': out += "\\n"; break;
                    case '\r': out += "\\r"; break;
                    case '\t': out += "\\t"; break;
                    case '\b': out += "\\b"; break;
                    case '\f': out += "\\f"; break;
                    default:
                        if (c < 0x20) {
                            out += "\\u00";
                            out += hex[c >> 4];
                            out += hex[c & 15];
                        } else {
                            out += static_cast<char>(c);
                        }
                }
                ++i;
                continue;
            }
            const size_t len = utf8Length(p + i, n - i);
            if (len == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(s.data() + i, len);
                i += len;
            }
        }
        out += '"';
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

    // Where a member sits, spelled out only when it has to be reported.
    struct Path {
        const Path* parent = nullptr;
        const char* name = nullptr;  // a member name, or
        const std::string* key = nullptr;  // a map key, or
        size_t index = 0;  // an array index
        std::string text() const {
            std::string out = parent ? parent->text() : std::string();
            if (name || key) {
                if (!out.empty()) out += '.';
                out += name ? std::string(name) : *key;
            } else if (parent) {
                out += '[';
                out += std::to_string(index);
                out += ']';
            }
            return out;
        }
    };

    template <class N>
    static void writeChars(N v, std::string& out) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, r.ptr);
    }

    // The length of the well-formed UTF-8 sequence at p (2 to 4 bytes), or 0.
    static size_t utf8Length(const unsigned char* p, size_t left) {
        const unsigned char c = p[0];
        size_t len;
        unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) len = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return 0;
        }
        if (left < len || p[1] < lo || p[1] > hi) return 0;
        for (size_t k = 2; k < len; ++k)
            if (p[k] < 0x80 || p[k] > 0xBF) return 0;
        return len;
    }

    static void note(std::vector<std::string>* ignored, const Path& path) {
        if (!ignored) return;
        std::string p = path.text();
        ignored->push_back(p.empty() ? std::string("(root)") : std::move(p));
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
    static bool read(const Json& j, T& out, std::vector<std::string>* ignored, const Path& path) {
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
                const Path p{&path, nullptr, nullptr, i};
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
                const Path p{&path, nullptr, &key, 0};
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
                const Path p{&path, name, nullptr, 0};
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
