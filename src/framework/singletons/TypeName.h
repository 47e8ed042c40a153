// Readable names of listener argument types for the event bus's messages.
#pragma once

#include <string>
#include <typeinfo>

#include "framework/events/EventArgTypes.h"

namespace prison {

// Maps a C++ type to a text name at compile time: the primary template falls back to typeid, whose
// text differs between compilers, while the specialisations below return fixed strings.
template <class T>
struct TypeName {
    static std::string get() { return typeid(T).name(); }
};

// Each use expands to a full specialisation, which must be visible before get() is first used for
// that type. Types match exactly: Car* gives "Car", but Car itself would fall back to typeid. long
// and long long share the text "long".
#define PRISON_TYPE_NAME(type, text)                                                                                   \
    template <>                                                                                                        \
    struct TypeName<type> {                                                                                            \
        static std::string get() { return text; }                                                                      \
    };
PRISON_TYPE_NAME(bool, "bool")
PRISON_TYPE_NAME(int, "int")
PRISON_TYPE_NAME(float, "float")
PRISON_TYPE_NAME(double, "double")
PRISON_TYPE_NAME(long, "long")
PRISON_TYPE_NAME(long long, "long")
PRISON_TYPE_NAME(std::string, "string")
PRISON_TYPE_NAME(BigInteger, "BigInteger")
PRISON_TYPE_NAME(engine::KeyCode, "KeyCode")
PRISON_TYPE_NAME(engine::Transform*, "Transform")
PRISON_TYPE_NAME(Car*, "Car")
PRISON_TYPE_NAME(Point*, "Point")
PRISON_TYPE_NAME(Prisoner*, "Prisoner")
PRISON_TYPE_NAME(ProLine*, "ProLine")
#undef PRISON_TYPE_NAME

} // namespace prison
