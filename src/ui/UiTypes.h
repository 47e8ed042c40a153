// Registration of the UI folder's component types used by templates.
#pragma once

namespace prison {

void RegisterUiTypes();

} // namespace prison
