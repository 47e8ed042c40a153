// The tutorial's component types that templates may name.
#pragma once

namespace prison {

// Registers the overlay ("HollowOutMask", "EventPermeate") and every guide step by its class name.
void RegisterGuidesTypes();

} // namespace prison
