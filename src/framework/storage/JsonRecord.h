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
// Records must be classes at namespace scope (a member template cannot live in a local class).
// The record then converts with nlohmann::json both ways (json j = record; j.get<GameData>()),
// and SaveDataMgr, the typed save store and other records holding it as a field use it as is.
//
// Writing (JsonRecord::WriteText, used by SaveDataMgr, or nlohmann's json(record)): an object
// with one member per listed field, under the field's own name. Non-finite doubles and floats
// are written as null. WriteText replaces invalid UTF-8 with U+FFFD, so its text always reads
// back; through nlohmann, dump with error_handler_t::replace for the same.
//
// Reading: JsonRecord::ReadText straight from the text (SaveDataMgr), or JsonRecord::Read /
// j.get<T>() from a JSON tree; both follow the rules below.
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
#include <system_error>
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

    // The same lenient reading straight from JSON text, without building a JSON tree first
    // (save files are read this way). False when the text is not well-formed JSON or its root
    // is of the wrong type for T; `error`, when given, then says why.
    template <class T>
    static bool ReadText(std::string_view text, T& out, std::vector<std::string>* ignored = nullptr,
                         std::string* error = nullptr) {
        Cursor c{text.data(), text.data() + text.size()};
        T value = out;
        c.ws();
        const Result r = c.ok ? readText(c, value, ignored, Path{}) : Result::Wrong;
        if (c.ok) {
            c.ws();
            if (c.p != c.end) c.fail("text after the end of the value");
        }
        if (!c.ok) {
            if (error) *error = "parse error at byte " + std::to_string(c.errorAt - text.data()) + ": " + c.error;
            return false;
        }
        if (r != Result::Ok) {
            if (error) *error = "the text is not a record of the expected kind";
            return false;
        }
        out = std::move(value);
        return true;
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
            if (std::isfinite(value))
                writeChars(value, out); // shortest text that reads back the same
            else
                out += "null";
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
                out += name; // field names are identifiers: nothing to escape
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
        const char* name = nullptr;       // a member name, or
        const std::string* key = nullptr; // a map key, or
        size_t index = 0;                 // an array index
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

    // ---- the text reader ----

    enum class Result { Ok, Null, Wrong };

    struct Cursor {
        Cursor(const char* begin, const char* stop) : p(begin), end(stop) {}
        const char* p;
        const char* end;
        bool ok = true;
        int depth = 0;
        const char* errorAt = nullptr;
        std::string error;

        void fail(const char* what) {
            if (!ok) return;
            ok = false;
            errorAt = p;
            error = what;
        }
        void ws() {
            while (p < end && (*p == ' ' || *p == '\n' || *p == '\r' || *p == '\t')) ++p;
        }
        char peek() const { return p < end ? *p : '\0'; }
        bool eat(char ch) {
            ws();
            if (p < end && *p == ch) {
                ++p;
                return true;
            }
            return false;
        }
        bool literal(std::string_view word) {
            if (static_cast<size_t>(end - p) >= word.size() && std::string_view(p, word.size()) == word) {
                p += word.size();
                return true;
            }
            fail("invalid literal");
            return false;
        }
        bool enter() {
            if (++depth > 512) {
                fail("nesting too deep");
                return false;
            }
            return true;
        }
    };

    static unsigned hexValue(char ch) {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return 16;
    }

    static void appendUtf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    static bool read4Hex(Cursor& c, uint32_t& v) {
        if (c.end - c.p < 4) return false;
        v = 0;
        for (int k = 0; k < 4; ++k) {
            const unsigned h = hexValue(c.p[k]);
            if (h > 15) return false;
            v = v * 16 + h;
        }
        c.p += 4;
        return true;
    }

    // A string literal at the cursor (which is at the opening quote); `out` may be null to skip.
    static bool parseString(Cursor& c, std::string* out) {
        ++c.p; // the quote
        while (c.p < c.end) {
            // Plain ASCII runs are copied in one piece.
            const char* run = c.p;
            while (c.p < c.end) {
                const unsigned char b = static_cast<unsigned char>(*c.p);
                if (b == '"' || b == '\\' || b < 0x20 || b >= 0x80) break;
                ++c.p;
            }
            if (out && c.p != run) out->append(run, c.p);
            if (c.p >= c.end) break;
            const unsigned char ch = static_cast<unsigned char>(*c.p);
            if (ch == '"') {
                ++c.p;
                return true;
            }
            if (ch < 0x20) {
                c.fail("control character in a string");
                return false;
            }
            if (ch == '\\') {
                if (c.end - c.p < 2) break;
                const char e = c.p[1];
                c.p += 2;
                char plain = 0;
                switch (e) {
                case '"': plain = '"'; break;
                case '\\': plain = '\\'; break;
                case '/': plain = '/'; break;
                case 'b': plain = '\b'; break;
                case 'f': plain = '\f'; break;
                case 'n': plain = '\n'; break;
                case 'r': plain = '\r'; break;
                case 't': plain = '\t'; break;
                case 'u': {
                    uint32_t cp = 0;
                    if (!read4Hex(c, cp)) {
                        c.fail("bad \\u escape");
                        return false;
                    }
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        uint32_t lo = 0;
                        if (c.end - c.p < 2 || c.p[0] != '\\' || c.p[1] != 'u' || (c.p += 2, !read4Hex(c, lo)) ||
                            lo < 0xDC00 || lo > 0xDFFF) {
                            c.fail("unpaired surrogate");
                            return false;
                        }
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        c.fail("unpaired surrogate");
                        return false;
                    }
                    if (out) appendUtf8(*out, cp);
                    continue;
                }
                default: c.fail("bad escape"); return false;
                }
                if (out) *out += plain;
                continue;
            }
            if (ch < 0x80) {
                if (out) *out += static_cast<char>(ch);
                ++c.p;
                continue;
            }
            const size_t len = utf8Length(reinterpret_cast<const unsigned char*>(c.p), c.end - c.p);
            if (len == 0) {
                c.fail("invalid UTF-8");
                return false;
            }
            if (out) out->append(c.p, len);
            c.p += len;
        }
        c.fail("unterminated string");
        return false;
    }

    struct Number {
        enum Kind { Signed, Unsigned, Float } kind;
        int64_t i = 0;
        uint64_t u = 0;
        double d = 0;
    };

    // A number at the cursor, by JSON's grammar; integers too large for 64 bits become floats.
    static bool parseNumber(Cursor& c, Number& n) {
        const char* start = c.p;
        const char* q = c.p;
        if (q < c.end && *q == '-') ++q;
        if (q < c.end && *q == '0') {
            ++q;
        } else if (q < c.end && *q >= '1' && *q <= '9') {
            while (q < c.end && *q >= '0' && *q <= '9') ++q;
        } else {
            c.fail("invalid number");
            return false;
        }
        bool integral = true;
        if (q < c.end && *q == '.') {
            integral = false;
            ++q;
            if (q >= c.end || *q < '0' || *q > '9') {
                c.fail("invalid number");
                return false;
            }
            while (q < c.end && *q >= '0' && *q <= '9') ++q;
        }
        if (q < c.end && (*q == 'e' || *q == 'E')) {
            integral = false;
            ++q;
            if (q < c.end && (*q == '+' || *q == '-')) ++q;
            if (q >= c.end || *q < '0' || *q > '9') {
                c.fail("invalid number");
                return false;
            }
            while (q < c.end && *q >= '0' && *q <= '9') ++q;
        }
        c.p = q;
        if (integral) {
            if (*start == '-') {
                if (std::from_chars(start, q, n.i).ec == std::errc()) {
                    n.kind = Number::Signed;
                    return true;
                }
            } else if (std::from_chars(start, q, n.u).ec == std::errc()) {
                n.kind = Number::Unsigned;
                return true;
            }
        }
        n.kind = Number::Float;
        const auto r = std::from_chars(start, q, n.d);
        if (r.ec == std::errc::result_out_of_range) n.d = (*start == '-') ? -HUGE_VAL : HUGE_VAL;
        return true;
    }

    // Checks and passes over one value of any kind.
    static bool skipValue(Cursor& c) {
        c.ws();
        if (c.p >= c.end) {
            c.fail("unexpected end of text");
            return false;
        }
        switch (c.peek()) {
        case '"': return parseString(c, nullptr);
        case 't': return c.literal("true");
        case 'f': return c.literal("false");
        case 'n': return c.literal("null");
        case '[': {
            if (!c.enter()) return false;
            ++c.p;
            if (!c.eat(']')) {
                do {
                    if (!skipValue(c)) return false;
                } while (c.eat(','));
                if (!c.eat(']')) {
                    c.fail("expected ',' or ']'");
                    return false;
                }
            }
            --c.depth;
            return true;
        }
        case '{': {
            if (!c.enter()) return false;
            ++c.p;
            if (!c.eat('}')) {
                do {
                    c.ws();
                    if (c.peek() != '"') {
                        c.fail("expected a member name");
                        return false;
                    }
                    if (!parseString(c, nullptr)) return false;
                    if (!c.eat(':')) {
                        c.fail("expected ':'");
                        return false;
                    }
                    if (!skipValue(c)) return false;
                } while (c.eat(','));
                if (!c.eat('}')) {
                    c.fail("expected ',' or '}'");
                    return false;
                }
            }
            --c.depth;
            return true;
        }
        default: {
            Number n;
            return parseNumber(c, n);
        }
        }
    }

    // Skips a value of the wrong kind; null is told apart because it is not reported.
    static Result wrong(Cursor& c) {
        c.ws();
        const bool isNull = c.peek() == 'n';
        if (!skipValue(c)) return Result::Wrong;
        return isNull ? Result::Null : Result::Wrong;
    }

    template <class I>
    static bool numberToInteger(const Number& n, I& out) {
        if (n.kind == Number::Float) return false;
        if (n.kind == Number::Unsigned) {
            if (n.u > static_cast<uint64_t>(std::numeric_limits<I>::max())) return false;
            out = static_cast<I>(n.u);
            return true;
        }
        if constexpr (std::is_unsigned_v<I>) {
            return false; // negative
        } else {
            if (n.i < static_cast<int64_t>(std::numeric_limits<I>::min())) return false;
            out = static_cast<I>(n.i);
            return true;
        }
    }

    template <class T>
    static Result readText(Cursor& c, T& out, std::vector<std::string>* ignored, const Path& path) {
        c.ws();
        const char first = c.peek();
        if constexpr (std::is_same_v<T, bool>) {
            if (first != 't' && first != 'f') return wrong(c);
            if (!c.literal(first == 't' ? "true" : "false")) return Result::Wrong;
            out = first == 't';
            return Result::Ok;
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T> || std::is_floating_point_v<T>) {
            if (first != '-' && (first < '0' || first > '9')) return wrong(c);
            Number n;
            if (!parseNumber(c, n)) return Result::Wrong;
            if constexpr (std::is_floating_point_v<T>) {
                const double v = n.kind == Number::Float      ? n.d
                                 : n.kind == Number::Unsigned ? static_cast<double>(n.u)
                                                              : static_cast<double>(n.i);
                if (!std::isfinite(v)) return Result::Wrong;
                if constexpr (std::is_same_v<T, float>) {
                    if (std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) return Result::Wrong;
                }
                out = static_cast<T>(v);
                return Result::Ok;
            } else if constexpr (std::is_enum_v<T>) {
                std::underlying_type_t<T> v{};
                if (!numberToInteger(n, v)) return Result::Wrong;
                out = static_cast<T>(v);
                return Result::Ok;
            } else {
                return numberToInteger(n, out) ? Result::Ok : Result::Wrong;
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (first != '"') return wrong(c);
            std::string v;
            if (!parseString(c, &v)) return Result::Wrong;
            out = std::move(v);
            return Result::Ok;
        } else if constexpr (IsVector<T>::value) {
            if (first != '[') return wrong(c);
            if (!c.enter()) return Result::Wrong;
            ++c.p;
            T result;
            if (!c.eat(']')) {
                size_t i = 0;
                do {
                    typename T::value_type v{};
                    const Path p{&path, nullptr, nullptr, i++};
                    const Result r = readText(c, v, ignored, p);
                    if (!c.ok) return Result::Wrong;
                    if (r != Result::Ok) {
                        if (r == Result::Wrong) note(ignored, p);
                        v = typename T::value_type{};
                    }
                    result.push_back(std::move(v));
                } while (c.eat(','));
                if (!c.eat(']')) {
                    c.fail("expected ',' or ']'");
                    return Result::Wrong;
                }
            }
            --c.depth;
            out = std::move(result);
            return Result::Ok;
        } else if constexpr (IsStringMap<T>::value || JsonRecordType<T>) {
            if (first != '{') return wrong(c);
            if (!c.enter()) return Result::Wrong;
            ++c.p;
            // A record is filled in place (members not in the text keep their values; a parse
            // failure discards the whole result); a map is built afresh.
            T fresh{};
            T& result = [&]() -> T& {
                if constexpr (JsonRecordType<T>)
                    return out;
                else
                    return fresh;
            }();
            if (!c.eat('}')) {
                std::string key;
                do {
                    c.ws();
                    if (c.peek() != '"') {
                        c.fail("expected a member name");
                        return Result::Wrong;
                    }
                    key.clear();
                    if (!parseString(c, &key) || !c.eat(':')) {
                        c.fail("expected ':'");
                        return Result::Wrong;
                    }
                    if constexpr (JsonRecordType<T>) {
                        bool known = false;
                        T::prisonJsonFields(result, [&](const char* name, auto& field) {
                            if (known || key != name) return;
                            known = true;
                            const Path p{&path, name, nullptr, 0};
                            // every kind leaves the field untouched unless it reads whole
                            const Result r = readText(c, field, ignored, p);
                            if (r == Result::Wrong && c.ok) note(ignored, p);
                        });
                        if (!known && !skipValue(c)) return Result::Wrong;
                    } else {
                        typename T::mapped_type v{};
                        const Path p{&path, nullptr, &key, 0};
                        const Result r = readText(c, v, ignored, p);
                        if (r != Result::Ok) {
                            if (r == Result::Wrong && c.ok) note(ignored, p);
                            v = typename T::mapped_type{};
                        }
                        result.insert_or_assign(key, std::move(v));
                    }
                    if (!c.ok) return Result::Wrong;
                } while (c.eat(','));
                if (!c.eat('}')) {
                    c.fail("expected ',' or '}'");
                    return Result::Wrong;
                }
            }
            --c.depth;
            if constexpr (!JsonRecordType<T>) out = std::move(fresh);
            return Result::Ok;
        } else {
            // Other types: their own text through nlohmann.
            const char* start = c.p;
            if (first == 'n') return wrong(c);
            if (!skipValue(c)) return Result::Wrong;
            try {
                T v = Json::parse(start, c.p).template get<T>();
                out = std::move(v);
                return Result::Ok;
            } catch (const std::exception&) { return Result::Wrong; }
        }
    }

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
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF)
            len = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F; // no surrogates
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
            } catch (const std::exception&) { return false; }
        }
    }
};

} // namespace prison

// Records convert through nlohmann::json wherever they appear (fields, lists, the save store).
template <class T>
struct nlohmann::adl_serializer<T, std::enable_if_t<prison::JsonRecordType<T>>> {
    static void to_json(nlohmann::json& j, const T& record) {
        j = nlohmann::json::object();
        T::prisonJsonFields(record, [&](const char* name, const auto& field) { j[name] = field; });
    }
    static void from_json(const nlohmann::json& j, T& record) { prison::JsonRecord::Read(j, record); }
};
