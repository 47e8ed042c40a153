// Registration of the production lines' template types.
#pragma once

namespace prison {

void RegisterLinesTypes();

} // namespace prison
