// Instance ids for engine objects.
#include "engine/Object.h"

namespace engine {
namespace {
uint64_t nextInstanceId = 1;
}

Object::Object() : id_(nextInstanceId++) {}

} // namespace engine
