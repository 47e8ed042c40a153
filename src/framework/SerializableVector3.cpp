// Text form of the serialisable vector.
#include "framework/SerializableVector3.h"

#include <charconv>

namespace prison {
namespace {

std::string shortest(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

std::string SerializableVector3::ToString() const {
    return "[" + shortest(x) + ", " + shortest(y) + ", " + shortest(z) + "]";
}

}  // namespace prison
