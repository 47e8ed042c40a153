// Registration of the template types of the cell block, the release office, the canteen, the infirmary and the machines.
#pragma once

namespace prison {

// Called by RegisterWorldTypes.
void RegisterFacilitiesTypes();

} // namespace prison
