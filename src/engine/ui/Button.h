// The button lives with the other selectables.
#pragma once

#include "engine/ui/Selectable.h"
