// Registration of the UI folder's template types.
#pragma once

namespace prison {

void RegisterUiTypes();

} // namespace prison
