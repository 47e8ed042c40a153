// Instance ids for engine objects.
#include "engine/Object.h"

#include "engine/ProcessSettings.h"

namespace engine {
namespace {
// Every world numbers its objects from 1 again, so that runs of one seed match.
uint64_t& nextInstanceId() {
    static ProcessSetting<uint64_t> next("object ids", 1);
    return next.get();
}
} // namespace

Object::Object() : id_(nextInstanceId()++) {}

} // namespace engine
