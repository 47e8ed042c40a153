// Text form of the serialisable vector.
#include "framework/storage/SerializableVector3.h"

#include <charconv>

namespace prison {
namespace {

// Builds the vector's text by appending to one string. Without a precision argument, to_chars
// ignores the locale and needs at most 24 characters for a double, so the buffer suffices.
void appendShortest(std::string& out, double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

} // namespace

std::string SerializableVector3::ToString() const {
    std::string out = "[";
    appendShortest(out, x);
    out += ", ";
    appendShortest(out, y);
    out += ", ";
    appendShortest(out, z);
    out += ']';
    return out;
}

} // namespace prison
