// The engine's driver, under the name the tests use.
#pragma once

#include "engine/Driver.h"

namespace prison::testing {

using Driver = engine::Driver;

} // namespace prison::testing
