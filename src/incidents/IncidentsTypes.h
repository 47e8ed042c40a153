// Registration of the incident mode's template types.
#pragma once

namespace prison {

void RegisterIncidentsTypes();

} // namespace prison
